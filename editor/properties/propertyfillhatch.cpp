/*
 * Lets the user pick a hatch style and its two colours, drawing the choices directly on the panel.
 * CellAt turns a click into a cell number and CellRect turns a number into the rectangle to paint,
 * so both must divide the grid alike. The cell number is also the stored hatch style. Clicks and
 * colour changes update m_FillStyle at once, mark the owner page changed and repaint the grid.
 */
#include "editor/properties/propertyfillhatch.h"

#include <algorithm>

#include "editor/properties/objectperpertysheet.h"
#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdiplus.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNAMIC(CPropertyFillHatchDialog, CDialog)

BEGIN_MESSAGE_MAP(CPropertyFillHatchDialog, CDialog)
ON_BN_CLICKED(CPropertyFillHatchDialog::IDC_FORE_COLOR, &CPropertyFillHatchDialog::OnForeColor)
ON_BN_CLICKED(CPropertyFillHatchDialog::IDC_BACK_COLOR, &CPropertyFillHatchDialog::OnBackColor)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {
// Colours here are ARGB with the alpha in the top byte, unlike a COLORREF.
constexpr DWORD kSelectedFrame = 0xFF0000FF;
constexpr DWORD kCellFrame = 0xFF7F9DB9;
}  // namespace

CPropertyFillHatchDialog::CPropertyFillHatchDialog() : CDialog((UINT)IDD) {}

int CPropertyFillHatchDialog::CellAt(const CRect& rcGrid, CPoint pt) {
  const int w = rcGrid.Width() / GRID_COLUMNS;
  const int h = rcGrid.Height() / GRID_ROWS;
  // A grid narrower than 8 or lower than 7 pixels would give a cell size of 0 and a division by
  // zero below.
  if (w <= 0 || h <= 0) return -1;
  if (pt.x < rcGrid.left || pt.x > rcGrid.right || pt.y < rcGrid.top || pt.y > rcGrid.bottom) return -1;
  // The right and bottom edges (and the pixels the integer cell size leaves over) belong to
  // the last column and row, not to the next row's first cell.
  const int nColumn = std::min((pt.x - rcGrid.left) / w, GRID_COLUMNS - 1);
  // With a grid 203 wide and 150 high, cells are 25 by 21. The corner point (203, 150) gives 8 and
  // 7 by division, which are cut to column 7 and row 6.
  const int nRow = std::min((pt.y - rcGrid.top) / h, GRID_ROWS - 1);
  // The result reaches 55, beyond the last style 52, so callers must check it against HATCH_COUNT.
  return nColumn + nRow * GRID_COLUMNS;
}

// Insets the hatch by 2 pixels on each side to leave room for the frame. With cells 25 by 21, cell
// 9 is column 1, row 1 and starts at (27, 23) from the grid's corner, 21 wide and 17 high.
CRect CPropertyFillHatchDialog::CellRect(const CRect& rcGrid, int nCell) {
  const int w = rcGrid.Width() / GRID_COLUMNS;
  const int h = rcGrid.Height() / GRID_ROWS;
  const int x = rcGrid.left + w * (nCell % GRID_COLUMNS) + 2;
  const int y = rcGrid.top + h * (nCell / GRID_COLUMNS) + 2;
  return CRect(x, y, x + w - 4, y + h - 4);
}

BOOL CPropertyFillHatchDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (CWnd* pFrame = GetDlgItem(IDC_HATCH_GRID)) {
    pFrame->GetWindowRect(&m_rcGrid);
    // The grid is kept in client coordinates, which both mouse points and painting use.
    ScreenToClient(&m_rcGrid);
  }
  // The buttons are already attached, because the base OnInitDialog ran DoDataExchange.
  CObjectPerpertySheet::SetupColorButton(m_btnFore, FALSE, m_FillStyle.m_crColor);
  CObjectPerpertySheet::SetupColorButton(m_btnBack, FALSE, m_FillStyle.m_crBackColor);
  return TRUE;
}

// Attaches the colour buttons and nothing else; the style itself is kept current by the handlers.
void CPropertyFillHatchDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_FORE_COLOR, m_btnFore);
  DDX_Control(pDX, IDC_BACK_COLOR, m_btnBack);
}

void CPropertyFillHatchDialog::OnForeColor() {
  m_FillStyle.m_crColor = CObjectPerpertySheet::OpaqueArgbFromColorRef(m_btnFore.GetColor());
  if (m_pOwnerPage != nullptr) m_pOwnerPage->SetPageChanged();
  // The whole grid is repainted because the colour appears in every cell.
  InvalidateRect(&m_rcGrid, FALSE);
}

void CPropertyFillHatchDialog::OnBackColor() {
  m_FillStyle.m_crBackColor = CObjectPerpertySheet::OpaqueArgbFromColorRef(m_btnBack.GetColor());
  if (m_pOwnerPage != nullptr) m_pOwnerPage->SetPageChanged();
  InvalidateRect(&m_rcGrid, FALSE);
}

void CPropertyFillHatchDialog::OnLButtonDown(UINT nFlags, CPoint point) {
  const int nCell = CellAt(m_rcGrid, point);
  // The last row has three cells without a style, 53 to 55, which are ignored. A click on the
  // current cell does not mark the page changed.
  if (nCell >= 0 && nCell < HATCH_COUNT && nCell != m_FillStyle.m_nHatch) {
    m_FillStyle.m_nHatch = (BYTE)nCell;
    if (m_pOwnerPage != nullptr) m_pOwnerPage->SetPageChanged();
    InvalidateRect(&m_rcGrid, FALSE);
  }
  CDialog::OnLButtonDown(nFlags, point);
}

void CPropertyFillHatchDialog::OnPaint() {
  CPaintDC dc(this);
  Gdiplus::Graphics g(dc.GetSafeHdc());
  Gdiplus::Pen selected{Gdiplus::Color(kSelectedFrame), 3.0f};
  Gdiplus::Pen framed{Gdiplus::Color(kCellFrame), 1.0f};
  // GDI+ numbers its hatch styles from 0 to 52, so the loop index serves as the style directly.
  for (int i = 0; i < HATCH_COUNT; ++i) {
    const CRect rc = CellRect(m_rcGrid, i);
    Gdiplus::HatchBrush brush((Gdiplus::HatchStyle)i, Gdiplus::Color(m_FillStyle.m_crColor),
                              Gdiplus::Color(m_FillStyle.m_crBackColor));
    g.FillRectangle(&brush, rc.left, rc.top, rc.Width(), rc.Height());
    // The 3-pixel frame is centred one pixel outside the hatch, in the gap that CellRect leaves.
    if (i == m_FillStyle.m_nHatch)
      g.DrawRectangle(&selected, rc.left - 1, rc.top - 1, rc.Width() + 2, rc.Height() + 2);
    else
      g.DrawRectangle(&framed, rc.left, rc.top, rc.Width(), rc.Height());
  }
}
