#include "framework/canvas/AndroidBackButton.h"

#include <algorithm>
#include <vector>

#include "framework/canvas/BaseUI.h"
#include "platform/engine/Find.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"

namespace Loomkit::UI::Scripts::ItemUI {

namespace {

using Loomkit::UI::Scripts::CanvasPopup::BaseUI;

/// Where a screen draws: its canvas first (overlays over camera canvases, then the sorting order and the
/// overlay rank), then its place in the hierarchy (later siblings and children draw over earlier ones).
struct DrawPlace {
    int overlay = 0, order = 0, rank = -1;
    const Transform* root = nullptr;
    std::vector<int> path;  ///< sibling indices from `root` down to the screen
};

DrawPlace PlaceOf(const GameObject& screen) {
    DrawPlace place;
    if (Canvas* canvas = screen.GetComponentInParent<Canvas>()) {
        Canvas* sorting = canvas->sortingCanvas();
        place.overlay = canvas->drawsAsOverlay() ? 1 : 0;
        place.order = sorting ? sorting->sortingOrder() : 0;
        place.rank = canvas->renderOrder();
    }
    for (const Transform* t = screen.transform(); t; t = t->parent()) {
        place.path.push_back(t->GetSiblingIndex());
        place.root = t;
    }
    std::reverse(place.path.begin(), place.path.end());
    return place;
}

/// Above zero when `a` draws over `b`, below zero when under it, zero when the two cannot be told apart
/// (the same screen, or unrelated objects on equal canvases).
int Compare(const DrawPlace& a, const DrawPlace& b) {
    if (a.overlay != b.overlay) return a.overlay - b.overlay;
    if (a.order != b.order) return a.order < b.order ? -1 : 1;
    if (a.rank != b.rank) return a.rank < b.rank ? -1 : 1;
    if (a.root != b.root) return 0;
    const size_t common = std::min(a.path.size(), b.path.size());
    for (size_t i = 0; i < common; ++i)
        if (a.path[i] != b.path[i]) return a.path[i] < b.path[i] ? -1 : 1;
    // One holds the other: the inner one draws over its holder.
    return a.path.size() == b.path.size() ? 0 : (a.path.size() < b.path.size() ? -1 : 1);
}

/// Whether an open screen without a back button lies over `screen` on its layer (the lose popup over another
/// popup): the press then stays with the screen on top, which has nothing to close.
bool CoveredOnItsLayer(const GameObject& screen) {
    const Transform* self = screen.transform();
    const Transform* layer = self->parent();
    if (!layer) return false;
    bool above = false;
    for (const Transform* sibling : layer->children()) {
        if (sibling == self) {
            above = true;
            continue;
        }
        const GameObject* other = sibling->gameObject();
        if (above && other->activeSelf() && !other->IsPendingDestroy() && other->GetComponent<BaseUI>())
            return true;
    }
    return false;
}

}  // namespace

void AndroidBackButton::Awake() {
    button = GetComponent<Button>();
    if (!button)
        Debug::LogWarning("AndroidBackButton on " + name() + " has no button; the back key does nothing");
}

void AndroidBackButton::OnEnable() {
    // The key was read at the frame's start, before anything this frame showed this button.
    _pressFrame = Time::frameCount();
}

void AndroidBackButton::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    const long long frame = Time::frameCount();
    if (_pressFrame == frame) return;
    DispatchPress(frame);
}

void AndroidBackButton::DispatchPress(long long frame) {
    // Who takes the press is decided once, from the screens as they stand before any click runs: a click
    // that closes its popup at once must not hand the same press to the popup underneath.
    struct Candidate {
        Ref<AndroidBackButton> back;
        Ref<GameObject> screen;  ///< the screen holding it; none for a back button outside every screen
        DrawPlace place;
    };
    std::vector<Candidate> candidates;
    for (AndroidBackButton* back : FindObjectsOfType<AndroidBackButton>()) {
        if (back->IsPendingDestroy() || !back->isActiveAndEnabled() || back->_pressFrame == frame) continue;
        back->_pressFrame = frame;
        Candidate c{Ref<AndroidBackButton>(back), {}, {}};
        if (BaseUI* screen = back->gameObject()->GetComponentInParent<BaseUI>()) {
            c.screen = screen->gameObject();
            c.place = PlaceOf(*screen->gameObject());
        }
        candidates.push_back(std::move(c));
    }
    const Candidate* top = nullptr;
    for (const Candidate& c : candidates)
        if (c.screen && (!top || Compare(c.place, top->place) > 0)) top = &c;

    const bool topCovered = top && CoveredOnItsLayer(*top->screen.get());
    std::vector<Ref<AndroidBackButton>> takers;
    for (const Candidate& c : candidates) {
        if (!c.screen)
            takers.push_back(c.back);
        else if (!topCovered && (c.screen == top->screen || Compare(c.place, top->place) == 0))
            takers.push_back(c.back);
    }
    for (const Ref<AndroidBackButton>& ref : takers) {
        AndroidBackButton* back = ref.get();
        // One taker's click may have closed another's screen: only back buttons still showing act.
        if (!back || !back->isActiveAndEnabled()) continue;
        if (Button* b = back->button.get()) b->onClick().Invoke();
    }
}

}  // namespace Loomkit::UI::Scripts::ItemUI
