// A fixture for the cross-promotion: the remote configuration's simulator serving a feed, the tests'
// loopback server serving pictures (plain http to 127.0.0.1 allowed for the test), the hub, and a test
// canvas the manager and its views live on.
#pragma once

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/UrlLauncher.h"
#include "platform/engine/Screen.h"
#include "platform/net/HttpRequest.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIObject.h"
#include "services/cross_promotion/MoreGameFullManager.h"
#include "services/cross_promotion/MoregameManager.h"
#include "services/cross_promotion/MoregameSettings.h"
#include "tests/platform/render/PictureBytes.h"
#include "tests/services/remote_config/RemoteTestFixture.h"
#include "tests/support/TestHttpServer.h"

namespace promotest {

using namespace servicestest;

/// The store prefix of the shipped settings.
inline constexpr const char* kPrefix = "https://store.example.com/store/apps/details?id=";

class MoregameTest : public RemoteTest {
protected:
    void SetUp() override {
        RemoteTest::SetUp();
        ASSERT_NE(server.Port(), 0);
        MoregameLinks::AllowLoopbackHttpForTests(true);
        HttpSettings::Set(HttpSettings{3.0, 8u * 1024u * 1024u});
        MoregameLimits::Set(MoregameLimits{});
        UrlLauncher::Reset();
        MoregameManager::IsMoregameLoaded = false;
        Screen::SetSize(1080, 1920);
    }
    void TearDown() override {
        RemoteTest::TearDown();
        MoregameLinks::AllowLoopbackHttpForTests(false);
        HttpSettings::Set(HttpSettings{});
        MoregameLimits::Set(MoregameLimits{});
        UrlLauncher::Reset();
        Screen::Reset();
        MoregameManager::IsMoregameLoaded = false;
    }

    std::string Url(const std::string& path) const { return server.BaseUrl() + path; }

    /// A feed entry for `package` whose icon is served at /icon/<package>.png; `extra` members replace
    /// or add fields.
    Json Entry(const std::string& name, const std::string& package, const Json& extra = Json::object()) const {
        Json entry = {{"GameName", name},
                      {"IconLink", Url("/icon/" + package + ".png")},
                      {"GameLink", std::string(kPrefix) + package},
                      {"FullLink", ""},
                      {"FullPortraitLink", ""},
                      {"AdjustLink", ""},
                      {"Portrait", false},
                      {"Feature", false}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            entry[it.key()] = it.value();
        return entry;
    }
    /// Serves `bytes` as a picture at `path`.
    void ServePicture(const std::string& path, std::string bytes) {
        server.Script(path, {TestHttpReply{200, std::move(bytes), 0, "image/png"}});
    }
    /// Serves a small icon for every entry of `games`.
    void ServeIcons(const Json& games) {
        for (const Json& game : games) {
            const std::string link = game["IconLink"].get<std::string>();
            ServePicture(link.substr(server.BaseUrl().size()), picturebytes::Encode(16, 16, 200, 40, 40));
        }
    }
    /// The remote simulator answers with this feed (and extra server keys).
    void ServeFeed(const Json& games, const Json& extra = Json::object()) {
        Json feed = {{"Moregames", games}};
        ServeFeedText(feed.dump(), extra);
    }
    void ServeFeedText(const std::string& text, const Json& extra = Json::object()) {
        Json file = extra;
        file["moregameInfor"] = text;
        WriteServer(file.dump());
    }

    /// The hub and a manager on a test canvas; `firstRun` false makes it a later run.
    MoregameManager* Launch(bool firstRun) {
        if (!firstRun) PlayerPrefs::SetInt(MoregameManager::kFirstOpenKey, 1);
        MakeHub();
        GameObject* canvasObject = UIObject::Create("TestCanvas");
        canvasObject->AddComponent<Canvas>();
        canvas = RectTransform::Of(canvasObject);
        RectTransform* holder = UIObject::CreateRect("Moregame", canvas);
        UIObject::Stretch(holder);
        return holder->gameObject()->AddComponent<MoregameManager>();
    }
    /// Runs frames, paced a little so loopback transfers land, until `predicate` holds (10 s of wall time
    /// at most).
    template <class P>
    bool RunReal(P&& predicate, double seconds = 10.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (predicate()) return true;
            Engine::Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return predicate();
    }
    /// Runs about `frames` more frames, paced the same way (lets pending transfers land).
    void Settle(int frames = 60) {
        for (int i = 0; i < frames; ++i) {
            Engine::Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    /// Runs until the feed is read.
    bool RunUntilLoaded() {
        return RunReal([] { return MoregameManager::IsMoregameLoaded; });
    }
    /// The live full views under the manager.
    static std::vector<MoreGameFullManager*> Views(MoregameManager* manager) {
        std::vector<MoreGameFullManager*> live;
        for (MoreGameFullManager* view : manager->gameObject()->GetComponentsInChildren<MoreGameFullManager>(true))
            if (!view->gameObject()->IsPendingDestroy()) live.push_back(view);
        return live;
    }
    /// How many requests reached `path`.
    int Hits(const std::string& path) const { return int(server.Requests(path).size()); }

    TestHttpServer server;
    RectTransform* canvas = nullptr;
};

}  // namespace promotest
