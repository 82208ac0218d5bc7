// One icon of the promotion strip: the game's downloaded icon; a click opens the game's link (its store
// page, or its tracking link). Made from the template MoregameTemplates::kSlot by MoregameScrollController.
#pragma once

#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/cross_promotion/MoregameInfor.h"

class MoregameScrollSlotController : public MonoBehaviour {
    ORCHARD_TYPE(MoregameScrollSlotController, "MoregameScrollSlotController")

public:
    std::string StoreLinkPrefix;
    MoregameInfor info;
    Ref<Image> iconImage;
    Ref<Button> slotButton;

    /// Shows `icon` for `entry`, reports the impression and binds the click.
    void Init(const MoregameInfor& entry, TexturePtr icon);
    /// Opens the game's link and reports the click.
    void OnClick();

private:
    bool _bound = false;
};
