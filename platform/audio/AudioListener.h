// The listener's volume: one gain, 0..1, over everything that plays (every source, every one-shot, after
// their own volumes and mixer groups). Advertisements set it to 0 while they cover the game and back to 1
// when they close:
//
//   AudioListener::SetVolume(0);   // silence while a full-screen advertisement shows
//
// It starts at 1 with each engine run. The voices handed to the backend and each recorded start carry it
// (PlayRecord::listenerVolume), so the silent backend of tests shows it too. Main thread only.
#pragma once

#include "platform/audio/AudioSystem.h"

class AudioListener {
public:
    /// The listener's volume of this engine run (1 until set).
    static float volume() { return AudioSystem::Get().listenerVolume(); }
    /// Sets the listener's volume, clamped to 0..1; a non-finite value is refused with an error log.
    static void SetVolume(float volume) { AudioSystem::Get().SetListenerVolume(volume); }
};
