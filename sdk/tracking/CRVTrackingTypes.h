// The enumerations shared by the facade's tracking operations and the analytics fan-out: which back-end a
// targeted call goes to, the mediation layer an advertisement was served through, and how a level ended.
// Their values are fixed (back-ends and logs see the numbers). ToString gives the enumeration's own name,
// as the logs write it; a value outside the list is written as its number.
//
//   CRVLogger::LogWarning("Tracker " + ToString(CRVTracker::Appsflyer) + " ...");   // "Tracker Appsflyer ..."
#pragma once

#include <cstdint>
#include <string>

namespace Corvane {

/// An analytics back-end; the order of the values is also the order of every broadcast.
enum class CRVTracker : int32_t { Firebase = 0, Appsflyer = 1, Facebook = 2 };

/// The mediation layer through which an advertisement was served (there is no value 0).
enum class CRVMediationNetwork : uint64_t {
    GoogleAdMob = 1,
    IronSource = 2,
    ApplovinMax = 3,
    Fyber = 4,
    Appodeal = 5,
    Admost = 6,
    Topon = 7,
    Tradplus = 8,
    Yandex = 9,
    ChartBoost = 10,
    Unity = 11,
    ToponPte = 12,
    Custom = 13,
    DirectMonetization = 14,
};

/// How a level ended, for the level-end event.
enum class CRVResultEnum : int32_t { Win = 0, Lose = 1, Quit = 2, Exit = 3, Skip = 4, Restart = 5 };

/// "Firebase", "Appsflyer", "Facebook"; any other value as its number.
inline std::string ToString(CRVTracker tracker) {
    switch (tracker) {
        case CRVTracker::Firebase: return "Firebase";
        case CRVTracker::Appsflyer: return "Appsflyer";
        case CRVTracker::Facebook: return "Facebook";
    }
    return std::to_string(static_cast<int32_t>(tracker));
}

/// "GoogleAdMob" ... "DirectMonetization"; any other value (0 included) as its number.
inline std::string ToString(CRVMediationNetwork network) {
    switch (network) {
        case CRVMediationNetwork::GoogleAdMob: return "GoogleAdMob";
        case CRVMediationNetwork::IronSource: return "IronSource";
        case CRVMediationNetwork::ApplovinMax: return "ApplovinMax";
        case CRVMediationNetwork::Fyber: return "Fyber";
        case CRVMediationNetwork::Appodeal: return "Appodeal";
        case CRVMediationNetwork::Admost: return "Admost";
        case CRVMediationNetwork::Topon: return "Topon";
        case CRVMediationNetwork::Tradplus: return "Tradplus";
        case CRVMediationNetwork::Yandex: return "Yandex";
        case CRVMediationNetwork::ChartBoost: return "ChartBoost";
        case CRVMediationNetwork::Unity: return "Unity";
        case CRVMediationNetwork::ToponPte: return "ToponPte";
        case CRVMediationNetwork::Custom: return "Custom";
        case CRVMediationNetwork::DirectMonetization: return "DirectMonetization";
    }
    return std::to_string(static_cast<uint64_t>(network));
}

/// The enumeration's name ("Win", "Lose", ...); any other value as its number. (The level-end event's
/// "result" text is the fan-out's own, lower-case mapping, not this.)
inline std::string ToString(CRVResultEnum result) {
    switch (result) {
        case CRVResultEnum::Win: return "Win";
        case CRVResultEnum::Lose: return "Lose";
        case CRVResultEnum::Quit: return "Quit";
        case CRVResultEnum::Exit: return "Exit";
        case CRVResultEnum::Skip: return "Skip";
        case CRVResultEnum::Restart: return "Restart";
    }
    return std::to_string(static_cast<int32_t>(result));
}

}  // namespace Corvane
