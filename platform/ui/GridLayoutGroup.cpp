/*
 * Arranges children in equal cells, first working out the size the grid asks for and then placing
 * each child one axis at a time. The constraint decides how columns and rows are found, and the
 * same choice is made in the input pass and in the placing pass. In flexible mode the height
 * depends on the current width, so the width has to be settled before the vertical input is
 * calculated.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Log.h"

namespace {

/// How many cells of `cell` with `gap` between them fit `space` (at least 1; all when a cell takes no
/// room).
int CellsThatFit(float space, float cell, float gap, int count) {
    // A line of cells has one gap fewer than cells, so one gap is added to the space before
    // dividing. Space 320, cell 100 and gap 10 give 330 / 110 = 3 cells; the extra 0.001 keeps
    // rounding from losing a cell that fits exactly.
    float step = cell + gap;
    // A negative gap can cancel the cell size; this avoids dividing by zero and puts all the cells
    // on one line.
    if (!(step > 0)) return std::max(count, 1);
    float fit = std::floor((space + gap + 0.001f) / step);
    if (!std::isfinite(fit) || fit < 1) return 1;
    // Capped before the cast, since converting a float too large for int is undefined.
    return fit > 1e6f ? 1000000 : int(fit);
}

int CeilDiv(int a, int b) {
    // Rounds up: 7 children in lines of 3 need (7 + 2) / 3 = 3 lines, and 0 children need none.
    return b > 0 ? (a + b - 1) / b : a;
}

}  // namespace

void GridLayoutGroup::SetCellSize(Vector2 size) {
    if (!size.IsFinite() || size.x < 0 || size.y < 0) {
        Debug::LogError("GridLayoutGroup: ignored the cell size (" + std::to_string(size.x) + ", " +
                        std::to_string(size.y) + ") on '" + name() + "'");
        return;
    }
    SetProperty(_cellSize, size);
}

void GridLayoutGroup::SetSpacing(Vector2 spacing) {
    if (!spacing.IsFinite()) {
        Debug::LogError("GridLayoutGroup: ignored a non-finite spacing on '" + name() + "'");
        return;
    }
    SetProperty(_spacing, spacing);
}

void GridLayoutGroup::SetConstraintCount(int count) {
    if (count < 1) {
        Debug::LogError("GridLayoutGroup: the constraint count " + std::to_string(count) + " on '" + name() +
                        "' is below 1; 1 is used");
        count = 1;
    }
    // The stored count is at least 1, so it can serve as a divisor in the placing pass.
    SetProperty(_constraintCount, count);
}

int GridLayoutGroup::ColumnsThatFit(float width) const {
    return CellsThatFit(width - float(padding().horizontal()), _cellSize.x, _spacing.x,
                        int(rectChildren().size()));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = int(rectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    switch (_constraint) {
        case Constraint::FixedColumnCount:
            minColumns = preferredColumns = _constraintCount;
            break;
        case Constraint::FixedRowCount:
            minColumns = preferredColumns = CeilDiv(n, _constraintCount);
            break;
        case Constraint::Flexible:
            minColumns = n > 0 ? 1 : 0;
            // Prefers a roughly square grid: 10 children have a root of about 3.16, so 4 columns.
            preferredColumns = int(std::ceil(std::sqrt(double(n))));
            break;
    }
    auto span = [this](int columns) {
        // Three columns of 100 with gaps of 10 take 300 + 20 = 320 plus the padding; without
        // columns only the padding remains.
        return float(padding().horizontal()) +
               (columns > 0 ? _cellSize.x * float(columns) + _spacing.x * float(columns - 1) : 0.0f);
    };
    SetLayoutInputForAxis(span(minColumns), span(preferredColumns), -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = int(rectChildren().size());
    int rows = 0;
    switch (_constraint) {
        case Constraint::FixedColumnCount:
            rows = CeilDiv(n, _constraintCount);
            break;
        case Constraint::FixedRowCount:
            rows = _constraintCount;
            break;
        case Constraint::Flexible: {
            RectTransform* self = rectTransform();
            // Uses the width the rectangle has now: with 10 children and room for 3 columns the
            // group asks for 4 rows.
            rows = CeilDiv(n, ColumnsThatFit(self ? self->rect().width : 0.0f));
            break;
        }
    }
    float height = float(padding().vertical()) +
                   (rows > 0 ? _cellSize.y * float(rows) + _spacing.y * float(rows - 1) : 0.0f);
    SetLayoutInputForAxis(height, height, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}

void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    RectTransform* self = rectTransform();
    const auto& children = rectChildren();
    const int n = int(children.size());
    if (!self || n == 0) return;
    const Rect r = self->rect();
    int columns = 1, rows = 1;
    switch (_constraint) {
        case Constraint::FixedColumnCount:
            columns = _constraintCount;
            rows = CeilDiv(n, columns);
            break;
        case Constraint::FixedRowCount:
            rows = _constraintCount;
            columns = CeilDiv(n, rows);
            break;
        case Constraint::Flexible:
            columns = ColumnsThatFit(r.width);
            rows = CellsThatFit(r.height - float(padding().vertical()), _cellSize.y, _spacing.y, n);
            break;
    }
    // The block of cells actually filled, for the alignment.
    const int usedColumns = std::clamp(columns, 1, n);
    // Lines left empty must not shift the alignment. Five children with 4 fixed rows make 2
    // columns and fill 3 rows, so 3 is used. The early return for no children keeps both upper
    // bounds at 1 or more, as std::clamp needs.
    const int usedRows = std::clamp(rows, 1, CeilDiv(n, columns));
    const float cell = axis == 0 ? _cellSize.x : _cellSize.y;
    const float gap = axis == 0 ? _spacing.x : _spacing.y;
    const int used = axis == 0 ? usedColumns : usedRows;
    const float start = GetStartOffset(axis, cell * float(used) + gap * float(used - 1));
    for (int i = 0; i < n; ++i) {
        // With 3 columns, child 7 lands in column 7 % 3 = 1 and row 7 / 3 = 2, both counted from
        // 0.
        int index = axis == 0 ? i % columns : i / columns;
        SetChildAlongAxis(children[size_t(i)], axis, start + (cell + gap) * float(index), cell);
    }
}
