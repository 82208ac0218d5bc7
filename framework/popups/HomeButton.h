// One button of the home screen's tab bar: its label, its selected and unselected icons and looks, and
// the lines drawn behind the buttons, which follow their position marks. Main thread only.
#pragma once

#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"

namespace LoomkitSample::UIFeature::BasicPopup::Scripts {

class HomeButton : public MonoBehaviour {
    ORCHARD_TYPE(HomeButton, "LoomkitSample.UIFeature.BasicPopup.Scripts.HomeButton")

public:
    Ref<TextGraphic> _buttonTxt;
    Ref<GameObject> _buttonIconOn;
    Ref<GameObject> _buttonIconOff;
    Ref<Button> _btnClick;
    Vector2 _sizeDeltaOn;
    Vector2 _sizeDeltaOff;
    Vector2 _anchorPosOn;
    Vector2 _anchorPosOff;
    Ref<LayoutElement> _layoutElement;
    std::vector<Ref<Transform>> _listLine;
    std::vector<Ref<Transform>> _listPos;

    LayoutElement* GetLayoutElement() const { return _layoutElement.get(); }
    Vector2 SizeDeltaOn() const { return _sizeDeltaOn; }
    Vector2 SizeDeltaOff() const { return _sizeDeltaOff; }
    Vector2 AnchorPosOn() const { return _anchorPosOn; }
    Vector2 AnchorPosOff() const { return _anchorPosOff; }
    Button* BtnClick() const { return _btnClick.get(); }
    TextGraphic* ButtonTxt() const { return _buttonTxt.get(); }
    GameObject* ButtonIconOn() const { return _buttonIconOn.get(); }
    GameObject* ButtonIconOff() const { return _buttonIconOff.get(); }

    /// Each line takes the world position of its position mark (as many as both lists have).
    void UpdateLine();

protected:
    /// Moves every line under this button's parent as its first child (behind the buttons).
    void Awake() override;
};

}  // namespace LoomkitSample::UIFeature::BasicPopup::Scripts
