/*
 * Turns linear volume settings into decibels and writes them to named parameters of the mixer,
 * either at once or through a tween. Immediate setters go through Change, fades through Fade and
 * getters through Read, so the checks for a bad value or an absent mixer sit in those three
 * helpers. Reading back uses a different scale from writing: a volume set to 0.5 is stored as
 * about -6.02 dB and read as about 0.925.
 */
#include "framework/audio/MixerAudioManager.h"

#include <cmath>
#include <sstream>
#include <utility>

#include "platform/engine/Log.h"

namespace Loomkit::Audio::Scripts {

float MixerAudioManager::LinearToDecibels(float value) {
    // This test comes first so that log10 never sees zero or a negative number. It also catches
    // positive infinity, which therefore ends at -80 dB and not at 0 dB.
    if (!std::isfinite(value) || value <= 0.0f) value = MinLinearVolume;
    if (value >= 1.0f) value = 1.0f;
    return float(20.0 * std::log10(double(value)));
}

float MixerAudioManager::Remap(float value) {
    return (value + 80.0f) / 80.0f;
}

void MixerAudioManager::Change(const std::string& parameter, float value, const char* call) {
    if (!std::isfinite(value)) {
        Debug::LogError(std::string("MixerAudioManager.") + call + ": the volume is not a number; '" +
                        parameter + "' keeps its value");
        return;
    }
    if (!masterMixer) {
        Debug::LogError(std::string("MixerAudioManager.") + call + ": no mixer is set");
        return;
    }
    masterMixer->SetFloat(parameter, LinearToDecibels(value));
}

void MixerAudioManager::ChangeMasterVolume(float value) {
    Change(masterMixerGroupName, value, "ChangeMasterVolume");
}

void MixerAudioManager::ChangeMusicVolume(float value) {
    Change(musicMixerGroupName, value, "ChangeMusicVolume");
}

void MixerAudioManager::ChangeSFXVolume(float value) {
    Change(soundFXMixerGroupName, value, "ChangeSFXVolume");
}

// On each early return the callback is dropped without being run, and the caller gets an empty
// Tween.
Tween MixerAudioManager::Fade(const std::string& parameter, float value, float duration,
                              std::function<void()> callback, const char* call) {
    if (!std::isfinite(value)) {
        Debug::LogError(std::string("MixerAudioManager.") + call + ": the volume is not a number; '" +
                        parameter + "' keeps its value");
        return {};
    }
    if (!masterMixer) {
        Debug::LogError(std::string("MixerAudioManager.") + call + ": no mixer is set");
        return {};
    }
    float start = 0.0f;
    // This read only proves that the parameter exists before a tween is built on it; the value in
    // start is not used afterwards.
    if (!masterMixer->GetFloat(parameter, start)) return {};  // the mixer logged the unknown parameter
    // The mixer is held by the tween so that it outlives a scene change of its own.
    AudioMixerPtr mixer = masterMixer;
    // The tween moves in decibels, not in linear volume: halfway from 0 dB to -80 dB it stands at
    // -40 dB, a linear volume of 0.01.
    Tween tween = DOTween::To(
        this,
        [mixer, parameter] {
            float db = 0.0f;
            mixer->GetFloat(parameter, db);
            return db;
        },
        [mixer, parameter](float db) { mixer->SetFloat(parameter, db); }, LinearToDecibels(value), duration);
    tween.SetEase(Ease::Linear);
    if (callback) tween.OnComplete(std::move(callback));
    return tween;
}

Tween MixerAudioManager::FadeMasterVolume(float value, float duration, std::function<void()> callback) {
    return Fade(masterMixerGroupName, value, duration, std::move(callback), "FadeMasterVolume");
}

Tween MixerAudioManager::FadeMusicVolume(float value, float duration, std::function<void()> callback) {
    return Fade(musicMixerGroupName, value, duration, std::move(callback), "FadeMusicVolume");
}

// A failed read returns 0, the same result as a parameter at -80 dB.
float MixerAudioManager::Read(const std::string& parameter) {
    if (!masterMixer) {
        Debug::LogError("MixerAudioManager: no mixer is set; '" + parameter + "' reads as silent");
        return 0.0f;
    }
    float db = 0.0f;
    if (!masterMixer->GetFloat(parameter, db)) return 0.0f;
    std::ostringstream text;
    text << db;
    Debug::Log(text.str());
    return Remap(db);
}

float MixerAudioManager::GetMusicVolumn() {
    return Read(musicMixerGroupName);
}

float MixerAudioManager::GetSoundFXVolumn() {
    return Read(soundFXMixerGroupName);
}

}  // namespace Loomkit::Audio::Scripts
