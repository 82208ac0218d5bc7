/*
 * Feeds voices to SDL_mixer, with two threads sharing one voice list. Open starts SDL's audio,
 * opens the device, reads back what it got and installs Callback as the music hook. The mixer's
 * thread then runs Callback, which advances the positions in _voices, while Sync rebuilds that
 * list with the current gains, pitches and flags. _lock keeps the two apart; the pause flag is
 * atomic and needs no lock.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <unordered_map>

namespace {

/// Frames per mixing block: about 23 ms at 44.1 kHz.
constexpr int kChunkFrames = 1024;

// Undoes the subsystem start when a later step of Open fails. Clearing the hint keeps a named
// driver from carrying over to a later Open that names none.
void QuitAudio(std::string_view driver) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (!driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string_view driver, std::string& error) {
    if (!driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, std::string(driver).c_str());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        if (!driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
        return nullptr;
    }
    // No format change allowed: SDL converts our float output to whatever the hardware takes.
    if (Mix_OpenAudioDevice(AudioClip::DefaultFrequency, AUDIO_F32SYS, 2, kChunkFrames, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        error = std::string("SDL_mixer: ") + Mix_GetError();
        QuitAudio(driver);
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Rate and channel count may differ from the request, so the real ones are read back. The
    // format must still be float, because Callback writes the stream as floats.
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_F32SYS || rate <= 0 ||
        channels <= 0) {
        error = "SDL_mixer: the device offers no usable format";
        Mix_CloseAudio();
        QuitAudio(driver);
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    backend->_open = true;
    backend->_rate = rate;
    backend->_channels = channels;
    const char* name = SDL_GetCurrentAudioDriver();
    backend->_driver = name ? name : "sdl";
    // Hooked last: the callback may run at once and reads the rate and channel count. It holds the
    // raw pointer, which moving the unique_ptr does not change.
    Mix_HookMusic(&SdlAudioBackend::Callback, backend.get());
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!_open) return;
    Mix_HookMusic(nullptr, nullptr);  // taken under the device's lock: no callback runs after this
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Callback(void* self, unsigned char* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    if (bytes <= 0) return;
    std::memset(stream, 0, size_t(bytes));
    const int channels = backend->_channels;
    if (channels <= 0 || backend->_paused.load(std::memory_order_relaxed)) return;
    // 8192 bytes on two channels are 8192 / (4 x 2) = 1024 frames.
    const int frames = bytes / int(sizeof(float) * size_t(channels));
    std::lock_guard<std::mutex> hold(backend->_lock);
    MixVoices(backend->_voices, reinterpret_cast<float*>(stream), frames, channels, backend->_rate);
}

void SdlAudioBackend::Sync(const std::vector<VoiceState>& voices) {
    if (!_open) return;
    // A lazy clip is synthesized here on the main thread, never in the mixer's callback.
    for (const VoiceState& s : voices)
        if (s.clip) s.clip->data();
    std::vector<MixVoice> next;
    next.reserve(voices.size());
    {
        // Held for the whole rebuild: a block mixed between copying a position and the swap would
        // have its progress lost and be heard twice.
        std::lock_guard<std::mutex> hold(_lock);
        std::unordered_map<uint64_t, size_t> known;
        for (size_t i = 0; i < _voices.size(); ++i)
            known.emplace(_voices[i].id, i);
        for (const VoiceState& s : voices) {
            if (!s.clip) continue;
            auto it = known.find(s.id);
            MixVoice v;
            if (it != known.end()) {
                // The copy also keeps `finished`, so a voice that ran out stays silent while it is
                // still listed.
                v = _voices[it->second];  // keeps its own position
            } else {
                v.id = s.id;
                v.clip = s.clip;
                // Converts to clip samples: a time of 0.5 at 44100 Hz starts at sample 22050.
                v.position = s.time * s.clip->frequency();
            }
            v.pitch = s.pitch;
            v.gain = s.gain;
            v.loop = s.loop;
            v.paused = s.paused;
            next.push_back(std::move(v));
        }
        _voices.swap(next);
    }
    // `next` now holds the old voices; their clips are released here, outside the lock.
}

void SdlAudioBackend::SetPaused(bool paused) {
    _paused.store(paused, std::memory_order_relaxed);
}
