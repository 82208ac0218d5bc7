// Grid layouts: every child gets the cell size and the children fill the grid row by row from the upper
// left, spaced. The number of columns is as many as fit the group's width, or fixed, or follows from a
// fixed number of rows. The filled block of cells is aligned inside the padding by the child alignment.
#pragma once

#include "platform/ui/LayoutGroup.h"

class GridLayoutGroup : public LayoutGroup {
    ORCHARD_TYPE(GridLayoutGroup, "UnityEngine.UI.GridLayoutGroup")
public:
    enum class Constraint {
        Flexible = 0,          ///< as many columns as fit the width
        FixedColumnCount = 1,  ///< `constraintCount` columns
        FixedRowCount = 2,     ///< `constraintCount` rows, as many columns as that takes
    };

    /// The size of every cell ((100, 100) by default). A non-finite or negative size is logged and ignored.
    Vector2 cellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size);
    /// The gaps between columns (x) and rows (y) (0 by default; a non-finite value is logged and ignored).
    Vector2 spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing);
    Constraint constraint() const { return _constraint; }
    void SetConstraint(Constraint constraint) { SetProperty(_constraint, constraint); }
    /// The fixed number of columns or rows (2 by default); a count below 1 is logged and 1 is used.
    int constraintCount() const { return _constraintCount; }
    void SetConstraintCount(int count);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    /// Places every child along one axis.
    void SetCellsAlongAxis(int axis);
    /// The columns that fit the group's width (at least 1).
    int ColumnsThatFit(float width) const;

    Vector2 _cellSize{100, 100};
    Vector2 _spacing{0, 0};
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};
