// Test helpers of the analytics hub: a fixture over the services one that can bring up the platform
// services app (or have its check fail), run game and real seconds, and read the simulators' records.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/MainThread.h"
#include "platform/engine/Time.h"
#include "platform/net/Reachability.h"
#include "platform/vendor/Analytics.h"
#include "platform/vendor/Attribution.h"
#include "platform/vendor/PlatformServices.h"
#include "services/analytics/AFAnalytics.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "services/remote_config/FirebaseInstance.h"
#include "tests/services/ServicesFixture.h"

namespace servicestest {

using Loomkit::APIs::Analytics::Analytics::AFAnalytics;
using Loomkit::APIs::Analytics::Analytics::FirebaseAnalytics;
using Loomkit::FirebaseService::FirebaseInstance;

/// The device identifier the services fixture gives every test.
inline constexpr const char* kDeviceId = "0f3c5a7e9b1d4f6a8c2e4a6b8d0f1e3c";
/// The shipped SDK configuration's simulated attribution key and application id.
inline constexpr const char* kAttributionKey = "orchard-simulated-attribution-key";
inline constexpr const char* kAttributionAppId = "orchard-simulated-attribution-app";

class AnalyticsTest : public ServicesTest {
protected:
    void TearDown() override {
        Reachability::SetOverride(std::nullopt);
        ServicesTest::TearDown();
    }
    /// Runs the platform services' dependency check to its answer.
    void CheckPlatform(DependencyStatus status = DependencyStatus::Available) {
        PlatformServices::SetScript({status, 0.1});
        bool answered = false;
        FirebaseInstance::CheckAndTryInit([&answered] { answered = true; });
        ASSERT_TRUE(RunUntil([&answered] { return answered; }, 600));
        ASSERT_EQ(FirebaseInstance::HasInstance(), status == DependencyStatus::Available);
    }
    /// Runs frames for `seconds` of game time.
    void RunGame(double seconds) {
        const double until = Time::timeAsDouble() + seconds;
        RunUntil([until] { return Time::timeAsDouble() >= until - 1e-9; }, 100000);
    }
    /// Runs frames for `seconds` of real time.
    void RunReal(double seconds) {
        const double until = Time::realtimeSinceStartupAsDouble() + seconds;
        RunUntil([until] { return Time::realtimeSinceStartupAsDouble() >= until - 1e-9; }, 100000);
    }
    /// The attribution SDK's calls of one operation, each as its arguments.
    static std::vector<std::vector<std::string>> AttributionCalls(const std::string& operation) {
        std::vector<std::vector<std::string>> calls;
        for (const VendorCall& call : Attribution::Calls())
            if (call.operation == operation) calls.push_back(call.arguments);
        return calls;
    }
    /// The names of the analytics SDK's logged events, in order.
    static std::vector<std::string> AnalyticsEventNames() {
        std::vector<std::string> names;
        for (const AnalyticsCall& call : Analytics::Events()) names.push_back(call.name);
        return names;
    }
};

}  // namespace servicestest
