/*
 * Gates playback and source settings behind two checks, Source() and PlayableSource(), so that
 * callers need only a null test. Clips asked for by key come from the AudioManager singleton, then
 * either replace the source's clip or sound on top of it. Start registers four event handlers that
 * OnDestroy removes, and they go through the same Pause, UnPause and SetMute that other code
 * calls, so events and direct calls change one shared state. Length queries bypass the source and
 * ask the manager alone.
 */
#include "framework/audio/AudioObjectController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/events/EventDispatcher.h"
#include "framework/audio/AudioManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Loomkit::Audio::Scripts {

using ::Loomkit::Assistants::DesignPattern::EventDispatcher;
using ::Loomkit::Assistants::DesignPattern::EventID;
using ::Loomkit::Assistants::DesignPattern::Listener;

void AudioObjectController::Start() {
    EventDispatcher::RegisterListener(EventID::PauseGame,
                                      Listener(this, &AudioObjectController::OnPauseGame));
    EventDispatcher::RegisterListener(EventID::ContinueGame,
                                      Listener(this, &AudioObjectController::OnContinueGame));
    EventDispatcher::RegisterListener(EventID::Mute, Listener(this, &AudioObjectController::OnMute));
    EventDispatcher::RegisterListener(EventID::Unmute, Listener(this, &AudioObjectController::OnUnmute));
    // Set before the early return below, so that a source assigned beforehand still gets its
    // listeners removed in OnDestroy.
    _listening = true;
    if (audioSource) return;
    audioSource = GetComponent<::AudioSource>();
    if (!audioSource) Debug::LogError("AudioSource is Null");
}

void AudioObjectController::OnDestroy() {
    // An object destroyed before its first frame has registered nothing, so there is nothing to
    // remove.
    if (!_listening) return;
    _listening = false;
    // These four pairs of event and method must mirror the ones in Start; a listener added there
    // needs its removal here.
    EventDispatcher::RemoveListener(EventID::PauseGame, Listener(this, &AudioObjectController::OnPauseGame));
    EventDispatcher::RemoveListener(EventID::ContinueGame,
                                    Listener(this, &AudioObjectController::OnContinueGame));
    EventDispatcher::RemoveListener(EventID::Mute, Listener(this, &AudioObjectController::OnMute));
    EventDispatcher::RemoveListener(EventID::Unmute, Listener(this, &AudioObjectController::OnUnmute));
}

void AudioObjectController::OnPauseGame(Component*, const EventArgs&) {
    Pause();
}

void AudioObjectController::OnContinueGame(Component*, const EventArgs&) {
    UnPause();
}

void AudioObjectController::OnMute(Component*, const EventArgs&) {
    SetMute(true);
}

void AudioObjectController::OnUnmute(Component*, const EventArgs&) {
    SetMute(false);
}

::AudioSource* AudioObjectController::Source() const {
    ::AudioSource* source = audioSource.get();
    if (!source) Debug::LogError("AudioSource is Null");
    return source;
}

::AudioSource* AudioObjectController::PlayableSource() const {
    ::AudioSource* source = Source();
    // Only starting a sound needs this test. Pausing, stopping and the setters use Source(), so
    // they still reach a disabled source.
    if (source && !source->isActiveAndEnabled()) {
        Debug::LogError("AudioSource is Disable");
        return nullptr;
    }
    return source;
}

void AudioObjectController::PlayClip(::AudioSource* source, const AudioClipPtr& clip, float volume) {
    // Leaving before the volume is written means a failed clip lookup changes neither the running
    // clip nor its volume.
    if (!source || !clip) return;
    // This volume stays on the source afterwards and also scales later one-shots: after a clip
    // shot at 0.5, PlayOnTop sounds at 0.5 * 1.0 = 0.5.
    source->SetVolume(volume);
    source->SetClip(clip);
    source->Play();
}

void AudioObjectController::PlayOnTop(::AudioSource* source, const AudioClipPtr& clip) {
    if (!source || !clip) return;
    source->PlayOneShot(clip, 1.0f);  // at the source's own volume
}

void AudioObjectController::ShotAudioClip(eSoundName name, int index, float volume) {
    ::AudioSource* source = PlayableSource();
    // Tested before the manager is asked, so a missing or disabled source does not make the
    // manager load the key's clips.
    if (!source) return;
    if (AudioManager* manager = AudioManager::Instance())
        PlayClip(source, manager->GetAudioClip(name, index), volume);
}

void AudioObjectController::ShotAudioClip(eMusicName name, int index, float volume) {
    ::AudioSource* source = PlayableSource();
    if (!source) return;
    if (AudioManager* manager = AudioManager::Instance())
        PlayClip(source, manager->GetAudioClip(name, index), volume);
}

void AudioObjectController::ShotAudioClip(const AudioClipPtr& clip, float volume) {
    // PlayableSource() may give nullptr here; PlayClip makes the check for both arguments.
    PlayClip(PlayableSource(), clip, volume);
}

void AudioObjectController::ShotAudioClipNoAdd(eSoundName name, int index) {
    ::AudioSource* source = PlayableSource();
    if (!source) return;
    if (AudioManager* manager = AudioManager::Instance())
        PlayOnTop(source, manager->GetAudioClip(name, index));
}

void AudioObjectController::ShotAudioClipNoAdd(eMusicName name, int index) {
    ::AudioSource* source = PlayableSource();
    if (!source) return;
    if (AudioManager* manager = AudioManager::Instance())
        PlayOnTop(source, manager->GetAudioClip(name, index));
}

void AudioObjectController::ShotAudioClipNoAdd(const AudioClipPtr& clip) {
    PlayOnTop(PlayableSource(), clip);
}

void AudioObjectController::ClearAudioClip() {
    if (::AudioSource* source = Source()) source->SetClip(nullptr);
}

void AudioObjectController::StopAudioClip() {
    if (::AudioSource* source = Source()) source->Stop();
}

void AudioObjectController::Play() {
    if (::AudioSource* source = PlayableSource()) source->Play();
}

void AudioObjectController::Pause() {
    if (::AudioSource* source = Source()) source->Pause();
}

void AudioObjectController::UnPause() {
    if (::AudioSource* source = Source()) source->UnPause();
}

bool AudioObjectController::Mute() const {
    ::AudioSource* source = Source();
    // False can mean either unmuted or no source; only the logged error tells them apart.
    return source && source->mute();
}

void AudioObjectController::SetMute(bool value) {
    if (::AudioSource* source = Source()) source->SetMute(value);
}

bool AudioObjectController::IsPlaying() const {
    ::AudioSource* source = Source();
    return source && source->isPlaying();
}

bool AudioObjectController::Loop() const {
    ::AudioSource* source = Source();
    return source && source->loop();
}

void AudioObjectController::SetLoop(bool value) {
    if (::AudioSource* source = Source()) source->SetLoop(value);
}

float AudioObjectController::Volume() const {
    ::AudioSource* source = Source();
    return source ? source->volume() : 0.0f;
}

void AudioObjectController::SetVolume(float value) {
    if (::AudioSource* source = Source()) source->SetVolume(value);
}

float AudioObjectController::SpatialBlend() const {
    ::AudioSource* source = Source();
    return source ? source->spatialBlend() : 0.0f;
}

void AudioObjectController::SetSpatialBlend(float value) {
    ::AudioSource* source = Source();
    if (!source) return;
    // std::clamp lets NaN through, because its comparisons with NaN are false, so the value is
    // refused before clamping. Infinities are refused too, while finite values are limited: 1.5
    // becomes 1 and -0.2 becomes 0.
    if (!std::isfinite(value)) {
        Debug::LogError("AudioObjectController.SpatialBlend: the value is not a number; it is kept");
        return;
    }
    source->SetSpatialBlend(std::clamp(value, 0.0f, 1.0f));
}

Tween AudioObjectController::FadeVolume(float volume, float fadeSpeed, std::function<void()> callback) {
    ::AudioSource* source = Source();
    // On this path and the next one the returned tween is empty and the callback does not run, so
    // a caller must not rely on it for required work.
    if (!source) return {};
    if (!std::isfinite(volume)) {
        Debug::LogError("AudioObjectController.FadeVolume: the volume is not a number; nothing fades");
        return {};
    }
    // The new tween has the source as its target, so this finds an earlier fade by it. Without it
    // two fades would write the volume in the same frames.
    DOTween::Kill(source);
    // Starts from the source's current volume. With the linear ease, a fade from 0.8 to 0.2 with
    // `fadeSpeed` 2 passes 0.5 after one second; a larger `fadeSpeed` is therefore a slower fade.
    Tween tween = DOTween::To(
        source, [source] { return source->volume(); }, [source](float v) { source->SetVolume(v); },
        std::clamp(volume, 0.0f, 1.0f), fadeSpeed);
    tween.SetEase(Ease::Linear);
    if (callback) tween.OnComplete(std::move(callback));
    return tween;
}

// A negative index picks at random on each call, so the length may belong to another clip than the
// one a separate ShotAudioClip call plays. Pass a fixed index when the two must match.
float AudioObjectController::LengthOfClip(eSoundName name, int index) const {
    AudioManager* manager = AudioManager::Instance();
    return manager ? manager->LengthOfAudioClip(name, index) : 0.0f;
}

float AudioObjectController::LengthOfClip(eMusicName name, int index) const {
    AudioManager* manager = AudioManager::Instance();
    return manager ? manager->LengthOfAudioClip(name, index) : 0.0f;
}

}  // namespace Loomkit::Audio::Scripts
