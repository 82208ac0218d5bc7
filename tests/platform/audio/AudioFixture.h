// A fresh headless engine with an empty clip registry, a fresh shared mixer and no recorded plays.
#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/audio/AudioSystem.h"
#include "tests/support/EngineTest.h"

class AudioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AudioSystem::Get().ClearPlayed();
        AudioClipRegistry::Clear();
        AudioMixer::ResetShared();
    }
    void TearDown() override {
        EngineTest::TearDown();
        AudioSystem::Get().ClearPlayed();
        AudioClipRegistry::Clear();
    }
    /// A tone clip of exactly `seconds` (a whole number of samples at 44100 Hz).
    static AudioClipPtr Clip(const std::string& name, float seconds) {
        return AudioClip::Create(name, AudioSynth::Tone(440.0f, seconds));
    }
    static AudioSource* MakeSource(const std::string& name = "Speaker") {
        return GameObject::Create(name)->AddComponent<AudioSource>();
    }
};
