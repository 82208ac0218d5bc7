/*
 * Lays out one page per child, records the content position that centres each page, and moves the
 * content between those positions. Initialisation must succeed before any layout takes place.
 * Buttons and finished drags choose a page and start a snap, which the frame update then eases to
 * its goal. The current page and its event change when the snap starts, not when it arrives.
 */
#include "core/ui/ScrollSnap.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/events/EventDispatcher.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace QuorrinUlts::UI_Utility {

using Loomkit::Assistants::DesignPattern::EventArgs;
using Loomkit::Assistants::DesignPattern::EventDispatcher;
using Loomkit::Assistants::DesignPattern::EventID;
using Loomkit::Assistants::DesignPattern::Listener;

void ScrollSnap::InitStart() {
    _scrollRectComponent = GetComponent<ScrollRect>();
    _scrollRectRect = RectTransform::Of(this);
    _container = _scrollRectComponent ? _scrollRectComponent->content() : nullptr;
    if (!_scrollRectComponent || !_container || !_scrollRectRect) {
        Debug::LogError("ScrollSnap: needs a scroll view with a content on its own object");
        return;
    }
    // Page positions are offsets from the view's centre, which holds only with the content
    // anchored there.
    _container->SetAnchorMin({0.5f, 0.5f});
    _container->SetAnchorMax({0.5f, 0.5f});
    _lerping = false;
    // Calling this again must not add the button listeners twice, or one press would turn two
    // pages.
    if (!_initialised) {
        if (Button* next = _nextButton.get()) next->onClick().AddListener(this, &ScrollSnap::NextScreen);
        if (Button* prev = _prevButton.get()) prev->onClick().AddListener(this, &ScrollSnap::PreviousScreen);
    }
    // Set before the layout call, which does nothing while the flag is off.
    _initialised = true;
    ReInit();
}

void ScrollSnap::ReInit() {
    // Enabling the object can bring control here before the first initialisation.
    if (!_initialised || !_container || !_scrollRectRect) return;
    RectTransform* content = _container.get();
    _pageCount = content->childCount();
    for (Transform* child : content->children())
        if (auto* page = dynamic_cast<RectTransform*>(child)) {
            // Centred anchors make each page's position an offset from the content's middle and
            // its size delta its real size.
            page->SetAnchorMin({0.5f, 0.5f});
            page->SetAnchorMax({0.5f, 0.5f});
        }
    // The positions must exist before a page is shown, because showing one indexes into them.
    SetPagePositions();
    SetPage(_startingPage);
}

void ScrollSnap::SetPagePositions() {
    RectTransform* content = _container.get();
    Rect view = _scrollRectRect->rect();
    // Whole units: a fraction of the view's size is dropped, and page size and spacing both use
    // the result.
    int w = int(view.width), h = int(view.height);
    Vector2 size = content->sizeDelta();
    if (_horizontal) {
        size = {float(_pageCount * w), size.y};
        // A swipe as long as a whole page no longer counts as a quick one and settles on the
        // nearest page instead.
        _fastSwipeThresholdMaxLimit = w;
    } else {
        size = {size.x, float(_pageCount * h)};
        _fastSwipeThresholdMaxLimit = h;
    }
    content->SetSizeDelta(size);
    _pagePositions.clear();
    int k = 0;
    for (Transform* child : content->children()) {
        // Three pages of width 1080 make the content 3240 wide, with page centres at -1080, 0 and
        // 1080. Stacked pages run from the top down: two of height 1920 sit at 960 and -960.
        Vector2 position = _horizontal ? Vector2{w / 2.0f + float(k * w) - size.x / 2, 0}
                                       : Vector2{0, size.y / 2 - h / 2.0f - float(k * h)};
        if (auto* page = dynamic_cast<RectTransform*>(child)) {
            page->SetSizeDelta({float(w), float(h)});
            page->SetAnchoredPosition(position);
        }
        // Negated because the content moves against the page: to centre a page at -1080 it shifts
        // to 1080. An entry is stored for every child, even one that is not a rectangle, so
        // indices match the page count.
        _pagePositions.push_back(-position);
        ++k;
    }
    content->SetAnchoredPosition({size.x / 2, 0});
}

int ScrollSnap::ClampPage(int aPageIndex, const char* what) const {
    // Handled apart, as clamping to an upper bound of -1 would be undefined. Callers take -1 as no
    // page.
    if (_pageCount <= 0) return -1;
    int clamped = std::clamp(aPageIndex, 0, _pageCount - 1);
    if (clamped != aPageIndex)
        Debug::LogWarning(std::string("ScrollSnap: ") + what + " page " + std::to_string(aPageIndex) +
                          " is outside the " + std::to_string(_pageCount) + " pages; page " +
                          std::to_string(clamped) + " is used");
    return clamped;
}

void ScrollSnap::ShowPage(int aPageIndex) {
    // Stored before the event fires, because listeners such as the dot controller read the current
    // page from here. The event also fires when the same page is chosen again. With a single page
    // both buttons are hidden.
    _currentPage = aPageIndex;
    if (Button* next = _nextButton.get()) next->gameObject()->SetActive(aPageIndex != _pageCount - 1);
    if (Button* prev = _prevButton.get()) prev->gameObject()->SetActive(aPageIndex != 0);
    _onPageChangeEvent.Invoke();
}

void ScrollSnap::SetPage(int aPageIndex) {
    int page = ClampPage(aPageIndex, "the requested");
    if (page < 0) {
        Debug::LogWarning("ScrollSnap: there are no pages to show");
        return;
    }
    _container->SetAnchoredPosition(_pagePositions[size_t(page)]);
    ShowPage(page);
}

void ScrollSnap::LerpToPage(int aPageIndex) {
    int page = ClampPage(aPageIndex, "the requested");
    if (page < 0) return;
    _lerpTo = _pagePositions[size_t(page)];
    _lerping = true;
    ShowPage(page);
}

void ScrollSnap::NextScreen() {
    // On the last page the index is clamped back with a warning, and the snap returns to that
    // page.
    LerpToPage(_currentPage + 1);
}

void ScrollSnap::PreviousScreen() {
    LerpToPage(_currentPage - 1);
}

int NearestPage(const std::vector<Vector2>& pagePositions, Vector2 at, int fallback) {
    int nearest = fallback;
    float best = INFINITY;
    for (size_t i = 0; i < pagePositions.size(); ++i) {
        float d = (pagePositions[i] - at).sqrMagnitude();
        // Strictly less, so the lower index wins a tie and the fallback survives an empty list.
        if (d < best) {
            best = d;
            nearest = int(i);
        }
    }
    return nearest;
}

int ScrollSnap::GetNearestPage() const {
    if (!_container) return _currentPage;
    return NearestPage(_pagePositions, _container->anchoredPosition(), _currentPage);
}

void ScrollSnap::Update() {
    if (!_canLerp || !_lerping || !_container) return;
    // At a rate of 10 a frame of 0.016 s covers 16% of the remaining way. The upper limit keeps a
    // long frame, from 0.1 s on, from overshooting the goal.
    float k = std::clamp(_decelerationRate * Time::unscaledDeltaTime(), 0.0f, 1.0f);
    Vector2 at = _container->anchoredPosition();
    at = at + (_lerpTo - at) * k;
    // Each step covers only a share of the distance, so the last unit is closed by a jump.
    // Stopping the scroll view keeps its leftover velocity from carrying the content off the page.
    if ((_lerpTo - at).magnitude() < 1.0f) {
        at = _lerpTo;
        _lerping = false;
        if (_scrollRectComponent) _scrollRectComponent->StopMovement();
    }
    _container->SetAnchoredPosition(at);
}

void ScrollSnap::OnBeginDrag(PointerEventData&) {
    // Ends a running snap, which would otherwise pull the content against the finger.
    _lerping = false;
    _dragging = false;
}

void ScrollSnap::OnDrag(PointerEventData&) {
    // Only the first move of a drag records the start time and position.
    if (_dragging || !_container) return;
    _dragging = true;
    _timeStamp = Time::unscaledTime();
    _startPosition = _container->anchoredPosition();
}

void ScrollSnap::OnEndDrag(PointerEventData&) {
    if (!_container) return;
    Vector2 at = _container->anchoredPosition();
    // Signed so that a positive distance means the next page in both layouts: the content moves
    // left for it when side by side and up when stacked.
    float distance = _horizontal ? _startPosition.x - at.x : at.y - _startPosition.y;
    float held = Time::unscaledTime() - _timeStamp;
    // By default 150 units in 0.2 s turn a page, while 150 in 0.5 s or 60 in 0.2 s settle on the
    // nearest. Without any move the recorded start belongs to an earlier drag, hence the test of
    // the flag.
    if (_dragging && held < _fastSwipeThresholdTime &&
        float(_fastSwipeThresholdDistance) < std::fabs(distance) &&
        std::fabs(distance) < float(_fastSwipeThresholdMaxLimit))
        LerpToPage(distance > 0 ? _currentPage + 1 : _currentPage - 1);
    else
        LerpToPage(GetNearestPage());
    _dragging = false;
}

void ScrollSnap::OnEnable() {
    // Once initialised, each enabling returns the view to the starting page.
    ReInit();
    EventDispatcher::RegisterListener(EventID::ChangeCamera, Listener(this, &ScrollSnap::OnChangeCamera));
}

void ScrollSnap::OnDisable() {
    EventDispatcher::RemoveListener(EventID::ChangeCamera, Listener(this, &ScrollSnap::OnChangeCamera));
}

void ScrollSnap::OnChangeCamera(Component*, const EventArgs&) {
    // The routine ends in a full layout, so a camera change also goes back to the starting page.
    if (isActiveAndEnabled()) StartRoutine(ReInitAfterCameraChange());
}

Routine ScrollSnap::ReInitAfterCameraChange() {
    co_await WaitFrames(2);
    ReInit();
}

}  // namespace QuorrinUlts::UI_Utility
