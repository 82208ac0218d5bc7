// Helpers of the basic popups' tests: the whole game scene with the popups' templates, scripted stand-ins
// for the services hub (advertisements answered by the test) and the round manager, and a recorder of the
// game data's analytics events.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/canvas/eUIType.h"
#include "framework/data/GameDataHooks.h"
#include "framework/popups/BasicPopupHooks.h"
#include "game/ui/templates/BasicPopupTemplates.h"
#include "platform/device/Vibrator.h"
#include "services/hub/RoundManagerHook.h"
#include "tests/game/ui/UiFixture.h"

namespace BasicPopupTesting {

using namespace UiTesting;
using LoomkitSample::GameDataScripts::Scripts::AnalyticsParameters;
using LoomkitSample::GameDataScripts::Scripts::GameDataHooks;
using LoomkitSample::GameDataScripts::Scripts::GameDataTrackingHook;
using LoomkitSample::UIFeature::BasicPopup::Scripts::BasicPopupHooks;
using LoomkitSample::UIFeature::BasicPopup::Scripts::PopupAdsCallback;
using LoomkitSample::UIFeature::BasicPopup::Scripts::PopupGameHook;
using LoomkitSample::UIFeature::BasicPopup::Scripts::PopupServicesHook;
using Location = Loomkit::APIs::Scripts::AnalyticID::LocationTracking;
using GameModeName = Loomkit::APIs::Scripts::AnalyticID::GameModeName;
using Loomkit::UI::Scripts::CanvasPopup::eUIType;

/// The hub as the test plays it: every advertisement request waits for the test's answer; the pause is the
/// default one (the engine's time scale).
struct ScriptedServices : PopupServicesHook {
    struct Request {
        bool rewarded;
        Location location;
        PopupAdsCallback onClosed;
    };
    std::vector<Request> requests;
    size_t answered = 0;
    int mrecHides = 0;

    void ShowFull(PopupAdsCallback onClosed, Location location) override {
        requests.push_back({false, location, std::move(onClosed)});
    }
    void ShowReward(PopupAdsCallback onClosed, Location location) override {
        requests.push_back({true, location, std::move(onClosed)});
    }
    void HideMrec() override { ++mrecHides; }

    /// Answers the oldest unanswered request.
    void Answer(bool result) {
        ASSERT_LT(answered, requests.size()) << "no advertisement request is waiting";
        PopupAdsCallback onClosed = requests[answered++].onClosed;
        onClosed(result);
    }
    size_t Waiting() const { return requests.size() - answered; }
};

/// The round manager as the test plays it: it records each call.
struct RecordingGame : PopupGameHook {
    std::vector<std::string> calls;
    GameModeName mode = GameModeName::main;
    int32_t catRemain = 7;

    void ReplayLevel(Location location) override { calls.push_back("ReplayLevel " + EnumName(location)); }
    void DenyRevive() override { calls.push_back("DenyRevive"); }
    void GoHome() override { calls.push_back("GoHome"); }
    GameModeName GameMode() const override { return mode; }
    int32_t GetCatRemain() const override { return catRemain; }
};

/// The game data's analytics events.
struct RecordingEvents : GameDataTrackingHook {
    struct Event {
        std::string name;
        AnalyticsParameters parameters;
    };
    std::vector<Event> events;
    void TrackFirebaseEvent(const std::string& eventName, const AnalyticsParameters& parameters) override {
        events.push_back({eventName, parameters});
    }
    /// The parameters as "key=text" lines, in order.
    static std::vector<std::string> Texts(const AnalyticsParameters& parameters) {
        std::vector<std::string> out;
        for (const auto& [key, value] : parameters)
            out.push_back(key + "=" + value.Text());
        return out;
    }
};

class BasicPopupsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        services = std::make_shared<ScriptedServices>();
        game = std::make_shared<RecordingGame>();
        events = std::make_shared<RecordingEvents>();
        Vibrator::Service().Reset();
    }
    void TearDown() override {
        UiTest::TearDown();
        BasicPopupHooks::Reset();
        GameDataHooks::Reset();
        Loomkit::APIs::Scripts::RoundManagerHooks::Reset();
        Vibrator::Service().Reset();
    }

    /// The game scene with the popups' templates and the scripted hooks.
    void LaunchWithPopups() {
        Launch();
        LoomkitSample::GamePlay::UI::RegisterBasicPopupTemplates();
        BasicPopupHooks::SetServices(services);
        BasicPopupHooks::SetGame(game);
        GameDataHooks::SetTracking(events);
    }

    /// A popup made from its template on the popup layer (active: its creation and enable hooks have run).
    template <class T>
    T* Make(const char* templateName) {
        Transform* parent = Canvas() ? Canvas()->LayerRoot(eUIType::Popup) : nullptr;
        GameObject* go = Prefabs::Instantiate(templateName, parent);
        EXPECT_NE(go, nullptr) << templateName;
        return go ? go->GetComponent<T>() : nullptr;
    }

    /// The names of the recorded events.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> out;
        for (const auto& e : events->events)
            out.push_back(e.name);
        return out;
    }

    std::shared_ptr<ScriptedServices> services;
    std::shared_ptr<RecordingGame> game;
    std::shared_ptr<RecordingEvents> events;
};

/// Whether a component's object is shown (active itself).
inline bool Shown(const Component* c) {
    return c && c->gameObject()->activeSelf();
}
/// Whether an object is shown (active itself).
inline bool Shown(const GameObject* go) {
    return go && go->activeSelf();
}

}  // namespace BasicPopupTesting
