/*
 * Fits grids and objects to their room at each enabling, and not again until the next. The grid
 * components remember the first cell size they saw and always reckon from it, so repeated enabling
 * does not add up.
 */
#include "game/core/ui/Fitters.h"

#include "engine/ui/Layout.h"
#include "game/core/QELUtils.h"

namespace Qel {
namespace {

/// Columns and rows; empty for a grid that chooses its own columns.
std::optional<Vec2> CellCounts(const GridLayout& grid) {
  const int columns = grid.FixedColumns();
  if (columns <= 0) return std::nullopt;
  // Rounds up, so that a last row that is not full counts: 7 children in 3 columns make 3 rows.
  return Vec2(columns, (grid.GetObject().ChildCount() + columns - 1) / columns);
}

}  // namespace

void AutoGridLayoutSize::OnEnable() {
  GridLayout& grid = Require<GridLayout>();
  if (!_baseCellSize) _baseCellSize = grid.CellSize();
  const std::optional<Vec2> counts = CellCounts(grid);
  if (!counts) return;
  // Each cell counts with one spacing: 4 columns of 100 with gaps of 10 need 440, so a width of
  // 220 gives 0.5.
  const Vec2 factors = grid.GetRect().Size() / ((grid.Spacing() + *_baseCellSize) * *counts);
  grid.SetCellSize(*_baseCellSize * std::min(factors.x, factors.y));
}

void AutoGridLayoutSpacing::OnEnable() {
  GridLayout& grid = Require<GridLayout>();
  if (!_baseCellSize) _baseCellSize = grid.CellSize();
  const std::optional<Vec2> counts = CellCounts(grid);
  if (!counts) return;
  const Vec2 spare = grid.GetRect().Size() - *_baseCellSize * *counts;
  float gap = INFINITE;
  for (const int axis : {0, 1}) {
    const float gaps = (*counts)[axis] - 1;
    // Three columns of 100 in a width of 400 leave 100 for 2 gaps, so 50 each. A single row or
    // column has no gap to divide by.
    if (gaps > 0) gap = std::min(gap, spare[axis] / gaps);
  }
  if (gap != INFINITE) grid.SetSpacing(Vec2(gap));
}

void UIScaleFitter::OnEnable() {
  QELUtils::InvokeAfterFrames(*this, 1, [this] { Fit(); });
}

void UIScaleFitter::Fit() {
  UIRect& rect = Require<UIRect>();
  UIRect* parent = rect.ParentRect();
  if (!parent || rect.Size().x <= 0 || rect.Size().y <= 0) return;
  const Vec2 factors = parent->Size() / rect.Size();
  // The smaller factor fits both ways: 200 by 100 in 400 by 400 is scaled by 2, not 4.
  GetObject().SetLocalScale(Vec3(std::min(factors.x, factors.y)));
}

}  // namespace Qel
