// The entry points of the SDL sound module, loaded by the program when it first plays a sound.
#include "notify/sdl/SdlSoundOutput.h"
#include "platform/core/SoundModule.h"

#include <type_traits>

extern "C" {

Q_DECL_EXPORT int varoziz_sound_module_interface() {
    return varoziz::sound_module::InterfaceVersion;
}

Q_DECL_EXPORT varoziz::SoundOutput* varoziz_sound_module_create(int idleCloseDelayMs) {
    return new varoziz::SdlSoundOutput(idleCloseDelayMs);
}

} // extern "C"

// The declarations above must keep the types the loader casts them to.
static_assert(std::is_same_v<decltype(&varoziz_sound_module_interface),
                             varoziz::sound_module::InterfaceFunction>);
static_assert(
    std::is_same_v<decltype(&varoziz_sound_module_create), varoziz::sound_module::CreateFunction>);
