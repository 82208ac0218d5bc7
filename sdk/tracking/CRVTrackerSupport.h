// What the three analytics back-end adapters share: their tagged log lines, the checks every call makes
// before it reaches a back-end, the advertisement lines they log, the link through which a platform
// bootstrap's initialisation listener marks a tracker ready, the state each tracker keeps (that link and
// the filter of repeated impressions), and the Init that attaches a tracker to its platform bootstrap.
//
//   constexpr CRVTrackerLog kLog{"[Firebase]"};
//   if (!CheckReady(kLog, ready, "Chưa khởi tạo: Không thể track event!")) return;
//   kLog.Info("Bắt đầu tracking");                 // "[Firebase] - Bắt đầu tracking"
//
// Main thread, except CRVBootstrapLink, which a listener may reach from any thread.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "sdk/tracking/CRVImpressionFilter.h"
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

/// What every tracker keeps: the ready link, and the filter that drops repeated advertisement records.
struct CRVTrackerState {
    explicit CRVTrackerState(CRVTrackerLog trackerLog) : log(trackerLog) {}

    CRVTrackerLog log;
    std::shared_ptr<CRVBootstrapLink> link = std::make_shared<CRVBootstrapLink>();
    CRVImpressionFilter impressions;

    bool Ready() const { return link->ready.load(); }

    /// The checks of a user id, a user property and an event: ready, then a non-empty id, mode or name;
    /// each refusal warned. True when the call goes on.
    bool AcceptsUserId(std::string_view userId) const;
    bool AcceptsUserProperty(std::string_view currentMode) const;
    bool AcceptsEvent(std::string_view eventName) const;

    /// Start, pause and stop for a back-end without such calls of its own: refused with a warning until
    /// ready, otherwise only the line.
    void StartTrack() const;
    void PauseTrack() const;
    void StopTrack() const;

    /// Sets `key` to the record's filter key; true, with a warning, when the same key was accepted less
    /// than the filter's cooldown ago (by the engine's real time).
    bool IsDuplicate(std::string_view operation, std::string_view network, std::string_view adUnitId,
                     std::string& key);

    /// The checks of an impression or revenue record (CheckAdArguments), then the filter keyed by
    /// `monetization`: true when the record goes on, with `key` set.
    bool AdmitAdRecord(std::string_view operation, std::string_view adUnitId, std::string_view monetization,
                       std::string_view currency, std::string& key);
};

/// A tracker's Init against a platform bootstrap (a singleton with IsInited/IsIniting and an
/// initialisation listener): a second Init only warns; a bootstrap that is up makes the tracker ready at
/// once (taking over `appOf(bootstrap)`); otherwise the wait or the missing start is logged and the
/// tracker becomes ready whenever the bootstrap's start ends well (an idle one may still be started
/// later). The listener holds the tracker's link and the bootstrap weakly, so it does nothing once either
/// is gone. An exception on the way leaves the tracker not ready, with the reason logged.
///
///   AttachToBootstrap(kLog, d.link, CRVFirebaseManager::SharedInstance,
///                     [](CRVFirebaseManager& b, CRVBootstrapListener l) { b.OnFirebaseInitializationEvent(l); },
///                     [](const CRVFirebaseManager& b) { return b.firebaseApp; });
using CRVBootstrapListener = std::function<void(bool isInitialized)>;

template <class Bootstrap, class Subscribe, class AppOf>
void AttachToBootstrap(const CRVTrackerLog& log, const std::shared_ptr<CRVBootstrapLink>& link,
                       std::shared_ptr<Bootstrap> (*sharedInstance)(), Subscribe subscribe, AppOf appOf) {
    if (link->ready.load()) {
        log.Warning("Đã khởi tạo trước đó: Không thực hiện lại!");
        return;
    }
    try {
        std::shared_ptr<Bootstrap> bootstrap = sharedInstance();
        if (bootstrap->IsInited()) {
            link->SetApp(appOf(*bootstrap));
            link->ready = true;
            log.Info("Đã sẵn sàng");
            return;
        }
        if (bootstrap->IsIniting()) {
            log.Info("Đang chờ khởi tạo...");
        } else {
            link->SetApp(nullptr);
            log.Error("Khởi tạo thất bại: Có thể là chưa khởi tạo.");
        }
        std::weak_ptr<CRVBootstrapLink> weakLink = link;
        std::weak_ptr<Bootstrap> weakBootstrap = bootstrap;
        const CRVTrackerLog listenerLog = log;
        subscribe(*bootstrap, CRVBootstrapListener([weakLink, weakBootstrap, appOf,
                                                    listenerLog](bool isInitialized) {
            std::shared_ptr<CRVBootstrapLink> attached = weakLink.lock();
            if (!attached) return;
            if (isInitialized) {
                std::shared_ptr<Bootstrap> manager = weakBootstrap.lock();
                attached->SetApp(manager ? appOf(*manager) : nullptr);
                attached->ready = true;  // once ready, a tracker stays ready
                listenerLog.Info("Khởi tạo thành công");
            } else {
                listenerLog.Info("Khởi tạo thất bại");
            }
        }));
    } catch (const std::exception& e) {
        link->ready = false;
        link->SetApp(nullptr);
        log.Error(std::string("Khởi tạo thất bại: ") + e.what());
    }
}

}  // namespace Corvane
