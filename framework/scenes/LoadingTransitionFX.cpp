/*
 * Builds the loading curtain in code and runs its show and hide cycle on timers. ActiveLoading
 * switches the curtain on at once and, after a short delay, runs the stored callback, where the
 * caller can swap the scene; DisableLoading waits, switches the curtain off and runs the other
 * callback. _isLoadStart ties the two together: it stays true until the first hide completes, and
 * decides both whether the bar counts and how long the hide waits. Timers and tweens hold a Ref
 * and check it before touching the object.
 */
#include "framework/scenes/LoadingTransitionFX.h"

#include <string>
#include <utility>

#include "core/utils/CanvasPositioningExtensions.h"
#include "core/utils/RoutineUtils.h"
#include "framework/scenes/SceneHooks.h"
#include "platform/engine/Build.h"
#include "platform/engine/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIObject.h"

namespace Loomkit::TransitionFX::Scripts {

namespace {

using LoomkitSample::Scripts::LoadScene::SceneHooks;

/// `first`, then `second` (either may be empty).
LoadingTransitionFX::Action Combine(LoadingTransitionFX::Action first, LoadingTransitionFX::Action second) {
    // With one side empty the other is returned as it is, so the lambda below never calls an empty
    // function, which would throw.
    if (!first) return second;
    if (!second) return first;
    return [first = std::move(first), second = std::move(second)] {
        first();
        second();
    };
}

// The curtain's layout on the 1080 x 1920 reference canvas: the advertisement slot's bottom centre a third
// of the way up, the bar and its percentage below it.
constexpr float kMrecAnchorY = 0.36f;
constexpr float kBarAnchorY = 0.2f;
const Color kBackdrop{0.10f, 0.12f, 0.18f, 1.0f};
const Color kBarBack{0.25f, 0.27f, 0.33f, 1.0f};
const Color kBarFill{0.98f, 0.74f, 0.20f, 1.0f};
const Color kFrame{1.0f, 1.0f, 1.0f, 0.12f};

Image* AddImage(RectTransform* rect, Color color, bool raycastTarget = false) {
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    image->SetRaycastTarget(raycastTarget);
    return image;
}

}  // namespace

LoadingTransitionFX* LoadingTransitionFX::Create() {
    if (LoadingTransitionFX* existing = Existing()) return existing;
    Ref<LoadingTransitionFX> made;
    {
        BuildScope scope;  // the creation hook sees every field set
        GameObject* root = UIObject::Create(kObjectName);
        auto* canvas = root->AddComponent<Canvas>();
        canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
        canvas->SetSortingOrder(kSortingOrder);
        auto* scaler = root->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        root->AddComponent<GraphicRaycaster>();
        auto* fx = root->AddComponent<LoadingTransitionFX>();
        made = fx;
        fx->_animator = root->AddComponent<Animator>();
        fx->_canvasRect = static_cast<RectTransform*>(root->transform());

        RectTransform* curtain = UIObject::CreateRect("Curtain", root->transform());
        UIObject::Stretch(curtain);
        AddImage(curtain, kBackdrop, true);  // takes every touch while shown

        RectTransform* native = UIObject::CreateAt("Native", curtain, {0.5f, 0.8f}, {900, 300});
        AddImage(native, kFrame);
        fx->_native = native->gameObject();

        RectTransform* posMrec = UIObject::CreateAt("PosMrec", curtain, {0.5f, kMrecAnchorY}, {0, 0});
        fx->_posMrec = posMrec;
        RectTransform* frame = UIObject::CreateRect("MrecSize", posMrec);
        frame->SetAnchorMin({0.5f, 0.5f});
        frame->SetAnchorMax({0.5f, 0.5f});
        frame->SetPivot({0.5f, 0});  // its bottom centre at the anchor point
        frame->SetAnchoredPosition({0, 0});
        frame->SetSizeDelta({0, 0});
        AddImage(frame, kFrame);
        fx->_mrecSize = frame;

        RectTransform* barRect = UIObject::CreateAt("ProgressBar", curtain, {0.5f, kBarAnchorY}, {800, 40});
        Image* back = AddImage(barRect, kBarBack);
        RectTransform* fillRect = UIObject::CreateRect("Fill", barRect);
        // Anchored to the bar's left edge over its full height, with the pivot on that edge, the
        // fill takes its width from size delta x and grows to the right; y = 0 keeps the bar's own
        // height.
        fillRect->SetAnchorMin({0, 0});
        fillRect->SetAnchorMax({0, 1});
        fillRect->SetPivot({0, 0.5f});
        fillRect->SetAnchoredPosition({0, 0});
        fillRect->SetSizeDelta({0, 0});
        Image* fill = AddImage(fillRect, kBarFill);
        auto* bar = barRect->gameObject()->AddComponent<ProgressBar>();
        bar->SetMax(back);
        bar->SetCurrent(fill);
        fx->_progressBar = bar;

        RectTransform* label = UIObject::CreateAt("TxtProgress", curtain, {0.5f, kBarAnchorY}, {400, 90});
        label->SetAnchoredPosition({0, 80});
        auto* text = label->gameObject()->AddComponent<Text>();
        text->SetFontSize(56);
        text->SetColor(Color(1, 1, 1, 1));
        text->SetAlignment(TextAnchor::MiddleCenter);
        text->SetRaycastTarget(false);
        fx->_txtProgress = text;
        fx->ShowProgress(0);

        // Only the child is switched off; the root is left as it is, so its component can still
        // start delayed calls while the curtain is hidden.
        curtain->gameObject()->SetActive(false);
    }
    return made.get();
}

void LoadingTransitionFX::OnAwakeInstance() {
    Object::DontDestroyOnLoad(gameObject());
    if (GameObject* native = _native.get()) native->SetActive(false);
}

void LoadingTransitionFX::OnEnable() {
    Ref<LoadingTransitionFX> self(this);
    RoutineUtils::DelayedCall(this, kSizeDelay, [self] {
        if (LoadingTransitionFX* fx = self.get()) fx->SizeMrecFrame();
    });
}

Vector3 LoadingTransitionFX::MrecViewportPoint() const {
    RectTransform* canvas = _canvasRect.get();
    RectTransform* pos = _posMrec.get();
    if (!canvas || !pos) return Vector3(0.5f, 0, 0);
    return CanvasPositioningExtensions::WorldPositionToViewport(canvas, pos->position());
}

void LoadingTransitionFX::SizeMrecFrame() {
    RectTransform* canvas = _canvasRect.get();
    RectTransform* frame = _mrecSize.get();
    if (!canvas || !frame) return;
    // The slot is measured in viewport shares, and the difference of two converted corners gives
    // its canvas size. With p = (0.5, 0.36), w = 0.2 and h = 0.15 the corners are (0.7, 0.51) and
    // (0.3, 0.36), so the frame spans 0.4 of the width and 0.15 of the height. w goes to both
    // sides but h only upwards, since p is the bottom centre. The default services answer 0 for
    // both, which leaves a frame of no size.
    const Vector3 p = MrecViewportPoint();
    const float w = SceneHooks::GetViewport01X(kMrecHalfWidthDp);
    const float h = SceneHooks::GetViewport01Y(kMrecHeightDp);
    const Vector3 topRight =
        CanvasPositioningExtensions::ViewportToCanvasPosition(canvas, Vector3(p.x + w, p.y + h, 0));
    const Vector3 bottomLeft =
        CanvasPositioningExtensions::ViewportToCanvasPosition(canvas, Vector3(p.x - w, p.y, 0));
    frame->SetSizeDelta({topRight.x - bottomLeft.x, topRight.y - bottomLeft.y});
}

void LoadingTransitionFX::ShowProgress(int value) {
    _progressValue = value;
    if (ProgressBar* bar = _progressBar.get())
        if (Image* fill = bar->Current())
            fill->rectTransform()->SetSizeDelta(bar->GetSizeDelta(float(value), 100));
    if (Text* label = _txtProgress.get()) label->SetText(std::to_string(value) + "%");
}

void LoadingTransitionFX::ActiveLoading(Action callBack) {
    // A second call before the curtain counts as shown keeps the first callback: both run then.
    callBackEndAnimInEvent = Combine(std::move(callBackEndAnimInEvent), std::move(callBack));
    // A running timer is left alone, so a second call does not postpone the first caller's
    // callback.
    if (!_showDelay.IsRunning()) {
        Ref<LoadingTransitionFX> self(this);
        // Unscaled: an advertisement that stops the game's clock must not keep the curtain from counting
        // as shown.
        _showDelay = RoutineUtils::DelayedCall(
            this, kShowDelay,
            [self] {
                if (LoadingTransitionFX* fx = self.get()) fx->EndLoadingInAnimEvent();
            },
            true);
    }
    if (GameObject* curtain = Curtain()) curtain->SetActive(true);
    SceneHooks::ShowMrec(MrecViewportPoint().y);
    // On the first use the bar stays at the 0 set by Create, because the flag is cleared only when
    // a hide completes.
    if (!_isLoadStart) {
        // The old count has to stop before the reset, or two tweens would both write
        // _progressValue. The reset precedes the new tween because its getter reads that value as
        // the start: a bar left at 70 restarts from 0.
        _countTween.Kill();
        ShowProgress(0);
        Ref<LoadingTransitionFX> self(this);
        _countTween = DOTween::To(
            this, [self] { return self ? self->_progressValue : 0; },
            [self](int v) {
                if (LoadingTransitionFX* fx = self.get()) fx->ShowProgress(v);
            },
            100, kCountDuration);
    }
}

void LoadingTransitionFX::DisableLoading(Action callBack) {
    callBackEndAnimOutEvent = std::move(callBack);
    Ref<LoadingTransitionFX> self(this);
    // The delay is picked from the flag as it stands at this call: 0.1 s while no hide has
    // completed, 2 s after that. The longer one equals kCountDuration, which leaves a count
    // started earlier the time to reach 100 at normal game speed.
    _hideDelay = RoutineUtils::DelayedCall(
        this, _isLoadStart ? kFirstHideDelay : kHideDelay,
        [self] {
            LoadingTransitionFX* fx = self.get();
            if (!fx) return;
            // The hidden state is complete before the callback runs, so the callback sees
            // IsShowing() return false, and an ActiveLoading call made from it counts as a later
            // use, with the bar running.
            fx->_isLoadStart = false;
            if (GameObject* curtain = fx->Curtain()) curtain->SetActive(false);
            SceneHooks::HideMrec();
            fx->EndLoadingOutAnimEvent();
        },
        true);
}

void LoadingTransitionFX::EndLoadingInAnimEvent() {
    // The member is emptied before the call, so a new callback stored from inside this one is not
    // wiped afterwards. The explicit nullptr matters because a moved-from std::function has an
    // unspecified value.
    Action callback = std::move(callBackEndAnimInEvent);
    callBackEndAnimInEvent = nullptr;
    if (callback) SafeCall(callback);
}

void LoadingTransitionFX::EndLoadingOutAnimEvent() {
    Action callback = std::move(callBackEndAnimOutEvent);
    callBackEndAnimOutEvent = nullptr;
    if (callback) SafeCall(callback);
}

GameObject* LoadingTransitionFX::Curtain() const {
    // Relies on child order: Create adds the curtain as the root's first child, and an object
    // placed before it would be shown and hidden in its stead.
    const auto& children = transform()->children();
    return children.empty() ? nullptr : children.front()->gameObject();
}

bool LoadingTransitionFX::IsShowing() const {
    GameObject* curtain = Curtain();
    return curtain && curtain->activeSelf();
}

}  // namespace Loomkit::TransitionFX::Scripts
