// The full-screen promotion of the featured game: its picture (portrait content on a screen that is not
// wider than tall, landscape content otherwise), a download button that opens the game's link, and a close
// button that appears 3 s of real time after the view opens (so a paused game cannot hold it back).
// Made from the template MoregameTemplates::kFull by MoregameManager::ShowMoregameFull.
#pragma once

#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/cross_promotion/MoregameInfor.h"

class MoreGameFullManager : public MonoBehaviour {
    ORCHARD_TYPE(MoreGameFullManager, "MoreGameFullManager")

public:
    /// Real seconds before the close button shows.
    static constexpr float kCloseDelaySeconds = 3.0f;

    /// The game shown.
    MoregameInfor Infor;
    Ref<Image> ImgLandscape, ImgPortrait;
    Ref<RectTransform> contentScrollView;
    Ref<Button> closeBtn, downloadBtn;
    /// Called with true when the view is closed.
    std::function<void(bool)> moreGameCallBack;
    Ref<GameObject> landscapeContent, portraitContent;

    /// Shows `texture` in the content that fits the screen (portrait content only for a portrait picture on
    /// a screen not wider than tall). `forceFirstTime` asks the time-scale owner for a running game (a
    /// request of 1) while the view is up.
    void ShowMoregame(TexturePtr texture, std::function<void(bool)> callBack, bool forceFirstTime, bool portrait);
    /// Calls back true (once) and destroys the view.
    void Close();
    /// Opens the game's link (MoregameManager::OnClick).
    void Download();
    /// Whether the view holds a time-scale request.
    bool HoldsTimeScale() const { return _holdsTimeScale; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Routine ShowCloseLater();
    void ReleaseTimeScale();

    bool _closed = false;
    bool _bound = false;
    bool _holdsTimeScale = false;
};
