// The device backend: SDL_mixer opens the audio device and mixes; the voices the audio system hands it are
// fed in through the mixer's music hook, which mixes them with pitch, loops and held voices.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/VoiceMixer.h"

class SdlAudioBackend : public AudioBackend {
public:
    /// Starts SDL's audio (with `driver` when one is named) and opens the default output device through
    /// SDL_mixer as 32-bit float. Gives nullptr and fills `error` when there is no usable device; nothing
    /// is left open then.
    static std::unique_ptr<SdlAudioBackend> Open(std::string_view driver, std::string& error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    /// Always Device.
    AudioBackendKind kind() const override { return AudioBackendKind::Device; }
    /// SDL's name of the driver in use ("pulseaudio", "alsa", "dummy"...).
    std::string name() const override { return _driver; }
    /// Hands the voices to the mixer: known ids keep their own position, new ids start at their time.
    void Sync(const std::vector<VoiceState>& voices) override;
    /// Holds or releases all output: while held the mixer writes silence and no voice moves on.
    void SetPaused(bool paused) override;

    /// The device's sample rate and channel count.
    int rate() const { return _rate; }
    int channels() const { return _channels; }

private:
    SdlAudioBackend() = default;
    static void Callback(void* self, unsigned char* stream, int bytes);

    bool _open = false;
    int _rate = 0, _channels = 0;
    std::string _driver;
    std::atomic<bool> _paused{false};
    std::mutex _lock;               // guards _voices against the mixer's thread
    std::vector<MixVoice> _voices;  // touched by the callback: change it only under _lock
};
