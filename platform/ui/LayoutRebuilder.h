// The layout pass: lays out the marked layout roots (and every group that noticed a change) before the
// frame is drawn, and on demand. A layout root is the topmost rectangle of an unbroken chain of layout
// groups; laying it out sizes every group's inputs from the children up, then places the children from
// the root down, first along the horizontal axis, then along the vertical one (so heights may follow the
// widths just set).
#pragma once

class LayoutGroup;
class RectTransform;

class LayoutRebuilder {
public:
    /// Lays out `layoutRoot` and the groups below it now, and takes it off the waiting list (nothing for a
    /// null or inactive rectangle).
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
    /// Marks the layout root above `rect` for the next layout pass (nothing when no group places or is
    /// `rect`).
    static void MarkLayoutForRebuild(RectTransform* rect);
    /// The layout pass: marks every enabled group that noticed a change, then lays out the marked roots,
    /// outer ones first, until none is left (a few rounds at most). Canvas::ForceUpdateCanvases runs it,
    /// and so does every frame's render step.
    static void RebuildPending();

    /// The groups the layout pass checks for changes (a group registers while enabled).
    static void Register(LayoutGroup* group);
    static void Unregister(LayoutGroup* group);
};
