/*
 * Passes the tracking calls on to the Analytics library. A call first goes through the checks of
 * the shared state in Impl, then has its name and parameters brought into the library's form, and
 * is logged last. Init ties that state to the app-services bootstrap, and until the bootstrap is
 * up the calls are refused with a warning. Advertisement records pass the repeat filter and then
 * go out through TrackEvent, so they get the same name cut and parameter typing as plain events.
 */
#include "sdk/tracking/CRVFirebaseTrackingManager.h"

#include <string_view>
#include <utility>
#include <vector>

#include "platform/vendor/Analytics.h"
#include "sdk/platform/CRVFirebaseManager.h"
#include "sdk/tracking/CRVTrackerSupport.h"

namespace Corvane {

namespace {

constexpr CRVTrackerLog kLog{"[Firebase]"};
// Counted in UTF-16 code units, not bytes: 40 letters of three UTF-8 bytes each still fit,
// although they take 120 bytes.
constexpr size_t kMaxEventNameUnits = 40;

/// How many bytes the UTF-8 sequence starting at `text[i]` takes and how many UTF-16 code units it makes;
/// a byte that starts no valid sequence counts as one byte and one unit.
std::pair<size_t, size_t> Utf8Step(std::string_view text, size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The high bits of the lead byte give the length: 0xC3 >> 5 is 0x6, so two bytes; 0xF0 >> 3 is
    // 0x1E, so four. A continuation byte such as 0x80 matches no case and gives 0.
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    // Must come before the loop, which reads up to `length - 1` bytes further on; a sequence
    // broken off by the end of the text is stepped over byte by byte.
    if (length == 0 || i + length > text.size()) return {1, 1};
    for (size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return {1, 1};
    // Only four-byte sequences lie outside the basic plane and need a surrogate pair: "é" gives
    // {2, 1}, an emoji such as U+1F600 gives {4, 2}.
    return {length, length == 4 ? 2 : 1};
}

/// The longest start of `text` of at most `maxUnits` UTF-16 code units that ends on a whole character
/// (a character outside the basic plane is two units and is never split).
std::string_view CutToUtf16Units(std::string_view text, size_t maxUnits) {
    size_t units = 0, i = 0;
    while (i < text.size()) {
        const auto [bytes, count] = Utf8Step(text, i);
        // Tested before the character is taken: with 39 units used, a two-unit emoji would make
        // 41, so the cut ends at 39 rather than inside the pair.
        if (units + count > maxUnits) break;
        units += count;
        i += bytes;
    }
    // The result points into the caller's text and lives no longer than it. A text within the
    // limit comes back whole.
    return text.substr(0, i);
}

/// The analytics back-end's typed parameters: integers (32 and 64 bit) as integers, floats widened to
/// double, a missing value as the empty text, everything else (texts, booleans, enumerations) as its text.
std::vector<AnalyticsParameter> TypedParameters(const CRVTrackingParams& params) {
    std::vector<AnalyticsParameter> out;
    out.reserve(params.size());
    for (const auto& entry : params) {
        const Boxed& value = entry.second;
        // The kind is settled before a value is read, so AsInteger and AsDouble are dereferenced
        // only for the number kinds they belong to.
        switch (value.GetKind()) {
            case Boxed::Kind::Int32:
            case Boxed::Kind::Int64:
                out.emplace_back(entry.first, *value.AsInteger());
                break;
            case Boxed::Kind::Float:
            case Boxed::Kind::Double:
                out.emplace_back(entry.first, *value.AsDouble());
                break;
            default:
                out.emplace_back(entry.first, value.Text());
                break;
        }
    }
    return out;
}

}  // namespace

/// The link also keeps the application handle taken over from the bootstrap (kept, not otherwise used).
struct CRVFirebaseTrackingManager::Impl : CRVTrackerState {
    // The tag goes into the shared state so that its refusals carry the same prefix as the lines
    // logged here.
    Impl() : CRVTrackerState(kLog) {}
};

CRVFirebaseTrackingManager::CRVFirebaseTrackingManager() : _impl(std::make_unique<Impl>()) {}
CRVFirebaseTrackingManager::~CRVFirebaseTrackingManager() = default;

void CRVFirebaseTrackingManager::Init(bool /*isConsent*/) {
    // Only the link is handed over, not the tracker, so the stored listener does not keep the
    // tracker alive. The last function picks the application handle that is kept in the link.
    AttachToBootstrap(
        kLog, _impl->link, CRVFirebaseManager::SharedInstance,
        [](CRVFirebaseManager& bootstrap, CRVBootstrapListener listener) {
            bootstrap.OnFirebaseInitializationEvent(std::move(listener));
        },
        [](const CRVFirebaseManager& bootstrap) { return bootstrap.firebaseApp; });
}

void CRVFirebaseTrackingManager::StartTrack() {
    _impl->StartTrack();
}

void CRVFirebaseTrackingManager::PauseTrack() {
    _impl->PauseTrack();
}

void CRVFirebaseTrackingManager::StopTrack() {
    _impl->StopTrack();
}

void CRVFirebaseTrackingManager::SaveUserId(const std::string& userId) {
    if (!_impl->AcceptsUserId(userId)) return;
    Analytics::SetUserId(userId);
    kLog.Info("Đã lưu userId: " + userId);
}

void CRVFirebaseTrackingManager::SaveUserProperty(int currentLevel, const std::string& currentMode) {
    if (!_impl->AcceptsUserProperty(currentMode)) return;
    // A user property is sent as text, so the level is converted once for both the property and
    // the log line.
    const std::string level = std::to_string(currentLevel);
    Analytics::SetUserProperty("current_level", level);
    Analytics::SetUserProperty("current_mode", currentMode);
    kLog.Info("Đã lưu user property: current_level: " + level + ", current_mode: " + currentMode);
}

void CRVFirebaseTrackingManager::TrackEvent(const std::string& eventName,
                                            const CRVTrackingParams& eventParams) {
    if (!_impl->AcceptsEvent(eventName)) return;
    std::string name = eventName;
    // The view refers to `eventName`, not to `name`, so assigning the shortened text to `name`
    // below cannot disturb it.
    const std::string_view cut = CutToUtf16Units(eventName, kMaxEventNameUnits);
    // Comparing byte sizes is enough because the cut is a prefix: it is shorter only if a
    // character was dropped. A name of 40 ASCII letters passes unchanged; one of 41 loses its last
    // letter.
    if (cut.size() < eventName.size()) {
        name = std::string(cut);
        kLog.Warning("Event name vượt quá 40 ký tự: Old event name: " + eventName +
                     "\nNew event name: " + name);
    }
    Analytics::LogEvent(name, TypedParameters(eventParams));
    kLog.Info("Track event: Event params: " + BoxedParamsJson(eventParams));
}

void CRVFirebaseTrackingManager::TrackAdImpression(const std::string& adUnitId,
                                                   const CRVTrackingParams& eventParams,
                                                   const std::string& monetization,
                                                   CRVMediationNetwork mediation, const std::string& currency,
                                                   double revenue) {
    std::string key;
    // Admission also stores the key in the filter, so it must run once per record: a second call
    // straight after would see a duplicate. It fills `key` for the log line below.
    if (!_impl->AdmitAdRecord("TrackAdImpression", adUnitId, monetization, currency, key)) return;
    // Only `eventParams` reaches the back-end. The revenue, currency and network arguments end up
    // in the log line, so a caller who wants them in the event must put them in the map too.
    TrackEvent("ad_impression", eventParams);
    kLog.Info(AdRecordLine("Track Ad Impression", eventParams, monetization, ToString(mediation), currency,
                           revenue, key));
}

void CRVFirebaseTrackingManager::TrackAdRevenueSdk(const std::string& adUnitId,
                                                   const CRVTrackingParams& eventParams,
                                                   const std::string& monetization,
                                                   CRVMediationNetwork mediation, const std::string& currency,
                                                   double revenue) {
    std::string key;
    // The operation name is part of the key, so a revenue record is not taken for a repeat of the
    // impression of the same unit and network.
    if (!_impl->AdmitAdRecord("TrackAdRevenueSdk", adUnitId, monetization, currency, key)) return;
    TrackEvent("ad_revenue_sdk", eventParams);
    kLog.Info(AdRecordLine("Track Ad Revenue SDK", eventParams, monetization, ToString(mediation), currency,
                           revenue, key));
}

bool CRVFirebaseTrackingManager::IsInitialized() const {
    return _impl->Ready();
}

}  // namespace Corvane
