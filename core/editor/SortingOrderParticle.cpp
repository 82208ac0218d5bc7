/*
 * Applies one sorting setting to a list of particle renderers, so the group moves through the draw
 * order together. Each setter hands a small function to a shared loop that skips destroyed
 * renderers. The two layer setters check their input before the loop and fall back to the default
 * layer.
 */
#include "core/editor/SortingOrderParticle.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/render/SortingLayers.h"

namespace Loomkit::Assistants::Helper {

template <class F>
void SortingOrderParticle::ForEach(F&& apply) {
    for (const Ref<ParticleSystemRenderer>& renderer : listParticleRender)
        if (renderer) apply(*renderer);
}

void SortingOrderParticle::SetSortingOrder(int order) {
    ForEach([order](ParticleSystemRenderer& r) { r.SetSortingOrder(order); });
}

// A bad layer is told once for the whole list, not once per renderer.
void SortingOrderParticle::SetSortingLayer(int layer) {
    // With three layers the ids 0 to 2 pass, while -1 and 3 take the fallback.
    if (layer < 0 || layer >= int(SortingLayers::Names().size())) {
        Debug::LogError("SortingOrderParticle: no sorting layer has the id " + std::to_string(layer) +
                        "; using 'Default'");
        layer = SortingLayers::DefaultIndex();
    }
    ForEach([layer](ParticleSystemRenderer& r) { r.SetSortingLayerID(layer); });
}

void SortingOrderParticle::SetSortingLayer(std::string_view nameLayer) {
    if (!SortingLayers::Has(nameLayer)) {
        Debug::LogError("SortingOrderParticle: no sorting layer named '" + LogEscape(nameLayer) +
                        "'; using 'Default'");
        // The view points at a literal, which outlives the loop below.
        nameLayer = "Default";
    }
    ForEach([nameLayer](ParticleSystemRenderer& r) { r.SetSortingLayerName(nameLayer); });
}

void SortingOrderParticle::SetMask(SpriteMaskInteraction mask) {
    ForEach([mask](ParticleSystemRenderer& r) { r.SetMaskInteraction(mask); });
}

}  // namespace Loomkit::Assistants::Helper
