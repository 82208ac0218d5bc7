// Helpers of the screen tests: the whole game scene on a fresh data folder (the board fixture), clicks on
// UI buttons through the pointer and the event system, the open screens by name, and the texts that show
// under a rectangle (toasts).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "framework/canvas/BaseUI.h"
#include "game/gameplay/FruitController.h"
#include "game/ui/BoosterUI.h"
#include "game/ui/GameplayMenu.h"
#include "game/ui/HomeMenuBase.h"
#include "platform/engine/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace UiTesting {

using namespace GameplayTesting;
using Loomkit::Assistants::DesignPattern::EventDispatcher;
using Loomkit::UI::Scripts::CanvasPopup::BaseUI;
using Loomkit::UI::Scripts::CanvasPopup::UIArgs;
using LoomkitSample::GamePlay::UI::BoosterUI;
using LoomkitSample::GamePlay::UI::GameplayMenu;
using LoomkitSample::GamePlay::UI::HomeMenuBase;
using LoomkitSample::Scripts::Enum::EventID;
using BoosterType = LoomkitSample::Scripts::UI::ResourcesItems::BoosterType;

/// Seconds after which every popup clip has ended.
inline constexpr float kClipsDone = 0.4f;

class UiTest : public GameplayTest {
protected:
    CanvasManager* Canvas() const { return CanvasManager::Existing(); }
    /// The open instance of a screen, as its type (nullptr when it is not open).
    template <class T>
    T* Open(eUIName name) const {
        CanvasManager* canvas = Canvas();
        return canvas ? dynamic_cast<T*>(canvas->FindEnabling(name)) : nullptr;
    }
    bool IsOpen(eUIName name) const { return Canvas() && Canvas()->IsShowing(name); }
    GameplayMenu* Menu() const { return GameplayMenu::Existing(); }

    /// The screen point over the middle of a rectangle of the canvas.
    static Vector2 ScreenOf(RectTransform* rect) {
        ::Canvas::ForceUpdateCanvases();
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        const Vector3 middle{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2,
                             (corners[0].z + corners[2].z) / 2};
        ::Canvas* canvas = rect->gameObject()->GetComponentInParent<::Canvas>();
        return RectTransformUtility::WorldToScreenPoint(canvas ? canvas->eventCamera() : nullptr, middle);
    }
    /// A press and release over the middle of a button, through the event system (what covers the button
    /// gets the click instead); `inOneFrame` reads both in one frame, as a mouse click often is.
    void Click(Button* button, bool inOneFrame = false) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->gameObject()->activeInHierarchy())
            << button->gameObject()->name() << " is hidden";
        const Vector2 p = ScreenOf(RectTransform::Of(button));
        Input::FeedPointer(Input::PointerEvent::Move, p);
        Input::FeedPointer(Input::PointerEvent::Down, p);
        if (!inOneFrame) Engine::Frame();
        Input::FeedPointer(Input::PointerEvent::Up, p);
        Engine::Frame();
    }
    Button* ButtonOf(Selectable* s) const { return dynamic_cast<Button*>(s); }

    /// The HUD's booster button of a type.
    BoosterUI* BoosterButton(BoosterType type) const {
        GameplayMenu* menu = Menu();
        if (!menu) return nullptr;
        for (BoosterUI* b : menu->gameObject()->GetComponentsInChildren<BoosterUI>(true))
            if (b->boosterType == type) return b;
        return nullptr;
    }

    /// The texts of the active objects directly under `parent` and below them (the toasts of the HUD).
    static std::vector<std::string> ShownTexts(Transform* parent) {
        std::vector<std::string> out;
        if (!parent) return out;
        for (Transform* child : parent->children()) {
            if (!child->gameObject()->activeInHierarchy()) continue;
            if (Text* t = child->gameObject()->GetComponentInChildren<Text>()) out.push_back(t->text());
        }
        return out;
    }
    /// Whether a toast with that text shows on the HUD.
    bool ToastShows(const std::string& text) const {
        GameplayMenu* menu = Menu();
        if (!menu) return false;
        for (const std::string& t : ShownTexts(menu->SafeRect()))
            if (t == text) return true;
        return false;
    }

    /// A fruit lying on the floor of the box at x.
    FruitController* Rest(int id, float x) { return Place(id, {x, LoomkitSample::Art::FruitRadius(id)}); }

    /// Sets every booster's first-use flag (the explanations are done).
    void TutorialsDone() {
        data->SetTutBomb(true);
        data->SetTutShake(true);
        data->SetTutRemove(true);
        data->SetTutUpgrade(true);
    }

    /// A game in play with its explanations done and three fruits of different kinds at rest in the box
    /// (two small ones for the remove booster, one large one), settled for half a second.
    void PlayWithThreeFruitsAtRest() {
        Launch();
        StartGame();
        TutorialsDone();
        Rest(1, -2.5f);
        Rest(2, -1.0f);
        Rest(7, 1.5f);
        RunSeconds(0.5f);
    }
};

}  // namespace UiTesting
