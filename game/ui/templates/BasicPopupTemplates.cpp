// The basic popups share the game popups' frame: a shade ("Dim"), the content panel ("Content") with its
// title ribbon, and a click blocker on top.
#include "game/ui/templates/BasicPopupTemplates.h"

#include <memory>
#include <string>

#include "core/animation/AnimatorController.h"
#include "framework/popups/AreYouSurePopup.h"
#include "framework/popups/InternetPopUp.h"
#include "framework/popups/RewardPopupBase.h"
#include "framework/popups/VictoryPopup.h"
#include "game/ui/PopupAnimation.h"
#include "game/ui/templates/ScreenKit.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Sprite.h"

namespace LoomkitSample::GamePlay::UI {

namespace {

namespace Basic = LoomkitSample::UIFeature::BasicPopup::Scripts;
using QuorrinUlts::AnimationUtils::AnimatorController;

/// The shade, the content panel of `size` with its title; returns the panel.
RectTransform* MakePanel(GameObject& root, Vector2 size, const std::string& title) {
    // Children are made back to front: the shade first, then the panel over it. A builder that
    // adds a click blocker makes it after this call, so that it lies above both.
    Transform* rootT = root.transform();
    Templates::Kit::Fill(RectTransform::Of(&root));
    Templates::Kit::MakeDim(rootT);
    // The name "Content" is also the target name in ConfirmationClips; renaming the panel means
    // changing the curves there too.
    RectTransform* content = Templates::Kit::PlaceCentre(Templates::Kit::MakeRect("Content", rootT),
                                                         Templates::Kit::Center, {0, 0}, size);
    Templates::Kit::AddImage(content, "Panel/Popup", true, true);
    // The ribbon takes 72% of the panel's width: 590.4 for the 820 wide panels built here, with a
    // fixed height of 132. A long title has to fit that width.
    RectTransform* ribbon = Templates::Kit::PlaceCentre(
        Templates::Kit::MakeRect("Title", content), Templates::Kit::TopCenter, {0, 0}, {size.x * 0.72f, 132});
    Templates::Kit::AddImage(ribbon, "Panel/Title", true);
    Templates::Kit::MakeText("TitleTxt", ribbon, title, 60, Color::white());
    return content;
}

// Fixes what the single-column buttons share: 520 by 150, caption size 60, and a position counted
// from the bottom centre of the parent, so a larger y sits higher.
Button* CaptionButton(const std::string& name, Transform* parent, const std::string& sprite,
                      const std::string& caption, Vector2 position) {
    return Templates::Kit::MakeCaptionButton(name, parent, sprite, caption, 60, Templates::Kit::BottomCenter,
                                             position, {520, 150});
}

/// The confirmation's opening: the content grows in once.
std::shared_ptr<const RuntimeAnimatorController> ConfirmationClips() {
    // Built on the first call and shared by every confirmation made afterwards. The pointer is to
    // const because a change would show in all of them.
    static const std::shared_ptr<const RuntimeAnimatorController> clips = [] {
        auto controller = std::make_shared<RuntimeAnimatorController>();
        auto open = std::make_shared<AnimationClip>(Basic::AreYouSurePopup::kOpenState);
        const float end = kPopupOpenSeconds;
        open->SetLength(end);
        // The scale starts at 0.6, overshoots to 1.06 at 70% of the length and settles at 1. On
        // the 820 wide panel that is 492, then about 869, then 820.
        const AnimationCurve scale =
            AnimationClip::MakeCurve({{0.0f, 0.6f}, {end * 0.7f, 1.06f}, {end, 1.0f}}, TangentMode::Smooth);
        // All three axes get the same curve, so the panel keeps its proportions while it grows.
        for (const char* axis : {"localScale.x", "localScale.y", "localScale.z"})
            open->SetCurve("Content", axis, scale);
        controller->AddState(Basic::AreYouSurePopup::kOpenState, open);
        return controller;
    }();
    return clips;
}

void BuildAreYouSurePopup(GameObject& root) {
    auto* popup = root.AddComponent<Basic::AreYouSurePopup>();
    RectTransform* content = MakePanel(root, {820, 900}, "ARE YOU SURE?");
    Templates::Kit::MakePlacedText("InfoTxt", content, "Your progress in this game will be lost.", 44,
                                   Templates::Kit::Ink(), Templates::Kit::TopCenter, {0, -230}, {680, 150},
                                   false, true);
    // HOME, REPLAY and GIVE UP take the same place and size, so they are alternatives and the one
    // on offer has to be the only active one. STAY lies 180 lower; with buttons 150 high that
    // leaves a gap of 30.
    popup->_homeButton = CaptionButton("HomeBtn", content, "Button/Orange", "HOME", {0, 300});
    popup->_replayBtn = CaptionButton("ReplayBtn", content, "Button/Orange", "REPLAY", {0, 300});
    popup->_giveUpButton = CaptionButton("GiveUpBtn", content, "Button/Red", "GIVE UP", {0, 300});
    popup->_stayBtn = CaptionButton("StayBtn", content, "Button/Green", "STAY", {0, 120});
    popup->_closeBtn = Templates::Kit::AddBackKey(Templates::Kit::MakeButton(
        "CloseBtn", content, "Button/Close", Templates::Kit::TopRight, {-20, -20}, {110, 110}));
    // Where a native advertisement would sit, under the panel.
    RectTransform* ads = Templates::Kit::PlaceCentre(Templates::Kit::MakeRect("NativeAds", root.transform()),
                                                     Templates::Kit::BottomCenter, {0, 260}, {900, 300});
    // This cell hangs under the root and not under the content, so the opening clip, which scales
    // only "Content", leaves it at full size.
    Templates::Kit::AddImage(ads, "Panel/Cell", true);
    Templates::Kit::MakeText("AdsTxt", ads, "AD", 60, Templates::Kit::Ink());
    popup->_nativeAds = ads->gameObject();

    auto* animator = root.AddComponent<Animator>();
    // Unscaled time lets the opening play even while the game's time scale is 0.
    animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    animator->SetController(ConfirmationClips());
    // This is the wrapper component from the animation utilities, not the
    // RuntimeAnimatorController handed to the Animator above; the popup keeps the wrapper.
    popup->_animator = root.AddComponent<AnimatorController>();
}

void BuildRewardPopup(GameObject& root) {
    auto* popup = root.AddComponent<Basic::RewardPopupBase>();
    Transform* rootT = root.transform();
    RectTransform* content = MakePanel(root, {820, 1000}, "REWARD");
    // The list carries no names, only positions: 0 coin, 1 diamond, 2 skin. Keep the order when
    // adding a picture.
    popup->listSprite = {SpriteRegistry::Find("icon_coin"), SpriteRegistry::Find("icon_diamond"),
                         SpriteRegistry::Find("icon_skin")};
    popup->img_reward =
        Templates::Kit::MakeImage("RewardImg", content, "", Templates::Kit::TopCenter, {0, -330}, {260, 260});
    RectTransform* amount = Templates::Kit::PlaceCentre(Templates::Kit::MakeRect("Value", content),
                                                        Templates::Kit::TopCenter, {0, -520}, {500, 110});
    // The popup gets the holder as well as the text inside it, so the amount can be hidden as a
    // whole.
    popup->obj_value = amount->gameObject();
    popup->txt_value = Templates::Kit::MakeText("ValueTxt", amount, "0", 80, Templates::Kit::Ink());

    // The plain collect buttons side by side, and in their place the advertisement-only one.
    RectTransform* plain = Templates::Kit::PlaceCentre(Templates::Kit::MakeRect("CollectCurrency", content),
                                                       Templates::Kit::BottomCenter, {0, 250}, {760, 150});
    // Switching this holder switches both plain buttons together. In its width of 760 the two 360
    // wide buttons sit at -195 and 195, covering -375 to -15 and 15 to 375: a gap of 30 between
    // them and 5 spare at each end.
    popup->btn_collectCurrency = plain;
    popup->btn_collect = Templates::Kit::MakeCaptionButton("CollectBtn", plain, "Button/Green", "COLLECT", 52,
                                                           Templates::Kit::Center, {-195, 0}, {360, 150});
    Button* x2 = Templates::Kit::MakeCaptionButton("CollectX2Btn", plain, "Button/Orange", "X2", 52,
                                                   Templates::Kit::Center, {195, 0}, {360, 150});
    Templates::Kit::MakeImage("Ads", x2->transform(), "Button/Ads", {0.0f, 0.5f}, {30, 4}, {90, 90});
    popup->btn_collectX2 = x2;
    // The advertisement button and the skin button below stand at the same spot as the plain row,
    // 250 above the bottom, so only one of the three choices should be active at a time.
    Button* ads = CaptionButton("CollectAdsBtn", content, "Button/Orange", "COLLECT", {0, 250});
    Templates::Kit::MakeImage("Ads", ads->transform(), "Button/Ads", {0.0f, 0.5f}, {30, 4}, {90, 90});
    popup->btn_collectAds = ads;
    popup->btn_collectSkin = CaptionButton("CollectSkinBtn", content, "Button/Green", "GET", {0, 250});
    RectTransform* no = Templates::Kit::PlaceCentre(Templates::Kit::MakeRect("NoThanksBtn", content),
                                                    Templates::Kit::BottomCenter, {0, 92}, {420, 90});
    // The refusal is drawn as bare text. This image, made fully transparent on the next line,
    // gives the button a touch area of 420 by 90, larger than the letters.
    Image* hit = Templates::Kit::AddImage(no, "", false, true);
    hit->SetColor(Color(0, 0, 0, 0));
    Templates::Kit::MakeText("NoThanksTxt", no, "No, thanks", 44, Templates::Kit::Ink(), false);
    auto* noThanks = no->gameObject()->AddComponent<Button>();
    // The button's own image is invisible, so there is no pressed or highlighted look to change
    // to.
    noThanks->SetTransition(Selectable::Transition::None);
    popup->btn_nothanks = noThanks;
    // Starts hidden, after its text and button are in place; the popup's reference stays valid and
    // is the way to show it.
    no->gameObject()->SetActive(false);

    // Made after the panel so that it lies over the buttons, then handed to the popup animator
    // together with the root and the content.
    GameObject* blocker = Templates::Kit::MakeBlocker("BlockClick", rootT);
    popup->popupAnimatorController = AddPopupAnimator(root, content, blocker);
}

void BuildVictoryPopup(GameObject& root) {
    // The component needs no references from the template, so the pointer is not kept. The panel
    // has no button and no animator of its own.
    root.AddComponent<Basic::VictoryPopup>();
    RectTransform* content = MakePanel(root, {820, 700}, "VICTORY");
    Templates::Kit::MakePlacedText("InfoTxt", content, "Well done!", 60, Templates::Kit::Ink(),
                                   Templates::Kit::Center, {0, 0}, {680, 150});
}

void BuildSampleInternetPopup(GameObject& root) {
    auto* popup = root.AddComponent<Basic::InternetPopUp>();
    RectTransform* content = MakePanel(root, {820, 700}, "NO INTERNET");
    Templates::Kit::MakePlacedText("InfoTxt", content, "Check your connection and try again.", 44,
                                   Templates::Kit::Ink(), Templates::Kit::Center, {0, 40}, {680, 150}, false,
                                   true);
    // The retry button is the one reference this popup is given; the message above it is fixed
    // text.
    popup->retryButton = CaptionButton("RetryBtn", content, "Button/Green", "RETRY", {0, 130});
}

void RegisterOnce(const char* name, Prefabs::Builder builder) {
    // The first registration of a name wins: a template already registered under it, here or
    // elsewhere, is kept, and calling again changes nothing. RectTransform is asked for because
    // MakePanel stretches the root's own one.
    if (!Prefabs::Has(name)) Prefabs::RegisterWith<RectTransform>(name, std::move(builder));
}

}  // namespace

// Only stores the builders under their names; no popup is built by this call. It has to run before
// one of these names is first asked for, and may be repeated.
void RegisterBasicPopupTemplates() {
    RegisterOnce(kAreYouSurePopupTemplate, BuildAreYouSurePopup);
    RegisterOnce(kRewardPopupTemplate, BuildRewardPopup);
    RegisterOnce(kVictoryPopupTemplate, BuildVictoryPopup);
    RegisterOnce(kSampleInternetPopupTemplate, BuildSampleInternetPopup);
}

}  // namespace LoomkitSample::GamePlay::UI
