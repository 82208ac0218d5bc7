/*
 * Builds a simulated advertisement out of plain UI objects, full-screen or banner, and runs one
 * showing from opening to closing. The builders return an inactive view with its labels and button
 * wired in; nothing here activates it, so that is left to the caller. Init then starts a showing
 * and either counts down with the close button hidden or offers the button at once. Pressing the
 * button hides the view and reports true to the callback given to Init. A full-screen showing also
 * mutes the sound and holds a time scale of 0 until it is closed.
 */
#include "services/ads/AdsFake.h"

#include <exception>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIObject.h"
#include "services/ads/AdsManager.h"
#include "services/hub/API.h"
#include "services/time/TimeManager.h"

namespace Loomkit::APIs::Scripts::Ads {

namespace {

Image* AddPanel(RectTransform* rect, Color color, bool raycast) {
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    image->SetRaycastTarget(raycast);
    return image;
}

// Both anchors are the same point, so `size` is the actual size and `position` runs from that
// point to the centre of the rect. The full-screen close button, anchored at {1, 1} with offset
// -110 and size 140, ends 40 units from the top and right edges.
RectTransform* Placed(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position,
                      Vector2 size) {
    RectTransform* rect = UIObject::CreateRect(name, parent);
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

Text* AddLabel(RectTransform* rect, const std::string& text, float fontSize) {
    auto* label = rect->gameObject()->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(Color(1, 1, 1, 1));
    label->SetBold(true);
    label->SetAlignment(TextAnchor::MiddleCenter);
    // Labels ignore presses, so one that lands on the "X" caption reaches the button's face
    // beneath it.
    label->SetRaycastTarget(false);
    return label;
}

Button* AddCloseButton(Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform* rect = Placed("CloseButton", parent, anchor, position, size);
    Image* face = AddPanel(rect, Color(0.85f, 0.2f, 0.2f, 1), true);
    auto* button = rect->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(face);
    RectTransform* caption = UIObject::CreateRect("Caption", rect);
    UIObject::Stretch(caption);
    AddLabel(caption, "X", 60);
    return button;
}

/// The hub's loading overlay goes off with its caption back to "LOADING...".
void HubOverlayOff() {
    if (API::IsInstanceValid()) API::Instance()->ActiveLoading(false, AdsFake::kLoadingCaption);
}

}  // namespace

GameObject* AdsFake::BuildFullScreenView(Transform* parent) {
    RectTransform* root = UIObject::CreateRect(kFullScreenName, parent);
    UIObject::Stretch(root);
    AddPanel(root, Color(0.08f, 0.08f, 0.12f, 0.96f), true);  // stops every press under it
    auto* view = root->gameObject()->AddComponent<AdsFake>();
    view->titleAds = AddLabel(Placed("Title", root, {0.5f, 1}, {0, -260}, {1000, 160}), "", 90);
    view->timeText = AddLabel(Placed("Time", root, {0.5f, 0.5f}, {0, 0}, {900, 300}), "", kDoneFontSize);
    view->closeButton = AddCloseButton(root, {1, 1}, {-110, -110}, {140, 140});
    root->gameObject()->SetActive(false);
    return root->gameObject();
}

GameObject* AdsFake::BuildBannerView(Transform* parent) {
    RectTransform* root = UIObject::CreateRect(kBannerName, parent);
    // The anchors span the parent's bottom edge, so a width delta of 0 means full width, and the
    // bottom pivot makes the height grow upwards.
    root->SetAnchorMin({0, 0});
    root->SetAnchorMax({1, 0});
    root->SetPivot({0.5f, 0});
    root->SetSizeDelta({0, 168});  // a 50 dp banner on the 1080 x 1920 reference
    root->SetAnchoredPosition({0, 0});
    AddPanel(root, Color(0.1f, 0.1f, 0.1f, 1), true);
    auto* view = root->gameObject()->AddComponent<AdsFake>();
    view->titleAds = AddLabel(Placed("Title", root, {0.5f, 0.5f}, {-120, 0}, {700, 140}), "", 50);
    view->timeText = AddLabel(Placed("Time", root, {1, 0.5f}, {-260, 0}, {200, 140}), "", kDoneFontSize);
    view->closeButton = AddCloseButton(root, {1, 0.5f}, {-80, 0}, {110, 110});
    root->gameObject()->SetActive(false);
    return root->gameObject();
}

void AdsFake::Start() {
    // The flag keeps the listener single; a second one would run CloseButton twice for each press.
    if (closeButton != nullptr && !_bound) {
        closeButton->onClick().AddListener([this] { CloseButton(); });
        _bound = true;
    }
}

// The kind is read from the object's name, case-sensitively, so renaming a view can change whether
// Init mutes and pauses.
bool AdsFake::IsBanner() const {
    return gameObject()->name().find("Banner") != std::string::npos;
}

void AdsFake::Init(const std::string& title, AdsCallback onClosed, int waitingTime) {
    transform()->SetAsLastSibling();
    closeAction = std::move(onClosed);
    if (titleAds != nullptr) titleAds->SetText(title);
    if (!IsBanner()) {
        AdsManager::SetAudioVolume(0);
        // Add runs once until CloseButton clears the flag, so a repeated Init still leaves one
        // entry for its one Remove.
        if (!_holdsTimeScale) {
            TimeManager::Instance()->Add(0);
            _holdsTimeScale = true;
        }
    }
    // An earlier countdown must end first, or two routines would both decrement timeToClose.
    _countdown.Stop();
    if (waitingTime > 0) {
        timeToClose = waitingTime;
        if (closeButton != nullptr) closeButton->gameObject()->SetActive(false);
        if (timeText != nullptr) timeText->SetFontSize(kCountdownFontSize);
        _countdown = StartRoutine(Countdown());
    } else {
        ShowDone();
    }
}

void AdsFake::ShowDone() {
    if (closeButton != nullptr) closeButton->gameObject()->SetActive(true);
    if (timeText != nullptr) {
        timeText->SetFontSize(kDoneFontSize);
        timeText->SetText(kDoneText);
    }
}

// Shows the remaining seconds, then waits: a waitingTime of 3 shows 3, 2 and 1 for a second each
// before the button appears. The wait uses real seconds because a full-screen showing holds the
// time scale at 0.
Routine AdsFake::Countdown() {
    while (true) {
        if (timeText != nullptr) timeText->SetText(std::to_string(timeToClose));
        co_await WaitRealSeconds(1.0f);
        timeToClose -= 1;
        if (timeToClose <= 0) {
            ShowDone();
            co_return;
        }
    }
}

void AdsFake::CloseButton() {
    HubOverlayOff();
    AdsManager::SetAudioVolume(1);
    gameObject()->SetActive(false);
    // The callback is taken out before it is called, so a further press finds it empty and reports
    // nothing. Catching what it throws lets the time scale below still be released.
    if (AdsCallback action = std::exchange(closeAction, AdsCallback{})) {
        try {
            action(true);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("The simulated advertisement's caller failed: ") + e.what());
        } catch (...) {
            Debug::LogError("The simulated advertisement's caller failed");
        }
    }
    if (_holdsTimeScale) {
        _holdsTimeScale = false;
        if (TimeManager* time = TimeManager::Existing()) time->Remove(0);
    }
}

}  // namespace Loomkit::APIs::Scripts::Ads
