// A marker for text fields that hold a sorting-layer name, so that editing tools can offer the project's
// layers. It has no fields and no run-time behaviour.
//
//   struct FruitLook { QuorrinUlts::Ults::SortingLayerAtt layerHint; std::string sortingLayer = "Fruit"; };
#pragma once

namespace QuorrinUlts::Ults {

/// Marks the text field next to it as a sorting-layer name.
struct SortingLayerAtt {};

}  // namespace QuorrinUlts::Ults
