/*
 * Resolves what the canvas groups on an object and its ancestors add up to. The three queries
 * share one upward walk, ForEachGroup, and differ in their visitor: alpha multiplies through all
 * groups reached, while the two permission checks end at the first refusal.
 */
#include "platform/ui/CanvasGroup.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace {

/// Walks the enabled groups from `go` upward (stopping after one that ignores its parents); `visit`
/// returns false to stop.
template <class F>
void ForEachGroup(const GameObject* go, F&& visit) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (auto& c : t->gameObject()->components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || g->IsPendingDestroy() || !g->enabled()) continue;
            if (!visit(*g)) return;
            // Noted rather than acted on, so the other groups on this same object still count
            // before the walk ends.
            stop = stop || g->ignoreParentGroups();
        }
        if (stop) return;
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    if (!std::isfinite(alpha)) {
        Debug::LogError("CanvasGroup: ignored a non-finite alpha on '" + name() + "'");
        return;
    }
    _alpha = Mathf::Clamp01(alpha);
}

float CanvasGroup::GroupAlpha(const GameObject* go) {
    float a = 1.0f;
    ForEachGroup(go, [&](const CanvasGroup& g) {
        // Two nested groups at 0.5 give 0.25.
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject* go) {
    bool allowed = true;
    // The assignment is also the visitor's result, so the first false both sets the answer and
    // stops the walk.
    ForEachGroup(go, [&](const CanvasGroup& g) { return allowed = g.interactable(); });
    return allowed;
}

bool CanvasGroup::GroupsAllowRaycast(const GameObject* go) {
    bool allowed = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts(); });
    return allowed;
}
