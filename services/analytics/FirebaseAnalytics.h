// The analytics SDK as a back-end of the tracking hub. Its start waits for the platform services app
// (FirebaseInstance); once the app is there it switches data collection on, remembers the device
// identifier and is started. The identifier becomes the analytics user id only once the services SDK's
// tracking has started and the consent it reported is given (never when refused). Half a second of game
// time after the check has answered, a first launch sends "ftue1_app_launched" and every launch sets the
// user property "connection_type".
//
//   auto analytics = std::make_shared<FirebaseAnalytics>();
//   analytics->Init({});
//   analytics->TrackEvent("level_start", {{"level", 3}, {"ratio", 0.5f}});   // ratio arrives as a double
//
// Events sent through it directly reach the analytics SDK only while the app instance exists; without
// it they are skipped silently. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/vendor/Analytics.h"
#include "services/analytics/IAnalytic.h"

namespace Loomkit::APIs::Analytics::Analytics {

class FirebaseAnalytics : public IAnalytic, public std::enable_shared_from_this<FirebaseAnalytics> {
public:
    /// Game seconds after the start's answer at which the launch is recorded.
    static constexpr float kLaunchRecordDelay = 0.5f;

    bool InitSuccess() const override { return _initSuccess; }
    void SetInitSuccess(bool value) override { _initSuccess = value; }
    /// Waits for the platform services app (the arguments are not used). Hold the back-end in a
    /// std::shared_ptr: the answers that come later reach it only while it lives.
    void Init(const std::vector<std::string>& args) override;
    void TrackEvent(const std::string& eventName) override;
    /// Texts stay texts, single and double floats become doubles, 32- and 64-bit integers become 64-bit
    /// integers, anything else (a flag, an enumeration, a missing value) becomes its text.
    void TrackEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;
    void ApplicationOnPause(bool) override {}

    /// The device identifier, once the start has answered with the app instance.
    const std::string& UDID() const { return mUDID; }

    /// The parameters as the analytics SDK receives them.
    static std::vector<AnalyticsParameter> ToAnalyticsParameters(const AnalyticsParameters& parameters);

private:
    void OnPlatformChecked();

    bool _initSuccess = false;
    std::string mUDID;
};

}  // namespace Loomkit::APIs::Analytics::Analytics
