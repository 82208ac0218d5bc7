// One game of a promotion list: its icon (downloaded when the item is set up) and its name; a click opens
// the game's store page. Made from the template MoregameTemplates::kItem by MoregameManager::LoadMoreGameItem.
#pragma once

#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/cross_promotion/MoregameInfor.h"

class MoregameItemUi : public MonoBehaviour {
    ORCHARD_TYPE(MoregameItemUi, "MoregameItemUi")

public:
    /// Sizes the icon to its picture once it arrives.
    bool UseNativeSize = false;
    bool IsFeature = false;
    Ref<Image> IconView;
    MoregameInfor Infor;
    /// An icon download is running.
    bool IsLoading = false;
    Ref<Text> gameNameText;
    /// The name reported with a click.
    std::string gameName;
    std::string StoreLinkPrefix;
    Ref<Button> button;

    /// Starts the icon download of `Infor`; the icon and the name show when it arrives.
    void LoadIcon();
    /// Opens the game's store page and reports the click.
    void OnClick();
    /// Waits until the manager has read its feed (nothing more).
    Routine WaitMoregameLoaded();

protected:
    void Awake() override;

private:
    Routine DownloadIcon(MoregameInfor entry);

    bool _isInited = false;
};
