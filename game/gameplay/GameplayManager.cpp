/*
 * Runs the board: it feeds the holder, tracks the fruits lying in the box, applies boosters,
 * queues new-fruit popups and saves or restores the game. SpawnFruit puts a fruit on the holder
 * and DropFruit releases it into the box; from then on it is in fruitControllers until its own
 * OnDisable removes it. That list is what boosters, ClearFruit and SaveBoard work on, and it
 * shrinks whenever a fruit is switched off, so loops that do so use a copy. Armed boosters are
 * flags that taps, landing bombs and scale-in callbacks clear later.
 */
#include "game/gameplay/GameplayManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/enums/AnalyticID.h"
#include "core/enums/ItemResourceType.h"
#include "core/events/EventDispatcher.h"
#include "core/utils/RoutineUtils.h"
#include "framework/audio/AudioManager.h"
#include "framework/canvas/CanvasManager.h"
#include "framework/data/GameData.h"
#include "framework/haptics/VibrationManager.h"
#include "framework/pool/PoolingManager.h"
#include "game/config/GameConfig.h"
#include "game/gameplay/FruitCollection.h"
#include "game/gameplay/FruitController.h"
#include "game/gameplay/FruitPool.h"
#include "game/gameplay/PlayerMovement.h"
#include "game/gameplay/Zones.h"
#include "game/manager/GameManager.h"
#include "game/skins/MixSkinManager.h"
#include "game/ui/GameplayMenu.h"
#include "platform/anim/TransformTweens.h"
#include "platform/anim/Tween.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace LoomkitSample::GamePlay {

namespace {

using Loomkit::APIs::Scripts::AnalyticID;
using Loomkit::Assistants::DesignPattern::EventDispatcher;
using Loomkit::Audio::Scripts::AudioManager;
using Loomkit::Audio::Scripts::eSoundName;
using Loomkit::ObjectPool::Scripts::PooledRef;
using Loomkit::ObjectPool::Scripts::PoolingManager;
using Loomkit::ObjectPool::Scripts::ePoolKey;
using Loomkit::UI::Scripts::CanvasPopup::CanvasManager;
using Loomkit::UI::Scripts::CanvasPopup::eUIName;
using Loomkit::Vibration::HapticType;
using Loomkit::Vibration::VibrationManager;
using GameDataScripts::Scripts::FruitSaveInfor;
using GameDataScripts::Scripts::GameData;
using LoomkitSample::Scripts::Enum::EventID;
using LoomkitSample::Scripts::UI::ResourcesItems::CurrencyInfo;
using LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType;
using Manager::GameManager;
using UI::GameplayMenu;

void PlaySound(eSoundName sound) {
    if (auto* audio = AudioManager::Existing()) audio->Shot(sound, 1);
}

GameConfig::GameConfig* Config() { return GameConfig::GameConfig::Existing(); }

// Validity is tested first, so Instance() is not asked for when there is no game manager.
bool IsPlaying() {
    return GameManager::IsInstanceValid() &&
           GameManager::Instance()->IsGamePlayStatus(AnalyticID::GamePlayState::playing);
}

// The event is posted after the spend, so listeners that read the item count see the reduced one.
void SpendBooster(ItemResourceType type) {
    GameData::Instance()->SpendItem(CurrencyInfo(type, 1), false, AnalyticID::LocationTracking::booster_coin,
                                    true);
    EventDispatcher::PostEvent(EventID::UpdateBooster);
}

}  // namespace

ePoolKey FruitPoolKey(int idFruit) {
    if (idFruit < 2 || idFruit > 12) return ePoolKey::Fruit1;
    // Relies on Fruit1 to Fruit12 being consecutive in ePoolKey: id 5 gives Fruit1 + 4.
    return ePoolKey(int(ePoolKey::Fruit1) + idFruit - 1);
}

// The key picks the fruit id and the theme picks its look, so the same id can come from a
// different template after a theme change.
FruitController* TakeFruit(int idFruit, Transform* parent) {
    auto* pool = PoolingManager::Instance();
    if (!pool) return nullptr;
    int theme = GameData::Instance()->ThemeSelected();
    Loomkit::ObjectPool::Scripts::BasePooling* item = pool->GetObject(FruitPoolKey(idFruit), parent, theme);
    if (!item) return nullptr;
    auto* fruit = item->gameObject()->GetComponent<FruitController>();
    if (!fruit) {
        Debug::LogError("GameplayManager: the pooled object " + item->gameObject()->name() +
                        " is not a fruit");
        // An object of the wrong kind is released again, so it does not stay behind under
        // `parent`.
        item->Disable();
    }
    return fruit;
}

void GameplayManager::OnAwakeInstance() {
    // Remembers the container's normal parent, which ResetPosStayParent needs after a shake. It
    // has to be read before SetPosStayParent first moves the container.
    if (Transform* fruits = _posStayFruit.get()) _posStayHome = fruits->parent();
}

FruitController* GameplayManager::CurrentFruit() const { return _currentFruit.get(); }

// ---- Flow ---------------------------------------------------------------------------------------------

void GameplayManager::PlayGame(bool isNew) {
    // A game left with a booster armed or shaking starts clean: no flag, no marker, no booster bar.
    const bool hadBooster = IsUsedBooster() || _bombInFlight || _upgradeApplying;
    // hadBooster is read above because these lines erase the flags it is built from.
    IsBomb = IsRemove = IsShake = IsUpgrade = false;
    _bombInFlight = _upgradeApplying = false;
    _bombTarget = {};
    if (hadBooster) {
        DOTween::Kill(bomb.get() ? bomb->transform() : nullptr);
        if (bomb) bomb->gameObject()->SetActive(false);
        if (shakeAnimator) shakeAnimator->SetEnabled(false);
        ResetPosStayParent();
        // The first argument true reaches fruits of every id, so markers of a bomb and of an
        // upgrade are both cleared.
        EnableTarget(true, false);
        if (auto* menu = GameplayMenu::Existing()) {
            menu->EnableBooster(false);
            menu->EnableSafe(true);
        }
    }
    if (WarningArea* warning = _warningArea.get()) warning->StartGame();
    // Fruits up to 6 count as already known, so the first one announced is 7.
    HighestFruitId = 6;
    // The upper bound is exclusive: a _highestStartIndex of 4 draws 1 to 4.
    _nextFruitIndex = Random::Range(1, _highestStartIndex + 1);
    if (FruitController* holder = _currentFruit.get()) {
        // A late completion of the old holder's scale-in would set _canDropFruit while the new
        // fruit is still growing, so its tweens are killed first.
        DOTween::Kill(holder->transform());
        // The holder fruit is switched off by hand, since it is not in the list ClearFruit works
        // through.
        holder->gameObject()->SetActive(false);
    }
    _currentFruit = nullptr;
    auto* menu = GameplayMenu::Existing();
    if (isNew) {
        ClearFruit();
        if (menu) menu->SetScoreGame(0);
    } else {
        if (menu) menu->SetScoreGame(GameData::Instance()->CurrentScore());
        // Fruits still in the box are kept as they lie; loading the save on top of them would
        // double the board.
        if (fruitControllers.empty()) SpawnSaveFruit();
    }
    SpawnFruit(_nextFruitIndex, false);
    if (PlayerMovement::IsInstanceValid()) PlayerMovement::Instance()->ResetPosStart();
    ShowHolder(true);
    EnableCamLose(false);
    if (SpriteRenderer* guide = tutFruit.get())
        guide->SetSprite(ThemeCollection::GetThemeImg(GameData::Instance()->ThemeSelected()));
    GameData::Instance()->LoadingComplete();
}

// Empties both the saved board and the box, so a later PlayGame(false) has no old fruits to bring
// back.
void GameplayManager::Restart(bool isPlayNew) {
    GameData::Instance()->ClearListFruitSave();
    if (GameObject* lose = _boxCheckLose.get()) lose->SetActive(true);
    ClearFruit();
    // A new game starts only under a HUD that shows: a theme change on the home screen empties the box
    // and starts nothing behind it.
    auto* menu = GameplayMenu::Existing();
    if (isPlayNew && menu && menu->isActiveAndEnabled()) {
        GameManager* game = GameManager::Instance();
        game->StopPlaying();
        game->PlayGame(true);
    }
}

void GameplayManager::SpawnFruit(int idFruit, bool) {
    // Dropping is blocked until the 0.4 s scale-in completes. When the pool gives no fruit, it
    // stays blocked.
    _canDropFruit = false;
    FruitController* fruit = GetFruitPooling(idFruit);
    _currentFruit = fruit;
    if (fruit) {
        fruit->StartFruit();
        DOScale(fruit->transform(), 1.0f, 0.4f).OnComplete([this] { _canDropFruit = true; });
    }
    // Drawn one fruit ahead so the menu can preview it. Callers pass the old _nextFruitIndex by
    // value, so replacing it here is harmless to them.
    _nextFruitIndex = Random::Range(1, _highestStartIndex + 1);
    if (auto* menu = GameplayMenu::Existing()) menu->UpdateNextFruit(_nextFruitIndex);
}

// With a 3 on the holder and a 5 announced, a drop releases the 3, puts the 5 on the holder and
// draws a new next fruit. Further calls do nothing until the 5 has grown.
void GameplayManager::DropFruit() {
    if (!_canDropFruit) return;
    FruitController* fruit = _currentFruit.get();
    if (!fruit) return;
    GameData* data = GameData::Instance();
    data->SetCountFruitDroped(data->CountFruitDroped() + 1);
    fruit->FruitFalling();
    // The true keeps the world position, so the fruit falls from where it hung. From here its
    // local position is relative to the container, the frame merges and saves use.
    fruit->transform()->SetParent(_posStayFruit.get(), true);
    _currentFruit = nullptr;
    SpawnFruit(_nextFruitIndex, false);
}

// Parents the fruit to the holder, unlike the method of the same name in FruitController, which
// puts it in the box.
FruitController* GameplayManager::GetFruitPooling(int idFruit) { return TakeFruit(idFruit, _posSpawnFruit.get()); }

FruitController* GameplayManager::GetFruitSavePooling(int idFruit) {
    return TakeFruit(idFruit, _posStayFruit.get());
}

void GameplayManager::AddFruitToList(FruitController* fruit) {
    if (!fruit) return;
    // A fruit already listed is not added twice, so FruitFalling may run more than once.
    for (auto& f : fruitControllers)
        if (f.get() == fruit) return;
    fruitControllers.emplace_back(fruit);
}

void GameplayManager::RemoveFruitFromList(FruitController* fruit) {
    // Also sweeps out references whose fruit no longer exists.
    std::erase_if(fruitControllers, [fruit](const Ref<FruitController>& f) { return !f || f.get() == fruit; });
}

void GameplayManager::ClearFruit() {
    GameData::Instance()->SetCountFruitDroped(0);
    std::vector<Ref<FruitController>> copy;
    // The list is emptied before the fruits are released, so a fruit that removes itself in
    // OnDisable cannot disturb this loop.
    copy.swap(fruitControllers);
    for (auto& f : copy)
        if (FruitController* fruit = f.get()) fruit->Disable();
}

// Only a new record is queued: with the highest at 6, a first 7 is announced and a second 7 is
// not. While CanShowNewFruit is false the id waits in the queue for CheckShowHighestFruit.
void GameplayManager::CheckHighestFruit(int id) {
    if (id <= HighestFruitId) return;
    HighestFruitId = id;
    listIndexShow.push_back(id);
    if (CanShowNewFruit) StartRoutine(WaitToShowNewFruit());
}

void GameplayManager::CheckShowHighestFruit() {
    CanShowNewFruit = true;
    if (!listIndexShow.empty()) StartRoutine(WaitToShowNewFruit());
}

// Shows one queued id per run, once the gate is open and no popup is up. With 7 and 8 queued, this
// run shows 7 and the 8 needs the gate opened again.
Routine GameplayManager::WaitToShowNewFruit() {
    if (listIndexShow.empty()) co_await NextFrame();
    auto ready = [this] {
        auto* canvas = CanvasManager::Existing();
        return CanShowNewFruit && !(canvas && canvas->IsHavePopupShowing());
    };
    co_await WaitUntil(ready);
    // Several of these routines can wait at once, so another may have emptied the queue meanwhile.
    if (listIndexShow.empty()) co_return;
    // Closed before the popup is pushed, so a second waiting routine cannot show another one on
    // top.
    CanShowNewFruit = false;
    int id = listIndexShow.front();
    if (auto* canvas = CanvasManager::Instance()) canvas->Push(eUIName::UnlockCharacter, {id});
    if (auto* menu = GameplayMenu::Existing()) menu->ResetTimeBreak();
    // Tested again because the calls above could have changed the queue.
    if (!listIndexShow.empty()) listIndexShow.erase(listIndexShow.begin());
}

Routine GameplayManager::WaitSpawnFruit(int, bool isStart) {
    co_await WaitSeconds(isStart ? _timeWaitStart : _timeWait);
}

void GameplayManager::ShowHolder(bool show) {
    if (GameObject* holder = _playerMovement.get()) holder->SetActive(show);
    if (GameObject* guide = tutSprite.get()) guide->SetActive(show);
}

// ---- Zones --------------------------------------------------------------------------------------------

void GameplayManager::Revive() {
    if (GameObject* box = _boxRevive.get()) box->SetActive(true);
    // The delayed call holds a reference rather than the pointer, so a box destroyed within the
    // 0.2 s is skipped.
    Ref<GameObject> box = _boxRevive;
    RoutineUtils::DelayedCall(
        this, 0.2f,
        [box] {
            if (GameObject* b = box.get()) b->SetActive(false);
            if (GameManager::IsInstanceValid()) GameManager::Instance()->Revive(true, 1);
        },
        true);
}

// Turning it on shows the view for only 0.1 s. The warning line blinks off for the same 0.1 s in
// both cases, while the holder stays hidden after an enable and visible after a disable.
void GameplayManager::EnableCamLose(bool enable) {
    if (GameObject* view = camLose.get()) view->SetActive(enable);
    ShowHolder(!enable);
    if (GameObject* line = warningLine.get()) line->SetActive(false);
    Ref<GameObject> view = camLose, line = warningLine;
    RoutineUtils::DelayedCall(
        this, 0.1f,
        [view, line, enable] {
            if (enable)
                if (GameObject* v = view.get()) v->SetActive(false);
            if (GameObject* l = line.get()) l->SetActive(true);
        },
        true);
}

// ---- Boosters -----------------------------------------------------------------------------------------

void GameplayManager::UseBoosterBomb() {
    if (auto* menu = GameplayMenu::Existing()) {
        menu->EnableBooster(true);
        menu->SetTextBooster(0);
    }
    ShowHolder(false);
    IsBomb = true;
    StopRoutine(_boxBombRoutine);
    _boxBombRoutine = StartRoutine(WaitDisableBoxBomb());
    EnableTarget(true, true);
}

// Aims the armed bomb. A valid fruit costs one item and is removed when the bomb lands; a target
// that is not a fruit disarms the bomb without a charge.
void GameplayManager::SelectFruitDestroy(Transform* fruitDestroy) {
    // One bomb at a time: a tap while one flies spends nothing.
    if (_bombInFlight) return;
    FruitController* fruit = fruitDestroy ? fruitDestroy->gameObject()->GetComponent<FruitController>() : nullptr;
    // A fruit in a merge is gone before the bomb could land; the bomb stays armed, unspent, for the fruit
    // the merge makes (it gets a marker) or any other.
    if (fruit && fruit->IsMerging()) return;
    if (auto* menu = GameplayMenu::Existing()) menu->EnableBooster(false);
    EnableTarget(true, false);
    ShowHolder(true);
    if (fruitDestroy && !fruit) Debug::LogWarning("GameplayManager: the bomb's target is not a fruit");
    if (fruit) {
        SpendBooster(ItemResourceType::BoosterBomb);
        _bombInFlight = true;
        // A pooled reference, so if the fruit leaves the box and is reused during the flight, the
        // landing removes nothing.
        _bombTarget = PooledRef<FruitController>(fruit);
        fruit->LockMerge();  // no merge may start on a fruit the bomb is aimed at
        ShowBomb(true);
        // Read once: the path is fixed at launch and does not follow a fruit that keeps rolling.
        Vector3 target = fruitDestroy->localPosition();
        Spine::SkeletonAnimation* skeleton = bomb.get();
        if (skeleton) {
            Transform* bombTransform = skeleton->transform();
            // ShowBomb(true) has just put the bomb at (0, -15, 0), which makes that the start. For
            // a fruit at (1, 3, 0) the path goes on to (1, 5, 0) and comes down to (1, 2.24, 0).
            std::vector<Vector3> path{bombTransform->localPosition(),
                                      {target.x, target.y + 2.0f, target.z},
                                      {target.x, target.y - 0.76f, target.z}};
            // The animation only hides the bomb. The fruit's removal hangs on the path's end, so
            // the two may finish at different times.
            MixSkinManager::Instance()->SetAnimation(skeleton, "animation", false, 1.0f,
                                                         [this] { ShowBomb(false); }, nullptr);
            DOLocalPath(bombTransform, path, 0.66f, PathType::Linear, PathMode::Full3D, 10)
                .SetEase(Ease::Linear)
                .OnComplete([this] { BombLanded(); });
        } else {
            // Without a bomb model there is no flight, and the fruit is removed within this call.
            BombLanded();
        }
    } else {
        IsBomb = false;
    }
    StopRoutine(_boxBombRoutine);
    _boxBombRoutine = StartRoutine(WaitDisableBoxBomb());
}

void GameplayManager::BombLanded() {
    IsBomb = false;
    _bombInFlight = false;
    // Switching the fruit off runs its OnDisable, which takes it out of fruitControllers.
    if (FruitController* fruit = _bombTarget.get()) fruit->gameObject()->SetActive(false);
    _bombTarget = {};
}

void GameplayManager::ShowBomb(bool enable) {
    Spine::SkeletonAnimation* skeleton = bomb.get();
    if (!skeleton) return;
    skeleton->gameObject()->SetActive(enable);
    // The start point is reset at each launch, because the last flight left the bomb at its
    // target.
    if (enable) skeleton->transform()->SetLocalPosition({0, -15, 0});
}

void GameplayManager::UseBoosterUpgrade() {
    IsUpgrade = true;
    // Marks only fruits up to MaxIdUpgrade, the same limit TapFruit applies to a tap.
    EnableTarget(false, true);
    if (auto* menu = GameplayMenu::Existing()) {
        menu->EnableBooster(true);
        menu->SetTextBooster(3);
    }
    ShowHolder(false);
    StopRoutine(_boxUpgradeRoutine);
    _boxUpgradeRoutine = StartRoutine(WaitDisableBoxUpgrade());
}

// Closes the upgrade display but leaves IsUpgrade alone; TapFruit clears that itself, at once on
// failure or through the scale-in callback on success.
void GameplayManager::HideBoosterUpgrade() {
    if (auto* menu = GameplayMenu::Existing()) menu->EnableBooster(false);
    EnableTarget(true, false);
    ShowHolder(true);
    StopRoutine(_boxUpgradeRoutine);
    _boxUpgradeRoutine = StartRoutine(WaitDisableBoxUpgrade());
}

void GameplayManager::TapFruit(FruitController* fruit) {
    if (!fruit || !IsUsedBooster()) return;
    if (IsBomb) {
        int id = fruit->IdFruit();
        // Id and outcome are worked out before the call, because SelectFruitDestroy sets
        // _bombInFlight and can switch the fruit off straight away.
        bool applied = !_bombInFlight && !fruit->IsMerging();
        SelectFruitDestroy(fruit->transform());
        if (applied && id + 1 >= 9) VibrationManager::Instance()->Vibrate(HapticType::Sort);
        return;
    }
    auto* config = Config();
    const int maxId = config ? config->MaxIdUpgrade : 6;
    // One upgrade at a time: taps during the new fruit's scale-in spend nothing.
    if (!IsUpgrade || _upgradeApplying || fruit->IdFruit() > maxId) return;
    const int n = fruit->IdFruit();
    // A tapped 5 is replaced by a 6 taken straight into the box, at the same local position.
    FruitController* born = GetFruitSavePooling(n + 1);
    if (born) {
        born->transform()->SetLocalPosition(fruit->transform()->localPosition());
        born->VFXMerge();
        // Set before SpawnFruitAnim, whose callback clears it. If the new fruit merges or is
        // removed early, FinishSpawnAnim still runs the callback, so the flags cannot stay set.
        _upgradeApplying = true;
        born->SpawnFruitAnim([this] {
            IsUpgrade = false;
            _upgradeApplying = false;
        });
        if (n >= 9 && n <= 11) {
            if (auto* menu = GameplayMenu::Existing()) menu->HighFruitCoin(n + 1, born->transform()->position());
        } else {
            PlaySound(eSoundName::SuccessReward);
        }
    } else {
        IsUpgrade = false;  // nothing to show: the booster ends here, unspent
        HideBoosterUpgrade();
        return;
    }
    if (n + 1 >= 9) VibrationManager::Instance()->Vibrate(HapticType::Sort);
    SpendBooster(ItemResourceType::BoosterUpgrade);
    HideBoosterUpgrade();
    // The old fruit goes last. If it was in the middle of a merge, its OnDisable frees the partner
    // to stay in the box.
    fruit->gameObject()->SetActive(false);
}

void GameplayManager::UseBoosterRemove() {
    // Collected first and switched off afterwards, since each switch-off erases from
    // fruitControllers and would break the loop over it.
    std::vector<FruitController*> small;
    for (auto& f : fruitControllers) {
        FruitController* fruit = f.get();
        if (!fruit || (fruit->IdFruit() != 1 && fruit->IdFruit() != 2)) continue;
        if (auto* config = Config()) config->GetVfxRemove(fruit->IdFruit(), fruit->transform());
        PlaySound(eSoundName::FruitMerge);
        small.push_back(fruit);
    }
    for (FruitController* fruit : small) fruit->gameObject()->SetActive(false);
}

void GameplayManager::UseBoosterShake() {
    IsShake = true;
    if (Animator* anim = shakeAnimator.get()) anim->SetEnabled(true);
    if (auto* menu = GameplayMenu::Existing()) menu->EnableSafe(false);
    ShowHolder(false);
}

void GameplayManager::EndBoosterShake() {
    IsShake = false;
    if (Animator* anim = shakeAnimator.get()) anim->SetEnabled(false);
    if (auto* menu = GameplayMenu::Existing()) menu->EnableSafe(true);
    ShowHolder(true);
}

// Hangs the fruit container under the animator, so the shake carries the fruits with it; world
// positions are kept. ResetPosStayParent undoes this, and PlayGame calls it too when a booster was
// cut off.
void GameplayManager::SetPosStayParent() {
    Transform* fruits = _posStayFruit.get();
    Animator* anim = shakeAnimator.get();
    if (fruits && anim) fruits->SetParent(anim->transform(), true);
}

void GameplayManager::ResetPosStayParent() {
    if (Transform* fruits = _posStayFruit.get()) fruits->SetParent(_posStayHome.get(), true);
}

void GameplayManager::EnableTarget(bool isBomb, bool enable) {
    auto* config = Config();
    const int maxId = config ? config->MaxIdUpgrade : 6;
    // Works on a copy, so a list change while markers are swapped cannot break the loop.
    std::vector<Ref<FruitController>> copy = fruitControllers;
    for (auto& f : copy) {
        FruitController* fruit = f.get();
        if (!fruit) continue;
        // With isBomb every listed fruit follows `enable`. Otherwise a limit of 6 lets a 6 follow
        // it, while a 7 loses its marker either way.
        if (isBomb || fruit->IdFruit() <= maxId)
            fruit->EnableTarget(enable);
        else
            fruit->EnableTarget(false);
    }
}

bool GameplayManager::CheckHaveFruit(bool isUpgrade) const {
    if (!isUpgrade) return std::any_of(fruitControllers.begin(), fruitControllers.end(),
                                       [](const Ref<FruitController>& f) { return bool(f); });
    return std::any_of(fruitControllers.begin(), fruitControllers.end(),
                       [](const Ref<FruitController>& f) { return f && f->IdFruit() != 12; });
}

// Tests for the same ids 1 and 2 that UseBoosterRemove takes out; the two must change together.
bool GameplayManager::CheckHaveSmallFruit() const {
    return std::any_of(fruitControllers.begin(), fruitControllers.end(), [](const Ref<FruitController>& f) {
        return f && (f->IdFruit() == 1 || f->IdFruit() == 2);
    });
}

Routine GameplayManager::WaitDisableBoxBomb() { co_await WaitSeconds(0.2f); }

Routine GameplayManager::WaitDisableBoxUpgrade() { co_await WaitSeconds(0.2f); }

// ---- Save and restore ---------------------------------------------------------------------------------

void GameplayManager::OnApplicationFocus(bool focus) {
    if (!focus) SaveBoard();
}

void GameplayManager::SaveBoard() {
    // Outside a running game nothing is written, so losing focus there does not replace the saved
    // board.
    if (!IsPlaying()) return;
    GameData* data = GameData::Instance();
    if (auto* menu = GameplayMenu::Existing()) data->SetCurrentScore(menu->Score());
    // The new board replaces the saved one in a single durable write: clearing it first would be a write
    // of its own, and a crash or a full disk after it would leave no board at all.
    std::vector<FruitSaveInfor> records;
    // Only fruits in the box are recorded; the one on the holder is not, and PlayGame draws a
    // fresh one. Positions are local to the fruit container, the parent GetFruitSavePooling
    // restores them under.
    for (auto& f : fruitControllers)
        if (FruitController* fruit = f.get())
            records.emplace_back(fruit->IdFruit(), fruit->transform()->localPosition(),
                                 fruit->transform()->localRotation());
    data->SaveFruitList(records);
}

void GameplayManager::SpawnSaveFruit() {
    GameData* data = GameData::Instance();
    std::vector<FruitSaveInfor> records = data->LoadFruitList();
    int index = 0;
    for (const FruitSaveInfor& record : records) {
        // The index counts each record, including those left out, so the log names the place in
        // the saved list.
        const std::string where = "GameplayManager: saved fruit " + std::to_string(index++);
        if (!record.LocalPosition.IsFinite()) {
            Debug::LogWarning(where + " has a position that is not a number; it is left out");
            continue;
        }
        if (record.IdFruit < 1 || record.IdFruit > 12)
            Debug::LogWarning(where + " has the id " + std::to_string(record.IdFruit) +
                              ", outside 1..12; it is restored as fruit 1");
        Quaternion rotation = record.LocalRotation;
        // Scaled to length 1 before use: (0, 0, 0, 2) has norm 2 and becomes (0, 0, 0, 1).
        const float norm = std::sqrt(rotation.x * rotation.x + rotation.y * rotation.y +
                                     rotation.z * rotation.z + rotation.w * rotation.w);
        // The finite test is needed as well, because a NaN norm compares false with 1e-6 and would
        // otherwise be divided by.
        if (!std::isfinite(norm) || norm < 1e-6f) {
            Debug::LogWarning(where + " has a rotation that is not usable; it is restored upright");
            rotation = Quaternion::identity();
        } else {
            rotation = Quaternion(rotation.x / norm, rotation.y / norm, rotation.z / norm, rotation.w / norm);
        }
        FruitController* fruit = GetFruitSavePooling(record.IdFruit);
        if (!fruit) continue;
        // Placed before FruitFalling, so physics and colliders start at the saved spot instead of
        // wherever the pool left the fruit.
        fruit->transform()->SetLocalPosition(record.LocalPosition);
        fruit->transform()->SetLocalRotation(rotation);
        fruit->dropSound = true;
        fruit->FruitFalling();
        // Raised directly instead of through CheckHighestFruit, so continuing a game does not
        // announce fruits it already had. A board whose largest fruit is 9 next announces a 10.
        HighestFruitId = std::max(HighestFruitId, fruit->IdFruit());
    }
    // The saved copy stays until a newer board replaces it (the next focus loss or way home) or the player
    // starts over: dropped here, a crash before the next save would lose the continued game.
}

}  // namespace LoomkitSample::GamePlay
