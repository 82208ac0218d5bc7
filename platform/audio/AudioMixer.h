// The audio mixer: groups that sources feed (Master, with Music and SoundFX under it), each with a volume
// in decibels, and exposed parameters by name that set those volumes.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// A volume in decibels as a linear gain: 10^(dB/20); -80 dB and below is silence (0); above +20 dB
/// counts as +20 dB; a non-finite value is silence.
float DecibelsToLinear(float decibels);

/// One group of a mixer. Its gain is its own volume times its parent's gain, up to the master group.
class AudioMixerGroup {
public:
    /// The quietest volume a group has; at or below it the group is silent.
    static constexpr float MinDecibels = -80.0f;
    /// The loudest volume that counts.
    static constexpr float MaxDecibels = 20.0f;

    /// A group at 0 dB feeding `parent` (null for a master). Mixers make their groups with AddGroup.
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
        : _name(std::move(name)), _parent(std::move(parent)) {}

    const std::string& name() const { return _name; }
    /// The group this one feeds (nullptr for the master group).
    const std::shared_ptr<AudioMixerGroup>& parent() const { return _parent; }
    /// This group's own volume in decibels (0 until a parameter sets it).
    float volumeDecibels() const { return _decibels; }
    /// The linear gain a source feeding this group gets: this group's and every parent's volume multiplied.
    float LinearGain() const;

private:
    friend class AudioMixer;
    std::string _name;
    std::shared_ptr<AudioMixerGroup> _parent;
    float _decibels = 0.0f;
};

using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

/// A mixer: a master group, groups under it, and exposed parameters naming group volumes in decibels.
/// Main thread only.
class AudioMixer {
public:
    /// A mixer with only its "Master" group and no exposed parameter.
    explicit AudioMixer(std::string name = "Mixer");

    /// The game's mixer: groups "Master", "Music" and "SoundFX" (both under Master) with the exposed
    /// volume parameters "Master", "Music" and "SoundFX", all at 0 dB.
    static std::shared_ptr<AudioMixer> CreateStandard(std::string name = "MainMixer");
    /// The one standard mixer that scenes share (made on first use; its values outlive scene loads).
    static const std::shared_ptr<AudioMixer>& Shared();
    /// Puts a fresh standard mixer in place of the shared one (tests; sources keep the groups they hold).
    static void ResetShared();

    const std::string& name() const { return _name; }
    /// The master group (never null).
    const AudioMixerGroupPtr& master() const { return _master; }

    /// Adds a group under the group named `parent`; an empty or taken name, or an unknown parent, logs an
    /// error and gives nullptr.
    AudioMixerGroupPtr AddGroup(const std::string& name, std::string_view parent = "Master");
    /// The group of that name; an unknown name logs an error and gives nullptr.
    AudioMixerGroupPtr FindGroup(std::string_view name) const;
    /// Every group, master first, in the order added.
    std::vector<AudioMixerGroupPtr> groups() const { return _groups; }

    /// Exposes the volume of group `group` as parameter `parameter`; false (logged) when the group is
    /// unknown, the name is empty or already exposed.
    bool ExposeParameter(const std::string& parameter, std::string_view group);
    /// Sets an exposed parameter to `decibels`, kept as given (below -80 dB reads back as set and is
    /// silence). An unknown parameter or a non-finite value logs an error and returns false.
    bool SetFloat(std::string_view parameter, float decibels);
    /// Reads an exposed parameter in decibels into `value`; an unknown parameter logs an error, leaves
    /// `value` untouched and returns false.
    bool GetFloat(std::string_view parameter, float& value) const;
    /// The exposed parameter names, sorted.
    std::vector<std::string> ParameterNames() const;

private:
    std::string _name;
    AudioMixerGroupPtr _master;
    std::vector<AudioMixerGroupPtr> _groups;
    std::map<std::string, AudioMixerGroupPtr, std::less<>> _parameters;
};

using AudioMixerPtr = std::shared_ptr<AudioMixer>;
