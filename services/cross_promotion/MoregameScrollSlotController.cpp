/*
 * Shows one strip icon and handles its click. StoreLinkPrefix has to be set before a click, since
 * the link is built from it and the stored entry at that moment.
 */
#include "services/cross_promotion/MoregameScrollSlotController.h"

#include <utility>

#include "platform/render/Sprite.h"
#include "services/analytics/TrackingManager.h"
#include "services/cross_promotion/MoregameManager.h"

using Loomkit::APIs::Analytics::Analytics::TrackingManager;

void MoregameScrollSlotController::Init(const MoregameInfor& entry, TexturePtr icon) {
    info = entry;
    if (Image* image = iconImage.get()) {
        image->SetSprite(icon ? Sprite::Create("MoregameSlot_" + entry.GameName, std::move(icon)) : nullptr);
        image->SetEnabled(true);
    }
    if (TrackingManager* tracking = TrackingManager::Existing())
        tracking->TrackEvent("Moregame_Icon_Impr", {{"GameName", entry.GameName}});
    // Init can run again with another entry; binding once keeps a click from opening and reporting
    // twice.
    if (!_bound) {
        _bound = true;
        if (Button* button = slotButton.get()) button->onClick().AddListener([this] { OnClick(); });
    }
}

void MoregameScrollSlotController::OnClick() {
    MoregameManager::OpenLink(MoregameManager::PromotionLink(info, StoreLinkPrefix));
    // The click is reported whether or not the link opened.
    if (TrackingManager* tracking = TrackingManager::Existing())
        tracking->TrackEvent("Moregame_Icon_Click", {{"GameName", info.GameName}});
}
