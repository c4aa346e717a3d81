#pragma once

#include "platform/core/ProgramModule.h"
#include "platform/core/SoundOutput.h"

// The two entry points a sound module exports, with C names so they can be looked up by name.
// A module is built from the same sources as the program; the interface number guards against
// a module left from another version, whose classes might be laid out differently.
namespace varoziz::sound_module {

constexpr int InterfaceVersion = 1;
inline constexpr char InterfaceSymbol[] = "varoziz_sound_module_interface";
inline constexpr char CreateSymbol[] = "varoziz_sound_module_create";

using InterfaceFunction = ProgramModule::InterfaceFunction;
// Returns a new output owned by the caller; idleCloseDelayMs as for the back-end's own
// constructor (how long a device opened only to try it stays open).
using CreateFunction = SoundOutput* (*)(int idleCloseDelayMs);

} // namespace varoziz::sound_module
