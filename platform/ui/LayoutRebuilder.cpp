/*
 * Queues the roots of changed layouts and works through them in the render step. A mark climbs
 * through the unbroken chain of parents with enabled groups and queues the topmost one. The pass
 * polls the registered groups for unannounced changes, then rebuilds each queued root: widths are
 * measured and placed before heights. Layouts may raise new marks, so the pass repeats for a
 * limited number of rounds. The queue, the group list and the flags live in one shared state.
 */
#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace {

struct LayoutState {
    std::vector<Ref<RectTransform>> pending;
    std::vector<Ref<LayoutGroup>> groups;
    bool systemAdded = false;  // the render-step pass of the running engine
    bool running = false;
};

// Never destroyed: groups still alive at program exit unregister from it when the world goes.
LayoutState& S() {
    static auto* s = new LayoutState();
    return *s;
}

/// Adds the layout pass to the frame's render step once per engine start.
void EnsureFramePass() {
    static std::once_flag once;
    std::call_once(once, [] {
        Engine::SetServiceSteps("ui-layout", {}, [] {
            // With the flag reset, the next mark or registration adds the render pass again.
            S().systemAdded = false;
            S().pending.clear();
            S().groups.clear();
        });
    });
    if (S().systemAdded) return;
    S().systemAdded = true;
    Engine::AddSystem(EnginePhase::Render, [] { LayoutRebuilder::RebuildPending(); });
}

std::vector<LayoutGroup*> EnabledGroupsOn(const RectTransform* rect) {
    std::vector<LayoutGroup*> out;
    if (!rect || !rect->gameObject()) return out;
    for (LayoutGroup* g : rect->gameObject()->GetComponents<LayoutGroup>())
        if (g->enabled()) out.push_back(g);
    return out;
}

bool HasEnabledGroup(const RectTransform* rect) {
    return !EnabledGroupsOn(rect).empty();
}

// Children that ignore layout are included: their group does not place them, but groups inside
// them are still laid out with this subtree.
std::vector<RectTransform*> ActiveRectChildren(const RectTransform* rect) {
    std::vector<RectTransform*> out;
    for (Transform* t : rect->children())
        if (auto* r = dynamic_cast<RectTransform*>(t); r && r->gameObject()->activeInHierarchy())
            out.push_back(r);
    return out;
}

/// Sizes the inputs of the subtree's layout inputs, children before their parents. Only a rectangle with
/// a group has children whose inputs matter.
void CalculateInputs(RectTransform* rect, int axis) {
    // The descent ends at a rectangle without an enabled group. A group further down is not
    // reached from here; it is queued as a root of its own.
    if (HasEnabledGroup(rect))
        for (RectTransform* child : ActiveRectChildren(rect))
            CalculateInputs(child, axis);
    for (const auto& c : rect->gameObject()->components()) {
        if (c->IsPendingDestroy() || !c->enabled()) continue;
        if (auto* input = dynamic_cast<ILayoutElement*>(c.get())) {
            // Each input is called separately under SafeCall, as are the placing steps below.
            SafeCall([&] {
                if (axis == 0)
                    input->CalculateLayoutInputHorizontal();
                else
                    input->CalculateLayoutInputVertical();
            });
        }
    }
}

/// Places the subtree's children, parents before their children.
void PlaceChildren(RectTransform* rect, int axis) {
    std::vector<LayoutGroup*> groups = EnabledGroupsOn(rect);
    if (groups.empty()) return;
    // Placing may resize a child, and a group on that child divides the new size among its own
    // children, so parents must come first.
    for (LayoutGroup* g : groups)
        SafeCall([&] {
            if (axis == 0)
                g->SetLayoutHorizontal();
            else
                g->SetLayoutVertical();
        });
    for (RectTransform* child : ActiveRectChildren(rect))
        PlaceChildren(child, axis);
}

void NoteDone(RectTransform* rect) {
    std::vector<LayoutGroup*> groups = EnabledGroupsOn(rect);
    if (groups.empty()) return;
    for (LayoutGroup* g : groups)
        g->NoteLayoutDone();
    for (RectTransform* child : ActiveRectChildren(rect))
        NoteDone(child);
}

int Depth(const Transform* t) {
    int d = 0;
    for (const Transform* p = t->parent(); p; p = p->parent())
        ++d;
    return d;
}

// Bounds the work of one frame when layouts keep changing each other; marks left after the last
// round stay queued for the next pass.
constexpr int kMaxRounds = 8;

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
    if (!layoutRoot || !layoutRoot->gameObject() || !layoutRoot->gameObject()->activeInHierarchy()) return;
    CalculateInputs(layoutRoot, 0);
    PlaceChildren(layoutRoot, 0);
    // Vertical inputs are computed only now because a height can depend on the width just set, as
    // with wrapped text.
    CalculateInputs(layoutRoot, 1);
    PlaceChildren(layoutRoot, 1);
    NoteDone(layoutRoot);
    // Drops the marks this layout raised on its own root, which would otherwise queue it again for
    // changes it made itself.
    std::erase_if(S().pending, [layoutRoot](const Ref<RectTransform>& r) { return !r || r == layoutRoot; });
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect) return;
    RectTransform* root = rect;
    for (;;) {
        auto* parent = dynamic_cast<RectTransform*>(root->parent());
        // For an icon in a row group inside a list group, the climb passes the row and stops at
        // the list if the list's parent has no group. The whole list is then laid out once.
        if (!parent || !HasEnabledGroup(parent)) break;
        root = parent;
    }
    // Neither the rectangle nor its parent has an enabled group, so there is nothing to lay out.
    if (root == rect && !HasEnabledGroup(rect)) return;
    auto& pending = S().pending;
    std::erase_if(pending, [](const Ref<RectTransform>& r) { return !r; });
    if (std::none_of(pending.begin(), pending.end(),
                     [root](const Ref<RectTransform>& r) { return r == root; }))
        pending.emplace_back(root);
    EnsureFramePass();
}

void LayoutRebuilder::RebuildPending() {
    LayoutState& s = S();
    if (s.running) return;  // a layout step asked for a layout: this pass is already on it
    s.running = true;
    for (int round = 0; round < kMaxRounds; ++round) {
        std::erase_if(s.groups, [](const Ref<LayoutGroup>& g) { return !g; });
        // A copy, so that a change to the registered list during the loop cannot invalidate the
        // iteration.
        const std::vector<Ref<LayoutGroup>> groups = s.groups;
        for (const Ref<LayoutGroup>& g : groups)
            if (g && g->isActiveAndEnabled() && !g->IsPendingDestroy() && g->NeedsLayout())
                MarkLayoutForRebuild(RectTransform::Of(g.get()));
        std::vector<RectTransform*> roots;
        for (const Ref<RectTransform>& r : s.pending)
            if (r) roots.push_back(r.get());
        // Emptied before the rebuilds, so marks raised while they run survive for the next round.
        s.pending.clear();
        if (roots.empty()) break;
        // Outer roots go first because their layout may resize rectangles that contain deeper
        // ones. Equal depths keep the order in which they were marked.
        std::stable_sort(roots.begin(), roots.end(),
                         [](const RectTransform* a, const RectTransform* b) { return Depth(a) < Depth(b); });
        for (RectTransform* root : roots)
            ForceRebuildLayoutImmediate(root);
    }
    s.running = false;
}

void LayoutRebuilder::Register(LayoutGroup* group) {
    auto& groups = S().groups;
    // Registering twice keeps one entry, so a group is polled once per round.
    if (std::none_of(groups.begin(), groups.end(), [group](const Ref<LayoutGroup>& g) { return g == group; }))
        groups.emplace_back(group);
    EnsureFramePass();
}

void LayoutRebuilder::Unregister(LayoutGroup* group) {
    // Entries whose group is gone are removed on the same occasion.
    std::erase_if(S().groups, [group](const Ref<LayoutGroup>& g) { return !g || g == group; });
}
