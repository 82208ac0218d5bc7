// Layout groups: components that place (and may size) the child rectangles of their object. A group lays
// its children out again before the next drawing whenever something it depends on changed: its settings,
// its own size, the set, order or activity of its children, a child's size or layout element. The
// children it places are anchored at its upper-left corner; positions along the vertical axis count
// downwards from its top edge.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

/// Inner margins of a group, in canvas units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Component, public ILayoutElement {
public:
    std::string_view TypeName() const override { return "UnityEngine.UI.LayoutGroup"; }

    /// The margins between the group's edges and its children.
    const RectOffset& padding() const { return _padding; }
    void SetPadding(const RectOffset& padding);
    /// Where the children sit when they do not fill the group (upper left by default).
    TextAnchor childAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment);

    /// The children the group places, in sibling order: active, with a rectangle, and not ignoring layout.
    /// Filled by the horizontal input step.
    const std::vector<RectTransform*>& rectChildren() const { return _rectChildren; }

    /// Collects the children; a derived group then sums their horizontal inputs.
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override = 0;
    /// Places the children along one axis (the horizontal one first, then the vertical one).
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;

    float minWidth() const override { return _totalMin[0]; }
    float preferredWidth() const override { return _totalPreferred[0]; }
    float flexibleWidth() const override { return _totalFlexible[0]; }
    float minHeight() const override { return _totalMin[1]; }
    float preferredHeight() const override { return _totalPreferred[1]; }
    float flexibleHeight() const override { return _totalFlexible[1]; }
    int layoutPriority() const override { return 0; }

    /// Marks the group for a new layout before the next drawing.
    void SetDirty();
    /// Whether something it depends on changed since it last laid out (the layout pass asks).
    bool NeedsLayout() const;
    /// Remembers what it laid out from (the layout pass calls it after the vertical step).
    void NoteLayoutDone();

    /// Registers with the layout pass and lays out before the next drawing.
    void OnEnable() override;
    /// Leaves the children where they are; the group above (if any) lays out again without it.
    void OnDisable() override;

protected:
    /// The group's own rectangle (nullptr on a plain transform).
    RectTransform* rectTransform() const { return RectTransform::Of(this); }
    /// How far along an axis the children sit when they leave room: 0 (left/top) to 1 (right/bottom).
    float GetAlignmentOnAxis(int axis) const;
    /// Where a run of children needing `requiredSpaceWithoutPadding` starts along an axis, alignment and
    /// padding included.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    /// Stores the group's own inputs along an axis.
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return _totalMin[axis]; }
    float GetTotalPreferredSize(int axis) const { return _totalPreferred[axis]; }
    float GetTotalFlexibleSize(int axis) const { return _totalFlexible[axis]; }
    /// Places a child along an axis at `pos` (from the left or top edge), keeping its size.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    /// Places a child along an axis and gives it `size` there.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    /// Sets a setting and marks the group when it changed.
    template <class T>
    void SetProperty(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }

private:
    struct ChildNote {
        int id = 0;
        bool active = false;
        bool ignored = false;
        Vector2 size;
        bool operator==(const ChildNote&) const = default;
    };
    std::vector<ChildNote> ChildNotes() const;

    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> _rectChildren;
    float _totalMin[2] = {0, 0};
    float _totalPreferred[2] = {0, 0};
    float _totalFlexible[2] = {0, 0};
    // What the last layout was made from.
    bool _laidOut = false;
    Vector2 _notedSize;
    std::vector<ChildNote> _notedChildren;
};
