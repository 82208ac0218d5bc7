// Test helpers of the advertisement adapters: an adapter whose readiness the test sets and that records
// its loads and probes, and a fixture with the hub, the time-scale owner and a clean capping clock.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/vendor/RemoteConfig.h"
#include "sdk/ads/CRVAppOpenHostHooks.h"
#include "services/ads/AdsManager.h"
#include "services/time/TimeManager.h"
#include "tests/services/ServicesFixture.h"

namespace servicestest {

using Loomkit::APIs::Scripts::TimeManager;
using Loc = AnalyticID::LocationTracking;
using Key = AnalyticID::KeyAds;

/// An adapter whose readiness the test sets; it records each load (scaled game time) and each probe, and
/// keeps the callbacks of the requests it is handed the way an adapter does (so its handlers answer them).
class ProbeAdapter : public AdsManager {
    ORCHARD_TYPE(ProbeAdapter, "servicestest.ProbeAdapter")

public:
    Mediation mediation = Mediation::Applovin;
    bool interReady = false, rewardReady = false;
    /// A load fails at once (the handler of the kind's load failure runs inside the load).
    bool failInterLoads = false, failMrecLoads = false;
    int interProbes = 0, rewardProbes = 0, interShows = 0, rewardShows = 0;
    std::vector<double> interLoads, rewardLoads, bannerLoads, mrecLoads;

    Mediation MediationType() const override { return mediation; }
    bool IsInterAdReady(Key, bool) override {
        ++interProbes;
        return interReady;
    }
    bool IsRewardAdReady(Key) override {
        ++rewardProbes;
        return rewardReady;
    }
    void ShowAdsInterstitial(AdsCallback callback, Loc location, Key, const AnalyticsParameters&) override {
        ++interShows;
        mInterPlaceID = location;
        mInterstitialAdCallback = std::move(callback);
    }
    void ShowAdsReward(AdsCallback callback, Loc location, Key, const AnalyticsParameters&) override {
        ++rewardShows;
        mRewardPlaceID = location;
        mHaveRewarded = false;
        mRewardedAdCallback = std::move(callback);
    }
    void LoadInterstitial(Key) override {
        interLoads.push_back(Time::timeAsDouble());
        if (failInterLoads) InterAdLoadFailEvent(Key::none);
    }
    void LoadRewardAd(Key) override { rewardLoads.push_back(Time::timeAsDouble()); }
    void LoadBannerAd() override { bannerLoads.push_back(Time::timeAsDouble()); }
    void LoadMrec(MediationAdPosition anchor) override {
        AdsManager::LoadMrec(anchor);
        mrecLoads.push_back(Time::realtimeSinceStartupAsDouble());
        if (failMrecLoads) MrecAdLoadFailEvent();
    }
};

/// The remote configuration's server file of a test: written in the test's folder before the fetch (one
/// second after the services start); "{}" leaves every key at its default.
class RemoteServer {
public:
    explicit RemoteServer(const fs::path& folder) : _path(folder / "remote-server.json") {
        Write("{}");
        RemoteConfig::SetServerPath(_path);
    }
    void Write(const std::string& json) const { std::ofstream(_path, std::ios::binary | std::ios::trunc) << json; }

private:
    fs::path _path;
};

class AdsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        server = std::make_unique<RemoteServer>(_folder);
        hub = MakeHub();
        time = TimeManager::Existing();
        ASSERT_NE(time, nullptr);
        AdsManager::ResetTimeShowInterstitial();  // game time 0: the clock of an earlier test is gone
    }
    void TearDown() override {
        Corvane::CRVAppOpenHostHooks::Reset();
        ServicesTest::TearDown();
    }
    /// A probe adapter of `mediation` on the hub's object, listed by the hub.
    ProbeAdapter* AddProbe(Mediation mediation) {
        auto* adapter = hub->gameObject()->AddComponent<ProbeAdapter>();
        adapter->mediation = mediation;
        hub->ListAdsManager().push_back(adapter);
        return adapter;
    }
    /// Serves `json` to the remote configuration's fetch and runs until it has been read (before any other
    /// frame of the test); the capping clock then starts again at the current game time.
    void ReadRemote(const std::string& json) {
        server->Write(json);
        ASSERT_TRUE(RunUntil([] { return FirebaseRemote::IsFirebaseGetDataCompleted.load(); }, 1200));
        AdsManager::ResetTimeShowInterstitial();
    }
    /// Runs frames for `seconds` of real time.
    void RunReal(double seconds) {
        const double until = Time::realtimeSinceStartupAsDouble() + seconds;
        RunUntil([until] { return Time::realtimeSinceStartupAsDouble() >= until - 1e-9; }, 1000000);
    }

    std::unique_ptr<RemoteServer> server;
    API* hub = nullptr;
    TimeManager* time = nullptr;
};

/// The gaps between consecutive times.
inline std::vector<double> Gaps(const std::vector<double>& times) {
    std::vector<double> gaps;
    for (size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
    return gaps;
}

}  // namespace servicestest
