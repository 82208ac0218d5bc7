/*
 * Runs the in-game screen: score, next fruit, coin effects, booster bar and the countdown to the
 * take-a-break popup. Merge points pass through UpdateScore into SetScoreGame, which also raises
 * the saved best. StartCheckShowAds starts the countdown routine and OnDisable stops it; the
 * routine ends once it reaches the popup step, so another StartCheckShowAds call is needed for the
 * next break. The data, audio, pool and canvas managers are looked up at each use, and a missing
 * one skips the steps that need it.
 */
#include "game/ui/GameplayMenu.h"

#include <algorithm>
#include <climits>

#include "core/enums/AnalyticID.h"
#include "core/enums/ItemResourceType.h"
#include "core/utils/AbbrevationUtility.h"
#include "core/utils/Utility.h"
#include "framework/audio/AudioManager.h"
#include "framework/canvas/CanvasManager.h"
#include "framework/data/GameData.h"
#include "framework/pool/BasePooling.h"
#include "framework/pool/PoolingManager.h"
#include "game/config/GameConfig.h"
#include "game/gameplay/FruitCollection.h"
#include "game/gameplay/GameplayManager.h"
#include "platform/anim/ComponentTweens.h"
#include "platform/anim/TransformTweens.h"
#include "platform/anim/Tween.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "services/ads/MaxManager.h"
#include "services/remote_config/FirebaseRemote.h"

namespace LoomkitSample::GamePlay::UI {

namespace {

using GameDataScripts::Scripts::GameData;
using Loomkit::APIs::Scripts::AnalyticID;
using Loomkit::APIs::Scripts::Ads::MaxManager;
using Loomkit::Assistants::Helper::AbbrevationUtility;
using Loomkit::Assistants::Helper::Utility;
using Loomkit::Audio::Scripts::AudioManager;
using Loomkit::Audio::Scripts::eMusicName;
using Loomkit::Audio::Scripts::eSoundName;
using Loomkit::ObjectPool::Scripts::BasePooling;
using Loomkit::ObjectPool::Scripts::ePoolKey;
using Loomkit::ObjectPool::Scripts::PooledRef;
using Loomkit::ObjectPool::Scripts::PoolingManager;
using Loomkit::UI::Scripts::CanvasPopup::CanvasManager;
using Loomkit::UI::Scripts::CanvasPopup::eUIName;
using LoomkitSample::Scripts::FirebaseServices::FirebaseRemote;
using LoomkitSample::Scripts::UI::ResourcesItems::CurrencyInfo;
using LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType;

/// Seconds a high merge's coin effect stays (unscaled).
constexpr float kCoinVfxSeconds = 0.5f;
/// The coin's pop-out: scale and rise over its first leg, then the flight to the score.
constexpr float kCoinPopSeconds = 0.3f;
constexpr float kCoinPopScale = 0.8f;
// Taken off the starting y during the pop: a coin placed at y = 200 reaches 150 before its flight
// begins.
constexpr float kCoinRise = 50.0f;
constexpr float kCoinFlightSeconds = 0.6f;

void Shot(eSoundName sound) {
    if (AudioManager* audio = AudioManager::Existing()) audio->Shot(sound, 1);
}

/// Sets a pooled UI object's anchored position (a plain transform takes it as its local x and y).
void PlaceAt(Transform* t, Vector2 p) {
    if (auto* rect = dynamic_cast<RectTransform*>(t))
        rect->SetAnchoredPosition(p);
    else
        t->SetLocalPosition({p.x, p.y, 0});
}

}  // namespace

// A HUD already marked for destruction counts as absent, so callers do not update a screen that is
// going away.
GameplayMenu* GameplayMenu::Existing() {
    GameplayMenu* menu = singleton.get();
    return menu && !menu->IsPendingDestroy() ? menu : nullptr;
}

void GameplayMenu::Awake() {
    SingletonUI::Awake();
    if (IsRemovedCopy()) return;
    if (Button* pause = _pauseBtn.get()) pause->onClick().AddListener([this] { PauseClick(); });
    if (Button* close = _closeBoosterBtn.get()) close->onClick().AddListener([this] { CloseBoosterClick(); });
    if (Button* shop = _shopSkinBtn.get()) shop->onClick().AddListener([this] { ShopClick(); });
}

void GameplayMenu::OnEnable() {
    if (IsRemovedCopy()) return;
    GameData* data = GameData::Instance();
    if (auto* config = GameConfig::GameConfig::Existing()) {
        config->IsHome = false;
        config->CanShowRate = true;
    }
    if (Image* bg = _bg.get())
        if (data) bg->SetSprite(ThemeCollection::GetBGImg(data->BGSelectedID()));
    // Puts the normal controls back in case the screen was last hidden with the booster bar open.
    EnableBooster(false);
    if (!data || !data->RemoveAds()) StartCheckShowAds();
    if (AudioManager* audio = AudioManager::Existing()) audio->PlayMusic(eMusicName::BG_Gameplay, true);
}

void GameplayMenu::OnDisable() {
    StopRoutine(_showAdsRoutine);
    _showAdsRoutine = {};
}

// ---- Score ----------------------------------------------------------------------------------------------

std::string GameplayMenu::ScoreText(int score) {
    return score > 10000 ? AbbrevationUtility::AbbreviateNumber(score) : std::to_string(score);
}

// The saved best is raised before it is drawn, so a new record shows at once: with a best of 900,
// a score of 950 makes both texts 950. Without saved data only the current score is shown.
void GameplayMenu::SetScoreGame(int score) {
    _score = score;
    if (Text* text = _currentScoreTxt.get()) text->SetText(ScoreText(_score));
    GameData* data = GameData::Instance();
    if (!data) return;
    if (data->HighestScore() < _score) data->SetHighestScore(_score);
    if (Text* best = _highScoreTxt.get()) best->SetText(ScoreText(data->HighestScore()));
}

void GameplayMenu::UpdateScore(int idMegre) {
    // A merge of id n adds n - 1; the sum saturates rather than wrapping round.
    const long long next = static_cast<long long>(_score) + idMegre - 1;
    // From 120, a merge of id 5 gives 124, while id 1 adds nothing. The score is widened before
    // the addition, so the sum itself cannot overflow an int.
    SetScoreGame(static_cast<int>(std::clamp<long long>(next, INT_MIN, INT_MAX)));
}

void GameplayMenu::UpdateNextFruit(int idFruit) {
    GameData* data = GameData::Instance();
    if (Image* next = _nextFruitImg.get())
        if (data) next->SetSprite(FruitCollection::GetFruitIcon(data->ThemeSelected(), idFruit));
}

// ---- Coins of a big merge --------------------------------------------------------------------------------

void GameplayMenu::HighFruitCoin(int coinValue, Vector3 worldPosition) {
    // The coins are granted before any effect, so the early returns below lose only the picture,
    // not the money.
    if (GameData* data = GameData::Instance())
        data->CollectItem(CurrencyInfo(ItemResourceType::Coin, coinValue), true,
                          AnalyticID::LocationTracking::none, true, "none");
    Shot(eSoundName::MergeHighFruit);

    RectTransform* parent = safeRect.get();
    PoolingManager* pool = PoolingManager::Existing();
    if (!parent || !pool) return;
    Canvas* canvas = parent->gameObject()->GetComponentInParent<Canvas>();
    // The merge point goes from world to screen through the main camera, then into the parent's
    // local space through the canvas's event camera, because both the effect and the coin are
    // placed as children of that parent.
    const Vector2 screen = RectTransformUtility::WorldToScreenPoint(Camera::main(), worldPosition);
    Vector2 p;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
            parent, screen, canvas ? canvas->eventCamera() : nullptr, p))
        return;

    if (BasePooling* vfx = pool->GetObject(ePoolKey::CoinHighFruitVfx, parent)) {
        PlaceAt(vfx->transform(), p);
        // The delayed call keeps this handle rather than the raw pointer and tests it before
        // disabling, since the item may no longer be in this use when the delay ends.
        PooledRef<BasePooling> use(vfx);
        DOTween::DelayedCall(
            kCoinVfxSeconds,
            [use] {
                if (BasePooling* item = use.get()) item->Disable();
            },
            true);
    }

    BasePooling* coin = pool->GetObject(ePoolKey::Coin, parent);
    if (!coin) return;
    Transform* t = coin->transform();
    PlaceAt(t, p);
    t->SetLocalScale({0, 0, 0});
    // Without a score rectangle the coin flies back to where it appeared. The target is read once,
    // so the flight does not follow a score that moves later.
    Vector2 target = p;
    if (RectTransform* scoreRect = score.get()) {
        const Vector3 local = scoreRect->localPosition();
        target = {local.x, local.y};
    }
    PooledRef<BasePooling> use(coin);
    auto* rect = dynamic_cast<RectTransform*>(t);
    // Join runs beside the step appended before it, so scaling and the vertical move share the
    // first 0.3 s and the flight takes the next 0.6 s, 0.9 s in all. The two branches differ only
    // in moving the anchored or the local position, matching PlaceAt.
    Sequence flight = DOTween::Sequence();
    flight.Append(DOScale(t, kCoinPopScale, kCoinPopSeconds).SetEase(Ease::Linear));
    if (rect) {
        flight.Join(DOAnchorPosY(rect, p.y - kCoinRise, kCoinPopSeconds).SetEase(Ease::Linear));
        flight.Append(DOAnchorPos(rect, target, kCoinFlightSeconds).SetEase(Ease::Linear));
    } else {
        flight.Join(DOLocalMove(t, {p.x, p.y - kCoinRise, 0}, kCoinPopSeconds).SetEase(Ease::Linear));
        flight.Append(DOLocalMove(t, {target.x, target.y, 0}, kCoinFlightSeconds).SetEase(Ease::Linear));
    }
    flight.SetTarget(t).OnComplete([use] {
        Shot(eSoundName::CollectCoin);
        if (BasePooling* item = use.get()) item->Disable();
    });
}

// ---- Booster bar -----------------------------------------------------------------------------------------

void GameplayMenu::EnableBooster(bool enable) {
    if (GameObject* controls = safeObj.get()) controls->SetActive(!enable);
    if (GameObject* bar = boosterObj.get()) bar->SetActive(enable);
}

// Leaves the booster bar as it is, unlike EnableBooster, so the controls can be hidden without
// showing the bar.
void GameplayMenu::EnableSafe(bool enable) {
    if (GameObject* controls = safeObj.get()) controls->SetActive(enable);
}

void GameplayMenu::SetTextBooster(int id) {
    Text* text = tutBoosterText.get();
    if (!text) return;
    if (id == 0)
        text->SetText("Tap to remove a Fruit from the Box");
    else if (id == 3)
        text->SetText("Tap to upgrade a Fruit from the Box");
}

// Cancels one booster per tap, the bomb first. A bomb is cancelled by passing the board no fruit;
// for an upgrade the flag is cleared here before the board hides its display.
void GameplayMenu::CloseBoosterClick() {
    if (!GameplayManager::IsInstanceValid()) return;
    GameplayManager* board = GameplayManager::Instance();
    if (board->IsBomb) {
        board->SelectFruitDestroy(nullptr);
    } else if (board->IsUpgrade) {
        board->IsUpgrade = false;
        board->HideBoosterUpgrade();
    }
}

// ---- Take-a-break countdown -------------------------------------------------------------------------------

void GameplayMenu::StartCheckShowAds() {
    // Every caller (the HUD's enable step, the new-fruit queue, the take-a-break popup) goes through here,
    // so the ads-removed flag is checked once for all of them.
    GameData* data = GameData::Instance();
    // Also stops a countdown already under way, for when advertisements are removed in the middle
    // of a game.
    if (data && data->RemoveAds()) {
        StopRoutine(_showAdsRoutine);
        _showAdsRoutine = {};
        return;
    }
    FirebaseRemote* remote = FirebaseRemote::Instance();
    // The popup needs a value below 0, so a setting of 3 counts 2, 1, 0, -1 and can open after
    // four seconds. With no remote config the start is 0, which allows it after one second.
    timeCheck = remote ? Utility::GetInt(remote->time_show_adsbreak()) : 0;
    // The old routine goes first, because two running at once would both decrement timeCheck and
    // halve the wait.
    StopRoutine(_showAdsRoutine);
    _showAdsRoutine = {};
    if (!isActiveAndEnabled()) return;  // the countdown runs only while the HUD shows
    _showAdsRoutine = StartRoutine(WaitToShowAds());
}

bool GameplayMenu::IsInterAdReady() const {
    MaxManager* max = MaxManager::Instance();
    return max && max->IsInterAdReady(AnalyticID::KeyAds::none, false);
}

// The time test comes first, so the canvas, the board and the advertisement adapter are not asked
// until the countdown has run out.
bool GameplayMenu::MustWaitForBreak() const {
    if (timeCheck >= 0) return true;
    if (auto* canvas = CanvasManager::Existing(); canvas && canvas->IsHavePopupShowing()) return true;
    if (GameplayManager* board = GameplayManager::Existing(); board && board->IsUsedBooster()) return true;
    return !IsInterAdReady();
}

Routine GameplayMenu::WaitToShowAds() {
    while (true) {
        co_await WaitSeconds(1.0f);
        // Counting goes on while the popup is held back, so it opens at the first one-second check
        // that finds nothing in the way. The bound keeps a very long hold from overflowing.
        if (timeCheck > INT32_MIN) --timeCheck;
        if (MustWaitForBreak()) continue;
        if (CanvasManager* canvas = CanvasManager::Instance()) canvas->Push(eUIName::TakeBreakPopup);
        co_return;
    }
}

// ---- Buttons ---------------------------------------------------------------------------------------------

void GameplayMenu::PauseClick() {
    if (CanvasManager* canvas = CanvasManager::Instance()) canvas->Push(eUIName::SettingPopup, {false});
}

void GameplayMenu::ShopClick() {
    if (CanvasManager* canvas = CanvasManager::Instance()) canvas->Push(eUIName::ShopSkinPopupGameplay);
}

void GameplayMenu::ActiveBlockClick(bool active) {
    // OnEnable does not reset the blocker, so whoever turns it on must also turn it off.
    if (GameObject* blocker = blockClickObj.get()) blocker->SetActive(active);
}

void GameplayMenu::HideGamePlayMenu() {
    Pop();
}

}  // namespace LoomkitSample::GamePlay::UI
