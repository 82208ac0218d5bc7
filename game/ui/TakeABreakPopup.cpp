#include "game/ui/TakeABreakPopup.h"

#include <string>

#include "core/enums/AnalyticID.h"
#include "core/enums/MediationType.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "game/ui/GameplayMenu.h"
#include "platform/engine/Log.h"
#include "services/hub/API.h"

namespace LoomkitSample::GamePlay::UI {

namespace {

using Loomkit::APIs::Scripts::AnalyticID;
using Loomkit::APIs::Scripts::API;
using Loomkit::APIs::Scripts::MediationType;
using Loomkit::UI::Scripts::CanvasPopup::UIArgs;
using Manager::GameManager;

/// The count an app pause leaves behind (the next opening reads the constant again).
constexpr int32_t kCountAfterPause = 5;

/// Whether the game the popup interrupts is still being played (no round manager: nothing to stop for).
bool GameInPlay() {
    GameManager* game = GameManager::Existing();
    return !game || game->IsGamePlayStatus(AnalyticID::GamePlayState::playing);
}

}  // namespace

int32_t TakeABreakPopup::CountdownSeconds() {
    const auto* config = GameConfig::GameConfig::Existing();
    if (!config) return 5;
    if (config->TimeWaitShowAds < 0) {
        Debug::LogError("TakeABreakPopup: TimeWaitShowAds " + std::to_string(config->TimeWaitShowAds) +
                        " is below 0; the countdown starts at 0");
        return 0;
    }
    return config->TimeWaitShowAds;
}

void TakeABreakPopup::Awake() {
    if (PopupAnimatorController* anim = popupAnimatorController.get()) {
        anim->SetEventEndAnimOpenPopup([this] { EventEndAnimOpen(); });
        anim->SetEventEndAnimClosePopup([this] { EventEndAnimClose(); });
    }
}

void TakeABreakPopup::OnEnable() {
    ++_opening;
    _waitingAds = false;
    _closing = false;
    if (PopupAnimatorController* anim = popupAnimatorController.get()) anim->OpenAnimator();
}

void TakeABreakPopup::OnDisable() {
    StopRoutine(_countdown);
    _countdown = {};
    _waitingAds = false;
}

void TakeABreakPopup::Init(const UIArgs&) {
    timeCount = CountdownSeconds();
    ShowText();
    // Without the clips there is no opening to wait for.
    if (!popupAnimatorController) EventEndAnimOpen();
}

void TakeABreakPopup::ShowText() {
    if (Text* text = timeCountDown.get()) text->SetText(std::to_string(timeCount));
}

void TakeABreakPopup::EventEndAnimOpen() {
    StartCountdown();
}

void TakeABreakPopup::StartCountdown() {
    if (_closing || _waitingAds || !isActiveAndEnabled()) return;
    StopRoutine(_countdown);
    _countdown = StartRoutine(ShowTimeCountdown());
}

Routine TakeABreakPopup::ShowTimeCountdown() {
    while (true) {
        ShowText();
        co_await WaitSeconds(1.0f);
        --timeCount;
        if (timeCount < 0) {
            ShowAds();
            co_return;
        }
    }
}

void TakeABreakPopup::ShowAds() {
    _waitingAds = true;
    Ref<TakeABreakPopup> self(this);
    const uint32_t opening = _opening;
    auto answered = [self, opening](bool) {
        // Shown, failed or capped alike: the popup closes and the HUD counts again, once.
        TakeABreakPopup* popup = self.get();
        if (!popup || popup->_opening != opening || !popup->_waitingAds) return;
        popup->_waitingAds = false;
        popup->Close();
    };
    if (API* api = API::Existing())
        api->ShowFull(answered, AnalyticID::LocationTracking::take_break_ads, AnalyticID::KeyAds::none, {},
                      MediationType::None);
    else
        answered(false);
}

void TakeABreakPopup::Close() {
    if (_closing) return;
    _closing = true;
    StopRoutine(_countdown);
    _countdown = {};
    if (GameplayMenu* menu = GameplayMenu::Existing()) menu->StartCheckShowAds();
    if (PopupAnimatorController* anim = popupAnimatorController.get())
        anim->CloseAnimator();
    else
        EventEndAnimClose();
}

void TakeABreakPopup::EventEndAnimClose() {
    Pop();
}

void TakeABreakPopup::Update() {
    // The box may fill up while the popup counts (the game is not held): a game lost or offered a
    // revive meanwhile ends the break, and no advertisement is shown over its popups.
    if (_closing || _waitingAds) return;
    if (!GameInPlay()) Close();
}

void TakeABreakPopup::OnApplicationPause(bool paused) {
    // Our own interstitial pauses the app too: its answer closes the popup, not the pause.
    if (!paused || _waitingAds || _closing) return;
    Close();
    timeCount = kCountAfterPause;
}

}  // namespace LoomkitSample::GamePlay::UI
