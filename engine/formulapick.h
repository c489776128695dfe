// The formula mode of the table cells: the cell names a table shows while a formula waits for
// cells to be picked (engine/formulapick.cpp).
#pragma once

class CPelmoraTables;

namespace Gdiplus {
class Graphics;
}  // namespace Gdiplus

// The table of the cell a formula pick waits in draws its cell names (nothing without one).
void DrawFormulaPickCellNames(const CPelmoraTables& tables, Gdiplus::Graphics* pGraphics);
