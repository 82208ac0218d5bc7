/*
 * Turns trigger events into a loss check, a pulsing warning line and the revive sweep. LoseArea
 * and WarningArea each pair a map of collider counts with a list of what is inside, and the two
 * must change together: the first counted collider adds an entry, the last one to leave removes
 * it. LoseArea::Update turns a full list into elapsed time and hands over to
 * GameManager::CheckRevive; the PlayerRevive event later sets that time back to zero. BoxRevive
 * keeps no state of its own.
 */
#include "game/gameplay/Zones.h"

#include <algorithm>

#include "core/enums/AnalyticID.h"
#include "core/events/EventDispatcher.h"
#include "framework/audio/AudioManager.h"
#include "framework/scenes/SceneNames.h"
#include "game/config/GameConfig.h"
#include "game/gameplay/FruitController.h"
#include "game/gameplay/GameplayManager.h"
#include "game/manager/GameManager.h"
#include "platform/anim/ComponentTweens.h"
#include "platform/anim/Tween.h"
#include "platform/engine/Time.h"

namespace LoomkitSample::GamePlay {

namespace {

using Loomkit::APIs::Scripts::AnalyticID;
using Loomkit::Assistants::DesignPattern::EventDispatcher;
using Loomkit::Assistants::DesignPattern::Listener;
using LoomkitSample::Scripts::Enum::EventID;

// Null for no collider, another tag, or a tagged object without a FruitController, so callers need
// a single test.
FruitController* FruitOf(Collider2D* collider) {
    if (!collider || !collider->gameObject()->CompareTag(LoomkitSample::Scripts::LoadScene::TagName::Fruit)) return nullptr;
    return collider->gameObject()->GetComponent<FruitController>();
}

}  // namespace

// ---- Lose zone ----------------------------------------------------------------------------------------

int LoseArea::CountCheckLose() const {
    GameplayManager* board = GameplayManager::Existing();
    return board ? board->CountCheckLose : 5;
}

std::vector<FruitController*> LoseArea::ListFruitCollider() const {
    std::vector<FruitController*> out;
    for (auto& f : _listFruitCollider)
        if (f) out.push_back(f.get());
    return out;
}

void LoseArea::OnEnable() {
    EventDispatcher::RegisterListener(EventID::PlayerRevive, Listener(this, &LoseArea::HandleRevive));
}

void LoseArea::OnDisable() {
    EventDispatcher::RemoveListener(EventID::PlayerRevive, Listener(this, &LoseArea::HandleRevive));
}

// Only the time goes back. The counted fruits and _canCheckLose stay, so a zone still full after
// the revive begins a new countdown at once.
void LoseArea::HandleRevive(Component*, const std::vector<std::any>&) { _timeCheck = 0; }

void LoseArea::OnTriggerEnter2D(Collider2D* other) {
    FruitController* fruit = FruitOf(other);
    if (!fruit) return;
    auto it = _inside.find(fruit);
    if (it != _inside.end()) {  // another collider of a counted fruit
        ++it->second;
        return;
    }
    // Asked only for a fruit not yet counted. One that fails gets no entry, so its exit finds
    // nothing to undo.
    if (!fruit->CanCheck()) return;
    _inside[fruit] = 1;
    _listFruitCollider.emplace_back(fruit);
    if (int(_listFruitCollider.size()) >= CountCheckLose()) _canCheckLose = true;
}

void LoseArea::OnTriggerExit2D(Collider2D* other) {
    FruitController* fruit = FruitOf(other);
    if (!fruit) return;
    auto it = _inside.find(fruit);
    if (it == _inside.end()) return;
    if (--it->second > 0) return;  // still inside through another collider
    _inside.erase(it);
    std::erase_if(_listFruitCollider, [fruit](const Ref<FruitController>& f) { return !f || f.get() == fruit; });
    // With a limit of 5, going from 6 fruits to 5 keeps the clock running; going from 5 to 4 stops
    // it and discards the time gathered.
    if (int(_listFruitCollider.size()) < CountCheckLose()) {
        _canCheckLose = false;
        _timeCheck = 0;
    }
}

void LoseArea::Update() {
    if (!_canCheckLose || !Manager::GameManager::IsInstanceValid()) return;
    Manager::GameManager* game = Manager::GameManager::Instance();
    // The crowding counts only while a game is being played: not on the home screen, not during the
    // revive offer, not after a loss.
    if (!game->IsGamePlayStatus(AnalyticID::GamePlayState::playing)) return;
    _timeCheck += Time::deltaTime();
    GameplayManager* board = GameplayManager::Existing();
    const int limit = board ? board->TimeCheckLose : 5;
    // The time is not cleared here: CheckRevive takes the game out of playing, which halts the
    // counting, and HandleRevive clears it. Without that reset the first frame after a revive
    // would ask again.
    if (_timeCheck >= float(limit)) game->CheckRevive();
}

// ---- Warning zone -------------------------------------------------------------------------------------

std::vector<GameObject*> WarningArea::ListTrigger() const {
    std::vector<GameObject*> out;
    for (auto& g : _listTrigger)
        if (g) out.push_back(g.get());
    return out;
}

void WarningArea::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag(LoomkitSample::Scripts::LoadScene::TagName::Fruit)) return;
    GameObject* go = other->gameObject();
    // A new key starts at 0, so the first collider gives 1 and lists the object; a second gives 2
    // and adds nothing.
    if (++_inside[go] == 1) _listTrigger.emplace_back(go);
    if (!_listTrigger.empty()) EnableWarning(true);
}

void WarningArea::OnTriggerExit2D(Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag(LoomkitSample::Scripts::LoadScene::TagName::Fruit)) return;
    GameObject* go = other->gameObject();
    auto it = _inside.find(go);
    if (it == _inside.end()) return;
    if (--it->second > 0) return;
    _inside.erase(it);
    std::erase_if(_listTrigger, [go](const Ref<GameObject>& g) { return !g || g.get() == go; });
    if (_listTrigger.empty()) {
        // Must precede the call: EnableWarning returns at once while _isWarning is set, and the
        // pulse would go on over an empty zone.
        _isWarning = false;
        EnableWarning(false);
    }
}

void WarningArea::EnableWarning(bool isEnable) {
    if (_isWarning) return;
    SpriteRenderer* line = _warningLine.get();
    if (isEnable) {
        _isWarning = true;
        if (!line) return;
        // Clears any tween left on the line before the endless one starts: one second up to full
        // alpha, one second back, until killed.
        DOTween::Kill(line);
        DOFade(line, 1.0f, 1.0f).SetEase(Ease::InQuad).SetLoops(-1, LoopType::Yoyo);
    } else {
        if (line) DOTween::Kill(line);
        SetLineAlpha(0);
    }
}

void WarningArea::StartGame() {
    _isWarning = false;
    if (SpriteRenderer* line = _warningLine.get()) DOTween::Kill(line);
    SetLineAlpha(0);
}

void WarningArea::SetLineAlpha(float alpha) {
    SpriteRenderer* line = _warningLine.get();
    if (!line) return;
    Color c = line->color();
    c.a = alpha;
    line->SetColor(c);
}

// ---- Revive box ---------------------------------------------------------------------------------------

void BoxRevive::Sweep(Collider2D* other) {
    FruitController* fruit = FruitOf(other);
    // Enter and stay both lead here, possibly for several colliders of one fruit. Once the fruit
    // is switched off this test drops the repeats, so it gets one effect and one sound.
    if (!fruit || !fruit->isActiveAndEnabled()) return;
    if (auto* config = GameConfig::GameConfig::Existing()) config->GetVfxRemove(fruit->IdFruit(), fruit->transform());
    if (auto* audio = Loomkit::Audio::Scripts::AudioManager::Existing())
        audio->Shot(Loomkit::Audio::Scripts::eSoundName::FruitMerge, 1);
    fruit->gameObject()->SetActive(false);
}

}  // namespace LoomkitSample::GamePlay
