// Drops repeated advertisement impressions: a key (operation, network and ad unit joined by colons) seen
// again within the cooldown of the time it was last accepted is a duplicate. The trackers feed it the
// engine's real time since start (Time::realtimeSinceStartupAsDouble), so a repeat is judged the same
// whatever the game's time scale (at time scale 0 the game clock stands still, real time does not).
//
//   CRVImpressionFilter filter;
//   if (filter.IsDuplicateImpression(CRVImpressionFilter::Key("TrackAdImpression", network, unit), now))
//       return;
//
// A duplicate does not refresh the stored time, so a steady stream of repeats goes through again one
// cooldown after the first accepted one. After each accepted key the cache keeps no entry older than the
// cooldown and at most `kMaxEntries`, dropping the oldest first (equal times: the earlier accepted first).
// Main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace Corvane {

class CRVImpressionFilter {
public:
    static constexpr double kDefaultCooldownSeconds = 1.0;
    static constexpr size_t kMaxEntries = 100;

    explicit CRVImpressionFilter(double cooldownSeconds = kDefaultCooldownSeconds);

    /// `operation` + ":" + `network` + ":" + `adUnitId`.
    static std::string Key(std::string_view operation, std::string_view network, std::string_view adUnitId);

    /// True when `key` was accepted less than the cooldown before `nowSeconds` (nothing is stored then);
    /// otherwise stores `nowSeconds` under the key, prunes the cache and returns false.
    bool IsDuplicateImpression(const std::string& key, double nowSeconds);

    /// How many keys the cache holds, and whether it holds one (tests).
    size_t Size() const { return _byKey.size(); }
    bool Contains(const std::string& key) const { return _byKey.count(key) != 0; }

private:
    /// (time accepted, acceptance order): the cache's age order.
    using Age = std::pair<double, uint64_t>;

    void ClearOldImpressions(double nowSeconds);

    double _impressionCooldown;
    std::unordered_map<std::string, Age> _byKey;
    std::map<Age, std::string> _byAge;
    uint64_t _accepted = 0;
};

}  // namespace Corvane
