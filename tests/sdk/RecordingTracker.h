// A stand-in analytics back-end for tests: every call the fan-out makes on it is written to a record shared
// by all trackers of the run (so the order across trackers shows), and it throws on the operations a test
// names. InstallRecordingTrackers makes the fan-out build these instead of the real adapters; which kinds
// exist is still the configuration's choice. Reset by CRVTrackingManager::ResetInstance.
//
//   auto record = trackingtest::InstallRecordingTrackers();
//   ... Init, events ...
//   record->Names();   // {"Firebase.Init(False)", "Firebase.TrackEvent(level_start)", ...}
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/MainThread.h"
#include "sdk/tracking/CRVTrackingManager.h"

namespace trackingtest {

using Corvane::CRVMediationNetwork;
using Corvane::CRVTracker;
using Corvane::CRVTrackingParams;

/// One call as a tracker received it.
struct TrackerCall {
    CRVTracker tracker;
    std::string operation;          ///< "Init", "TrackEvent", "TrackAdImpression", ...
    std::vector<std::string> args;  ///< the text arguments and the others in their text form, in order
    CRVTrackingParams params;       ///< the map, for the operations that take one
    bool onMainThread = true;

    /// "Firebase.TrackEvent(level_start)": who, what, and the arguments joined by commas.
    std::string Name() const {
        std::string text = Corvane::ToString(tracker) + "." + operation + "(";
        for (size_t i = 0; i < args.size(); ++i) text += (i ? "," : "") + args[i];
        return text + ")";
    }
};

/// What every recording tracker of a run received, and which calls should throw.
struct TrackerRecord {
    std::vector<TrackerCall> calls;
    /// (tracker, operation) pairs that throw std::runtime_error("<tracker> broke in <operation>") after
    /// being recorded.
    std::vector<std::pair<CRVTracker, std::string>> throwing;

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const TrackerCall& call : calls) names.push_back(call.Name());
        return names;
    }
    /// The calls of one operation, in order.
    std::vector<TrackerCall> Of(const std::string& operation) const {
        std::vector<TrackerCall> out;
        for (const TrackerCall& call : calls)
            if (call.operation == operation) out.push_back(call);
        return out;
    }
};

class RecordingTracker : public Corvane::CRVTrackingProtocol {
public:
    RecordingTracker(CRVTracker kind, std::shared_ptr<TrackerRecord> record)
        : _kind(kind), _record(std::move(record)) {}

    void Init(bool isConsent) override { Note("Init", {isConsent ? "True" : "False"}); }
    void StartTrack() override { Note("StartTrack", {}); }
    void PauseTrack() override { Note("PauseTrack", {}); }
    void StopTrack() override { Note("StopTrack", {}); }
    void SaveUserId(const std::string& userId) override { Note("SaveUserId", {userId}); }
    void SaveUserProperty(int currentLevel, const std::string& currentMode) override {
        Note("SaveUserProperty", {std::to_string(currentLevel), currentMode});
    }
    void TrackEvent(const std::string& eventName, const CRVTrackingParams& eventParams) override {
        Note("TrackEvent", {eventName}, eventParams);
    }
    void TrackAdImpression(const std::string& adUnitId, const CRVTrackingParams& eventParams,
                           const std::string& monetization, CRVMediationNetwork mediation,
                           const std::string& currency, double revenue) override {
        Note("TrackAdImpression",
             {adUnitId, monetization, Corvane::ToString(mediation), currency, DoubleText(revenue)}, eventParams);
    }
    void TrackAdRevenueSdk(const std::string& adUnitId, const CRVTrackingParams& eventParams,
                           const std::string& monetization, CRVMediationNetwork mediation,
                           const std::string& currency, double revenue) override {
        Note("TrackAdRevenueSdk",
             {adUnitId, monetization, Corvane::ToString(mediation), currency, DoubleText(revenue)}, eventParams);
    }

private:
    void Note(const std::string& operation, std::vector<std::string> args, const CRVTrackingParams& params = {}) {
        _record->calls.push_back({_kind, operation, std::move(args), params, MainThread::IsMainThread()});
        for (const auto& entry : _record->throwing)
            if (entry.first == _kind && entry.second == operation)
                throw std::runtime_error(Corvane::ToString(_kind) + " broke in " + operation);
    }

    CRVTracker _kind;
    std::shared_ptr<TrackerRecord> _record;
};

/// From the next fan-out Init on, every tracker is a recording one writing to the returned record.
inline std::shared_ptr<TrackerRecord> InstallRecordingTrackers() {
    auto record = std::make_shared<TrackerRecord>();
    Corvane::CRVTrackingManager::SetTrackerFactoryForTests(
        [record](CRVTracker kind) { return std::make_shared<RecordingTracker>(kind, record); });
    return record;
}

}  // namespace trackingtest
