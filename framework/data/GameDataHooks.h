// The game data's calls to receivers that live above it (or are not built yet): the analytics hub, the
// game's level cap and the services SDK's resource reports. Each receiver is one narrow hook that the
// layer owning it installs at start-up; until then a safe default answers (no report, a cap of 50), so
// the game data runs and tests alone. Main thread only. A hook that throws is logged and skipped.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Boxed.h"

namespace LoomkitSample::GameDataScripts::Scripts {

/// The parameters of an analytics event: named boxed values (text, bool, 32/64-bit integers, floats),
/// in the order they were added.
using AnalyticsParameters = BoxedParams;

/// The analytics hub as the game data sees it (installed by the hub's analytics manager).
class GameDataTrackingHook {
public:
    virtual ~GameDataTrackingHook() = default;
    /// Sets an analytics user property (texts). The default reports nothing.
    virtual void SetUserProperty(const std::string& key, const std::string& value);
    /// Sends an analytics event with its parameters. The default reports nothing.
    virtual void TrackFirebaseEvent(const std::string& eventName, const AnalyticsParameters& parameters);
};

/// The services SDK's resource reports as the game data sees them (installed with the SDK facade).
class GameDataResourceReportHook {
public:
    virtual ~GameDataResourceReportHook() = default;
    /// Reports an earned resource: category, lower-case resource name, amount, placement. Default: nothing.
    virtual void DefaultTrackEarnResource(const std::string& resourceType, const std::string& resourceName,
                                          int resourceAmount, const std::string& placement);
    /// Reports a spent resource: category, name, amount, reason and placement. Default: nothing.
    virtual void DefaultTrackSpendResource(const std::string& resourceType, const std::string& resourceName,
                                           int resourceAmount, const std::string& reasonSpend,
                                           const std::string& placement);
};

/// Where the hooks are installed and called through.
class GameDataHooks {
public:
    /// The level cap's code default, used while the game has installed no cap.
    static constexpr int kDefaultTotalLevel = 50;

    /// Installs the analytics hook; nullptr goes back to the default (no report).
    static void SetTracking(std::shared_ptr<GameDataTrackingHook> hook);
    /// Installs the resource-report hook; nullptr goes back to the default (no report).
    static void SetResourceReports(std::shared_ptr<GameDataResourceReportHook> hook);
    /// Installs the level cap (the game's `TotalLevel`); an empty function goes back to the default 50.
    static void SetTotalLevel(std::function<int()> totalLevel);
    /// Puts every hook back to its default.
    static void Reset();

    /// Sets a user property through the analytics hook.
    static void SetUserProperty(const std::string& key, const std::string& value);
    /// Sends an event through the analytics hook.
    static void TrackFirebaseEvent(const std::string& eventName, const AnalyticsParameters& parameters);
    /// Reports an earned resource through the resource-report hook.
    static void TrackEarnResource(const std::string& resourceType, const std::string& resourceName,
                                  int resourceAmount, const std::string& placement);
    /// Reports a spent resource through the resource-report hook.
    static void TrackSpendResource(const std::string& resourceType, const std::string& resourceName,
                                   int resourceAmount, const std::string& reasonSpend,
                                   const std::string& placement);
    /// The highest level number the game data accepts (the default 50 when the cap fails).
    static int TotalLevel();
};

}  // namespace LoomkitSample::GameDataScripts::Scripts
