// A close button: a click hides the popup it belongs to.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Button.h"

class CloseBtn : public MonoBehaviour {
    ORCHARD_TYPE(CloseBtn, "CloseBtn")
public:
    /// The button (its own object's when unset at the first frame).
    Ref<Button> closeBtn;
    /// The object a click deactivates.
    Ref<GameObject> popUpClose;

protected:
    /// Adds the click listener.
    void Start() override;

private:
    void Close();
};
