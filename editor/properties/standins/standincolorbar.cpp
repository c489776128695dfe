/*
 * Copies a palette's colours into a list at creation and draws them as a grid, filled row by row.
 * Painting and hit testing both take their cells from GetCellRect, so a click selects the colour
 * that was drawn under it. The click stores the colour first and then sends the parent its
 * command, so the parent's handler already reads the new colour from GetColor.
 */
#include "editor/properties/standins/standincolorbar.h"

#include "platform/app/afxmsg.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNAMIC(CStandInColorBar, CWnd)

BEGIN_MESSAGE_MAP(CStandInColorBar, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CStandInColorBar::Create(CWnd* pParent, const RECT& rect, UINT nID, int nColumns, CPalette* pPalette) {
  // GetCellRect divides by this value, so a count of zero or less becomes 8.
  m_nColumns = nColumns > 0 ? nColumns : 8;
  m_colors.clear();
  if (pPalette != nullptr && pPalette->GetSafeHandle() != nullptr) {
    const int n = pPalette->GetEntryCount();
    std::vector<PALETTEENTRY> entries(n > 0 ? n : 1);
    pPalette->GetPaletteEntries(0, n, entries.data());
    for (int i = 0; i < n; ++i) m_colors.push_back(RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue));
  }
  LPCSTR pszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursorA(nullptr, IDC_ARROW));
  return CWnd::Create(pszClass, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, pParent, nID);
}

void CStandInColorBar::SetColor(COLORREF cr) {
  // Clearing the high byte makes the value comparable with the RGB values in m_colors.
  m_crColor = cr & 0x00FFFFFFu;
  if (m_hWnd != nullptr) Invalidate();
}

CRect CStandInColorBar::GetCellRect(int nCell) const {
  CRect rc;
  GetClientRect(&rc);
  rc.DeflateRect(m_nHorzMargin, m_nVertMargin);
  // Rounds up so that a partly filled last row counts: 10 colours in 8 columns give (10 + 7) / 8 =
  // 2 rows. The cell sizes round down instead: a width of 100 gives cells of 12 pixels and leaves
  // 4 unused at the right.
  const int nRows = ((int)m_colors.size() + m_nColumns - 1) / m_nColumns;
  const int w = rc.Width() / m_nColumns;
  const int h = nRows > 0 ? rc.Height() / nRows : 0;
  const int x = rc.left + w * (nCell % m_nColumns);
  const int y = rc.top + h * (nCell / m_nColumns);
  return CRect(x, y, x + w, y + h);
}

void CStandInColorBar::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
  const BOOL bEnabled = IsWindowEnabled();
  for (int i = 0; i < (int)m_colors.size(); ++i) {
    CRect cell = GetCellRect(i);
    CRect swatch(cell);
    swatch.DeflateRect(3, 3);
    dc.FillSolidRect(&swatch, bEnabled ? m_colors[i] : GetSysColor(COLOR_BTNFACE));
    dc.Draw3dRect(&swatch, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
    // The frame lies 1 pixel inside the cell and the swatch 3, so the two do not overlap. A colour
    // that occurs twice in the palette is framed in both cells.
    if (bEnabled && m_colors[i] == m_crColor) {
      CRect frame(cell);
      frame.DeflateRect(1, 1);
      dc.Draw3dRect(&frame, RGB(0, 0, 0), RGB(0, 0, 0));
    }
  }
}

void CStandInColorBar::OnLButtonDown(UINT, CPoint point) {
  for (int i = 0; i < (int)m_colors.size(); ++i) {
    // A click in the margins or in the pixels left over by rounding hits no cell, so the selection
    // stays and the parent hears nothing.
    if (!GetCellRect(i).PtInRect(point)) continue;
    SetColor(m_colors[i]);
    if (CWnd* pParent = GetParent())
      pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), (LPARAM)m_hWnd);
    return;
  }
}
