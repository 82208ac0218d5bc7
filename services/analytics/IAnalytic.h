// An analytics back-end the tracking hub starts and sends its own events through: the analytics SDK
// (FirebaseAnalytics) and the attribution SDK (AFAnalytics). Main thread only.
#pragma once

#include <string>
#include <vector>

#include "services/hub/AdsRequest.h"

namespace Loomkit::APIs::Analytics::Analytics {

using Loomkit::APIs::Scripts::AnalyticsParameters;

class IAnalytic {
public:
    virtual ~IAnalytic() = default;

    /// Whether the back-end has started.
    virtual bool InitSuccess() const = 0;
    virtual void SetInitSuccess(bool value) = 0;
    /// Starts the back-end; what `args` holds is the back-end's own.
    virtual void Init(const std::vector<std::string>& args) = 0;
    /// Sends an event without parameters.
    virtual void TrackEvent(const std::string& eventName) = 0;
    /// Sends an event with its parameters, in their order.
    virtual void TrackEvent(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
    /// The app is paused (true) or resumed (false).
    virtual void ApplicationOnPause(bool paused) = 0;
};

}  // namespace Loomkit::APIs::Analytics::Analytics
