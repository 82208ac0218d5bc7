/*
 * Holds mono sound samples that are either given up front or made by a function on first use, and
 * keeps a table of clips by name. Both kinds of clip end in the same state: samples cleaned, then
 * a ready flag published, after which the samples no longer change and can be read without
 * locking. The factory functions refuse bad input with a logged error and a null pointer, while
 * the constructors quietly repair it. The table shares ownership of its clips and has no lock of
 * its own.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/engine/Log.h"

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : _name(std::move(name)), _samples(std::move(samples)), _frequency(frequency) {
    if (_frequency < 1 || _frequency > MaxFrequency) _frequency = DefaultFrequency;
    Clean();
    // Spends the once flag, so the making step in data() can never run for a clip that already has
    // its samples.
    std::call_once(_made, [] {});
    _ready.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string name, Maker make, int frequency, long long sampleCount)
    : _name(std::move(name)), _make(std::move(make)), _frequency(frequency), _known(sampleCount) {
    if (_frequency < 1 || _frequency > MaxFrequency) _frequency = DefaultFrequency;
    // Every negative count collapses to -1, the mark for a length learned only by making the
    // samples.
    if (_known < 0) _known = -1;
}

void AudioClip::Clean() const {
    // The finite test comes first because clamp would let NaN through; infinities become 0 too,
    // not full volume.
    for (float& s : _samples)
        s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

const std::vector<float>& AudioClip::data() const {
    // This acquire pairs with the release store, so a thread that sees true also sees the finished
    // samples.
    if (_ready.load(std::memory_order_acquire)) return _samples;
    // Threads arriving together wait here while one runs the maker. If the maker throws, the flag
    // stays unspent and the next call tries again.
    std::call_once(_made, [this] {
        if (_make) _samples = _make();
        _make = nullptr;  // whatever the maker held goes now
        // With 1000 promised, 990 made samples gain 10 zeros and 1010 lose their last 10.
        if (_known >= 0) _samples.resize(size_t(_known), 0.0f);  // the length told before stays true
        Clean();
        _ready.store(true, std::memory_order_release);
    });
    return _samples;
}

bool AudioClip::isReady() const {
    return _ready.load(std::memory_order_acquire);
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> samples,
                                                   int frequency) {
    if (frequency < 1 || frequency > MaxFrequency) {
        Debug::LogError("AudioClip: clip '" + name + "' has an invalid sample rate " +
                        std::to_string(frequency));
        return nullptr;
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), frequency);
}

namespace {

// The checks both lazy makers share; `sampleCount` is -1 when not known.
std::shared_ptr<const AudioClip> MakeLazy(std::string name, AudioClip::Maker make, int frequency,
                                          long long sampleCount) {
    if (!make) {
        Debug::LogError("AudioClip: clip '" + name + "' has no way to make its samples");
        return nullptr;
    }
    if (frequency < 1 || frequency > AudioClip::MaxFrequency) {
        Debug::LogError("AudioClip: clip '" + name + "' has an invalid sample rate " +
                        std::to_string(frequency));
        return nullptr;
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(make), frequency, sampleCount);
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::CreateLazy(std::string name, Maker make, int frequency) {
    return MakeLazy(std::move(name), std::move(make), frequency, -1);
}

std::shared_ptr<const AudioClip> AudioClip::CreateLazy(std::string name, Maker make, int frequency,
                                                       long long sampleCount) {
    // Caught here because further on a negative count would pass as "not known".
    if (sampleCount < 0) {
        Debug::LogError("AudioClip: clip '" + name + "' has a negative sample count");
        return nullptr;
    }
    return MakeLazy(std::move(name), std::move(make), frequency, sampleCount);
}

namespace {
// Built on first call, so it is ready even for registrations during static initialization. The
// transparent comparator lets a string_view be looked up without building a string.
std::map<std::string, AudioClipPtr, std::less<>>& Clips() {
    static std::map<std::string, AudioClipPtr, std::less<>> clips;
    return clips;
}
}  // namespace

void AudioClipRegistry::Register(AudioClipPtr clip) {
    if (!clip) {
        Debug::LogError("AudioClipRegistry: a null clip was not registered");
        return;
    }
    if (clip->name().empty()) {
        Debug::LogError("AudioClipRegistry: a clip without a name was not registered");
        return;
    }
    auto& clips = Clips();
    auto it = clips.find(clip->name());
    if (it != clips.end()) {
        Debug::LogWarning("AudioClipRegistry: clip '" + clip->name() +
                          "' registered again; the new one replaces it");
        // Drops only the table's share of the old clip; other holders keep theirs.
        it->second = std::move(clip);
        return;
    }
    std::string name = clip->name();
    clips.emplace(std::move(name), std::move(clip));
}

AudioClipPtr AudioClipRegistry::Find(std::string_view name) {
    auto& clips = Clips();
    auto it = clips.find(name);
    if (it == clips.end()) {
        Debug::LogError("AudioClipRegistry: no clip named '" + std::string(name) + "'");
        return nullptr;
    }
    return it->second;
}

bool AudioClipRegistry::Has(std::string_view name) {
    return Clips().find(name) != Clips().end();
}

std::vector<std::string> AudioClipRegistry::Names() {
    std::vector<std::string> out;
    // The map iterates in key order, which is what sorts the result.
    for (auto& [name, clip] : Clips())
        out.push_back(name);
    return out;
}

void AudioClipRegistry::Clear() {
    Clips().clear();
}
