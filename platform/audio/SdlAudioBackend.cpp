#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <cstring>
#include <unordered_map>

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string_view driver, std::string& error) {
    if (!driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, std::string(driver).c_str());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        if (!driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    SDL_AudioSpec want{};
    want.freq = AudioClip::DefaultFrequency;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = backend.get();
    SDL_AudioSpec have{};
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(
        nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0 || have.format != AUDIO_F32SYS || have.freq <= 0 || have.channels == 0) {
        error = device == 0 ? SDL_GetError() : "the device offers no usable format";
        if (device != 0) SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (!driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
        return nullptr;
    }
    backend->_device = device;
    backend->_rate = have.freq;
    backend->_channels = have.channels;
    const char* name = SDL_GetCurrentAudioDriver();
    backend->_driver = name ? name : "sdl";
    SDL_PauseAudioDevice(device, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (_device != 0) {
        SDL_CloseAudioDevice(_device);  // waits for a running callback to return
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioBackend::Callback(void* self, unsigned char* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    if (bytes <= 0) return;
    std::memset(stream, 0, size_t(bytes));
    const int channels = backend->_channels;
    if (channels <= 0) return;
    const int frames = bytes / int(sizeof(float) * size_t(channels));
    MixVoices(backend->_voices, reinterpret_cast<float*>(stream), frames, channels, backend->_rate);
}

void SdlAudioBackend::Sync(const std::vector<VoiceState>& voices) {
    if (_device == 0) return;
    SDL_LockAudioDevice(_device);
    std::unordered_map<uint64_t, size_t> known;
    for (size_t i = 0; i < _voices.size(); ++i)
        known.emplace(_voices[i].id, i);
    std::vector<MixVoice> next;
    next.reserve(voices.size());
    for (const VoiceState& s : voices) {
        if (!s.clip) continue;
        auto it = known.find(s.id);
        MixVoice v;
        if (it != known.end()) {
            v = _voices[it->second];  // keeps its own position
        } else {
            v.id = s.id;
            v.clip = s.clip;
            v.position = s.time * s.clip->frequency();
        }
        v.pitch = s.pitch;
        v.gain = s.gain;
        v.loop = s.loop;
        v.paused = s.paused;
        next.push_back(std::move(v));
    }
    _voices.swap(next);
    SDL_UnlockAudioDevice(_device);
    // `next` now holds the old voices; their clips are released here, outside the lock.
}

void SdlAudioBackend::SetPaused(bool paused) {
    if (_device == 0 || paused == _paused) return;
    _paused = paused;
    SDL_PauseAudioDevice(_device, paused ? 1 : 0);
}
