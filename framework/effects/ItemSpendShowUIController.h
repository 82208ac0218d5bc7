// The floating "spent" / "earned" label of one resource type: fades in while its moving part rises, then
// fades out a second later. Main thread only.
#pragma once

#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Loomkit::UI::Scripts::ItemUI {

class ItemSpendShowUIController : public MonoBehaviour {
    ORCHARD_TYPE(ItemSpendShowUIController, "Loomkit.UI.Scripts.ItemUI.ItemSpendShowUIController")

public:
    Ref<CanvasGroup> canvasGroup;
    Ref<Image> iconImg;
    Ref<TextGraphic> valueTxt;
    /// The moving part.
    Ref<RectTransform> childRect;

    /// Icon and text; the text red (1, 0, 0, 1) when spending, green (0, 1, 0, 1) when earning.
    void SetData(const SpritePtr& icon, const std::string& text, bool isSpend);
    /// Restarts the float from alpha 0 at (0, 0): fade in 0.25 s while rising to y -100 in 0.5 s, then fade
    /// out in 0.5 s after 1 s; all on unscaled time.
    void ShowEffect();

protected:
    /// Stops the tweens and puts the moving part back at (0, 0).
    void OnDisable() override;

private:
    void StopTweens();
};

}  // namespace Loomkit::UI::Scripts::ItemUI
