#include "game/ui/RevivePopup.h"

#include <string>

#include "core/enums/AnalyticID.h"
#include "game/config/GameConfig.h"
#include "game/gameplay/GameplayManager.h"
#include "game/manager/GameManager.h"
#include "platform/anim/ComponentTweens.h"
#include "services/hub/API.h"

namespace LoomkitSample::GamePlay::UI {

namespace {

using Loomkit::APIs::Scripts::AnalyticID;
using Loomkit::APIs::Scripts::API;
using Manager::GameManager;
using Manager::ReasonLose;

/// The revive seconds of the game constants (5 without them).
int32_t ReviveSeconds() {
    auto* config = GameConfig::GameConfig::Existing();
    return config ? config->TimeWaitRevive : 5;
}

/// Readies the picture of every text under `t` (the popup's captions: the opening scales them in from
/// these pictures instead of rasterizing them in its first frame).
void RasterizeTextsAhead(Transform* t) {
    for (auto& c : t->gameObject()->components())
        if (auto* text = dynamic_cast<TextGraphic*>(c.get());
            text && !text->IsPendingDestroy() && text->enabled())
            text->RasterizeAhead();
    for (Transform* child : t->children())
        RasterizeTextsAhead(child);
}

}  // namespace

void RevivePopup::Awake() {
    RasterizeTextsAhead(transform());
    if (Button* close = closeBtn.get()) close->onClick().AddListener([this] { CloseClick(); });
    if (Button* revive = continueBtn.get()) revive->onClick().AddListener([this] { ContinueClick(); });
    if (PopupAnimatorController* anim = popupAnimatorController.get()) {
        anim->SetEventEndAnimClosePopup([this] { EventEndAnimClose(); });
        anim->SetEventEndAnimOpenPopup([this] { EventEndAnimOpen(); });
    }
}

void RevivePopup::OnEnable() {
    _closed = false;
    timeCountdown = ReviveSeconds();
    ShowTime();
    if (PopupAnimatorController* anim = popupAnimatorController.get())
        anim->OpenAnimator();
    else
        EventEndAnimOpen();
    IsRevive = false;
    if (Image* fill = timeCountImg.get()) fill->SetFillAmount(1);
}

void RevivePopup::OnDisable() {
    _fillTween.Kill();
    _countDown = {};
}

void RevivePopup::ShowTime() {
    if (Text* text = timeTxt.get()) text->SetText(std::to_string(timeCountdown));
}

void RevivePopup::EventEndAnimOpen() {
    _fillTween.Kill();
    if (Image* fill = timeCountImg.get()) {
        fill->SetFillAmount(1);
        _fillTween = DOFillAmount(fill, 0, float(std::max(timeCountdown, 0))).SetEase(Ease::Linear);
    }
    StopRoutine(_countDown);
    _countDown = StartRoutine(StartCountDown());
}

Routine RevivePopup::StartCountDown() {
    while (true) {
        co_await WaitSeconds(1.0f);
        --timeCountdown;
        ShowTime();
        if (timeCountdown <= 0) {
            EventEndAnimClose();
            co_return;
        }
    }
}

void RevivePopup::ContinueClick() {
    Ref<RevivePopup> self(this);
    auto closeWithRevive = [self](bool) {
        // The revive is granted whatever the advertisement's result.
        RevivePopup* popup = self.get();
        if (!popup || popup->_closed) return;
        popup->IsRevive = true;
        popup->StopRoutine(popup->_countDown);
        if (PopupAnimatorController* anim = popup->popupAnimatorController.get())
            anim->CloseAnimator();
        else
            popup->EventEndAnimClose();
    };
    // The offer is taken: the countdown and its fill stop here, so an advertisement that takes longer
    // than the seconds left cannot lose the game behind it.
    StopRoutine(_countDown);
    _fillTween.Kill();
    if (API* api = API::Instance())
        api->ShowReward(closeWithRevive, AnalyticID::LocationTracking::revive, AnalyticID::KeyAds::none, {});
    else
        closeWithRevive(false);
}

void RevivePopup::CloseClick() {
    IsRevive = false;
    _fillTween.Kill();
    EventEndAnimClose();
}

void RevivePopup::EventEndAnimClose() {
    if (_closed) return;
    _closed = true;
    StopRoutine(_countDown);
    if (IsRevive) {
        if (GameplayManager* board = GameplayManager::Existing()) board->Revive();
    } else if (GameManager::IsInstanceValid()) {
        GameManager::Instance()->Lose(ReasonLose::lose);
    }
    Pop();
}

}  // namespace LoomkitSample::GamePlay::UI
