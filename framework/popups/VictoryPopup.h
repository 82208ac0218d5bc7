// The sample layer's victory popup: a single-instance popup with no behaviour of its own.
#pragma once

#include "framework/canvas/SingletonUI.h"
#include "platform/engine/TypeName.h"

namespace LoomkitSample::UIFeature::BasicPopup::Scripts {

class VictoryPopup : public Loomkit::UI::Scripts::CanvasPopup::SingletonUI<VictoryPopup> {
    ORCHARD_TYPE(VictoryPopup, "LoomkitSample.UIFeature.BasicPopup.Scripts.VictoryPopup")
};

}  // namespace LoomkitSample::UIFeature::BasicPopup::Scripts
