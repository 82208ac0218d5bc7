// Sound clips: a named block of mono samples with its length, and the registry that finds clips by name.
// A clip may be made lazily from a function that synthesizes its samples: nothing is computed until the
// first look at its samples or length (a source starting it, the mixer reading it), and then only once.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

/// An immutable mono sound: samples in -1..1 at a sample rate. Shared through AudioClipPtr, so a source
/// that plays a clip keeps it alive even when the registry forgets it. Safe to read from any thread (the
/// device's mixer reads samples on its own).
class AudioClip {
public:
    /// Makes the samples of a lazy clip.
    using Maker = std::function<std::vector<float>()>;

    /// The sample rate the synthesizer writes.
    static constexpr int DefaultFrequency = 44100;
    /// The highest sample rate a clip may carry.
    static constexpr int MaxFrequency = 192000;

    /// Makes a clip. A sample rate outside 1..MaxFrequency logs an error and gives nullptr; non-finite
    /// samples become 0 and samples outside -1..1 are clamped. An empty sample list is a clip of length 0.
    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples,
                                                   int frequency = DefaultFrequency);
    /// Makes a clip whose samples `make` gives on first use (cleaned as Create cleans them). A null maker
    /// or a rate outside 1..MaxFrequency logs an error and gives nullptr.
    static std::shared_ptr<const AudioClip> CreateLazy(std::string name, Maker make,
                                                       int frequency = DefaultFrequency);
    /// The same with the sample count known up front: length and sample count are answered without
    /// making the samples (a silent run never makes them), and the samples made are fitted to that count
    /// (cut, or padded with silence). A negative count logs an error and gives nullptr.
    static std::shared_ptr<const AudioClip> CreateLazy(std::string name, Maker make, int frequency,
                                                       long long sampleCount);

    const std::string& name() const { return _name; }
    /// The length in seconds (samples / frequency).
    float length() const { return float(lengthAsDouble()); }
    double lengthAsDouble() const { return double(sampleCount()) / double(_frequency); }
    /// The sample rate in samples per second.
    int frequency() const { return _frequency; }
    /// Always 1: clips are mono.
    int channels() const { return 1; }
    /// The number of samples.
    int samples() const { return int(sampleCount()); }
    /// The sample data (owned by the clip); a lazy clip synthesizes it here on the first call.
    const std::vector<float>& data() const;
    /// Whether the samples exist yet (always true for a clip made by Create).
    bool isReady() const;

    /// The same as Create, for make_shared: an invalid rate becomes DefaultFrequency here (Create refuses
    /// it).
    AudioClip(std::string name, std::vector<float> samples, int frequency);
    /// The same as CreateLazy, for make_shared (a null maker makes a clip of length 0).
    AudioClip(std::string name, Maker make, int frequency, long long sampleCount = -1);

private:
    void Clean() const;
    size_t sampleCount() const { return _known >= 0 ? size_t(_known) : data().size(); }

    std::string _name;
    mutable std::vector<float> _samples;  // filled once under _made; never changed afterwards
    mutable Maker _make;
    mutable std::once_flag _made;
    mutable std::atomic<bool> _ready{false};
    int _frequency;
    long long _known = -1;  // the sample count promised by the maker, or -1
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

/// The clips of the program by name (they outlive scenes and engine restarts).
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
