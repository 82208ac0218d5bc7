// Sets the sorting of a group of particle effects in one call, so an effect made of several systems can be
// lifted above (or put behind) other art as one piece.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteMaskInteraction.h"

namespace Loomkit::Assistants::Helper {

class SortingOrderParticle : public MonoBehaviour {
    ORCHARD_TYPE(SortingOrderParticle, "Loomkit.Assistants.Helper.SortingOrderParticle")
public:
    /// The renderers every call applies to (destroyed ones are skipped).
    std::vector<Ref<ParticleSystemRenderer>> listParticleRender;

    /// Sets the order in layer of every renderer.
    void SetSortingOrder(int order);
    /// Sets the sorting layer of every renderer by the layer's id (its index in SortingLayers); an unknown
    /// id logs an error and uses "Default".
    void SetSortingLayer(int layer);
    /// Sets the sorting layer of every renderer by name; an unknown name logs an error and uses "Default".
    void SetSortingLayer(std::string_view nameLayer);
    /// Sets how every renderer meets sprite masks.
    void SetMask(SpriteMaskInteraction mask);

private:
    template <class F>
    void ForEach(F&& apply);
};

}  // namespace Loomkit::Assistants::Helper
