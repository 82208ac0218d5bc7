/*
 * Runs the full-screen promotion from opening to closing. Awake binds the buttons, OnEnable hides
 * the close button and starts its delayed return, and ShowMoregame picks the layout and sets the
 * picture. Close reports back and destroys the object, while OnDestroy gives back the time-scale
 * request of a view that went away without Close.
 */
#include "services/cross_promotion/MoreGameFullManager.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/render/Sprite.h"
#include "services/cross_promotion/MoregameManager.h"
#include "services/time/TimeManager.h"

using Loomkit::APIs::Scripts::TimeManager;

void MoreGameFullManager::ShowMoregame(TexturePtr texture, std::function<void(bool)> callBack, bool forceFirstTime,
                                       bool portrait) {
    // A repeated call while the request is held adds no second one, since only one is removed
    // later.
    if (forceFirstTime && !_holdsTimeScale) {
        if (TimeManager* time = TimeManager::Instance()) {
            time->Add(1.0f);
            _holdsTimeScale = true;
        }
    }
    moreGameCallBack = std::move(callBack);
    // A portrait picture gets the portrait content on a 1080 x 1920 screen and the landscape
    // content on 1920 x 1080; a square screen counts as portrait.
    const bool usePortrait = portrait && Screen::width() <= Screen::height();
    SpritePtr sprite = texture ? Sprite::Create("Moregame_" + Infor.GameName, texture) : nullptr;
    if (GameObject* content = landscapeContent.get()) content->SetActive(!usePortrait);
    if (GameObject* content = portraitContent.get()) content->SetActive(usePortrait);
    if (Image* image = (usePortrait ? ImgPortrait : ImgLandscape).get()) image->SetSprite(sprite);
}

void MoreGameFullManager::Awake() {
    if (_bound) return;
    _bound = true;
    if (Button* close = closeBtn.get()) close->onClick().AddListener([this] { Close(); });
    if (Button* download = downloadBtn.get()) download->onClick().AddListener([this] { Download(); });
}

void MoreGameFullManager::OnEnable() {
    if (Button* close = closeBtn.get()) close->gameObject()->SetActive(false);
    StartRoutine(ShowCloseLater());
}

Routine MoreGameFullManager::ShowCloseLater() {
    co_await WaitRealSeconds(kCloseDelaySeconds);
    if (Button* close = closeBtn.get()) close->gameObject()->SetActive(true);
}

void MoreGameFullManager::Close() {
    if (_closed) return;
    // Set before the callback runs, so a callback that calls Close again returns at once.
    _closed = true;
    ReleaseTimeScale();
    if (moreGameCallBack) {
        // Moved to a local, so the callback can assign moreGameCallBack without replacing the
        // function that is running.
        std::function<void(bool)> callBack = std::move(moreGameCallBack);
        moreGameCallBack = nullptr;
        SafeCall([&] { callBack(true); });
    }
    Object::Destroy(gameObject());
}

void MoreGameFullManager::Download() {
    if (MoregameManager* manager = MoregameManager::Instance.get()) manager->OnClick(this);
}

void MoreGameFullManager::OnDestroy() {
    ReleaseTimeScale();
}

void MoreGameFullManager::ReleaseTimeScale() {
    if (!_holdsTimeScale) return;
    _holdsTimeScale = false;
    if (TimeManager* time = TimeManager::Existing()) time->Remove(1.0f);
}
