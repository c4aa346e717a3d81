// A sound module from some other version of the program: the entry points are there, but its
// interface number is not ours, so the program must not use what it creates.
#include "platform/core/SilentSoundOutput.h"
#include "platform/core/SoundModule.h"

extern "C" {

Q_DECL_EXPORT int varoziz_sound_module_interface() {
    return varoziz::sound_module::InterfaceVersion + 1;
}

Q_DECL_EXPORT varoziz::SoundOutput* varoziz_sound_module_create(int) {
    return new varoziz::SilentSoundOutput;
}

} // extern "C"
