/*
 * Measures and places children in a line, with one set of routines serving both axes. The
 * calculating pass totals the children's sizes into the group's own layout input, and the placing
 * pass reads those totals back to share out the actual size, so it must run after the calculating
 * pass for the same axis. Along the line sizes add up; across it the largest child decides. Both
 * passes take child sizes from the same helper, which keeps the totals and the shares in
 * agreement.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Log.h"

namespace {

float AxisOf(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

/// `value` held between `lo` and `hi`, the lower bound winning when they cross.
float ClampLowFirst(float value, float lo, float hi) {
    // With bounds 50 and 30, a value of 40 gives 50. Crossed bounds are undefined for std::clamp,
    // so it can't be used here.
    if (value < lo) return lo;
    if (value > hi) return hi;
    return value;
}

}  // namespace

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    if (!std::isfinite(spacing)) {
        Debug::LogError("HorizontalOrVerticalLayoutGroup: ignored a non-finite spacing on '" + name() + "'");
        return;
    }
    SetProperty(_spacing, spacing);
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform* child, int axis, float& min,
                                                    float& preferred, float& flexible) const {
    const bool controlSize = axis == 0 ? _childControlWidth : _childControlHeight;
    const bool forceExpand = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;
    if (controlSize) {
        auto a = RectTransform::Axis(axis);
        min = LayoutUtility::GetMinSize(child, a);
        preferred = LayoutUtility::GetPreferredSize(child, a);
        flexible = LayoutUtility::GetFlexibleSize(child, a);
    } else {
        // An uncontrolled child can neither shrink nor grow, so its own size is both minimum and
        // preferred.
        min = preferred = AxisOf(child->sizeDelta(), axis);
        flexible = 0;
    }
    // Applies to uncontrolled children too: their slot widens while their own size stays.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = float(axis == 0 ? padding().horizontal() : padding().vertical());
    // For a row (isVertical false) this is true on axis 1, for a column on axis 0.
    const bool acrossTheLine = isVertical != (axis == 1);
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    const auto& children = rectChildren();
    for (const RectTransform* child : children) {
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(child, axis, min, preferred, flexible);
        if (acrossTheLine) {
            // Padding counts once around the largest child: minimums of 30 and 50 with padding 10
            // give 60.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    if (!acrossTheLine && !children.empty()) {
        // The loop added a gap after every child, the last included, so one comes off.
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    // Keeps preferred from falling below minimum, so the division in the placing pass has a
    // positive divisor whenever the two differ.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* self = rectTransform();
    if (!self) return;
    const Rect r = self->rect();
    const float size = axis == 0 ? r.width : r.height;
    const bool controlSize = axis == 0 ? _childControlWidth : _childControlHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const float combinedPadding = float(axis == 0 ? padding().horizontal() : padding().vertical());
    const bool acrossTheLine = isVertical != (axis == 1);
    const auto& children = rectChildren();

    if (acrossTheLine) {
        const float inner = size - combinedPadding;
        for (RectTransform* child : children) {
            float min = 0, preferred = 0, flexible = 0;
            GetChildSizes(child, axis, min, preferred, flexible);
            // With 200 inside the padding, a child preferring 80 gets 80, or 200 if it is
            // flexible. A minimum of 250 still wins and the child overflows.
            float required = ClampLowFirst(inner, min, flexible > 0 ? size : preferred);
            float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // The child keeps its size and is aligned within its slot: a child of 40 in a slot
                // of 100 at alignment 0.5 moves by 30.
                float offsetInCell = (required - AxisOf(child->sizeDelta(), axis)) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float pos = float(axis == 0 ? padding().left : padding().top);
    float flexibleMultiplier = 0;
    const float totalMin = GetTotalMinSize(axis), totalPreferred = GetTotalPreferredSize(axis);
    const float totalFlexible = GetTotalFlexibleSize(axis);
    const float surplus = size - totalPreferred;
    if (surplus > 0) {
        // With no flexible child the whole line is shifted by the alignment. Otherwise the surplus
        // is divided: 60 left over and a total of 3 give 20 per unit, so a child with flexible 2
        // grows by 40.
        if (totalFlexible == 0)
            pos = GetStartOffset(axis, totalPreferred - combinedPadding);
        else
            flexibleMultiplier = surplus / totalFlexible;
    }
    float minToPreferred = 0;
    // Between minimum and preferred all children grow by the same fraction: totals of 100 and 200
    // in a size of 150 give 0.5, so a child with 20 and 60 gets 40. Below the total minimum the
    // fraction stays 0 and the line overflows.
    if (totalMin != totalPreferred)
        minToPreferred = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
    for (RectTransform* child : children) {
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(child, axis, min, preferred, flexible);
        float childSize = min + (preferred - min) * minToPreferred + flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - AxisOf(child->sizeDelta(), axis)) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the slot, not by the child's own size, so uncontrolled children keep their
        // shares too.
        pos += childSize + _spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
    // Axis 1 lies across a row, so the tallest child sets the height.
    CalcAlongAxis(1, false);
}

void HorizontalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, false);
}

void HorizontalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, false);
}
