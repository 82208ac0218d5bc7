/*
 * Carries one fruit from the holder through the box to its merge or removal. StartFruit parks it,
 * FruitFalling turns physics on and lists it with GameplayManager, and a contact with an equal
 * fruit leads from HandleContact through MoveToMerge and the per-frame glide to MergeNewFruit or,
 * for id 12, VanishPair. _canCheck lets a fruit enter one merge at a time, and the mutual
 * _mergePartner links let OnDisable free the survivor of a broken pair. Because fruits are pooled,
 * OnEnable and OnDisable clear what the last use left behind.
 */
#include "game/gameplay/FruitController.h"

#include <algorithm>
#include <cmath>

#include "core/utils/RoutineUtils.h"
#include "framework/audio/AudioManager.h"
#include "framework/data/GameData.h"
#include "framework/haptics/VibrationManager.h"
#include "framework/pool/PoolingManager.h"
#include "framework/scenes/SceneNames.h"
#include "game/config/GameConfig.h"
#include "game/gameplay/FruitPool.h"
#include "game/gameplay/GameplayManager.h"
#include "game/ui/GameplayMenu.h"
#include "platform/anim/Tween.h"
#include "platform/anim/TransformTweens.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace LoomkitSample::GamePlay {

namespace {

using Loomkit::Audio::Scripts::AudioManager;
using Loomkit::Audio::Scripts::eSoundName;
using Loomkit::Vibration::HapticType;
using Loomkit::Vibration::VibrationManager;
using GameDataScripts::Scripts::GameData;
using UI::GameplayMenu;

/// How fast a fruit glides onto its merge partner: this many fixed steps' worth of distance a frame.
constexpr float kGlideStepsPerFrame = 12.0f;
/// A glide has arrived once the fruit is this close to its target.
constexpr float kArriveDistance = 0.05f;

void PlaySound(eSoundName sound) {
    if (auto* audio = AudioManager::Existing()) audio->Shot(sound, 1);
}

void Pulse() {
    if (auto* vibration = VibrationManager::Instance()) vibration->Vibrate(HapticType::Sort);
}


}  // namespace

void FruitController::Awake() {
    BasePooling::Awake();
    // Only references the template left empty are looked up, so parts assigned there win over the
    // search.
    if (!_fruitBody) _fruitBody = gameObject()->GetComponent<Rigidbody2D>();
    if (_fruitColliders.empty())
        for (Collider2D* c : gameObject()->GetComponents<Collider2D>()) _fruitColliders.emplace_back(c);
    if (!iconFruit) iconFruit = gameObject()->GetComponent<SpriteRenderer>();
}

void FruitController::OnEnable() {
    BasePooling::OnEnable();
    waitTimeChangeAnim = float(Random::Range(4, 6));  // 4 or 5 whole seconds
    // The routine waits half a second before it reads ComboIndex, so MergeNewFruit can still set
    // the count after taking the fruit from the pool.
    CheckComboFruit();
    if (!AnimFruit.empty()) ChangeAnim();
    // Markers and effects left on a reused fruit go back to their pools.
    std::vector<Transform*> children = transform()->children();
    // Detaching a child changes the parent's list, so the loop walks the copy.
    for (Transform* child : children) {
        child->gameObject()->SetActive(false);
        child->SetParent(nullptr);
    }
}

void FruitController::OnDisable() {
    // A scale-in cut short still owes its callback. For an upgraded fruit that callback clears
    // IsUpgrade and _upgradeApplying on the board; left set, they would block later upgrades.
    FinishSpawnAnim();
    ReleasePartner();
    EnableTarget(false);
    _canMove = false;
    _action = nullptr;
    if (Rigidbody2D* body = _fruitBody.get()) {  // a reused fruit starts at rest
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
        body->SetFreezeRotation(false);
    }
    BasePooling::OnDisable();
    // This erases from the board's list, so code that switches off listed fruits must not be
    // iterating that list at the time.
    if (GameplayManager* board = GameplayManager::Existing()) board->RemoveFruitFromList(this);
}

// A fruit on the holder is not in the board's list, so ClearFruit and SaveBoard pass it over until
// FruitFalling adds it.
void FruitController::StartFruit() {
    transform()->SetLocalScale(Vector3::zero());
    transform()->SetLocalPosition(Vector3::zero());
    EnableCollider(false);
    _canCheck = _canSave = _canMove = false;
    dropSound = false;
    if (Rigidbody2D* body = _fruitBody.get()) {
        body->SetBodyType(RigidbodyType2D::Kinematic);
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
    ComboIndex = 0;
    EnableTarget(false);
}

void FruitController::FruitFalling() {
    // Set before the colliders come on, so a contact reported straight away can already start a
    // merge.
    _canCheck = true;
    _canSave = true;
    if (Rigidbody2D* body = _fruitBody.get()) body->SetBodyType(RigidbodyType2D::Dynamic);
    EnableCollider(true);
    if (GameplayManager* board = GameplayManager::Existing()) board->AddFruitToList(this);
}

void FruitController::EnableCollider(bool enable) {
    for (auto& c : _fruitColliders)
        if (Collider2D* collider = c.get()) collider->SetEnabled(enable);
}

void FruitController::EnableTarget(bool enable) {
    // The old marker goes before a new one is taken, so repeated calls leave at most one on the
    // fruit.
    if (auto* marker = Target.get()) marker->Disable();
    Target = {};
    if (!enable) return;
    if (auto* config = GameConfig::GameConfig::Existing())
        Target = Loomkit::ObjectPool::Scripts::PooledRef<Loomkit::ObjectPool::Scripts::BasePooling>(
            config->GetTarget(_idFruit, transform()));
}

// `pos` is resolved through this fruit's own parent, so a partner's local position fits only while
// both share that parent. With colliders off and a kinematic body, the fruit passes through its
// neighbours on the way.
void FruitController::MoveToMerge(Vector3 pos, Quaternion angle, Action action) {
    EnableCollider(false);
    // Runs before the kill, since a killed scale-in would not reach the OnComplete that delivers
    // its callback.
    FinishSpawnAnim();
    DOTween::Kill(transform());
    if (Rigidbody2D* body = _fruitBody.get()) {
        body->SetBodyType(RigidbodyType2D::Kinematic);
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
        body->SetFreezeRotation(true);
    }
    targetPosition = pos;
    quaternion = angle;
    _action = std::move(action);
    _canMove = true;
}

void FruitController::Update() {
    if (_canMove) MoveTowardsTarget();
}

void FruitController::MoveTowardsTarget() {
    Transform* parent = transform()->parent();
    // Resolved anew each frame, so the glide follows a parent that moves, as when the fruits hang
    // under the shake animator.
    Vector3 target = parent ? parent->TransformPoint(targetPosition) : targetPosition;
    Rigidbody2D* body = _fruitBody.get();
    Vector2 from = body ? body->position() : Vector2{transform()->position().x, transform()->position().y};
    Vector3 delta{target.x - from.x, target.y - from.y, target.z};
    float length = delta.magnitude();
    Vector3 direction = length > 0.00001f ? delta / length : Vector3::zero();
    // The last step stops on the target instead of passing it, so every glide arrives.
    float step = std::min(kGlideStepsPerFrame * Time::fixedDeltaTime(), Vector2{delta.x, delta.y}.magnitude());
    // With a fixed step of 0.02 s and a target at z 0, a frame covers at most 0.24 units: from 1
    // unit away the fruit moves 0.24, from 0.1 away just 0.1.
    Vector2 next{from.x + direction.x * step, from.y + direction.y * step};
    if (body) {
        body->MovePosition(next);
        body->MoveRotation(quaternion);
    } else {
        transform()->SetPosition({next.x, next.y, transform()->position().z});
        transform()->SetRotation(quaternion);
    }
    Vector3 now = transform()->position();
    if (Vector2{target.x - now.x, target.y - now.y}.magnitude() < kArriveDistance) {
        if (body) body->SetFreezeRotation(false);
        _canMove = false;
        // Moved out before the call, because the callback can switch this fruit off and OnDisable
        // resets _action, which would destroy the function while it runs.
        Action arrived = std::move(_action);
        _action = nullptr;
        if (arrived) SafeCall(arrived);
    }
}

void FruitController::OnCollisionEnter2D(const Collision2D& collision) { HandleContact(collision.collider()); }

void FruitController::HandleContact(Collider2D* otherCollider) {
    if (!otherCollider || !otherCollider->gameObject()->CompareTag(LoomkitSample::Scripts::LoadScene::TagName::Fruit)) return;
    auto* other = otherCollider->gameObject()->GetComponent<FruitController>();
    if (!other || other == this) return;
    // The drop sound plays once per fall, at the first touch of another fruit. SpawnSaveFruit sets
    // the flag beforehand to keep restored fruits quiet.
    if (_canCheck && !dropSound) {
        dropSound = true;
        PlaySound(eSoundName::FruitDrop);
    }
    if (_idFruit != other->_idFruit || !_canCheck || !other->_canCheck) return;
    // Both are claimed together, so the partner's own report of this contact, or a third equal
    // fruit touching either one, fails the _canCheck test above.
    _canCheck = false;
    other->_canCheck = false;

    FruitController* mover = other;
    FruitController* stay = this;
    // The higher fruit glides onto the lower: with this one at y 3 and the other at y 1, this one
    // moves. At equal heights, and for id 12, the other one moves.
    if (_idFruit != 12 && transform()->localPosition().y > other->transform()->localPosition().y) {
        mover = this;
        stay = other;
    }
    // Each side knows its partner, so that one leaving the box (bomb, booster, sweep) frees the other.
    _mergePartner = PooledRef<FruitController>(other);
    other->_mergePartner = PooledRef<FruitController>(this);
    PooledRef<FruitController> self(this), partner(other);
    Vector3 pos = stay->transform()->localPosition();
    Quaternion rot = stay->transform()->localRotation();
    if (_idFruit == 12) {
        mover->MoveToMerge(pos, rot, [self, partner] {
            FruitController* a = self.get();
            FruitController* b = partner.get();
            if (a && b) a->VanishPair(b);
        });
    } else {
        // The merge runs on the fruit that handled the contact, whichever of the two glided, so
        // the new fruit appears at that one's position. If either has left the box, its reference
        // is empty and nothing merges.
        mover->MoveToMerge(pos, rot, [self, partner] {
            FruitController* a = self.get();
            FruitController* b = partner.get();
            if (a && b) a->MergeNewFruit(b);
        });
    }
}

void FruitController::ReleasePartner() {
    FruitController* partner = _mergePartner.get();
    _mergePartner = {};
    // Only a partner that still points back is freed; one whose link is cleared or leads elsewhere
    // is left alone.
    if (!partner || partner->_mergePartner.get() != this) return;
    partner->_mergePartner = {};
    // The partner goes back to being an ordinary fruit in the box.
    if (partner->_canMove) {
        // Only the gliding side was made kinematic with frozen rotation; the one that waited kept
        // its dynamic body.
        partner->_canMove = false;
        partner->_action = nullptr;
        if (Rigidbody2D* body = partner->_fruitBody.get()) {
            body->SetFreezeRotation(false);
            body->SetBodyType(RigidbodyType2D::Dynamic);
        }
    }
    partner->_canCheck = true;
    // Switched on again over what it touches, so a contact with an equal fruit is reported anew.
    partner->EnableCollider(false);
    partner->EnableCollider(true);
}

void FruitController::VanishPair(FruitController* other) {
    // Both links are cut before the switch-off; otherwise the first fruit's OnDisable would
    // release the second and turn its colliders on again.
    _mergePartner = {};
    other->_mergePartner = {};
    EnableTarget(false);
    other->EnableTarget(false);
    if (auto* menu = GameplayMenu::Existing()) menu->UpdateScore(13);
    other->gameObject()->SetActive(false);
    gameObject()->SetActive(false);
    PlaySound(eSoundName::FruitMerge);
}

// Scores the pair, puts the next fruit in place and then switches both old ones off. If no new
// fruit comes from the pool, the score still counts and the pair still goes.
void FruitController::MergeNewFruit(FruitController* other) {
    if (!other) return;
    _mergePartner = {};
    other->_mergePartner = {};
    const int n = _idFruit;
    EnableTarget(false);
    other->EnableTarget(false);
    auto* menu = GameplayMenu::Existing();
    // The pair adds its id once: two 5s are worth 5 points.
    if (menu) menu->SetScoreGame(menu->Score() + n);
    GameplayManager* board = GameplayManager::Existing();

    FruitController* born = n < 12 ? GetFruitPooling(n + 1) : nullptr;
    if (born) {
        born->transform()->SetLocalPosition(transform()->localPosition());
        born->SpawnFruitAnim(nullptr);
        if (auto* config = GameConfig::GameConfig::Existing()) config->GetVfxMerge(n + 1, born->transform());
        // The longer chain continues: counts 2 and 4 give 5, capped at 12. CheckComboIndex resets
        // the count after half a second, so a chain grows only through quicker merges.
        born->ComboIndex = std::min(std::max(ComboIndex, other->ComboIndex) + 1, 12);
        // Must come after SpawnFruitAnim, which ends by removing the marker.
        if (board && (board->IsUpgrade || board->IsBomb)) born->EnableTarget(true);
        if (board && !board->IsUsedBooster() && n >= 9 && n <= 11 && menu)
            menu->HighFruitCoin(n + 1, born->transform()->position());
        if (n + 1 >= 9) Pulse();
    }
    PlaySound(eSoundName::FruitMerge);
    other->gameObject()->SetActive(false);
    gameObject()->SetActive(false);
}

// The fruit starts falling at once, while it is still growing, so it can touch and merge before
// the scale-in ends.
void FruitController::SpawnFruitAnim(Action action) {
    transform()->SetLocalScale(Vector3::zero());
    _spawnAction = std::move(action);
    DOScale(transform(), 1.0f, 0.1f).SetTarget(transform()).OnComplete([this] { FinishSpawnAnim(); });
    FruitFalling();
    PooledRef<FruitController> self(this);
    const int voice = _idFruit - 1;
    // Half a second later the fruit may have merged or been reused; the reference and the active
    // check then keep it silent. Fruit 1 plays voice 0, fruit 12 voice 11.
    RoutineUtils::DelayedCall(
        this, 0.5f,
        [self, voice] {
            if (FruitController* f = self.get(); f && f->gameObject()->activeInHierarchy())
                if (auto* audio = AudioManager::Existing()) audio->ShotFizzMorph(voice, 1);
        },
        true);
    if (GameplayManager* board = GameplayManager::Existing()) board->CheckHighestFruit(_idFruit);
    EnableTarget(false);
}

void FruitController::FinishSpawnAnim() {
    // Taken out and cleared before the call, so it runs once whether the tween, a glide or a
    // removal gets here first.
    Action pending = std::move(_spawnAction);
    _spawnAction = nullptr;
    if (pending) SafeCall(pending);
}

void FruitController::VFXMerge() {
    if (auto* config = GameConfig::GameConfig::Existing()) config->GetVfxMerge(_idFruit, transform());
}

FruitController* FruitController::GetFruitPooling(int idFruit) {
    GameplayManager* board = GameplayManager::Existing();
    // The new fruit belongs in the box, so it goes under the board's fruit container, or beside
    // this fruit when there is no board.
    return TakeFruit(idFruit, board ? board->PosStayFruit() : transform()->parent());
}

void FruitController::CheckComboFruit() {
    StopRoutine(_comboRoutine);
    _comboRoutine = StartRoutine(CheckComboIndex());
}

void FruitController::ChangeAnim() {
    StopRoutine(_animRoutine);
    _animRoutine = StartRoutine(WaitChangeAnim());
}

Routine FruitController::CheckComboIndex() {
    co_await WaitSeconds(0.5f);
    GameplayManager* board = GameplayManager::Existing();
    // A first merge gives count 1, so the combo effect needs at least the third merge of a quick
    // chain.
    if (board && !board->IsUsedBooster() && ComboIndex >= 3) {
        auto* config = GameConfig::GameConfig::Existing();
        auto* menu = GameplayMenu::Existing();
        if (config && menu) config->GetCombo(Random::Range(0, 9), menu->transform(), nullptr);
    }
    ComboIndex = 0;
}

Routine FruitController::WaitChangeAnim() {
    while (!AnimFruit.empty()) {
        co_await WaitSeconds(waitTimeChangeAnim);
        if (AnimFruit.empty()) break;
        // Wraps at the end: three sprites run 0, 1, 2, 0.
        indexAnim = indexAnim + 1 >= int(AnimFruit.size()) ? 0 : indexAnim + 1;
        if (SpriteRenderer* icon = iconFruit.get()) icon->SetSprite(AnimFruit[size_t(indexAnim)]);
    }
}

void FruitController::OnPointerDown(PointerEventData&) {
    GameplayManager* board = GameplayManager::Existing();
    if (!board || !board->IsUsedBooster()) return;
    board->TapFruit(this);
}

}  // namespace LoomkitSample::GamePlay
