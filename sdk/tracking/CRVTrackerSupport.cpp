/*
 * Holds the checks, log lines and repeat filtering that the trackers have in common.
 * CRVTrackerState joins them: its methods ask the bootstrap link whether the tracker is ready,
 * then check the texts, and for advertisement records ask the filter last. The checks warn on
 * their own, so a tracker only has to return when one says no.
 */
#include "sdk/tracking/CRVTrackerSupport.h"

#include <utility>

#include "platform/engine/Time.h"
#include "sdk/facade/CRVLogger.h"

namespace Corvane {

namespace {

std::string Line(std::string_view tag, std::string_view text) {
    std::string line;
    // The 3 is the length of " - ", so the line is built with one reservation.
    line.reserve(tag.size() + 3 + text.size());
    line.append(tag).append(" - ").append(text);
    return line;
}

}  // namespace

void CRVTrackerLog::Info(std::string_view text) const {
    CRVLogger::Log(Line(tag, text));
}

void CRVTrackerLog::Warning(std::string_view text) const {
    CRVLogger::LogWarning(Line(tag, text));
}

void CRVTrackerLog::Error(std::string_view text) const {
    CRVLogger::LogError(Line(tag, text));
}

bool CheckReady(const CRVTrackerLog& log, bool ready, std::string_view refusal) {
    // The verdict is both warned and returned, which lets callers chain checks with &&.
    if (!ready) log.Warning(refusal);
    return ready;
}

bool CheckNotEmpty(const CRVTrackerLog& log, std::string_view text, std::string_view refusal) {
    if (text.empty()) log.Warning(refusal);
    return !text.empty();
}

bool CheckAdArguments(const CRVTrackerLog& log, bool ready, std::string_view adUnitId,
                      std::string_view monetization, std::string_view currency) {
    // The chain stops at the first failure, so a refused record gives one warning even if several
    // texts are empty. Readiness comes first because it explains the refusal whatever the
    // arguments are.
    return CheckReady(log, ready, "Chưa khởi tạo: Không thể track ad revenue!") &&
           CheckNotEmpty(log, adUnitId, "AdUnitId trống: Không thể track!") &&
           CheckNotEmpty(log, monetization, "Monetization trống: Không thể track!") &&
           CheckNotEmpty(log, currency, "Currency trống: Không thể track!");
}

std::string AdRecordLine(std::string_view label, const CRVTrackingParams& params,
                         std::string_view monetization, std::string_view mediation, std::string_view currency,
                         double revenue, std::string_view impressionKey) {
    std::string line(label);
    line.append(": Event params: ").append(BoxedParamsJson(params));
    line.append("\nMonetization: ").append(monetization);
    line.append("\nMediation: ").append(mediation);
    line.append("\nCurrency: ").append(currency);
    line.append("\nRevenue: ").append(DoubleText(revenue));
    line.append("\nImpressionKey: ").append(impressionKey);
    return line;
}

std::shared_ptr<CRVFirebaseApp> CRVBootstrapLink::App() const {
    // A listener on another thread may be replacing the handle. The caller gets its own
    // shared_ptr, which keeps the application object alive even if SetApp swaps it right
    // afterwards.
    std::lock_guard lock(_mutex);
    return _app;
}

void CRVBootstrapLink::SetApp(std::shared_ptr<CRVFirebaseApp> app) {
    std::lock_guard lock(_mutex);
    _app = std::move(app);
}

bool CRVTrackerState::AcceptsUserId(std::string_view userId) const {
    return CheckReady(log, Ready(), "Chưa khởi tạo: Không thể lưu userId!") &&
           CheckNotEmpty(log, userId, "UserId trống: Không thể lưu!");
}

bool CRVTrackerState::AcceptsUserProperty(std::string_view currentMode) const {
    return CheckReady(log, Ready(), "Chưa khởi tạo: Không thể lưu user property!") &&
           CheckNotEmpty(log, currentMode, "CurrentMode trống: Không thể lưu!");
}

bool CRVTrackerState::AcceptsEvent(std::string_view eventName) const {
    return CheckReady(log, Ready(), "Chưa khởi tạo: Không thể track event!") &&
           CheckNotEmpty(log, eventName, "Event name trống: Không thể track!");
}

void CRVTrackerState::StartTrack() const {
    // Readiness is the sole condition, and nothing in the state changes: a tracker that was
    // stopped or paused this way still accepts events.
    if (CheckReady(log, Ready(), "Chưa khởi tạo: Không thể bắt đầu tracking!")) log.Info("Bắt đầu tracking");
}

void CRVTrackerState::PauseTrack() const {
    if (CheckReady(log, Ready(), "Chưa khởi tạo: Không thể tạm dừng tracking!"))
        log.Info("Tạm dừng tracking: Không hỗ trợ trực tiếp");
}

void CRVTrackerState::StopTrack() const {
    if (CheckReady(log, Ready(), "Chưa khởi tạo: Không thể dừng tracking!"))
        log.Info("Dừng tracking: Không hỗ trợ trực tiếp");
}

bool CRVTrackerState::IsDuplicate(std::string_view operation, std::string_view network,
                                  std::string_view adUnitId, std::string& key) {
    // Set before the verdict, so the caller has the key for a duplicate as well; the warning below
    // uses it.
    key = CRVImpressionFilter::Key(operation, network, adUnitId);
    // The question has a side effect: a key that is not a duplicate is stored with the current
    // time, and the next cooldown is measured from there.
    if (!impressions.IsDuplicateImpression(key, Time::realtimeSinceStartupAsDouble())) return false;
    log.Warning("Impression trùng lặp: " + key);
    return true;
}

bool CRVTrackerState::AdmitAdRecord(std::string_view operation, std::string_view adUnitId,
                                    std::string_view monetization, std::string_view currency,
                                    std::string& key) {
    // The argument checks must come before the filter. Otherwise a record refused because the
    // tracker was not ready would still leave its key behind, and a retry within the cooldown
    // would be dropped as a repeat. When these checks refuse, `key` is left untouched.
    return CheckAdArguments(log, Ready(), adUnitId, monetization, currency) &&
           !IsDuplicate(operation, monetization, adUnitId, key);
}

}  // namespace Corvane
