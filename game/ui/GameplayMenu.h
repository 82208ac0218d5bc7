// The in-game HUD: score and best score, the next fruit, the pause and theme buttons, the booster bar
// with its hint, the flying coins of a big merge and the take-a-break countdown. A single-instance screen
// (eUIName::GameplayMenuBase). Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/canvas/SingletonUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace LoomkitSample::GamePlay::UI {

class GameplayMenu : public Loomkit::UI::Scripts::CanvasPopup::SingletonUI<GameplayMenu> {
    ORCHARD_TYPE(GameplayMenu, "LoomkitSample.GamePlay.UI.GameplayMenu")
public:
    // Set by the screen's template.
    Ref<Button> _shopSkinBtn, _closeBoosterBtn, _pauseBtn;
    Ref<Text> _currentScoreTxt, _highScoreTxt;
    Ref<Image> _nextFruitImg;
    Ref<Image> _bg;
    Ref<GameObject> blockClickObj;
    Ref<RectTransform> safeRect;
    Ref<RectTransform> score;
    Ref<GameObject> safeObj;
    Ref<GameObject> boosterObj;
    Ref<Text> tutBoosterText;
    /// Not used.
    std::vector<Ref<Image>> tutImgs;
    /// Seconds left before the take-a-break popup (falls below 0 while the popup must wait).
    int32_t timeCheck = 0;

    /// The live HUD, or nullptr; never searches (the board's calls go through it).
    static GameplayMenu* Existing();

    /// The score of the current game.
    int Score() const { return _score; }
    /// The safe-area container (parent of toasts and coins).
    RectTransform* SafeRect() const { return safeRect.get(); }

    /// Sets and shows the score (and raises the best score when beaten).
    void SetScoreGame(int score);
    /// Adds a merge of id `idMegre` - 1 to the score.
    void UpdateScore(int idMegre);
    /// Shows the next fruit's icon.
    void UpdateNextFruit(int idFruit);
    /// Grants coins and flies them from a world point to the score.
    void HighFruitCoin(int coinValue, Vector3 worldPosition);
    /// Booster bar on (normal controls off) or the reverse.
    void EnableBooster(bool enable);
    /// The normal controls on or off.
    void EnableSafe(bool enable);
    /// The booster hint: 0 bomb, 3 upgrade; other ids leave it.
    void SetTextBooster(int id);
    /// Cancels the armed bomb or upgrade.
    void CloseBoosterClick();
    /// Restarts the take-a-break countdown from the remote value; nothing while advertisements are removed.
    void StartCheckShowAds();
    /// The same (the new-fruit queue and the take-a-break popup call it so).
    void ResetTimeBreak() { StartCheckShowAds(); }
    /// Opens the in-game settings (pause) popup.
    void PauseClick();
    /// Opens the in-game theme picker.
    void ShopClick();
    /// Shows or hides the input blocker.
    void ActiveBlockClick(bool active);
    /// Closes the screen.
    void HideGamePlayMenu();

protected:
    /// Registers the single instance and binds the pause, close-booster and theme buttons.
    void Awake() override;
    /// Leaves the home state, shows the selected background, hides the booster bar, starts the take-a-break
    /// countdown (unless advertisements were removed) and plays the in-game music.
    void OnEnable() override;
    /// Stops the take-a-break countdown.
    void OnDisable() override;
    /// Whether an interstitial could show now (the mediation adapter's answer; false without one).
    virtual bool IsInterAdReady() const;
    /// The take-a-break countdown: one step per second of game time until the popup may open.
    Routine WaitToShowAds();

private:
    /// The text of a score: plain up to 10000, abbreviated above.
    static std::string ScoreText(int score);
    /// Whether the countdown must hold: a popup shows, a booster is armed or no interstitial is ready.
    bool MustWaitForBreak() const;

    int _score = 0;
    RoutineHandle _showAdsRoutine;
};

}  // namespace LoomkitSample::GamePlay::UI
