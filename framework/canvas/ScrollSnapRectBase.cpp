/*
 * Slides a scroll view's content between equally sized pages, side by side or stacked. Start lays
 * out the children and records, for each, the content position that brings it into view; the other
 * methods rely on those positions. Buttons, NextScreen, PreviousScreen and the end of a drag go
 * through LerpToPage, which changes the current page at once and leaves the movement to the next
 * Update, where StartSnap tweens the content. Page icons follow the page nearest to the content.
 */
#include "framework/canvas/ScrollSnapRectBase.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ui/ScrollSnap.h"
#include "platform/anim/ComponentTweens.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace {
constexpr float kSnapSeconds = 0.18f;
}  // namespace

RectTransform* ScrollSnapRectBase::Container() const {
    return _container.get();
}

Vector2 ScrollSnapRectBase::ContentPosition() const {
    return _container ? _container->anchoredPosition() : Vector2{};
}

Vector2 ScrollSnapRectBase::CurrentPagePosition() const {
    if (_currentPage < 0 || size_t(_currentPage) >= _pagePositions.size()) return {};
    return _pagePositions[size_t(_currentPage)];
}

PageSizeInt ScrollSnapRectBase::PageSize() const {
    if (!_scrollRectRect) return {};
    Rect view = _scrollRectRect->rect();
    return {int(view.width), int(view.height)};
}

void ScrollSnapRectBase::Start() {
    _scrollRectComponent = GetComponent<ScrollRect>();
    _scrollRectRect = RectTransform::Of(this);
    _container = _scrollRectComponent ? _scrollRectComponent->content() : nullptr;
    if (!_scrollRectComponent || !_scrollRectRect || !_container) {
        Debug::LogError(std::string(TypeName()) + ": needs a scroll view with a content on its own object");
        return;
    }
    _pageCount = _container->childCount();
    bool h = _scrollRectComponent->horizontal(), v = _scrollRectComponent->vertical();
    if (h != v) {
        _horizontal = h;
    } else {
        Debug::LogWarning("Confusing setting of horizontal/vertical direction. Default set to horizontal.");
        _horizontal = true;
    }
    _lerp = false;
    SetPagePositions();
    // The order matters: SetPage needs the positions, and SetPageSelection needs the flag and
    // image list that InitPageSelection prepares.
    SetPage(startingPage);
    InitPageSelection();
    SetPageSelection(_currentPage);
    if (GameObject* next = nextButton.get())
        if (auto* button = next->GetComponent<Button>())
            button->onClick().AddListener(this, &ScrollSnapRectBase::OnNextButton);
    if (GameObject* prev = prevButton.get())
        if (auto* button = prev->GetComponent<Button>())
            button->onClick().AddListener(this, &ScrollSnapRectBase::OnPrevButton);
}

// The content is an object of its own, so a snap left running could go on moving it without its
// pager.
void ScrollSnapRectBase::OnDestroy() {
    StopContentTweens();
}

void ScrollSnapRectBase::OnNextButton() {
    LerpToPage(_currentPage + 1);
    SetDots(_currentPage);
}

void ScrollSnapRectBase::OnPrevButton() {
    LerpToPage(_currentPage - 1);
    SetDots(_currentPage);
}

// Sizes the content to hold the pages, places each child, and stores the negated child position,
// since the content must move the opposite way to centre a page. Three 1000-wide pages sit at x =
// -1000, 0 and 1000, giving content positions 1000, 0 and -1000. Three 800-tall pages sit at y =
// 800, 0 and -800, giving -800, 0 and 800.
void ScrollSnapRectBase::SetPagePositions() {
    RectTransform* content = _container.get();
    PageSizeInt page = PageSize();
    const int w = page.width, h = page.height;
    Vector2 current = content->sizeDelta();
    int contentWidth = 0, contentHeight = 0, x = 0, y = 0;
    if (_horizontal) {
        contentWidth = _pageCount * w;
        contentHeight = int(current.y);
        x = w / 2;
        _fastSwipeThresholdMaxLimit = w;
    } else {
        contentWidth = int(current.x);
        contentHeight = _pageCount * h;
        y = -(h / 2);
        _fastSwipeThresholdMaxLimit = h;
    }
    content->SetSizeDelta({float(contentWidth), float(contentHeight)});
    content->SetAnchoredPosition({float(contentWidth) * 0.5f, 0});
    _pagePositions.clear();
    for (int k = 0; k < content->childCount(); ++k) {
        Vector2 position = _horizontal ? Vector2{float(x - contentWidth / 2 + k * w), 0}
                                       : Vector2{0, float(y + contentHeight / 2 - k * h)};
        if (auto* child = dynamic_cast<RectTransform*>(content->GetChild(k))) {
            child->SetSizeDelta({float(w), float(h)});
            child->SetAnchoredPosition(position);
        }
        // Pushed even for a child without a RectTransform, so position k still belongs to child k.
        _pagePositions.push_back(-position);
    }
}

// Returns the nearest valid index, or -1 when there are no pages, which callers must test before
// indexing. With three pages, 5 becomes 2 and -1 becomes 0.
int ScrollSnapRectBase::ClampPage(int aPageIndex, const char* what) const {
    if (_pagePositions.empty()) {
        Debug::LogWarning(std::string(TypeName()) + ": there are no pages; " + what + " is ignored");
        return -1;
    }
    int last = int(_pagePositions.size()) - 1;
    int clamped = std::clamp(aPageIndex, 0, last);
    if (clamped != aPageIndex)
        Debug::LogWarning(std::string(TypeName()) + ": page " + std::to_string(aPageIndex) +
                          " is outside the " + std::to_string(last + 1) + " pages; page " +
                          std::to_string(clamped) + " is used");
    return clamped;
}

void ScrollSnapRectBase::UpdateButtons(int aPageIndex) {
    if (GameObject* next = nextButton.get()) next->SetActive(aPageIndex != int(_pagePositions.size()) - 1);
    if (GameObject* prev = prevButton.get()) prev->SetActive(aPageIndex != 0);
}

// Jumps without a tween and, unlike LerpToPage, neither reports the request nor raises
// onPageChangeEvent.
void ScrollSnapRectBase::SetPage(int aPageIndex) {
    int page = ClampPage(aPageIndex, "showing a page");
    if (page < 0) return;
    _container->SetAnchoredPosition(_pagePositions[size_t(page)]);
    _currentPage = page;
    UpdateButtons(page);
    SetDots(page);
}

void ScrollSnapRectBase::InitPageSelection() {
    _showPageSelection = false;
    _pageSelectionImages.clear();
    Transform* icons = pageSelectionIcons.get();
    // One icon per page is required; otherwise the flag stays false, Update doesn't drive the
    // selection, and the dots change just where SetDots is called directly.
    if (!unselectedPage || !selectedPage || !icons || icons->childCount() != _pageCount) {
        Debug::LogWarning("Different count of pages and selection icons - will not show page selection");
        return;
    }
    _showPageSelection = true;
    _previousPageSelectionIndex = -1;
    for (int i = 0; i < icons->childCount(); ++i) {
        Image* image = icons->GetChild(i)->gameObject()->GetComponent<Image>();
        if (!image)
            Debug::LogWarning("Page selection icon at position " + std::to_string(i) +
                              " is missing Image component");
        // A missing image still takes a slot, which keeps the list aligned with the page indexes.
        _pageSelectionImages.emplace_back(image);
    }
}

void ScrollSnapRectBase::SetPageSelection(int aPageIndex) {
    if (aPageIndex == _previousPageSelectionIndex || !_showPageSelection) return;
    auto imageAt = [this](int i) -> Image* {
        return i >= 0 && size_t(i) < _pageSelectionImages.size() ? _pageSelectionImages[size_t(i)].get()
                                                                 : nullptr;
    };
    if (Image* previous = imageAt(_previousPageSelectionIndex)) {
        previous->SetSprite(unselectedPage);
        previous->SetNativeSize();
    }
    if (Image* selected = imageAt(aPageIndex)) {
        selected->SetSprite(selectedPage);
        selected->SetNativeSize();
    }
    _previousPageSelectionIndex = aPageIndex;
    SetDots(aPageIndex);
}

void ScrollSnapRectBase::SetDots(int aPageIndex) {
    for (size_t k = 0; k < pageDots.size(); ++k) {
        GameObject* dot = pageDots[k].get();
        if (!dot) continue;
        Transform* mark = dot->transform()->childCount() > 1 ? dot->transform()->GetChild(1) : nullptr;
        if (!mark) {
            Debug::LogWarning(std::string(TypeName()) + ": page dot " + std::to_string(k) +
                              " has no selected mark (its second child)");
            continue;
        }
        mark->gameObject()->SetActive(int(k) == aPageIndex);
    }
}

// Records the target and the new current page without moving the content, so a second click during
// a snap counts from the page being approached. The event comes last, when the page and buttons
// are up to date, and also fires when the page stays the same, as after a small drag that springs
// back.
void ScrollSnapRectBase::LerpToPage(int aPageIndex) {
    // Gets the index before clamping, so stepping past the last of three pages reports 3, not 2.
    ReportPageRequest(aPageIndex);
    int page = ClampPage(aPageIndex, "a page request");
    if (page < 0) return;
    _lerpTo = _pagePositions[size_t(page)];
    _lerp = true;
    _currentPage = page;
    UpdateButtons(page);
    onPageChangeEvent.Invoke();
}

void ScrollSnapRectBase::NextScreen() {
    LerpToPage(_currentPage + 1);
}

void ScrollSnapRectBase::PreviousScreen() {
    LerpToPage(_currentPage - 1);
}

int ScrollSnapRectBase::GetNearestPage() const {
    if (!_container) return _currentPage;
    return QuorrinUlts::UI_Utility::NearestPage(_pagePositions, _container->anchoredPosition(), _currentPage);
}

void ScrollSnapRectBase::StopContentTweens() {
    if (RectTransform* content = _container.get()) DOTween::Kill(content);
}

void ScrollSnapRectBase::Update() {
    if (!_container) return;
    if (_lerp) StartSnap();
    // The icons follow the content every frame, so they end on the page a snap tweened to.
    if (_showPageSelection) SetPageSelection(GetNearestPage());
}

void ScrollSnapRectBase::StartSnap() {
    _lerp = false;
    if (StopsTweensBeforeSnap()) StopContentTweens();
    RectTransform* content = _container.get();
    Vector2 target = _lerpTo;
    Ref<ScrollRect> scroll = _scrollRectComponent;
    Ref<RectTransform> contentRef(content);
    // The completion step works on captured references and a copied target, so it doesn't need the
    // pager and tests whether the content still exists. It stops the scroll view's own movement,
    // which could otherwise carry the content off the page, and sets the exact target.
    _snapTween = DOAnchorPos(content, target, kSnapSeconds)
                     .SetEase(Ease::Linear)
                     .OnComplete([contentRef, scroll, target] {
                         RectTransform* rect = contentRef.get();
                         if (!rect) return;
                         DOTween::Kill(rect);
                         if (ScrollRect* view = scroll.get()) view->StopMovement();
                         rect->SetAnchoredPosition(target);
                     });
}

// Drops a snap that was requested but not started, and makes the first OnDrag record a fresh start
// point and time.
void ScrollSnapRectBase::OnBeginDrag(PointerEventData&) {
    _lerp = false;
    _dragging = false;
}

void ScrollSnapRectBase::OnDrag(PointerEventData&) {
    if (!_container) return;
    if (!_dragging) {
        _dragging = true;
        // Unscaled time keeps swipes measurable while the game's time scale is zero.
        _timeStamp = Time::unscaledTime();
        _startPosition = _container->anchoredPosition();
        if (StopsTweensOnDrag()) StopContentTweens();
    } else if (_showPageSelection) {
        SetPageSelection(GetNearestPage());
    }
}

void ScrollSnapRectBase::OnEndDrag(PointerEventData&) {
    if (!_container) return;
    Vector2 at = _container->anchoredPosition();
    // Positive means toward the next page: content going from x = 0 to -120 gives 120, and stacked
    // content moving from y = 0 to 120 gives the same.
    float distance = _horizontal ? _startPosition.x - at.x : at.y - _startPosition.y;
    float held = Time::unscaledTime() - _timeStamp;
    float size = std::fabs(distance);
    // A swipe must be quick, longer than the minimum distance and shorter than one page. A slower
    // or longer drag settles on the nearest page, as does one that had no OnDrag.
    if (_dragging && held < fastSwipeThresholdTime && float(fastSwipeThresholdDistance) < size &&
        size < float(_fastSwipeThresholdMaxLimit)) {
        LerpToPage(distance > 0 ? _currentPage + 1 : _currentPage - 1);
        SetDots(_currentPage);
    } else {
        LerpToPage(GetNearestPage());
    }
    _dragging = false;
}
