/*
 * Turns the shared draw list into canvas quads, scaled from skeleton units to canvas units.
 * PopulateMesh gathers them all in one mesh, while Submit queues one mesh per sprite in draw-list
 * order, so sprites from different textures keep their stacking.
 */
#include "platform/skeleton/SkeletonGraphic.h"

#include <cmath>

#include "platform/ui/Canvas.h"

namespace Spine {

float SkeletonGraphic::UnitScale() const {
    const Canvas* c = canvas();
    const float scale = c ? c->referencePixelsPerUnit() : Sprite::DefaultPixelsPerUnit;
    // A zero, negative or non-finite canvas value would collapse, flip or break the quads, so the
    // default replaces it.
    return std::isfinite(scale) && scale > 0 ? scale : Sprite::DefaultPixelsPerUnit;
}

// The item must have a sprite; both callers check that first.
void SkeletonGraphic::AddItem(UIMesh& mesh, const SkeletonDrawItem& item, float scale) const {
    const Rect uv = item.sprite->uv();
    // Corners are passed bottom-left, top-left, top-right, bottom-right, so the stored order is
    // walked backwards from corner 0.
    mesh.AddQuad(item.corners[0] * scale, item.corners[3] * scale, item.corners[2] * scale,
                 item.corners[1] * scale, {uv.x, uv.y}, {uv.x + uv.width, uv.y + uv.height});
}

void SkeletonGraphic::PopulateMesh(UIMesh& mesh) const {
    mesh.Clear();
    const float scale = UnitScale();
    for (const SkeletonDrawItem& item : drawList())
        if (item.sprite) AddItem(mesh, item, scale);
}

const Texture* SkeletonGraphic::mainTexture() const {
    for (const SkeletonDrawItem& item : drawList())
        if (item.sprite && item.sprite->texture()) return item.sprite->texture().get();
    return nullptr;
}

void SkeletonGraphic::Submit(const UIDrawContext& given) {
    _materialDirty = false;  // this runtime's material is its sprites' textures: nothing to rebuild
    UIDrawContext unclipped;
    if (!_maskable) {
        // The given context is const, so clips are removed from a copy.
        unclipped = given;
        unclipped.clips.clear();
    }
    const UIDrawContext& context = _maskable ? given : unclipped;
    const float scale = UnitScale();
    const Color base = FinalColor(context);
    for (const SkeletonDrawItem& item : drawList()) {
        if (!item.sprite || !item.sprite->texture()) continue;
        UIMesh mesh;
        AddItem(mesh, item, scale);
        const Color c{base.r * item.color.r, base.g * item.color.g, base.b * item.color.b,
                      base.a * item.color.a};
        SubmitMesh(mesh, item.sprite->texture().get(), c, context);
    }
}

}  // namespace Spine
