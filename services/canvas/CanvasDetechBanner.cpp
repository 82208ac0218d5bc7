/*
 * Shifts a rectangle for the banner and puts it back afterwards. isShowBanner is shared by all
 * instances, so one enabled after an announcement is still placed correctly by OnEnable before it
 * starts listening. Events carrying a bool go to CheckBanner, which moves the anchored position or
 * sets margins; margins are given back through BackToNormal, at once or after a wait.
 */
#include "services/canvas/CanvasDetechBanner.h"

#include <any>
#include <exception>
#include <string>

#include "core/events/EventDispatcher.h"
#include "platform/engine/Log.h"
#include "services/hub/API.h"

namespace Loomkit::APIs::Scripts {

namespace {

using Loomkit::Assistants::DesignPattern::EventArgs;
using Loomkit::Assistants::DesignPattern::EventDispatcher;
using Loomkit::Assistants::DesignPattern::Listener;
using LoomkitSample::Scripts::Enum::EventID;

/// Whether advertisements are removed; no hub: they are not.
bool AdsRemoved() {
    API* api = API::Existing();
    return api && api->IsRemoveAds();
}

}  // namespace

RectTransform* CanvasDetechBanner::Rect() const {
    if (RectTransform* rect = rectTransform.get()) return rect;
    return RectTransform::Of(this);
}

void CanvasDetechBanner::OnEnable() {
    CheckBanner(isShowBanner);
    EventDispatcher::RegisterListener(EventID::BannerShowing,
                                      Listener(this, &CanvasDetechBanner::OnBannerShowing));
    // Once advertisements are removed the flag goes off, so later hides call BackToNormal without
    // the wait.
    if (keepPosition) keepPosition = !AdsRemoved();
}

void CanvasDetechBanner::OnDisable() {
    EventDispatcher::RemoveListener(EventID::BannerShowing,
                                    Listener(this, &CanvasDetechBanner::OnBannerShowing));
}

void CanvasDetechBanner::OnBannerShowing(Component*, const EventArgs& args) {
    // The pointer form of any_cast gives null for another type instead of throwing, so an int 1 is
    // also treated as missing.
    const bool* shown = args.empty() ? nullptr : std::any_cast<bool>(&args[0]);
    if (!shown) {
        Debug::LogWarning("CanvasDetechBanner: BannerShowing came without a bool; the layout stays ('" +
                          name() + "')");
        return;
    }
    CheckBanner(*shown);
}

void CanvasDetechBanner::CheckBanner(bool isShow) {
    isShowBanner = isShow;
    RectTransform* rect = Rect();
    if (isShow) {
        if (useForAnchor) {
            if (rect) rect->SetAnchoredPosition(anchorPosBanner);
            return;
        }
        if (rect) {
            // The top margin is negated because offsetMax counts upwards: top 100 and bottom 180
            // give y offsets of -100 and 180.
            rect->SetOffsetMin({0, bottom});
            rect->SetOffsetMax({0, -top});
        }
        if (keepPosition) {
            // A return still waiting could otherwise clear the margins just set.
            StopRoutine(_backToNormal);
            _backToNormal = {};
        }
        return;
    }
    if (useForAnchor) {
        if (rect) rect->SetAnchoredPosition(anchorPosNormal);
        return;
    }
    if (keepPosition) {
        // Restarting keeps one pending return, timed from the latest hide.
        StopRoutine(_backToNormal);
        _backToNormal = StartRoutine(BackToNormalLater());
    } else {
        BackToNormal();
    }
}

Routine CanvasDetechBanner::BackToNormalLater() {
    co_await WaitSeconds(kBackToNormalDelay);
    BackToNormal();
}

void CanvasDetechBanner::BackToNormal() {
    // Checked after any wait, so advertisements removed meanwhile count.
    if (!AdsRemoved()) return;
    if (RectTransform* rect = Rect()) {
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
}

}  // namespace Loomkit::APIs::Scripts
