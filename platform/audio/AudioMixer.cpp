/*
 * Turns volumes set in decibels into the linear gains that audio sources multiply in. A mixer
 * holds its groups, each pointing to its parent, and a map from parameter names to groups.
 * SetFloat writes a group's decibels through that map and LinearGain reads them afresh on each
 * call, so a change needs no further step to take effect. A group must exist before a child or a
 * parameter can name it. Calls that fail log an error and change nothing.
 */
#include "platform/audio/AudioMixer.h"

#include <cmath>

#include "platform/engine/Log.h"

// -20 dB gives 10^(-20/20) = 0.1, 0 dB gives 1, and +30 dB is capped to +20 dB and gives 10. The
// finite check comes first, so positive infinity ends as silence and not at the cap.
float DecibelsToLinear(float decibels) {
    if (!std::isfinite(decibels) || decibels <= AudioMixerGroup::MinDecibels) return 0.0f;
    if (decibels > AudioMixerGroup::MaxDecibels) decibels = AudioMixerGroup::MaxDecibels;
    return float(std::pow(10.0, double(decibels) / 20.0));
}

// With Music at -20 dB under Master at -20 dB the result is 0.1 x 0.1 = 0.01. One silent group in
// the chain makes the whole product 0.
float AudioMixerGroup::LinearGain() const {
    float gain = 1.0f;
    // Groups only ever point at groups made before them, so the chain ends at the master.
    for (const AudioMixerGroup* g = this; g; g = g->_parent.get())
        gain *= DecibelsToLinear(g->_decibels);
    return gain;
}

AudioMixer::AudioMixer(std::string name)
    : _name(std::move(name)), _master(std::make_shared<AudioMixerGroup>("Master", nullptr)) {
    _groups.push_back(_master);
}

std::shared_ptr<AudioMixer> AudioMixer::CreateStandard(std::string name) {
    auto mixer = std::make_shared<AudioMixer>(std::move(name));
    // Groups come before parameters because ExposeParameter looks its group up by name and refuses
    // an unknown one.
    mixer->AddGroup("Music");
    mixer->AddGroup("SoundFX");
    mixer->ExposeParameter("Master", "Master");
    mixer->ExposeParameter("Music", "Music");
    mixer->ExposeParameter("SoundFX", "SoundFX");
    return mixer;
}

namespace {
std::shared_ptr<AudioMixer>& SharedSlot() {
    static std::shared_ptr<AudioMixer> shared;
    return shared;
}
}  // namespace

// The reference is to the slot itself, so one kept across ResetShared sees the new mixer; copy the
// pointer to hold on to the old one.
const std::shared_ptr<AudioMixer>& AudioMixer::Shared() {
    auto& slot = SharedSlot();
    if (!slot) slot = CreateStandard();
    return slot;
}

void AudioMixer::ResetShared() {
    SharedSlot() = CreateStandard();
}

AudioMixerGroupPtr AudioMixer::AddGroup(const std::string& name, std::string_view parent) {
    if (name.empty()) {
        Debug::LogError("AudioMixer '" + _name + "': a group needs a name");
        return nullptr;
    }
    for (auto& g : _groups)
        if (g->name() == name) {
            Debug::LogError("AudioMixer '" + _name + "': there is already a group named '" + name + "'");
            return nullptr;
        }
    AudioMixerGroupPtr above = FindGroup(parent);
    // FindGroup has already logged the unknown parent.
    if (!above) return nullptr;
    auto group = std::make_shared<AudioMixerGroup>(name, std::move(above));
    _groups.push_back(group);
    return group;
}

AudioMixerGroupPtr AudioMixer::FindGroup(std::string_view name) const {
    for (auto& g : _groups)
        if (g->name() == name) return g;
    Debug::LogError("AudioMixer '" + _name + "': no group named '" + std::string(name) + "'");
    return nullptr;
}

bool AudioMixer::ExposeParameter(const std::string& parameter, std::string_view group) {
    if (parameter.empty()) {
        Debug::LogError("AudioMixer '" + _name + "': an exposed parameter needs a name");
        return false;
    }
    if (_parameters.count(parameter)) {
        Debug::LogError("AudioMixer '" + _name + "': parameter '" + parameter + "' is already exposed");
        return false;
    }
    AudioMixerGroupPtr g = FindGroup(group);
    if (!g) return false;
    _parameters.emplace(parameter, std::move(g));
    return true;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    auto it = _parameters.find(parameter);
    if (it == _parameters.end()) {
        Debug::LogError("AudioMixer '" + _name + "': no exposed parameter named '" + std::string(parameter) +
                        "'");
        return false;
    }
    if (!std::isfinite(decibels)) {
        Debug::LogError("AudioMixer '" + _name + "': parameter '" + std::string(parameter) +
                        "' refused a non-finite value");
        return false;
    }
    // Stored without clamping: 30 reads back as 30, and DecibelsToLinear applies the cap when a
    // gain is worked out. Parameters exposed on the same group share this value.
    it->second->_decibels = decibels;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    auto it = _parameters.find(parameter);
    if (it == _parameters.end()) {
        Debug::LogError("AudioMixer '" + _name + "': no exposed parameter named '" + std::string(parameter) +
                        "'");
        return false;
    }
    value = it->second->_decibels;
    return true;
}

std::vector<std::string> AudioMixer::ParameterNames() const {
    std::vector<std::string> out;
    for (auto& [name, group] : _parameters)
        out.push_back(name);
    return out;
}
