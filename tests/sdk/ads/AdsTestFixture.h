// A headless engine with a fresh simulated mediation SDK, a fresh services SDK and an SDK configuration of
// the test's own in a temporary assets folder; helpers to read the simulator's record and to run real time.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/engine/MainThread.h"
#include "platform/storage/Resources.h"
#include "platform/vendor/MediationSdk.h"
#include "sdk/ads/CRVAdsManager.h"
#include "sdk/ads/CRVAppOpenHostHooks.h"
#include "sdk/config/CRVConfigObject.h"
#include "sdk/facade/CRVManager.h"
#include "tests/support/EngineTest.h"

namespace adstest {

/// The mediation block of a configuration: the key, app open's switch and unit.
struct MediationConfig {
    std::string sdkKey = "test-mediation-key-QZ";
    bool appOpenEnable = false;
    std::string appOpenUnit;
};

class AdsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _previousAssets = Resources::Root();
        std::string pattern = (std::filesystem::temp_directory_path() / "orchard-ads-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _assets = pattern;
        WriteConfig(MediationConfig{});
        Resources::SetRoot(_assets);
        ResetAll();
    }
    void TearDown() override {
        ResetAll();
        Resources::SetRoot(_previousAssets);
        Corvane::CRVConfigObject::ResetCacheForTests();
        std::error_code ignored;
        std::filesystem::remove_all(_assets, ignored);
        EngineTest::TearDown();
    }

    /// Every SDK instance dropped, the simulator forgotten, the hooks at their defaults.
    void ResetAll() {
        Corvane::CRVManager::ResetInstance();
        Corvane::CRVAdsManager::ResetInstance();
        Corvane::CRVAppOpenHostHooks::Reset();
        MediationSdk::Reset();
        MainThread::Clear();
        Corvane::CRVConfigObject::ResetCacheForTests();
    }

    /// Replaces the SDK configuration (read again at its next use).
    void WriteConfig(const MediationConfig& config) {
        std::ofstream out(_assets / "corvane-kit-service.json", std::ios::trunc);
        out << R"({"android": {"applovin_configs": {"sdk_key": ")" << config.sdkKey
            << R"(", "app_open_enable": )" << (config.appOpenEnable ? "true" : "false")
            << R"(, "app_open_ad_unit_id": ")" << config.appOpenUnit << R"("}}, "ios": {}})";
        out.close();
        Corvane::CRVConfigObject::ResetCacheForTests();
    }

    /// The callback holder the SDK reports to.
    Corvane::CRVDelegate& Delegate() { return Corvane::CRVManager::SharedInstance()->sdkDelegate; }

    /// Runs frames for `seconds` of real time (1/60 s a frame).
    void RunSeconds(double seconds) { Engine::Frames(int(std::lround(seconds * 60.0))); }

    /// The recorded calls of one operation, optionally of one unit (the first argument).
    static std::vector<MediationCall> CallsOf(const std::string& operation, const std::string& unit = {}) {
        std::vector<MediationCall> out;
        for (const MediationCall& call : MediationSdk::Calls())
            if (call.operation == operation &&
                (unit.empty() || (!call.arguments.empty() && call.arguments[0] == unit)))
                out.push_back(call);
        return out;
    }
    static int CountOf(const std::string& operation, const std::string& unit = {}) {
        return int(CallsOf(operation, unit).size());
    }

    /// The captured lines of one level, in order.
    std::vector<std::string> Lines(LogLevel level) const { return log.Lines(level); }
    /// Whether a line of `level` reads exactly `text` (the SDK's prefix added).
    bool HasLine(LogLevel level, const std::string& text) const {
        for (const std::string& line : log.Lines(level))
            if (line == "Corvane | " + text) return true;
        return false;
    }
    int CountLine(LogLevel level, const std::string& text) const {
        int n = 0;
        for (const std::string& line : log.Lines(level))
            if (line == "Corvane | " + text) ++n;
        return n;
    }

    std::filesystem::path _assets, _previousAssets;
};

/// A unit that never fills, answering after `latency` seconds.
inline MediationUnitScript NoFill(double latency = 0.5) {
    MediationUnitScript script;
    script.fill = false;
    script.latencySeconds = latency;
    return script;
}

/// A unit that fills after `latency` seconds.
inline MediationUnitScript Fill(double latency = 0.5) {
    MediationUnitScript script;
    script.latencySeconds = latency;
    return script;
}

}  // namespace adstest
