#pragma once

namespace varoziz {

// The integer codes shown as "(Error code: N)" after a sound failure. The audio library gives
// texts only, so the codes are ours, shared by every back-end and by the loader in front.
enum SoundErrorCode {
    NoSoundError = 0,
    AudioSubsystemFailed = 1,
    DeviceOpenFailed = 2,
    FileNotFound = 3,
    FileNotReadable = 4,
    FormatNotSupported = 5,
    PlaybackFailed = 6,
    NotInitialised = 7,
    // The module holding the audio back-end is missing or cannot be loaded.
    SoundModuleMissing = 8,
    // A pipe, a device or a folder named as the sound: opening or reading it could block or
    // never end.
    NotARegularFile = 9,
    // Larger than MaxSoundFileBytes.
    FileTooLarge = 10,
};

} // namespace varoziz
