#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace {

/// Makes no sound; the playback state lives in the sources, so nothing is lost.
class SilentAudioBackend : public AudioBackend {
public:
    AudioBackendKind kind() const override { return AudioBackendKind::Silent; }
    std::string name() const override { return "silent"; }
    void Sync(const std::vector<VoiceState>&) override {}
    void SetPaused(bool) override {}
};

}  // namespace

AudioSystem& AudioSystem::Get() {
    // Never destroyed: sources may unregister from static destructors at exit.
    static AudioSystem* system = new AudioSystem();
    return *system;
}

AudioSystem::AudioSystem() : _backend(std::make_unique<SilentAudioBackend>()) {}

uint64_t AudioSystem::NewVoiceId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

void AudioSystem::Start(bool headless, std::string_view driver) {
    Shutdown();
    if (headless) {
        Debug::Log("Audio: headless run, sound is silent");
        return;
    }
    std::string error;
    std::unique_ptr<SdlAudioBackend> device = SdlAudioBackend::Open(driver, error);
    if (!device) {
        Debug::Log("Audio: no audio device (" + error + "), sound is silent");
        return;
    }
    Debug::Log("Audio: playing through the '" + device->name() + "' driver at " +
               std::to_string(device->rate()) + " Hz, " + std::to_string(device->channels()) + " channel(s)");
    _backend = std::move(device);
    _paused = false;
    _backend->Sync(Voices());
}

void AudioSystem::Shutdown() {
    if (_backend->kind() == AudioBackendKind::Silent) return;
    _backend = std::make_unique<SilentAudioBackend>();
    _paused = false;
}

AudioBackendKind AudioSystem::backendKind() const {
    return _backend->kind();
}

std::string AudioSystem::backendName() const {
    return _backend->name();
}

int AudioSystem::CountPlayed(std::string_view clip) const {
    return int(
        std::count_if(_played.begin(), _played.end(), [&](const PlayRecord& r) { return r.clip == clip; }));
}

std::vector<VoiceState> AudioSystem::Voices() const {
    std::vector<VoiceState> out;
    for (const AudioSource* s : _sources)
        s->AppendVoices(out);
    return out;
}

void AudioSystem::EnsureAttached() {
    if (!_attached.expired() || !Engine::IsRunning()) return;
    // The step's function owns the token: when the engine drops its systems (Init, Shutdown) the token
    // goes with it, and the next source to ask registers the step again.
    auto token = std::make_shared<int>(0);
    _attached = token;
    _listenerVolume = 1.0f;  // a new engine run starts at full volume
    Engine::AddSystem(EnginePhase::AfterUpdate, [this, token] { FrameStep(); });
}

float AudioSystem::listenerVolume() const {
    return _attached.expired() ? 1.0f : _listenerVolume;
}

void AudioSystem::SetListenerVolume(float volume) {
    if (!std::isfinite(volume)) {
        Debug::LogError("AudioListener.volume: refused a non-finite value");
        return;
    }
    EnsureAttached();
    _listenerVolume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::Register(AudioSource* source) {
    _sources.push_back(source);
    EnsureAttached();
}

void AudioSystem::Unregister(AudioSource* source) {
    _sources.erase(std::remove(_sources.begin(), _sources.end(), source), _sources.end());
    if (_backend->kind() != AudioBackendKind::Silent) _backend->Sync(Voices());
}

void AudioSystem::Record(PlayRecord record) {
    _played.push_back(std::move(record));
    while (_played.size() > MaxRecords)
        _played.pop_front();
}

void AudioSystem::FrameStep() {
    // A phone holds its sound while the app is in the background; time scale 0 does not stop it.
    const bool paused = Application::isPaused();
    if (paused != _paused) {
        _paused = paused;
        _backend->SetPaused(paused);
    }
    const double step = paused ? 0.0 : double(Time::unscaledDeltaTime());
    const long long frame = Time::frameCount();
    for (AudioSource* s : std::vector<AudioSource*>(_sources))
        s->Advance(step, frame);
    if (_backend->kind() != AudioBackendKind::Silent) _backend->Sync(Voices());
}
