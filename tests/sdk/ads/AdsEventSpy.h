// A spy for the holder's advertisement callbacks: it fits any of them, and notes the unit, a short text of
// each record it was given and whether it ran on the main thread.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/MainThread.h"
#include "sdk/ads/CRVAdInfo.h"
#include "sdk/facade/CRVDelegate.h"

namespace adstest {

struct EventSpy {
    std::vector<std::string> units;
    std::vector<std::string> records;
    bool allOnMainThread = true;
    bool throwAfterNoting = false;  ///< the callback throws once it has noted the event

    void Note(const Corvane::CRVAdInfo& ad) { records.push_back("ad:" + ad.NetworkName()); }
    void Note(const Corvane::CRVErrorInfo& error) { records.push_back("error:" + error.Message()); }
    void Note(const Corvane::CRVReward& reward) {
        records.push_back("reward:" + std::to_string(reward.Amount()) + " " + reward.Label());
    }

    /// Assigns a callback that notes into this spy to `field` of `holder`.
    template <class Callback>
    void Listen(Corvane::CRVDelegate& holder, Callback Corvane::CRVDelegate::*field) {
        holder.*field = [this](const std::string& unit, const auto&... parts) {
            units.push_back(unit);
            (Note(parts), ...);
            allOnMainThread = allOnMainThread && MainThread::IsMainThread();
            if (throwAfterNoting) throw std::runtime_error("callback broke");
        };
    }
};

/// A record of a served advertisement.
inline std::shared_ptr<const MediationAdRecord> AdRecord(const std::string& unit,
                                                         const std::string& network = "Net A") {
    auto ad = std::make_shared<MediationAdRecord>();
    ad->adUnitIdentifier = unit;
    ad->networkName = network;
    ad->revenue = 0.01;
    return ad;
}

inline std::shared_ptr<const MediationErrorRecord> ErrorRecord(const std::string& message, int code = 204) {
    auto error = std::make_shared<MediationErrorRecord>();
    error->code = code;
    error->message = message;
    return error;
}

inline std::shared_ptr<const MediationRewardRecord> RewardRecord(int amount, const std::string& label) {
    auto reward = std::make_shared<MediationRewardRecord>();
    reward->amount = amount;
    reward->label = label;
    return reward;
}

/// An event as the mediation SDK raises it, with the records its kind carries.
inline MediationAdEvent Event(MediationAdFormat format, MediationAdEventKind kind, const std::string& unit) {
    MediationAdEvent event;
    event.format = format;
    event.kind = kind;
    event.adUnitId = unit;
    if (kind == MediationAdEventKind::LoadFailed) {
        event.error = ErrorRecord("No Fill");
    } else if (kind == MediationAdEventKind::DisplayFailed) {
        event.error = ErrorRecord("Boom", -23);
        event.adInfo = AdRecord(unit);
    } else if (kind == MediationAdEventKind::ReceivedReward) {
        event.reward = RewardRecord(5, "gem");
        event.adInfo = AdRecord(unit);
    } else {
        event.adInfo = AdRecord(unit);
    }
    return event;
}

}  // namespace adstest
