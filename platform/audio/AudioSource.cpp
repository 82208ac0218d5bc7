/*
 * Keeps the playing state of one sound source: a main voice for its clip and a list of one-shot
 * voices. Play and PlayOneShot create voices and record each start with the audio system; Advance
 * then moves them along and drops those that have ended, and AppendVoices describes the remaining
 * ones for output. Clip position lives in the voices, while pitch, volume, mute and group belong
 * to the source, so changing those affects voices that are already running. A main voice with a
 * null clip means that nothing plays there.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace {
// Positions are sums of frame steps; a clip counts as ended within this much of its end.
constexpr double kEndTolerance = 1e-9;
}  // namespace

// The system is handed a raw pointer to this object, which is why the destructor has to unregister
// it.
AudioSource::AudioSource() {
    AudioSystem::Get().Register(this);
}

AudioSource::~AudioSource() {
    AudioSystem::Get().Unregister(this);
}

void AudioSource::SetClip(AudioClipPtr clip) {
    // Assigning the same clip again leaves it playing from where it is.
    if (clip == _clip) return;
    _clip = std::move(clip);
    _main = Voice{};
}

bool AudioSource::CanPlay(const char* call) const {
    if (isActiveAndEnabled()) return true;
    Debug::LogWarning(std::string("AudioSource.") + call + ": can not play a disabled audio source ('" +
                      name() + "')");
    return false;
}

// Takes a snapshot at the moment of the start: volume is the source's volume times the scale
// alone, while gain also includes mute, group and listener. Later changes to the source do not
// reach the record.
void AudioSource::Record(const AudioClip& clip, float volumeScale, bool oneShot) const {
    PlayRecord r;
    r.clip = clip.name();
    r.source = name();
    r.group = _group ? _group->name() : std::string();
    r.volume = _volume * volumeScale;
    r.gain = GainFor(volumeScale);
    r.pitch = _pitch;
    r.spatialBlend = _spatialBlend;
    r.loop = !oneShot && _loop;
    r.oneShot = oneShot;
    r.mute = _mute;
    r.listenerVolume = AudioSystem::Get().listenerVolume();
    r.frame = Time::frameCount();
    r.time = Time::unscaledTimeAsDouble();
    AudioSystem::Get().Record(std::move(r));
}

void AudioSource::Play() {
    if (!_clip) return;
    if (!CanPlay("Play")) return;
    AudioSystem::Get().EnsureAttached();
    // The whole voice is replaced, so a restart gets a new id, position 0 and no pause, even if
    // the old voice was held. One-shots are not touched.
    _main = Voice{AudioSystem::NewVoiceId(), _clip, 0.0, 1.0f, Time::frameCount(), false};
    Record(*_clip, 1.0f, false);
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip) {
        Debug::LogError("AudioSource.PlayOneShot: called with a null clip ('" + name() + "')");
        return;
    }
    if (!std::isfinite(volumeScale)) {
        Debug::LogError("AudioSource.PlayOneShot: non-finite volume scale ('" + name() + "')");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    AudioSystem::Get().EnsureAttached();
    // Only the lower end is limited; a scale of 2 stays 2 and can lift the gain above the source's
    // own volume.
    volumeScale = std::max(volumeScale, 0.0f);
    // The clip pointer is copied, not moved, because Record still reads the clip on the next line.
    _oneShots.push_back(Voice{AudioSystem::NewVoiceId(), clip, 0.0, volumeScale, Time::frameCount(), false});
    Record(*clip, volumeScale, true);
}

// Holds only the voices that exist now. A one-shot started afterwards runs, and then isPlaying and
// isPaused are both true.
void AudioSource::Pause() {
    if (_main.clip) _main.paused = true;
    for (Voice& v : _oneShots)
        v.paused = true;
}

void AudioSource::UnPause() {
    _main.paused = false;
    for (Voice& v : _oneShots)
        v.paused = false;
}

void AudioSource::Stop() {
    _main = Voice{};
    _oneShots.clear();
}

bool AudioSource::isPlaying() const {
    if (_main.clip && !_main.paused) return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(), [](const Voice& v) { return !v.paused; });
}

bool AudioSource::isPaused() const {
    if (_main.clip && _main.paused) return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(), [](const Voice& v) { return v.paused; });
}

float AudioSource::time() const {
    return _main.clip ? float(_main.time) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (!std::isfinite(seconds)) {
        Debug::LogError("AudioSource.time: refused a non-finite position ('" + name() + "')");
        return;
    }
    if (!_main.clip) return;
    double length = _main.clip->lengthAsDouble();
    // The inner max keeps the upper bound from falling below 0, since std::clamp needs ordered
    // bounds. For a 2 s clip, 5 becomes 2 and -1 becomes 0.
    _main.time = std::clamp(double(seconds), 0.0, std::max(length, 0.0));
    _main.id = AudioSystem::NewVoiceId();  // the backend restarts the voice at the new place
}

void AudioSource::SetPitch(float pitch) {
    if (!std::isfinite(pitch)) {
        Debug::LogError("AudioSource.pitch: refused a non-finite pitch ('" + name() + "')");
        return;
    }
    _pitch = std::clamp(pitch, 0.0f, MaxPitch);
}

void AudioSource::SetVolume(float volume) {
    if (!std::isfinite(volume)) {
        Debug::LogError("AudioSource.volume: refused a non-finite volume ('" + name() + "')");
        return;
    }
    _volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetSpatialBlend(float blend) {
    if (!std::isfinite(blend)) {
        Debug::LogError("AudioSource.spatialBlend: refused a non-finite value ('" + name() + "')");
        return;
    }
    _spatialBlend = std::clamp(blend, 0.0f, 1.0f);
}

// Volume 0.5, scale 2, a group at -20 dB and listener volume 1 give 0.5 x 2 x 0.1 x 1 = 0.1.
float AudioSource::GainFor(float volumeScale) const {
    if (_mute) return 0.0f;
    float gain = _volume * std::max(volumeScale, 0.0f);
    if (_group) gain *= _group->LinearGain();
    return gain * AudioSystem::Get().listenerVolume();
}

// Disabling ends the voices for good; enabling the source again does not resume them.
void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Advance(double seconds, long long frame) {
    // Pitch scales clip time: 0.5 s at pitch 2 moves a voice on by 1 s.
    const double step = seconds * double(_pitch);
    // Moves one voice on; false when it has reached its end.
    auto advance = [&](Voice& v, bool loops) {
        // A voice begun in this very frame stays at its start position, so it does not skip time
        // that passed before it was started.
        if (v.paused || v.startFrame == frame) return true;
        const double length = v.clip->lengthAsDouble();
        // A clip without length ends at once even when looping, which also keeps zero out of the
        // fmod below.
        if (!(length > 0.0)) return false;
        v.time += step;
        if (v.time < length - kEndTolerance) return true;
        if (!loops) return false;
        // The overshoot is kept so loops stay in time: in a 2 s clip, 1.9 + 0.3 = 2.2 wraps to
        // 0.2.
        v.time = std::fmod(v.time, length);
        // A position a hair under the length counts as ended above, yet fmod leaves it unchanged;
        // it is the loop's start, so it becomes 0.
        if (v.time > length - kEndTolerance) v.time = 0.0;
        return true;
    };
    if (_main.clip && !advance(_main, _loop)) _main = Voice{};
    // The predicate moves the voice as well as testing it. This works because remove_if calls it
    // exactly once per element, and the voices that stay keep their order.
    _oneShots.erase(
        std::remove_if(_oneShots.begin(), _oneShots.end(), [&](Voice& v) { return !advance(v, false); }),
        _oneShots.end());
}

void AudioSource::AppendVoices(std::vector<VoiceState>& out) const {
    auto add = [&](const Voice& v, bool oneShot) {
        VoiceState s;
        s.id = v.id;
        s.clip = v.clip;
        s.time = v.time;
        s.pitch = _pitch;
        // Worked out anew on each call, so mixer, mute and listener changes reach voices already
        // playing. Muted voices are still listed, with gain 0.
        s.gain = GainFor(v.volumeScale);
        s.loop = !oneShot && _loop;
        s.paused = v.paused;
        s.oneShot = oneShot;
        s.sourceId = GetInstanceID();
        out.push_back(std::move(s));
    };
    if (_main.clip) add(_main, false);
    for (const Voice& v : _oneShots)
        add(v, true);
}
