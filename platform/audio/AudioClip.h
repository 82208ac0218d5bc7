// Sound clips: a named block of mono samples with its length, and the registry that finds the clips
// synthesized at start-up by name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// An immutable mono sound: samples in -1..1 at a sample rate. Shared through AudioClipPtr, so a source
/// that plays a clip keeps it alive even when the registry forgets it.
class AudioClip {
public:
    /// The sample rate the synthesizer writes.
    static constexpr int DefaultFrequency = 44100;
    /// The highest sample rate a clip may carry.
    static constexpr int MaxFrequency = 192000;

    /// Makes a clip. A sample rate outside 1..MaxFrequency logs an error and gives nullptr; non-finite
    /// samples become 0 and samples outside -1..1 are clamped. An empty sample list is a clip of length 0.
    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples,
                                                   int frequency = DefaultFrequency);

    const std::string& name() const { return _name; }
    /// The length in seconds (samples / frequency).
    float length() const { return float(lengthAsDouble()); }
    double lengthAsDouble() const { return double(_samples.size()) / double(_frequency); }
    /// The sample rate in samples per second.
    int frequency() const { return _frequency; }
    /// Always 1: clips are mono.
    int channels() const { return 1; }
    /// The number of samples.
    int samples() const { return int(_samples.size()); }
    /// The sample data (owned by the clip).
    const std::vector<float>& data() const { return _samples; }

    /// The same as Create, for make_shared: an invalid rate becomes DefaultFrequency here (Create refuses
    /// it).
    AudioClip(std::string name, std::vector<float> samples, int frequency);

private:
    std::string _name;
    std::vector<float> _samples;
    int _frequency;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

/// The clips of the program by name (synthesized at start-up; they outlive scenes and engine restarts).
/// Main thread only.
class AudioClipRegistry {
public:
    /// Registers a clip under its name, replacing an earlier one of that name (with a warning). A null clip
    /// or an empty name logs an error and registers nothing.
    static void Register(AudioClipPtr clip);
    /// The clip of that name; a missing name logs "AudioClipRegistry: no clip named '<name>'" as an error
    /// and gives nullptr.
    static AudioClipPtr Find(std::string_view name);
    /// Whether a clip of that name is registered (no log).
    static bool Has(std::string_view name);
    /// Every registered name, sorted.
    static std::vector<std::string> Names();
    /// Forgets every clip (tests). Sources still playing one keep it alive.
    static void Clear();
};
