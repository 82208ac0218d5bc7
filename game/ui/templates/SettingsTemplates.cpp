// The templates of the settings (pause) popup and of the rating popup. The settings frame holds the three
// switches with their "off" marks; its home layout adds the close and rate buttons, its in-game layout
// continue, restart and home (the popup shows the buttons of its variant and sizes the frame). The
// rating popup's stars and pages are wired here: a star tap chooses it and leads from the question to the
// submit page; the feedback and thanks pages cover the stars.
#include <array>
#include <string>

#include "framework/canvas/ButtonScaler.h"
#include "framework/canvas/CanvasManager.h"
#include "game/ui/PopupAnimation.h"
#include "game/ui/RatePopup.h"
#include "game/ui/SettingPopup.h"
#include "game/ui/templates/ScreenKit.h"
#include "game/ui/templates/ScreenTemplates.h"
#include "platform/engine/Application.h"

namespace LoomkitSample::GamePlay::UI::Templates {

namespace {

using Loomkit::UI::Scripts::CanvasPopup::CanvasManager;
using Loomkit::UI::Scripts::CanvasPopup::eUIName;

/// A rectangle anchored at its parent's centre with its pivot at its own top centre.
RectTransform* HangFromTop(RectTransform* rect, Vector2 position, Vector2 size) {
    rect->SetAnchorMin(Kit::Center);
    rect->SetAnchorMax(Kit::Center);
    rect->SetPivot(Kit::TopCenter);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}


struct Switch {
    Button* button = nullptr;
    Image* icon = nullptr;
    GameObject* off = nullptr;
};

/// A switch of the settings: a cell button with its icon, the "off" mark over it and its label below.
Switch MakeSwitch(const std::string& name, RectTransform* frame, const std::string& icon, const std::string& label,
                  float x) {
    Switch s;
    s.button = Kit::MakeButton(name, frame, "Panel/Cell", Kit::TopCenter, {x, -260}, {190, 190}, true);
    s.icon = Kit::MakeImage("Icon", s.button->transform(), icon, Kit::Center, {0, 0}, {120, 120});
    Image* off = Kit::MakeImage("Off", s.button->transform(), "Icon/Off", Kit::Center, {0, 0}, {140, 140});
    s.off = off->gameObject();
    s.off->SetActive(false);
    Kit::MakePlacedText(name + "Txt", frame, label, 40, Kit::Ink(), Kit::TopCenter, {x, -390}, {230, 56});
    return s;
}

}  // namespace

void BuildSettingPopup(GameObject& root) {
    auto* popup = root.AddComponent<SettingPopup>();
    Transform* rootT = root.transform();
    Kit::Fill(RectTransform::Of(&root));
    Kit::MakeDim(rootT);
    RectTransform* content = Kit::Fill(Kit::MakeRect("Content", rootT));
    RectTransform* frame =
        HangFromTop(Kit::MakeRect("Frame", content), SettingPopup::kGameFramePosition, SettingPopup::kGameFrameSize);
    Kit::AddImage(frame, "Panel/Popup", true, true);
    popup->_frameRect = frame;
    Kit::MakeTitleRibbon(frame, 640, "SETTINGS");

    Switch music = MakeSwitch("MusicBtn", frame, "Icon/Music", "MUSIC", -260);
    Switch sound = MakeSwitch("SoundBtn", frame, "Icon/Sound", "SOUND", 0);
    Switch vibration = MakeSwitch("VibrationBtn", frame, "Icon/Vibrate", "VIBRATE", 260);
    // The sound switch plays its click itself, and only when it turns the sound on.
    if (auto* scaler = sound.button->gameObject()->GetComponent<Loomkit::UI::Scripts::ItemUI::ButtonScaler>())
        scaler->useAudio = false;
    popup->_musicButton = music.button;
    popup->_soundButton = sound.button;
    popup->_vibrationButton = vibration.button;
    popup->_musicImg = music.icon;
    popup->_soundImg = sound.icon;
    popup->_vibrationImg = vibration.icon;
    popup->_lineOff = {Ref<GameObject>(music.off), Ref<GameObject>(sound.off), Ref<GameObject>(vibration.off)};

    // Home layout.
    popup->_closeButton = Kit::AddBackKey(
        Kit::MakeButton("CloseBtn", frame, "Button/Close", Kit::TopRight, {-40, -40}, {112, 112}));
    Button* rate = Kit::MakeCaptionButton("RateBtn", frame, "Button/Orange", "RATE US", 58, Kit::TopCenter,
                                          {0, -520}, {440, 130});
    rate->onClick().AddListener([] {
        if (CanvasManager* canvas = CanvasManager::Instance()) canvas->Push(eUIName::RatePopup);
    });
    popup->_rateButton = rate;

    // In-game layout.
    popup->_continueButton = Kit::AddBackKey(Kit::MakeCaptionButton(
        "ContinueBtn", frame, "Button/Green", "CONTINUE", 66, Kit::TopCenter, {0, -560}, {600, 160}));
    popup->_restartButton = Kit::MakeCaptionButton("RestartBtn", frame, "Button/Blue", "RESTART", 66,
                                                   Kit::TopCenter, {0, -760}, {600, 160});
    popup->_homeButton = Kit::MakeCaptionButton("HomeBtn", frame, "Button/Orange", "HOME", 66, Kit::TopCenter,
                                                {0, -960}, {600, 160});

    popup->versionText = Kit::MakePlacedText("VersionTxt", frame, "Version " + Application::version(), 34,
                                             Kit::Ink(), Kit::BottomCenter, {0, 46}, {420, 50}, false);

    GameObject* blocker = Kit::MakeBlocker("BlockClick", rootT);
    popup->popupAnimatorController = AddPopupAnimator(root, content, blocker);
}

void BuildRatePopup(GameObject& root) {
    auto* popup = root.AddComponent<RatePopup>();
    Ref<RatePopup> ref(popup);
    Transform* rootT = root.transform();
    Kit::Fill(RectTransform::Of(&root));
    Kit::MakeDim(rootT);
    RectTransform* panel = Kit::PlaceCentre(Kit::MakeRect("Content", rootT), Kit::Center, {0, 0}, {860, 1000});
    Kit::AddImage(panel, "Panel/Popup", true, true);
    Kit::MakeTitleRibbon(panel, 620, "RATE US");
    Kit::MakeImage("Picture", panel, "Rate/Ask", Kit::TopCenter, {0, -260}, {200, 200});
    Kit::MakePlacedText("QuestionTxt", panel, "Do you enjoy Orchard?", 54, Kit::Ink(), Kit::TopCenter, {0, -460},
                        {760, 80});

    // Page 1: the question's hint; page 2: the submit button.
    RectTransform* page1 = Kit::Fill(Kit::MakeRect("Request1", panel));
    Kit::MakePlacedText("HintTxt", page1, "Tap a star to rate us!", 44, Kit::Ink(), Kit::BottomCenter, {0, 170},
                        {760, 70}, false);
    RectTransform* page2 = Kit::Fill(Kit::MakeRect("Request2", panel));
    Button* submit = Kit::MakeCaptionButton("SubmitBtn", page2, "Button/Green", "SUBMIT", 66, Kit::BottomCenter,
                                            {0, 150}, {440, 150});
    submit->onClick().AddListener([ref] {
        if (RatePopup* p = ref.get()) p->SubmitRequest2();
    });

    // The stars: an empty star to tap, the filled one over it shown up to the chosen one.
    for (int k = 0; k < RatePopup::kStarCount; ++k) {
        Button* star = Kit::MakeButton("Star" + std::to_string(k), panel, "Icon/StarEmpty", Kit::TopCenter,
                                       {-300.0f + 150.0f * float(k), -600}, {130, 130});
        Image* filled = Kit::MakeImage("Filled", star->transform(), "Icon/Star", Kit::Center, {0, 0}, {130, 130});
        popup->buttonStars[size_t(k)] = filled->gameObject();
        Ref<GameObject> first(page1->gameObject()), second(page2->gameObject());
        star->onClick().AddListener([ref, k, first, second] {
            RatePopup* p = ref.get();
            if (!p) return;
            p->StarClick(k);
            // The first star leads from the question to the submit page.
            if (first && first->activeSelf()) {
                first->SetActive(false);
                if (second) second->SetActive(true);
            }
        });
    }

    // Page 3: feedback; page 4: thanks. Each covers the stars.
    RectTransform* page3 = Kit::Fill(Kit::MakeRect("Request3", panel));
    Kit::AddImage(page3, "Panel/Popup", true, true);
    Kit::MakeTitleRibbon(page3, 620, "FEEDBACK");
    Kit::MakeImage("Picture", page3, "Rate/Feedback", Kit::TopCenter, {0, -300}, {240, 240});
    Kit::MakePlacedText("FeedbackTxt", page3, "Sorry to hear that! Tell us what would make Orchard better.", 46,
                        Kit::Ink(), Kit::TopCenter, {0, -540}, {720, 160}, false, true);
    Button* send = Kit::MakeCaptionButton("SendBtn", page3, "Button/Green", "SEND", 66, Kit::BottomCenter,
                                          {0, 150}, {440, 150});
    send->onClick().AddListener([ref] {
        if (RatePopup* p = ref.get()) p->SendClick();
    });
    RectTransform* page4 = Kit::Fill(Kit::MakeRect("Request4", panel));
    Kit::AddImage(page4, "Panel/Popup", true, true);
    Kit::MakeTitleRibbon(page4, 620, "THANK YOU!");
    Kit::MakeImage("Picture", page4, "Rate/Thanks", Kit::TopCenter, {0, -340}, {240, 240});
    Kit::MakePlacedText("ThanksTxt", page4, "Thanks for your feedback!", 50, Kit::Ink(), Kit::TopCenter,
                        {0, -580}, {720, 80});

    Button* close = Kit::AddBackKey(
        Kit::MakeButton("CloseBtn", panel, "Button/Close", Kit::TopRight, {-40, -40}, {112, 112}));
    close->onClick().AddListener([ref] {
        if (RatePopup* p = ref.get()) p->Close();
    });

    popup->request1 = page1->gameObject();
    popup->request2 = page2->gameObject();
    popup->request3 = page3->gameObject();
    popup->request4 = page4->gameObject();
    page2->gameObject()->SetActive(false);
    page3->gameObject()->SetActive(false);
    page4->gameObject()->SetActive(false);
}

}  // namespace LoomkitSample::GamePlay::UI::Templates
