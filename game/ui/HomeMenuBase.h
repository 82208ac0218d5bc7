// The home screen: play, continue (when a saved board exists), settings and the daily reward, with the best
// score. It shares the game scene with the board; the very first launch skips it and starts a game at
// once. A single-instance screen (eUIName::HomeMenuBase). Main thread only.
#pragma once

#include "core/events/Listener.h"
#include "framework/canvas/SingletonUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace LoomkitSample::GamePlay::UI {

class HomeMenuBase : public Loomkit::UI::Scripts::CanvasPopup::SingletonUI<HomeMenuBase> {
    ORCHARD_TYPE(HomeMenuBase, "LoomkitSample.GamePlay.UI.HomeMenuBase")
public:
    /// The play button's scale with a saved board (beside "continue") and without one.
    static constexpr float kPlayScaleWithContinue = 0.75f;
    static constexpr float kPlayScaleAlone = 0.9f;

    // Set by the screen's template.
    Ref<Button> _playBtn, _continueBtn, _settingBtn, _dailyRewardBtn;
    Ref<GameObject> blockClickObj;
    /// Not used by the code.
    Ref<RectTransform> _movePart;
    Ref<Image> _bg;
    SpritePtr _bgDefault;
    Ref<Text> _highScoreTxt;

    /// Only the base's (no arguments are read).
    void Init(const Loomkit::UI::Scripts::CanvasPopup::UIArgs& args) override;

    /// Shows "continue" when a saved board exists (the play button then smaller) and the best score.
    virtual void StartChecking();
    /// A new game: the saved board is discarded.
    virtual void PlayBtnClick();
    /// Continues the saved board.
    virtual void ContinueBtnClick();
    /// Opens the settings popup (home variant).
    virtual void SettingsBtnClick();
    /// Opens the daily reward.
    virtual void DailyRewardBtnClick();
    /// There is no ranking: logs an error.
    virtual void RankBtnClick();
    /// Opens the coin shop.
    void ShopClick();
    /// Shows or hides the input blocker.
    void ActiveBlockClick(bool active);
    /// Does nothing.
    void SetBG() {}
    /// Does nothing.
    void MovePart(bool) {}

protected:
    /// Registers the single instance.
    void Awake() override;
    /// Binds the buttons; on the very first launch starts a game at once instead of showing home.
    void Start() override;
    /// Enters the home state, listens for theme changes, checks the saved board, plays the home music and
    /// ends the loading timer.
    void OnEnable() override;
    /// Stops listening for theme changes.
    void OnDisable() override;
    /// A theme or background change on the home screen discards the saved board.
    void HandleChangeSkin(Component* sender, const Loomkit::Assistants::DesignPattern::EventArgs& args);

private:
    /// Scales the play button (its press feedback keeps to that size).
    void SetPlayScale(float scale);
    /// Closes the home screen, opens the HUD and starts a game (new or continued).
    void StartGame(bool isNew);
};

}  // namespace LoomkitSample::GamePlay::UI
