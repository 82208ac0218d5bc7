// Layout inputs: what a rectangle asks of the layout group that places it (its minimum, preferred and
// flexible size along each axis), the layout element that states them by hand (or takes the rectangle
// out of its group's layout), and the utility that reads them from a rectangle's components.
#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/RectTransform.h"

/// A component that tells layout groups how large its rectangle wants to be. A value below 0 means "no
/// opinion" (another component of the rectangle, or the default 0, decides). The layout calls the two
/// Calculate steps, children before parents, before it reads the values.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    /// Brings the horizontal values up to date (a group sums its children here).
    virtual void CalculateLayoutInputHorizontal() {}
    /// Brings the vertical values up to date (after the widths were set).
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    /// Among a rectangle's layout inputs, those of the highest priority that have an opinion win.
    virtual int layoutPriority() const = 0;
};

/// States a rectangle's preferred size by hand, or takes it out of its group's layout (`ignoreLayout`:
/// the group neither places nor counts it). Every change marks the group above for a new layout.
class LayoutElement : public Component, public ILayoutElement {
    ORCHARD_TYPE(LayoutElement, "UnityEngine.UI.LayoutElement")
public:
    /// Left out of its parent group's layout (false by default).
    bool ignoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool ignore);
    /// The preferred width and height (-1: not stated). A non-finite value is logged and ignored.
    float preferredWidth() const override { return _preferredWidth; }
    void SetPreferredWidth(float width);
    float preferredHeight() const override { return _preferredHeight; }
    void SetPreferredHeight(float height);

    float minWidth() const override { return -1; }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return -1; }
    float flexibleHeight() const override { return -1; }
    /// 1: above the groups' own sums (0), so a stated size overrides what a group's children add up to.
    int layoutPriority() const override { return 1; }

    /// The group above lays out again: the element's rectangle now counts, or no longer does.
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetDirty();

    bool _ignoreLayout = false;
    float _preferredWidth = -1;
    float _preferredHeight = -1;
};

/// Reads the layout inputs of a rectangle from its enabled components.
class LayoutUtility {
public:
    /// The minimum size along an axis (0 when no component has an opinion).
    static float GetMinSize(const RectTransform* rect, RectTransform::Axis axis);
    /// The preferred size along an axis: never below the minimum.
    static float GetPreferredSize(const RectTransform* rect, RectTransform::Axis axis);
    /// The share of extra space the rectangle takes along an axis (0 when none).
    static float GetFlexibleSize(const RectTransform* rect, RectTransform::Axis axis);
    /// Whether an enabled layout element on the object takes it out of its group's layout.
    static bool IgnoresLayout(const GameObject* object);
};
