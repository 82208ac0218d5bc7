// Rendering-order helpers of the toolbox: sorting layer and order setters for renderers and sorting
// groups, and a converter that turns world sprites into UI images.
//
//   RendererUtils::SetSorting(fruitRenderer, "Fruit", 3);
//   RendererUtils::SetSorting(group, 10);          // the order only
#pragma once

#include <string_view>

class RendererComponent;
class SortingGroup;
class Transform;

class RendererUtils {
public:
    /// Sets the renderer's sorting layer by name (an unknown name logs and gives "Default"), then its
    /// order. A null renderer logs an error and does nothing (the same for every setter below).
    static void SetSorting(RendererComponent* renderer, std::string_view sortingLayer, int sortingOrder);
    /// Sets the renderer's sorting layer only.
    static void SetSorting(RendererComponent* renderer, std::string_view sortingLayer);
    /// Sets the renderer's order in its layer only.
    static void SetSorting(RendererComponent* renderer, int sortingOrder);
    /// Sets the group's sorting layer by name, then its order.
    static void SetSorting(SortingGroup* group, std::string_view sortingLayer, int sortingOrder);
    /// Sets the group's sorting layer only.
    static void SetSorting(SortingGroup* group, std::string_view sortingLayer);
    /// Sets the group's order only.
    static void SetSorting(SortingGroup* group, int sortingOrder);

    /// Turns every sprite renderer on `parent` and its active descendants into a UI image: the object's
    /// rectangle gets the size sprite pixels / pixels per unit, an image (its own, or a new one) gets the
    /// sprite, and the sprite renderer is destroyed (at the end of the frame). The object must already
    /// carry a rectangle transform (the engine cannot swap a plain transform for one); an object with a
    /// plain transform is logged and left as it is.
    static void ConvertAllSpriteToImage(Transform* parent);
};

namespace QuorrinUlts::Ults {
/// The same rendering-order helpers under the utilities' own namespace.
using RendererUtils = ::RendererUtils;
}  // namespace QuorrinUlts::Ults
