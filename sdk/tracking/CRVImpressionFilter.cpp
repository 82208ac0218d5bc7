/*
 * Remembers accepted keys in two maps that mirror each other: one finds a key's time, the other
 * keeps the keys in age order so that pruning can work from the front. Every insertion and removal
 * must touch both.
 */
#include "sdk/tracking/CRVImpressionFilter.h"

#include <cmath>

namespace Corvane {

// A negative, infinite or NaN cooldown falls back to the default. Zero is kept and lets repeats at
// the same moment through.
CRVImpressionFilter::CRVImpressionFilter(double cooldownSeconds)
    : _impressionCooldown(std::isfinite(cooldownSeconds) && cooldownSeconds >= 0 ? cooldownSeconds
                                                                                 : kDefaultCooldownSeconds) {}

std::string CRVImpressionFilter::Key(std::string_view operation, std::string_view network,
                                     std::string_view adUnitId) {
    std::string key;
    key.reserve(operation.size() + network.size() + adUnitId.size() + 2);
    key.append(operation).append(":").append(network).append(":").append(adUnitId);
    return key;
}

bool CRVImpressionFilter::IsDuplicateImpression(const std::string& key, double nowSeconds) {
    auto found = _byKey.find(key);
    if (found != _byKey.end()) {
        // With the default cooldown, a key accepted at 10.0 is dropped at 10.5 and accepted again
        // at 11.0.
        if (nowSeconds - found->second.first < _impressionCooldown) return true;
        // Goes first, as it reads the age from the entry the next line destroys.
        _byAge.erase(found->second);
        _byKey.erase(found);
    }
    // The counter keeps ages unique when several keys arrive at the same time.
    const Age age{nowSeconds, ++_accepted};
    _byKey.emplace(key, age);
    _byAge.emplace(age, key);
    ClearOldImpressions(nowSeconds);
    return false;
}

void CRVImpressionFilter::ClearOldImpressions(double nowSeconds) {
    // Oldest first: first everything past the cooldown, then whatever exceeds the bound.
    while (!_byAge.empty()) {
        auto oldest = _byAge.begin();
        // Strictly greater, so the entry just stored, with age 0, never expires here, even at
        // cooldown zero.
        const bool expired = nowSeconds - oldest->first.first > _impressionCooldown;
        if (!expired && _byAge.size() <= kMaxEntries) break;
        _byKey.erase(oldest->second);
        _byAge.erase(oldest);
    }
}

}  // namespace Corvane
