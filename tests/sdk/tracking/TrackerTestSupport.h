// Shared by the tracker tests: a fresh engine, fresh vendor simulators and bootstraps per test, trackers
// made ready through their real bootstraps, and each back-end's records read back in a comparable form.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/storage/Json.h"
#include "platform/vendor/Analytics.h"
#include "platform/vendor/Attribution.h"
#include "platform/vendor/MediationSdk.h"
#include "platform/vendor/PlatformServices.h"
#include "platform/vendor/Social.h"
#include "sdk/platform/CRVFacebookManager.h"
#include "sdk/platform/CRVFirebaseManager.h"
#include "sdk/tracking/CRVAppsflyerTrackingManager.h"
#include "sdk/tracking/CRVFacebookTrackingManager.h"
#include "sdk/tracking/CRVFirebaseTrackingManager.h"
#include "tests/support/EngineTest.h"

namespace TrackerTest {

/// A made-up attribution key that must never show in a log line.
inline constexpr const char* kDevKey = "orchard-test-attribution-key-7731";
inline constexpr const char* kAppId = "id1234567";

class TrackerFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetAll();
        log.Clear();
    }
    void TearDown() override {
        ResetAll();
        EngineTest::TearDown();
    }
    static void ResetAll() {
        Corvane::CRVFirebaseManager::ResetInstance();
        Corvane::CRVFacebookManager::ResetInstance();
        Analytics::Reset();
        Attribution::Reset();
        Social::Reset();
        PlatformServices::Reset();
        MediationSdk::Reset();
    }

    /// Brings the app-services bootstrap up (its dependency check answers after a few frames).
    void StartFirebaseBootstrap() {
        Corvane::CRVFirebaseManager::SharedInstance()->Init(nullptr);
        ASSERT_TRUE(RunUntil([] { return Corvane::CRVFirebaseManager::SharedInstance()->IsInited(); }));
    }
    /// Brings the social bootstrap up at once (the social SDK is already initialised).
    void StartFacebookBootstrap() {
        SocialScript script;
        script.alreadyInitialized = true;
        Social::SetScript(script);
        Corvane::CRVFacebookManager::SharedInstance()->Init(nullptr);
        ASSERT_TRUE(Corvane::CRVFacebookManager::SharedInstance()->IsInited());
    }

    std::shared_ptr<Corvane::CRVFirebaseTrackingManager> ReadyFirebase() {
        StartFirebaseBootstrap();
        auto tracker = std::make_shared<Corvane::CRVFirebaseTrackingManager>();
        tracker->Init(false);
        EXPECT_TRUE(tracker->IsInitialized());
        return tracker;
    }
    std::shared_ptr<Corvane::CRVAppsflyerTrackingManager> ReadyAppsflyer(bool consent = false) {
        auto tracker = std::make_shared<Corvane::CRVAppsflyerTrackingManager>();
        tracker->devKey = kDevKey;
        tracker->appId = kAppId;
        tracker->Init(consent);
        EXPECT_TRUE(tracker->IsInitialized());
        return tracker;
    }
    std::shared_ptr<Corvane::CRVFacebookTrackingManager> ReadyFacebook() {
        StartFacebookBootstrap();
        auto tracker = std::make_shared<Corvane::CRVFacebookTrackingManager>();
        tracker->Init(false);
        EXPECT_TRUE(tracker->IsInitialized());
        return tracker;
    }

    /// Runs frames for about `seconds` of real time (1/60 s frames).
    static void RunSeconds(double seconds) { Engine::Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
};

/// The attribution SDK's calls of one operation, in order.
inline std::vector<VendorCall> AttributionCalls(const std::string& operation) {
    std::vector<VendorCall> out;
    for (const VendorCall& call : Attribution::Calls())
        if (call.operation == operation) out.push_back(call);
    return out;
}

/// A recorded text map (the attribution SDK records its maps as JSON objects).
inline std::map<std::string, std::string> TextMap(const std::string& json) {
    std::map<std::string, std::string> out;
    const Json j = Json::parse(json);
    for (auto it = j.begin(); it != j.end(); ++it)
        out[it.key()] = it.value().get<std::string>();
    return out;
}

/// The social SDK's LogAppEvent records as "name | value to sum | parameters".
inline std::vector<std::string> SocialAppEvents() {
    std::vector<std::string> out;
    for (const VendorCall& call : Social::Calls())
        if (call.operation == "LogAppEvent")
            out.push_back(call.arguments.at(0) + " | " + call.arguments.at(1) + " | " + call.arguments.at(2));
    return out;
}

}  // namespace TrackerTest
