/*
 * Gives derived groups the shared parts of a layout: collecting children, working out offsets,
 * writing child positions and sensing changes. The horizontal input step fills the child list,
 * derived code places from it, and NoteLayoutDone empties it and records the state the layout left
 * behind. NeedsLayout compares that record with the present state, so changes that nobody
 * announced are found as well. Axis 0 is horizontal and 1 vertical throughout.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutRebuilder.h"

void LayoutGroup::SetPadding(const RectOffset& padding) {
    SetProperty(_padding, padding);
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    SetProperty(_childAlignment, alignment);
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Rebuilt from nothing each time, since children may have come, gone or moved since the last
    // layout.
    _rectChildren.clear();
    RectTransform* self = rectTransform();
    if (!self) return;
    for (Transform* t : self->children()) {
        auto* rect = dynamic_cast<RectTransform*>(t);
        if (!rect || !rect->gameObject()->activeInHierarchy() || rect->IsPendingDestroy()) continue;
        if (LayoutUtility::IgnoresLayout(rect->gameObject())) continue;
        _rectChildren.push_back(rect);
    }
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = int(_childAlignment);
    // Reads the anchor as a 3 by 3 grid counted row by row: value 5 is column 2, row 1, giving 1
    // horizontally and 0.5 vertically.
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    RectTransform* self = rectTransform();
    float required =
        requiredSpaceWithoutPadding + float(axis == 0 ? _padding.horizontal() : _padding.vertical());
    float available = self ? (axis == 0 ? self->rect().width : self->rect().height) : 0.0f;
    // In a width of 200 with 10 of padding on each side, children needing 100 leave 80; centred,
    // they start at 10 + 40 = 50. A negative surplus moves the start back, so centred children
    // overflow on both sides.
    float surplus = available - required;
    return float(axis == 0 ? _padding.left : _padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    _totalMin[axis] = totalMin;
    _totalPreferred[axis] = totalPreferred;
    _totalFlexible[axis] = totalFlexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    if (!child) return;
    // With both anchors on the same point, sizeDelta is the child's size itself, which the
    // arithmetic below relies on.
    if (!(child->anchorMin() == Vector2::up())) child->SetAnchorMin(Vector2::up());
    if (!(child->anchorMax() == Vector2::up())) child->SetAnchorMax(Vector2::up());
    Vector2 size = child->sizeDelta();
    Vector2 pivot = child->pivot();
    Vector2 anchored = child->anchoredPosition();
    if (axis == 0)
        anchored.x = pos + size.x * pivot.x;
    else
        anchored.y = -pos - size.y * (1 - pivot.y);
    child->SetAnchoredPosition(anchored);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    if (!child) return;
    if (!(child->anchorMin() == Vector2::up())) child->SetAnchorMin(Vector2::up());
    if (!(child->anchorMax() == Vector2::up())) child->SetAnchorMax(Vector2::up());
    Vector2 delta = child->sizeDelta();
    if (axis == 0)
        delta.x = size;
    else
        delta.y = size;
    // The size must be written before the call below, which reads it back to turn the edge
    // position into a pivot position.
    if (!(child->sizeDelta() == delta)) child->SetSizeDelta(delta);
    SetChildAlongAxis(child, axis, pos);
}

// --- the dirty mark ---------------------------------------------------------------------------------------

void LayoutGroup::SetDirty() {
    _laidOut = false;
    if (RectTransform* self = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(self);
}

// Inactive and ignored children are noted too, so switching one on or off shows as a difference.
// The list keeps sibling order, which makes a reordering visible.
std::vector<LayoutGroup::ChildNote> LayoutGroup::ChildNotes() const {
    std::vector<ChildNote> notes;
    RectTransform* self = rectTransform();
    if (!self) return notes;
    for (Transform* t : self->children()) {
        ChildNote note;
        note.id = t->gameObject()->GetInstanceID();
        note.active = t->gameObject()->activeSelf() && !t->IsPendingDestroy();
        note.ignored = LayoutUtility::IgnoresLayout(t->gameObject());
        if (auto* rect = dynamic_cast<RectTransform*>(t)) note.size = rect->sizeDelta();
        notes.push_back(note);
    }
    return notes;
}

bool LayoutGroup::NeedsLayout() const {
    RectTransform* self = rectTransform();
    if (!self) return false;
    if (!_laidOut) return true;
    Rect r = self->rect();
    return !(Vector2{r.width, r.height} == _notedSize) || ChildNotes() != _notedChildren;
}

void LayoutGroup::NoteLayoutDone() {
    _rectChildren.clear();
    RectTransform* self = rectTransform();
    if (!self) return;
    Rect r = self->rect();
    _notedSize = {r.width, r.height};
    // Taken after the children were placed; an earlier record would make the group's own resizing
    // look like a new change.
    _notedChildren = ChildNotes();
    _laidOut = true;
}

void LayoutGroup::OnEnable() {
    LayoutRebuilder::Register(this);
    SetDirty();
}

void LayoutGroup::OnDisable() {
    LayoutRebuilder::Unregister(this);
    _laidOut = false;
    RectTransform* self = rectTransform();
    // This group no longer lays out, so the mark goes to the parent, whose own group may have
    // counted its sizes.
    if (auto* parent = self ? dynamic_cast<RectTransform*>(self->parent()) : nullptr)
        LayoutRebuilder::MarkLayoutForRebuild(parent);
}
