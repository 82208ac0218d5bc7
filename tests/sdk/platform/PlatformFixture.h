// A fresh engine per test with every platform simulator reset, the four platform managers and the facade
// dropped, and the SDK's configuration read from a temporary assets folder.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "platform/device/StaticCallBridge.h"
#include "platform/storage/Resources.h"
#include "platform/vendor/Analytics.h"
#include "platform/vendor/CrashReporting.h"
#include "platform/vendor/MediationSdk.h"
#include "platform/vendor/PlatformServices.h"
#include "platform/vendor/Push.h"
#include "platform/vendor/Social.h"
#include "sdk/config/CRVConfigObject.h"
#include "sdk/facade/CRVManager.h"
#include "sdk/platform/CRVAppleManager.h"
#include "sdk/platform/CRVFacebookManager.h"
#include "sdk/platform/CRVGoogleManager.h"
#include "tests/support/EngineTest.h"

/// The configuration every platform test reads: a mediation key, sign-in client ids and social ids.
inline constexpr const char* kPlatformConfig = R"({"android": {
    "applovin_configs": {"sdk_key": "QJX7-VW9K", "app_open_enable": false, "app_open_ad_unit_id": ""},
    "google_signin_configs": {"client_id": "client-id-5521.apps", "web_client_id": "web-client-id-7788.apps"},
    "facebook_configs": {"app_id": "social-app-id-3141", "client_token": "social-client-token-2718"}},
  "ios": {}})";

// SetUp and TearDown both run ResetVendors, ResetConfig and the facade reset, so a test neither
// inherits state from the one before nor leaves any behind. A subclass that overrides either
// method must call this class's version.
class PlatformTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _previousRoot = Resources::Root();
        // mkdtemp overwrites the six X characters in place, so the pattern is a mutable string and
        // holds the real folder name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "orchard-platform-XXXXXX").string();
        // On failure the assertion returns from SetUp, and GoogleTest then skips the test body.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _assets = pattern;
        Resources::SetRoot(_assets);
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before anything can read it.
        std::ofstream(_assets / "corvane-kit-service.json") << kPlatformConfig;
        ResetConfig();
        ResetVendors();
        Corvane::CRVManager::ResetInstance();
        // Cleared last, so lines logged by the set-up steps do not count in a test.
        log.Clear();
    }
    void TearDown() override {
        Corvane::CRVManager::ResetInstance();
        Corvane::CRVGoogleManager::ForceUnavailableForTests(false);
        Corvane::CRVAppleManager::ForceUnavailableForTests(false);
        ResetVendors();
        EngineTest::TearDown();
        Resources::SetRoot(_previousRoot);
        // Reset after the old root is back, so no configuration cached from this test's folder
        // outlives it.
        ResetConfig();
        // With an error code, remove_all reports a failed deletion without throwing out of
        // TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(_assets, ignored);
    }

    // The quotes keep an empty text, shown as "", apart from a missing one, shown as none.
    static std::string Text(const std::optional<std::string>& text) { return text ? "\"" + *text + "\"" : "none"; }
    static std::string Flag(bool flag) { return flag ? "true" : "false"; }

private:
    static void ResetConfig() { Corvane::CRVConfigObject::ResetCacheForTests(); }
    static void ResetVendors() {
        PlatformServices::Reset();
        Social::Reset();
        Push::Reset();
        Analytics::Reset();
        CrashReporting::Reset();
        StaticCallBridge::Reset();
        MediationSdk::Reset();
    }
    std::filesystem::path _assets;
    std::filesystem::path _previousRoot;
};
