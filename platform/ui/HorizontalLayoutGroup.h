// Row layouts: the children side by side from left to right, spaced, and along the other axis aligned
// inside the padding. A group that controls its children's size along an axis gives each its share: the
// minimum and preferred sizes (from its layout element) while space is short, plus a part of the space
// left over in proportion to its flexible size. Forcing the children to expand makes every one flexible
// (at least 1). A group that does not control the size keeps each child's own size and only places it.
#pragma once

#include "platform/ui/LayoutGroup.h"

/// The shared row and column logic; `isVertical` picks the axis the children are lined up along.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    std::string_view TypeName() const override { return "UnityEngine.UI.HorizontalOrVerticalLayoutGroup"; }

    /// The gap between neighbouring children (0 by default; a non-finite value is logged and ignored).
    float spacing() const { return _spacing; }
    void SetSpacing(float spacing);
    /// Whether the group sets the children's widths and heights (true by default).
    bool childControlWidth() const { return _childControlWidth; }
    void SetChildControlWidth(bool on) { SetProperty(_childControlWidth, on); }
    bool childControlHeight() const { return _childControlHeight; }
    void SetChildControlHeight(bool on) { SetProperty(_childControlHeight, on); }
    /// Whether every child takes a part of the space left over (true by default).
    bool childForceExpandWidth() const { return _childForceExpandWidth; }
    void SetChildForceExpandWidth(bool on) { SetProperty(_childForceExpandWidth, on); }
    bool childForceExpandHeight() const { return _childForceExpandHeight; }
    void SetChildForceExpandHeight(bool on) { SetProperty(_childForceExpandHeight, on); }

protected:
    /// Sums the children's inputs along an axis into the group's own.
    void CalcAlongAxis(int axis, bool isVertical);
    /// Sizes and places the children along an axis.
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform* child, int axis, float& min, float& preferred,
                       float& flexible) const;

    float _spacing = 0;
    bool _childControlWidth = true;
    bool _childControlHeight = true;
    bool _childForceExpandWidth = true;
    bool _childForceExpandHeight = true;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ORCHARD_TYPE(HorizontalLayoutGroup, "UnityEngine.UI.HorizontalLayoutGroup")
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};
