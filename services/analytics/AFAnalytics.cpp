#include "services/analytics/AFAnalytics.h"

#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"

namespace Loomkit::APIs::Analytics::Analytics {

namespace {

using Callback = void (AFAnalytics::*)(const std::string&);

/// A conversion callback for the SDK's worker thread: the text goes to the main thread, then to the
/// back-end's `method` while the back-end lives.
std::function<void(const std::string&)> OnMainThread(std::weak_ptr<AFAnalytics> analytics, Callback method) {
    return [analytics, method](const std::string& text) {
        MainThread::Post([analytics, method, text] {
            if (const std::shared_ptr<AFAnalytics> live = analytics.lock())
                SafeCall([&live, method, &text] { (live.get()->*method)(text); });
        });
    };
}

}  // namespace

AttributionConversionCallbacks AFAnalytics::MainThreadCallbacks() {
    const std::weak_ptr<AFAnalytics> self = weak_from_this();
    AttributionConversionCallbacks callbacks;
    callbacks.onConversionDataSuccess = OnMainThread(self, &AFAnalytics::onConversionDataSuccess);
    callbacks.onConversionDataFail = OnMainThread(self, &AFAnalytics::onConversionDataFail);
    callbacks.onAppOpenAttribution = OnMainThread(self, &AFAnalytics::onAppOpenAttribution);
    callbacks.onAppOpenAttributionFailure = OnMainThread(self, &AFAnalytics::onAppOpenAttributionFailure);
    return callbacks;
}

void AFAnalytics::Init(const std::vector<std::string>& args) {
    // The attribution SDK is started once, with the SDK configuration's key: when the services SDK's
    // attribution tracker has started it already, this back-end only uses it.
    if (Attribution::IsInitialized()) {
        _initSuccess = true;
        return;
    }
    const std::string devKey = !args.empty() ? args[0] : std::string();
    const std::string appId = args.size() > 1 ? args[1] : std::string();
    // Without a key there is nothing to start (the hub has said so once).
    if (devKey.empty()) return;
    Attribution::InitSDK(devKey, appId, MainThreadCallbacks());
    if (!Attribution::IsInitialized()) return;
    Attribution::StartSDK();
    Attribution::SetIsDebug(false);
    _initSuccess = true;
}

AttributionParams AFAnalytics::ToAttributionParams(const AnalyticsParameters& parameters) {
    AttributionParams texts;
    for (const auto& [key, value] : parameters) texts[key] = value.Text();
    return texts;
}

void AFAnalytics::TrackEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    const AttributionParams texts = ToAttributionParams(parameters);
    for (const auto& [key, value] : parameters)
        Debug::Log("AFAnalytics: " + eventName + "- Parameters: " + key + "--" + value.Text());
    Attribution::SendEvent(eventName, texts);
}

void AFAnalytics::TrackEvent(const std::string& eventName) {
    Attribution::SendEvent(eventName, {});
    Debug::Log(eventName);
}

void AFAnalytics::onConversionDataSuccess(const std::string& conversionData) {
    Attribution::AFLog("didReceiveConversionData", conversionData);
    (void)Attribution::CallbackStringToDictionary(conversionData);
}

void AFAnalytics::onConversionDataFail(const std::string& error) {
    Attribution::AFLog("didReceiveConversionDataWithError", error);
}

void AFAnalytics::onAppOpenAttribution(const std::string& attributionData) {
    Attribution::AFLog("onAppOpenAttribution", attributionData);
    (void)Attribution::CallbackStringToDictionary(attributionData);
}

void AFAnalytics::onAppOpenAttributionFailure(const std::string& error) {
    Attribution::AFLog("onAppOpenAttributionFailure", error);
}

}  // namespace Loomkit::APIs::Analytics::Analytics
