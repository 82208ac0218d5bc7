// A fixture for the remote configuration: the services fixture, a server file in the test's folder, the
// platform services' check and the remote-configuration service at their default answers.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/vendor/PlatformServices.h"
#include "platform/vendor/RemoteConfig.h"
#include "services/remote_config/FirebaseInstance.h"
#include "tests/services/ServicesFixture.h"

namespace servicestest {

using Loomkit::FirebaseService::FirebaseInstance;
using LoomkitSample::Scripts::FirebaseServices::ApiInfor;
using LoomkitSample::Scripts::FirebaseServices::GameRemote;
using LoomkitSample::Scripts::FirebaseServices::RemoteDefaults;
using LoomkitSample::Scripts::FirebaseServices::StoreConfig;

/// A server that sets every single key to a value other than its default, and three records.
inline constexpr const char* kFullServer = R"({
  "ApiInfor": {"UseGDPR": true, "InterstitialInterval": 45, "AdmobInterstitialInterval": 40, "BannerSizeId": 2},
  "UpdateConfig": {"GooglePlayLinkGame": "https://play.google.com/store/apps/details?id=com.loomkit.next",
                   "ForceUpdate": true, "ListVersion": ["2.0.0", "2.1.0"]},
  "GameRemote": {"NoInternetBlock": true, "BonusDiamondRewardAds": 7},
  "start_show_inter": "3", "inter_capping_time": "45", "inter_refresh_capping_after_reward": "false",
  "banner_level_start": "4", "first_blind_box_with_ads": "true", "free_coin_shop": "true",
  "time_show_adsbreak": "120", "resume_inter": "true", "show_ads_resume": "true", "aoa_level_start": "0"
})";

class RemoteTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        FirebaseInstance::Reset();
        FirebaseRemote::OnSetDefault = nullptr;
        _server = _folder / "remote-server.json";
        RemoteConfig::SetServerPath(_server);
    }
    void TearDown() override {
        FirebaseRemote::OnSetDefault = nullptr;
        FirebaseInstance::Reset();
        ServicesTest::TearDown();
    }

    void WriteServer(const std::string& text) { std::ofstream(_server, std::ios::binary) << text; }
    FirebaseRemote* MakeRemote() { return GameObject::Create("Remote")->AddComponent<FirebaseRemote>(); }
    /// Runs frames until every key has been read (at most `frames`); whether it was.
    bool RunUntilRead(int frames = 300) {
        return RunUntil([] { return FirebaseRemote::IsFirebaseGetDataCompleted.load(); }, frames);
    }
    /// The captured info lines of the remote configuration's formatter, in order.
    std::vector<std::string> RemoteLines(LogLevel level = LogLevel::Info) const {
        std::vector<std::string> lines;
        for (const std::string& line : log.Lines(level))
            if (line.rfind("Tag Loomkit log ", 0) == 0) lines.push_back(line.substr(16));
        return lines;
    }
    static int Count(const std::vector<std::string>& calls, const std::string& prefix) {
        int n = 0;
        for (const std::string& call : calls)
            n += call.rfind(prefix, 0) == 0;
        return n;
    }

    std::filesystem::path _server;
};

}  // namespace servicestest
