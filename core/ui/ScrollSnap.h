// A paged scroll view with its own easing: the content holds one child per page, laid out side by side
// (or stacked) at the view's size. A quick swipe turns one page, any other drag settles on the nearest
// page, and the content eases there at `_decelerationRate` per unscaled second. Its owner calls
// `InitStart()` before use; it lays the pages out again two frames after every `ChangeCamera`.
#pragma once

#include <vector>

#include "core/events/Listener.h"
#include "platform/engine/Math.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UnityEvent.h"

namespace QuorrinUlts::UI_Utility {

/// The index of the page position nearest to `at`; `fallback` when there are no pages.
int NearestPage(const std::vector<Vector2>& pagePositions, Vector2 at, int fallback);

class ScrollSnap : public MonoBehaviour,
                   public IBeginDragHandler,
                   public IEndDragHandler,
                   public IDragHandler {
    ORCHARD_TYPE(ScrollSnap, "QuorrinUlts.UI_Utility.ScrollSnap")
public:
    /// Whether a snap moves the content (true by default); while off, pages change but the content stays.
    bool CanLerp() const { return _canLerp; }
    void SetCanLerp(bool on) { _canLerp = on; }
    /// The page shown by every (re)initialisation.
    int _startingPage = 0;
    /// A drag shorter than this (unscaled seconds) and longer than this distance may turn a page.
    float _fastSwipeThresholdTime = 0.3f;
    int _fastSwipeThresholdDistance = 100;
    /// The share of the remaining distance covered per unscaled second of easing.
    float _decelerationRate = 10;
    /// The buttons turning pages (may be unset); each is hidden at its end.
    Ref<Button> _prevButton;
    Ref<Button> _nextButton;
    /// Whether the pages lie side by side (true) or stacked.
    bool _horizontal = true;

    /// Invoked on every page change.
    UnityEvent<>& OnPageChangeEvent() { return _onPageChangeEvent; }
    int PageCount() const { return _pageCount; }
    int CurrentPageIndex() const { return _currentPage; }
    /// Whether a snap is running.
    bool IsLerping() const { return _lerping; }
    const std::vector<Vector2>& PagePositions() const { return _pagePositions; }

    /// Takes the scroll view and its content, centres the content's anchors, wires the buttons and lays out.
    void InitStart();
    /// Counts the pages, lays them out and shows the starting page (nothing before `InitStart`).
    void ReInit();
    /// Puts the content on a page at once (clamped to the pages, with a log when outside them).
    void SetPage(int aPageIndex);
    /// Starts a snap to a page (clamped to the pages).
    void LerpToPage(int aPageIndex);
    void NextScreen();
    void PreviousScreen();
    /// The page closest to the content's position (the first on ties; the current page without pages).
    int GetNearestPage() const;

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

protected:
    /// Lays out again and listens to `ChangeCamera`.
    void OnEnable() override;
    void OnDisable() override;
    /// Eases a running snap.
    void Update() override;

private:
    void OnChangeCamera(Component* sender, const Loomkit::Assistants::DesignPattern::EventArgs& args);
    Routine ReInitAfterCameraChange();
    void SetPagePositions();
    void ShowPage(int aPageIndex);
    int ClampPage(int aPageIndex, const char* what) const;

    bool _canLerp = true;
    UnityEvent<> _onPageChangeEvent;
    Ref<ScrollRect> _scrollRectComponent;
    Ref<RectTransform> _scrollRectRect;
    Ref<RectTransform> _container;
    int _pageCount = 0;
    int _currentPage = 0;
    bool _lerping = false;
    Vector2 _lerpTo;
    std::vector<Vector2> _pagePositions;
    bool _dragging = false;
    float _timeStamp = 0;
    Vector2 _startPosition;
    int _fastSwipeThresholdMaxLimit = 0;
    bool _initialised = false;
};

}  // namespace QuorrinUlts::UI_Utility
