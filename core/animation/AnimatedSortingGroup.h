// Lets an animation drive a sorting group: clips animate "AnimatedSortingGroup._layer" with text keys and
// "AnimatedSortingGroup._order" with a curve, and every frame the values reach the group.
//
//   clip texts: { "path": "", "property": "AnimatedSortingGroup._layer", "keys": [[0, "Back"], [0.2, "UI"]] }
//
// Main thread only.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/render/SpriteRenderer.h"

namespace QuorrinUlts::AnimationUtils {

class AnimatedSortingGroup : public Component {
    ORCHARD_TYPE(AnimatedSortingGroup, "QuorrinUlts.AnimationUtils.AnimatedSortingGroup")

public:
    AnimatedSortingGroup();

    /// The driven group (when none is set, the one on this object).
    SortingGroup* sortingGroup() const;
    void SetSortingGroup(SortingGroup* group) { _sortingGroup = Ref<SortingGroup>(group); }
    /// The sorting layer name to give the group.
    const std::string& layer() const { return _layer; }
    void SetLayer(std::string layer) { _layer = std::move(layer); }
    /// The order to give the group.
    int order() const { return _order; }
    void SetOrder(int order) { _order = order; }

    /// Copies the layer and the order to the group where they differ (nothing while switched off).
    void Apply();

    /// Makes the two fields animatable (every component does it when made; again changes nothing).
    static void RegisterAnimationBindings();

protected:
    /// After the frame's animation step, so the group draws with this frame's values.
    void LateUpdate() override { Apply(); }

private:
    Ref<SortingGroup> _sortingGroup;
    std::string _layer = "Default";
    int _order = 0;
    std::string _refusedLayer;  // a layer name the group refused: not offered again every frame
    bool _warnedNoGroup = false;
};

}  // namespace QuorrinUlts::AnimationUtils
