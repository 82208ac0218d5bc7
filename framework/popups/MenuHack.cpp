/*
 * A debug panel's buttons and hide toggle are turned into changes of the coins, the level and the
 * visible interface. Typed numbers are parsed first, and text that does not parse changes nothing.
 * The three level buttons meet in StoreLevelAndReload, which stores the level before the game
 * scene is loaded again. The hide toggle is polled in Update and a delayed routine carries out the
 * switch, with pauseUpdate keeping a second routine from starting meanwhile.
 */
#include "framework/popups/MenuHack.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <utility>

#include "core/events/EventDispatcher.h"
#include "framework/canvas/CanvasManager.h"
#include "framework/data/GameData.h"
#include "framework/popups/HideUIHack.h"
#include "framework/scenes/SceneLoadManager.h"
#include "platform/engine/Find.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace LoomkitSample::_menuhack {

namespace {

using Loomkit::Assistants::DesignPattern::EventDispatcherExtension;
using Loomkit::UI::Scripts::CanvasPopup::CanvasManager;
using LoomkitSample::GameDataScripts::Scripts::GameData;
using LoomkitSample::Scripts::Enum::EventID;
using LoomkitSample::Scripts::LoadScene::SceneLoadManager;

std::shared_ptr<MenuHackServicesHook>& Services() {
    static std::shared_ptr<MenuHackServicesHook> hook;
    return hook;
}

/// The text of a field (empty when the field is missing).
std::string FieldText(const Ref<InputField>& field) {
    return field ? field->text() : std::string();
}

/// The game data, or nullptr with a log line naming the action that cannot run.
GameData* DataFor(const char* action) {
    GameData* data = GameData::Existing();
    if (!data) Debug::LogError(std::string("MenuHack: no game data to ") + action);
    return data;
}

}  // namespace

void MenuHackServicesHook::SetRemoveAdsFull(bool) {}

void MenuHackHooks::SetServices(std::shared_ptr<MenuHackServicesHook> hook) {
    Services() = std::move(hook);
}

void MenuHackHooks::SetRemoveAdsFull(bool value) {
    // The local copy keeps the hook alive during the call, even if the call installs another one.
    // With no hook installed the value is dropped.
    if (std::shared_ptr<MenuHackServicesHook> hook = Services()) SafeCall([&] { hook->SetRemoveAdsFull(value); });
}

std::optional<int32_t> MenuHack::ParseWholeNumber(const std::string& text) {
    size_t first = 0, last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first])))
        ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1])))
        --last;
    const bool plus = first < last && text[first] == '+';  // from_chars takes a '-' only
    if (plus) ++first;
    // Rejects empty text and a doubled sign: once the '+' is skipped, "+-5" would otherwise be
    // read as -5.
    if (first == last || text[first] == '+' || (plus && text[first] == '-')) return std::nullopt;
    int32_t value = 0;
    const char* begin = text.data() + first;
    const char* end = text.data() + last;
    auto [stop, error] = std::from_chars(begin, end, value);
    // Both checks are needed: "3000000000" gives a range error, while "12a" parses as 12 but stops
    // before the end.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// ---- Creation and frames ----

void MenuHack::Awake() {
    for (Button* open : {_btnOpenMenu.get(), _btnHide.get()})
        if (open) open->onClick().AddListener(this, &MenuHack::ToggleContent);
    if (Button* b = _btnSetCoin.get()) b->onClick().AddListener(this, &MenuHack::SetCoin);
    if (Button* b = _btnLoadLevel.get()) b->onClick().AddListener(this, &MenuHack::LoadLevel);
    if (Button* b = _btnNextLevel.get()) b->onClick().AddListener(this, &MenuHack::NextLevel);
    if (Button* b = _btnPreLevel.get()) b->onClick().AddListener(this, &MenuHack::PreLevel);
    // A services hook has to be installed before this point to hear the value, as it is not kept
    // for a later one.
    MenuHackHooks::SetRemoveAdsFull(canRemoveAds);
}

void MenuHack::Update() {
    // Placed before the pause check so that the key also works during a switch. It invokes the
    // button's own click event, so it does what a click does.
    if (Input::GetKeyDown(KeyCode::F12))
        if (Button* open = _btnOpenMenu.get()) open->onClick().Invoke();
    if (pauseUpdate) return;
    Toggle* toggle = _toggleHideUI.get();
    CanvasManager* screens = CanvasManager::Existing();
    if (!toggle || !screens) return;
    const bool shown = screens->gameObject()->activeSelf();
    if (toggle->isOn() == shown) {  // on while the screens show, or off while they are hidden
        // Set before the routine starts; otherwise each frame until the switch would find the same
        // mismatch and start another routine.
        pauseUpdate = true;
        StartRoutine(SwitchScreensLater(toggle->isOn()));
    }
}

void MenuHack::OnDisable() {
    pauseUpdate = false;  // the routine carrying the change stops with the panel
}

// The hide argument is the toggle's state at the start: a flip during the delay is picked up by
// Update once pauseUpdate is false again.
Routine MenuHack::SwitchScreensLater(bool hide) {
    // Unscaled: the switch also works while the game stands still (time scale 0).
    const double until = Time::unscaledTimeAsDouble() + kSwitchDelay;
    // The small tolerance keeps floating-point rounding from costing an extra frame.
    co_await WaitUntil([until] { return Time::unscaledTimeAsDouble() >= until - 1e-9; });
    if (CanvasManager* screens = CanvasManager::Existing()) screens->gameObject()->SetActive(!hide);
    for (HideUIHack* part : FindObjectsOfType<HideUIHack>(true)) {
        if (hide)
            part->Hide();
        else
            part->Show();
    }
    pauseUpdate = false;
}

// ---- The buttons ----

void MenuHack::ToggleContent() {
    if (GameObject* body = Content.get()) body->SetActive(!body->activeSelf());
}

void MenuHack::SetCoin() {
    const std::string text = FieldText(_inputCoin);
    std::optional<int32_t> coins = ParseWholeNumber(text);
    if (!coins) {
        Debug::LogError("MenuHack: the coins '" + text + "' are not a whole number; nothing changed");
        return;
    }
    GameData* data = DataFor("set the coins");
    if (!data) return;
    data->Data.Coin = *coins;  // in memory only: the next coin change through the game data saves it
    // Both values are written before the event is posted, so listeners that read either one see
    // the new coins.
    data->CoinFake = *coins;
    EventDispatcherExtension::PostEvent(this, EventID::UpdateData);
}

void MenuHack::LoadLevel() {
    const std::string text = FieldText(_inputLevel);
    std::optional<int32_t> level = ParseWholeNumber(text);
    if (!level) {
        Debug::LogError("MenuHack: the level '" + text + "' is not a whole number; nothing changed");
        return;
    }
    StoreLevelAndReload(*level);
}

void MenuHack::NextLevel() {
    GameData* data = DataFor("step the level");
    if (!data) return;
    // Widened to 64 bits because adding 1 to the largest int32_t would overflow; the min below
    // then holds the result at that maximum.
    const int64_t next = int64_t(data->CurrentLevel()) + 1;
    StoreLevelAndReload(int32_t(std::min<int64_t>(next, std::numeric_limits<int32_t>::max())));
}

void MenuHack::PreLevel() {
    GameData* data = DataFor("step the level");
    if (!data) return;
    // At kLowestLevel the max undoes the step down, so the same level is stored and the scene
    // loads again.
    StoreLevelAndReload(int32_t(std::max<int64_t>(int64_t(data->CurrentLevel()) - 1, kLowestLevel)));
}

void MenuHack::StoreLevelAndReload(int32_t level) {
    GameData* data = DataFor("set the level");
    if (!data) return;
    // A typed level may be any int32_t, so the lower limit has to be applied here too.
    if (level < kLowestLevel) {
        Debug::LogWarning("MenuHack: level " + std::to_string(level) + " does not exist; level " +
                          std::to_string(kLowestLevel) + " is stored");
        level = kLowestLevel;
    }
    data->SetCurrentLevel(level);  // capped at the last level, saved
    ReloadGame();
}

void MenuHack::ReloadGame() {
    SceneLoadManager* loader = SceneLoadManager::Existing();
    // The level has been stored by now, so without a loader only the reload is left out.
    if (!loader) {
        Debug::LogError("MenuHack: no scene loader to load " + SceneLoadManager::nameSceneGamePlay + " with");
        return;
    }
    loader->LoadSceneGamePlay(true, LoadSceneMode::Single, true, 0);
}

}  // namespace LoomkitSample::_menuhack
