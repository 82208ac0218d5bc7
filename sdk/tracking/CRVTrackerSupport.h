// What the three analytics back-end adapters share: their tagged log lines, the checks every call makes
// before it reaches a back-end, the advertisement lines they log, and the link through which a platform
// bootstrap's initialisation listener marks a tracker ready.
//
//   constexpr CRVTrackerLog kLog{"[Firebase]"};
//   if (!CheckReady(kLog, ready, "Chưa khởi tạo: Không thể track event!")) return;
//   kLog.Info("Bắt đầu tracking");                 // "[Firebase] - Bắt đầu tracking"
//
// Main thread, except CRVBootstrapLink, which a listener may reach from any thread.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "sdk/tracking/CRVTrackingProtocol.h"

namespace Corvane {

struct CRVFirebaseApp;

/// A tracker's log lines: the tag, " - ", the text.
struct CRVTrackerLog {
    std::string_view tag;

    void Info(std::string_view text) const;
    void Warning(std::string_view text) const;
    void Error(std::string_view text) const;
};

/// Warns `refusal` and returns false when the tracker is not ready.
bool CheckReady(const CRVTrackerLog& log, bool ready, std::string_view refusal);
/// Warns `refusal` and returns false when `text` is empty.
bool CheckNotEmpty(const CRVTrackerLog& log, std::string_view text, std::string_view refusal);
/// The checks of an impression or revenue record: ready, then a non-empty ad unit, network and currency.
bool CheckAdArguments(const CRVTrackerLog& log, bool ready, std::string_view adUnitId,
                      std::string_view monetization, std::string_view currency);

/// The "Track Ad Impression" / "Track Ad Revenue SDK" line: `label` + ": Event params: " + the map's
/// JSON, then the network, mediation, currency, revenue and impression key on lines of their own.
std::string AdRecordLine(std::string_view label, const CRVTrackingParams& params,
                         std::string_view monetization, std::string_view mediation, std::string_view currency,
                         double revenue, std::string_view impressionKey);

/// What a bootstrap's initialisation listener may reach: the ready flag, and (for the analytics tracker)
/// the application handle. The tracker owns it; a listener holds it weakly, so a listener arriving after
/// the tracker is gone does nothing.
struct CRVBootstrapLink {
    std::atomic<bool> ready{false};

    std::shared_ptr<CRVFirebaseApp> App() const;
    void SetApp(std::shared_ptr<CRVFirebaseApp> app);

private:
    mutable std::mutex _mutex;
    std::shared_ptr<CRVFirebaseApp> _app;
};

}  // namespace Corvane
