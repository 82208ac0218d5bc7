/*
 * Copies an animated layer name and order to a sorting group. The constructor registers both
 * fields with the animator bindings, whose setters write only the fields; Apply later finds the
 * group and passes on what differs.
 */
#include "core/animation/AnimatedSortingGroup.h"

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace QuorrinUlts::AnimationUtils {

namespace {

constexpr const char* kLayerProperty = "AnimatedSortingGroup._layer";
constexpr const char* kOrderProperty = "AnimatedSortingGroup._order";

}  // namespace

AnimatedSortingGroup::AnimatedSortingGroup() {
    RegisterAnimationBindings();
}

void AnimatedSortingGroup::RegisterAnimationBindings() {
    if (!AnimatorBindings::IsKnownText(kLayerProperty))
        AnimatorBindings::RegisterText<AnimatedSortingGroup>(
            kLayerProperty, [](AnimatedSortingGroup& g, const std::string& layer) { g._layer = layer; });
    if (!AnimatorBindings::IsInt(kOrderProperty))
        AnimatorBindings::RegisterInt<AnimatedSortingGroup>(
            kOrderProperty, [](AnimatedSortingGroup& g, int order) { g._order = order; });
}

SortingGroup* AnimatedSortingGroup::sortingGroup() const {
    // A group set by hand wins; the lookup on this object is not stored, so it runs again at each
    // call.
    if (SortingGroup* group = _sortingGroup.get()) return group;
    return gameObject() ? gameObject()->GetComponent<SortingGroup>() : nullptr;
}

void AnimatedSortingGroup::Apply() {
    if (!isActiveAndEnabled()) return;
    SortingGroup* group = sortingGroup();
    if (!group) {
        if (!_warnedNoGroup) {
            _warnedNoGroup = true;
            Debug::LogWarning("AnimatedSortingGroup: '" + name() + "' has no sorting group to drive");
        }
        return;
    }
    _warnedNoGroup = false;
    // A name that does not stick is kept in _refusedLayer and skipped until another name has been
    // offered. The order below is still applied meanwhile.
    if (_layer != group->sortingLayerName() && _layer != _refusedLayer) {
        group->SetSortingLayerName(_layer);
        _refusedLayer = group->sortingLayerName() == _layer ? std::string() : _layer;
    }
    if (_order != group->sortingOrder()) group->SetSortingOrder(_order);
}

}  // namespace QuorrinUlts::AnimationUtils
