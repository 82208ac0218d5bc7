// The paged scroll view shared by the home screen's pager and its simpler twin: a scroll view whose content
// holds one child per page, laid out side by side (or stacked), that snaps to a page after every drag. A
// quick swipe turns one page; anything else settles on the nearest page. Optional page icons (selected and
// unselected sprites) and page dots show where the view is. Main thread only.
//
//   GameObject* view = ...;                       // carries a ScrollRect with its content
//   auto* pager = view->AddComponent<ScrollSnapRect2>();
//   pager->startingPage = 1;                      // laid out on its first frame
#pragma once

#include <vector>

#include "platform/anim/Tween.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/render/Sprite.h"
#include "platform/ui/EventData.h"
#include "platform/ui/UnityEvent.h"

class Image;
class RectTransform;
class ScrollRect;

/// A page's size in whole units.
struct PageSizeInt {
    int width = 0, height = 0;
};

class ScrollSnapRectBase : public MonoBehaviour,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
public:
    std::string_view TypeName() const override { return "ScrollSnapRectBase"; }

    /// The page shown at the start (clamped to the pages, with a log when outside them).
    int startingPage = 0;
    /// A drag shorter than this (unscaled seconds) may turn a page.
    float fastSwipeThresholdTime = 0.3f;
    /// A quick drag must move more than this many units to turn a page.
    int fastSwipeThresholdDistance = 100;
    /// Kept for the designers' settings; the tweened snap does not read it.
    float decelerationRate = 10;
    /// Objects carrying the previous and next buttons (may be unset); each is hidden at its end.
    Ref<GameObject> prevButton;
    Ref<GameObject> nextButton;
    /// The page icons' sprites; icons show only when both are set.
    SpritePtr unselectedPage;
    SpritePtr selectedPage;
    /// One icon child per page (each with an image).
    Ref<Transform> pageSelectionIcons;
    /// Page dots: the second child of each is its "selected" mark.
    std::vector<Ref<GameObject>> pageDots;
    /// Invoked on every page change.
    UnityEvent<> onPageChangeEvent;
    /// Kept for the designers' wiring; never invoked.
    UnityEvent<> onChangeThresholdDistanceEvent;

    /// The page the view shows or snaps to.
    int CurrentPageIndex() const { return _currentPage; }
    /// How many pages the content held at the start.
    int PageCount() const { return _pageCount; }
    /// Whether the view is horizontal (decided on the first frame).
    bool IsHorizontal() const { return _horizontal; }
    /// The content position of each page, in page order.
    const std::vector<Vector2>& PagePositions() const { return _pagePositions; }

    /// Starts a snap to a page (clamped to the pages), updates the buttons and invokes `onPageChangeEvent`.
    virtual void LerpToPage(int aPageIndex);
    /// Snaps to the page after (before) the current one.
    void NextScreen();
    void PreviousScreen();
    /// The page whose position is closest to the content's (the first on ties; the current one without
    /// pages).
    int GetNearestPage() const;
    /// Puts the content on a page at once (a page outside the pages is logged and clamped).
    void SetPage(int aPageIndex);
    /// Shows the "selected" mark of dot `aPageIndex` and hides the others.
    void SetDots(int aPageIndex);
    /// Empty hook for a subclass.
    virtual void MoveAnchor() {}

    /// A drag begins: a requested snap is cancelled.
    void OnBeginDrag(PointerEventData& eventData) override;
    /// The first drag event notes the time and the content's position; later ones follow the nearest icon.
    void OnDrag(PointerEventData& eventData) override;
    /// The drag ends: a quick swipe turns a page, otherwise the nearest page is taken.
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    /// Takes the scroll view, lays out the pages, shows the starting page and wires the buttons.
    void Start() override;
    /// Runs a requested snap as a 0.18 s linear tween of the content; the page icons follow the nearest page.
    void Update() override;
    void OnDestroy() override;

    /// The size of one page in whole units.
    virtual PageSizeInt PageSize() const;
    /// Called with every page request before it is clamped (analytics reports hook in here).
    virtual void ReportPageRequest(int /*aPageIndex*/) {}
    /// Whether running tweens of the content are stopped before a snap and at the first drag event.
    virtual bool StopsTweensBeforeSnap() const { return true; }
    virtual bool StopsTweensOnDrag() const { return true; }

    /// The content's anchored position (zero without content).
    Vector2 ContentPosition() const;
    /// The current page's position (zero without pages).
    Vector2 CurrentPagePosition() const;
    RectTransform* Container() const;

private:
    void SetPagePositions();
    void InitPageSelection();
    void SetPageSelection(int aPageIndex);
    void UpdateButtons(int aPageIndex);
    void StopContentTweens();
    void StartSnap();
    void OnNextButton();
    void OnPrevButton();
    int ClampPage(int aPageIndex, const char* what) const;

    Ref<ScrollRect> _scrollRectComponent;
    Ref<RectTransform> _scrollRectRect;
    Ref<RectTransform> _container;
    bool _horizontal = true;
    int _pageCount = 0;
    int _currentPage = 0;
    bool _lerp = false;
    Vector2 _lerpTo;
    std::vector<Vector2> _pagePositions;
    bool _dragging = false;
    float _timeStamp = 0;
    Vector2 _startPosition;
    int _fastSwipeThresholdMaxLimit = 0;
    bool _showPageSelection = false;
    int _previousPageSelectionIndex = -1;
    std::vector<Ref<Image>> _pageSelectionImages;
    Tween _snapTween;
};
