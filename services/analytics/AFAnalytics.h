// The attribution SDK as a back-end of the tracking hub. Its start hands the SDK the developer key and
// the application id of the SDK configuration ("appsflyer_configs"), starts it and switches its debug
// output off, unless the services SDK's attribution tracker has started it already: the attribution
// SDK is started once, with one key. An empty key starts nothing. Events go out with every value as its
// text. The four conversion callbacks reach the SDK's own log; the SDK raises them on a worker thread
// and they are handed to the main thread first.
//
//   auto attribution = std::make_shared<AFAnalytics>();
//   attribution->Init({devKey, appId});
//   attribution->TrackEvent("af_level", {{"level", 3}});   // sent as {"level": "3"}
//
// The developer key is never logged. Main thread only (the callbacks included, once handed over).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/vendor/Attribution.h"
#include "services/analytics/IAnalytic.h"

namespace Loomkit::APIs::Analytics::Analytics {

class AFAnalytics : public IAnalytic, public std::enable_shared_from_this<AFAnalytics> {
public:
    bool InitSuccess() const override { return _initSuccess; }
    void SetInitSuccess(bool value) override { _initSuccess = value; }
    /// `args`: the developer key, then the application id. Hold the back-end in a std::shared_ptr: the
    /// conversion callbacks reach it only while it lives.
    void Init(const std::vector<std::string>& args) override;
    void TrackEvent(const std::string& eventName) override;
    void TrackEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;
    void ApplicationOnPause(bool) override {}

    /// The device identifier of the attribution back-end (not set by this build).
    const std::string& UDID() const { return mUDID; }

    // The attribution SDK's conversion callbacks (main thread).
    virtual void onConversionDataSuccess(const std::string& conversionData);
    virtual void onConversionDataFail(const std::string& error);
    virtual void onAppOpenAttribution(const std::string& attributionData);
    virtual void onAppOpenAttributionFailure(const std::string& error);

    /// The parameters as the attribution SDK receives them: every value as its text.
    static AttributionParams ToAttributionParams(const AnalyticsParameters& parameters);

private:
    /// The four callbacks, each handing its text to the main thread and then to this back-end while it
    /// lives.
    AttributionConversionCallbacks MainThreadCallbacks();

    bool _initSuccess = false;
    std::string mUDID;
};

}  // namespace Loomkit::APIs::Analytics::Analytics
