/*
 * Runs one list entry: it downloads the icon in a routine, shows the picture and name if the
 * download succeeds, and passes clicks to the manager. Infor has to be filled before LoadIcon,
 * which starts from it.
 */
#include "services/cross_promotion/MoregameItemUi.h"

#include <memory>

#include "platform/render/Sprite.h"
#include "services/analytics/TrackingManager.h"
#include "services/cross_promotion/MoregameDownload.h"
#include "services/cross_promotion/MoregameManager.h"

using Loomkit::APIs::Analytics::Analytics::TrackingManager;

void MoregameItemUi::Awake() {
    // A second listener would open the page and report the click twice.
    if (_isInited) return;
    _isInited = true;
    if (Button* b = button.get()) b->onClick().AddListener([this] { OnClick(); });
}

void MoregameItemUi::LoadIcon() {
    gameName = Infor.GameName;
    if (Image* icon = IconView.get()) icon->SetEnabled(false);
    // An inactive item starts no download and keeps its icon hidden until LoadIcon runs again
    // while it is active.
    if (!gameObject()->activeInHierarchy()) return;
    StartRoutine(DownloadIcon(Infor));
}

// The entry is taken by value, so the routine keeps its own copy across the wait even if Infor
// changes.
Routine MoregameItemUi::DownloadIcon(MoregameInfor entry) {
    IsLoading = true;
    auto icon = std::make_shared<MoregameDownload>();
    co_await DownloadMoregamePicture(entry.IconLink, /*opaque=*/true, icon);
    IsLoading = false;
    // A failed download leaves the icon disabled and the label untouched.
    if (!icon->picture) co_return;
    if (Image* view = IconView.get()) {
        view->SetSprite(Sprite::Create("MoregameIcon_" + entry.GameName, icon->picture));
        if (UseNativeSize) view->SetNativeSize();
        view->SetEnabled(true);
    }
    if (Text* label = gameNameText.get()) label->SetText(entry.GameName);
}

void MoregameItemUi::OnClick() {
    if (MoregameManager* manager = MoregameManager::Instance.get()) manager->OnClick(this);
    if (TrackingManager* tracking = TrackingManager::Existing())
        tracking->TrackEvent("Moregame_Click", {{"GameName", gameName}});
}

Routine MoregameItemUi::WaitMoregameLoaded() {
    co_await WaitUntil([] { return MoregameManager::IsMoregameLoaded; });
}
