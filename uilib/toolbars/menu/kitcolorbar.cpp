// CKitColorBar: the colour palette bar: cells, layout, choosing, command state and archive.
#include "uilib/toolbars/menu/kitcolorbar.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/app/frame.h"
#include "platform/core/archive.h"
#include "platform/controls/commdlg.h"
#include "platform/gdi/gdi.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/controls/kitcolorbutton.h"
#include "uilib/controls/kitcolordialog.h"
#include "uilib/controls/kitcolornames.h"
#include "uilib/toolbars/menu/colorbutton.h"
#include "uilib/toolbars/menu/kitcolormenubutton.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"

// Shows a palette as a grid of cells and passes the chosen colour to whoever opened the bar.
// BuildCells turns the colour lists and labels into buttons, AdjustLocations gives them
// rectangles, and DoPaint draws those whose rectangle is not empty. A click or Enter goes through
// OnSendCommand, which may run a colour dialog, and then to DeliverColor, which picks the
// receiver: ribbon button, menu button, colour button or the bar's own command. The colour value
// -1 stands for the automatic colour throughout. Cells exist only while the bar has a window, so
// setters called earlier just store values that OnCreate uses later.
IMPLEMENT_SERIAL(CKitColorBar, CKitPopupMenuBar, 1)

BEGIN_MESSAGE_MAP(CKitColorBar, CKitPopupMenuBar)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

namespace {
void CopyColors(const CArray<COLORREF, COLORREF>& src, CArray<COLORREF, COLORREF>& dst) {
  dst.RemoveAll();
  for (INT_PTR i = 0; i < src.GetSize(); ++i) dst.Add(src[i]);
}
void CopyList(const CList<COLORREF, COLORREF>& src, CList<COLORREF, COLORREF>& dst) {
  dst.RemoveAll();
  for (POSITION pos = src.GetHeadPosition(); pos != nullptr;) dst.AddTail(src.GetNext(pos));
}
// Rounds up, so a partly filled row counts as a row: 20 cells in 8 columns give (20 + 7) / 8 = 3.
// A divisor of zero or less gives 0 instead of a division fault.
int CeilDiv(int n, int d) { return d <= 0 ? 0 : (n + d - 1) / d; }
}  // namespace

CKitColorBar::CKitColorBar() = default;

// Null labels become empty strings, and an empty label is what makes BuildCells leave out that
// part of the bar.
CKitColorBar::CKitColorBar(const CArray<COLORREF, COLORREF>& colors, COLORREF color, LPCSTR lpszAutoColor,
                           LPCSTR lpszOtherColor, LPCSTR lpszDocColors, const CList<COLORREF, COLORREF>& lstDocColors,
                           int nColumns, int nRowsDockHorz, int nColDockVert, COLORREF colorAutomatic,
                           UINT nCommandID, CKitColorButton* pParentBtn)
    : m_nNumColumns(nColumns),
      m_nNumRowsHorz(nRowsDockHorz),
      m_nNumColumnsVert(nColDockVert),
      m_ColorSelected(color),
      m_ColorAutomatic(colorAutomatic),
      m_strAutoColor(lpszAutoColor != nullptr ? lpszAutoColor : ""),
      m_strOtherColor(lpszOtherColor != nullptr ? lpszOtherColor : ""),
      m_strDocColors(lpszDocColors != nullptr ? lpszDocColors : ""),
      m_nCommandID(nCommandID),
      m_bIsTearOff(FALSE),
      m_bShowDocColorsWhenDocked(TRUE),
      m_pParentBtn(pParentBtn) {
  CopyColors(colors, m_colors);
  CopyList(lstDocColors, m_lstDocColors);
  // The parent button decides which colour dialog the Other cell opens; without a button the
  // member's default stands.
  if (m_pParentBtn != nullptr) m_bStdColorDlg = !m_pParentBtn->UsesLibraryDialog();
}

// Makes the torn-off copy. It takes over colours, labels and selection but no parent button, so
// its choices go out as uiCommandID. The tear-off flag also switches on docked grid sizes in
// GetGridSize and the toolbar's frame in WindowProc.
CKitColorBar::CKitColorBar(CKitColorBar& src, UINT uiCommandID)
    : m_nNumColumns(src.m_nNumColumns),
      m_nNumRowsHorz(src.m_nNumRowsHorz),
      m_nNumColumnsVert(src.m_nNumColumnsVert),
      m_ColorSelected(src.m_ColorSelected),
      m_ColorAutomatic(src.m_ColorAutomatic),
      m_strAutoColor(src.m_strAutoColor),
      m_strOtherColor(src.m_strOtherColor),
      m_strDocColors(src.m_strDocColors),
      m_nCommandID(uiCommandID),
      m_bStdColorDlg(src.m_bStdColorDlg),
      m_bIsTearOff(TRUE) {
  CopyColors(src.m_colors, m_colors);
  CopyList(src.m_lstDocColors, m_lstDocColors);
}

CKitColorBar::~CKitColorBar() = default;

// ---- Names and palettes -----------------------------------------------------------------------

void CKitColorBar::ColorsFromPalette(CPalette* pPalette, CArray<COLORREF, COLORREF>& colors) {
  CKitColorNames::ColorsFromPalette(pPalette, colors);
}
void CKitColorBar::SetColorName(COLORREF color, LPCSTR pszName) { CKitColorNames::SetColorName(color, pszName); }
BOOL CKitColorBar::GetColorName(COLORREF color, CString& strName) {
  return CKitColorNames::GetColorName(color, strName);
}

// ---- Creation ----------------------------------------------------------------------------------

BOOL CKitColorBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, CPalette* pPalette, int nColumns,
                          int nRowsDockHorz, int nColDockVert) {
  // The palette and the column counts apply only to a bar that has no colours yet; one constructed
  // with colours or copied from another bar keeps its own grid.
  if (m_colors.GetSize() == 0) {
    m_nNumColumns = nColumns;
    m_nNumRowsHorz = nRowsDockHorz;
    m_nNumColumnsVert = nColDockVert;
    ColorsFromPalette(pPalette, m_colors);
  }
  return CKitToolBar::Create(pParentWnd, dwStyle, nID);
}

BOOL CKitColorBar::CreateInDialog(CWnd* pParentWnd, const CRect& rect, UINT nID, int nColumns, CPalette* pPalette) {
  m_bLargeIconsAreEnbaled = FALSE;
  // Without a column count, one is searched for that makes nearly square cells fill the rectangle.
  // The loop lowers n until the rows of that size no longer fit the height, then takes the last n
  // that did. With 20 colours and 200 by 100 usable pixels, n = 6 gives side 33 and 3 * 33 = 99,
  // which fits; n = 5 gives 4 * 40 = 160, so 6 columns are used. If no n overflows, -1 stays and
  // GetGridSize works out the columns from the number of colours.
  if (nColumns < 1) {
    const int nCount = pPalette != nullptr && pPalette->GetSafeHandle() != nullptr ? pPalette->GetEntryCount() : 20;
    nColumns = -1;
    for (int n = nCount; n > 0; --n) {
      const int nSide = (rect.Width() - 2 * m_nHorzMargin) / n;
      if ((nCount / n) * nSide > rect.Height() - 2 * m_nVertMargin) {
        nColumns = n + 1;
        break;
      }
    }
  }
  if (!Create(pParentWnd, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, nID, pPalette, nColumns)) return FALSE;
  SetBarStyle(GetBarStyle() & ~(CBRS_BORDER_ANY | CBRS_GRIPPER));
  // The bar must have its final size before FitCellsToClient, which measures the client area.
  SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  FitCellsToClient(TRUE, TRUE);
  SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // With the dialog as owner and the control ID as command, DeliverColor sends the dialog a
  // WM_COMMAND carrying nID when a colour is chosen.
  SetOwner(pParentWnd);
  m_nCommandID = nID;
  return TRUE;
}

int CKitColorBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CKitPopupMenuBar::OnCreate(lpCreateStruct) == -1) return -1;
  const CSize sizeImage = CKitToolBar::MenuImageSize();
  // Cells are one pixel larger than a menu image, and text rows are half as high again: an image
  // height of 15 gives a box of 16 and a row of 17 * 3 / 2 = 25.
  m_nBoxWidth = sizeImage.cx + 1;
  m_nBoxHeight = sizeImage.cy + 1;
  m_nRowHeight = (m_nBoxHeight + 1) * 3 / 2;
  // BuildCells does nothing without a window, so this is where the cells first come into being.
  BuildCells();
  // In a dialog colour button's popup the bar takes the mouse (the button lets go of it).
  if (m_pParentBtn != nullptr) SetCapture();
  return 0;
}

void CKitColorBar::OnDestroy() {
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  if (m_pParentBtn != nullptr) {
    // The member is cleared before the button is called, so anything that runs from the callback
    // already finds the bar without a parent button.
    CKitColorButton* pButton = m_pParentBtn;
    m_pParentBtn = nullptr;
    pButton->OnPopupDestroyed();
    if (pButton->GetSafeHwnd() != nullptr) pButton->SetFocus();
  }
  CKitPopupMenuBar::OnDestroy();
}

LRESULT CKitColorBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A torn-off bar keeps the toolbar's borders and gripper; in a popup the whole window is cells.
  if (m_bIsTearOff && (message == WM_NCCALCSIZE || message == WM_NCPAINT))
    return CKitToolBar::WindowProc(message, wParam, lParam);
  return CKitPopupMenuBar::WindowProc(message, wParam, lParam);
}

// ---- Cells -------------------------------------------------------------------------------------

void CKitColorBar::BuildCells() {
  // The order of insertion matters to AdjustLocations: automatic, palette, document colours, then
  // Other and the cell beside it. That last cell shows a selected colour which no earlier cell
  // shows, so it has to come after them.
  if (GetSafeHwnd() == nullptr) return;
  RemoveAllButtons();
  BOOL bFound = FALSE;
  if (!m_strAutoColor.IsEmpty()) {
    const BOOL bSel = m_ColorSelected == (COLORREF)-1;
    InsertButtonObject(new CColorButton(m_ColorAutomatic, TRUE, FALSE, m_strAutoColor, bSel));
    bFound = bSel;
  }
  for (INT_PTR i = 0; i < m_colors.GetSize(); ++i) {
    const BOOL bSel = m_colors[i] == m_ColorSelected;
    bFound = bFound || bSel;
    CString strName;
    GetColorName(m_colors[i], strName);
    InsertButtonObject(new CColorButton(m_colors[i], FALSE, FALSE, strName, bSel));
  }
  // Taken before the document colours, so a match among those does not count here. The last cell
  // is then created highlighted, but AdjustLocations gives it no rectangle if the matching
  // document cell is laid out.
  const BOOL bFoundInPalette = bFound;
  if (!m_strDocColors.IsEmpty() && !m_lstDocColors.IsEmpty()) {
    InsertSeparator();
    InsertButtonObject(new CColorButton(m_strDocColors, TRUE));
    for (POSITION pos = m_lstDocColors.GetHeadPosition(); pos != nullptr;) {
      const COLORREF color = m_lstDocColors.GetNext(pos);
      // A document colour is highlighted only if nothing before it matched, so a colour that is
      // also in the palette is marked in the palette.
      const BOOL bSel = !bFound && color == m_ColorSelected;
      bFound = bFound || bSel;
      CString strName;
      GetColorName(color, strName);
      InsertButtonObject(new CColorButton(color, FALSE, FALSE, strName, bSel, TRUE));
    }
  }
  if (!m_strOtherColor.IsEmpty()) {
    InsertSeparator();
    InsertButtonObject(new CColorButton((COLORREF)-1, FALSE, TRUE, m_strOtherColor));
    // This cell carries the selected colour itself and is marked as the other-colour cell, so
    // searches for a match must skip it.
    InsertButtonObject(new CColorButton(m_ColorSelected, FALSE, FALSE, nullptr, !bFoundInPalette, FALSE, TRUE));
  }
}

// ---- Layout ------------------------------------------------------------------------------------

CSize CKitColorBar::GetGridSize(BOOL bVertDock) const {
  // Chooses the grid from the docking state. Docked horizontally, the row count is fixed: 40
  // colours in 3 rows need 14 columns. Otherwise a docked bar uses its vertical column count, also
  // when docked horizontally with no row count set. Popups, floating bars and dialog bars use
  // m_nNumColumns or, if that is below 1, the square root plus one: 40 colours give 6 + 1 = 7
  // columns and 6 rows.
  const int n = (int)m_colors.GetSize();
  auto* pThis = const_cast<CKitColorBar*>(this);
  const BOOL bDocked = m_bIsTearOff && GetSafeHwnd() != nullptr && !pThis->IsFloating();
  int nColumns = 0;
  int nRows = 0;
  if (bDocked && !bVertDock && m_nNumRowsHorz > 0) {
    nRows = m_nNumRowsHorz;
    nColumns = CeilDiv(n, nRows);
  } else if (bDocked && m_nNumColumnsVert > 0) {
    nColumns = m_nNumColumnsVert;
    nRows = CeilDiv(n, nColumns);
  } else {
    nColumns = m_nNumColumns >= 1 ? m_nNumColumns : (int)std::sqrt((double)n) + 1;
    nRows = CeilDiv(n, nColumns);
  }
  return CSize(nColumns, nRows);
}

int CKitColorBar::GetRowsExtraHeight(int nColumns) const {
  // Adds up the height of what is not palette grid: a row for the automatic label, a row for
  // Other, and the document section. That section has a label row, its own grid rounded up to
  // whole rows, a margin and the 4 pixels AdjustLocations steps past a separator.
  int nHeight = 0;
  if (!m_strAutoColor.IsEmpty())
    nHeight = m_nRowHeight;
  else if (!m_strOtherColor.IsEmpty())
    nHeight = m_nVertMargin;
  if (!m_strOtherColor.IsEmpty()) nHeight += m_nRowHeight;
  auto* pThis = const_cast<CKitColorBar*>(this);
  const BOOL bShowDoc = m_bShowDocColorsWhenDocked || (GetSafeHwnd() != nullptr && pThis->IsFloating());
  if (!m_strDocColors.IsEmpty() && !m_lstDocColors.IsEmpty() && bShowDoc && nColumns > 0)
    nHeight += CeilDiv((int)m_lstDocColors.GetCount(), nColumns) * m_nBoxHeight + m_nVertMargin + m_nRowHeight + 4;
  return nHeight;
}

CSize CKitColorBar::CalcSize(BOOL bVertDock) {
  const CSize grid = GetGridSize(bVertDock);
  return CSize(grid.cx * m_nBoxWidth + 2 * m_nHorzMargin,
               GetRowsExtraHeight(grid.cx) + grid.cy * m_nBoxHeight + 2 * m_nVertMargin);
}

void CKitColorBar::AdjustLocations() {
  // Walks the buttons with a pen position x, y, wrapping like text. Each rectangle starts empty
  // and stays so for items that are not to be shown, which is how DoPaint and SetColor recognise
  // them.
  if (GetSafeHwnd() == nullptr || !::IsWindow(GetSafeHwnd())) return;
  CRect rectClient;
  GetClientRect(&rectClient);
  rectClient.DeflateRect(m_ptOffset.x + m_nHorzMargin, m_ptOffset.y + m_nVertMargin);
  int x = rectClient.left;
  int y = rectClient.top;
  // True until a cell showing the selected colour has been met. The automatic cell counts from the
  // start, provided it has a label; palette and document cells clear the flag as they are placed.
  BOOL bNotShown = !(!m_strAutoColor.IsEmpty() && m_ColorSelected == (COLORREF)-1);
  const BOOL bShowDoc = m_bShowDocColorsWhenDocked || IsFloating();
  BOOL bPrevSeparator = FALSE;
  for (int i = 0; i < GetCount(); ++i) {
    CKitToolbarButton* pButton = GetButton(i);
    CRect rectButton(0, 0, 0, 0);
    const BOOL bSeparator = (pButton->m_nStyle & KIT_TBBS_SEPARATOR) != 0;
    auto* pCell = dynamic_cast<CColorButton*>(pButton);
    if (bSeparator) {
      // A separator directly after another gets no rectangle and takes no height.
      if (!bPrevSeparator) {
        if (x > rectClient.left) {
          y += m_nBoxHeight + m_nVertMargin;
          x = rectClient.left;
        }
        rectButton = CRect(rectClient.left, y, rectClient.right, y + 2);
        y += 4;
      }
    } else if (pCell == nullptr) {
    } else if ((pCell->m_bIsDocument || pCell->m_bIsLabel) && !bShowDoc) {
    } else if (pCell->m_bIsAutomatic || pCell->m_bIsOther || pCell->m_bIsLabel) {
      // Full-width items begin on a new line, so a partly filled row of cells is finished first.
      if (x > rectClient.left) {
        y += m_nBoxHeight + m_nVertMargin;
        x = rectClient.left;
      }
      // When no cell shows the selected colour, Other gives up one box width at its right for the
      // cell that does. With a usable width of 130 and a box of 16 the button is 114 wide and x
      // moves to its right edge. y moves down by half the height difference, which centres the
      // smaller cell on the row.
      if (pCell->m_bIsOther && bNotShown) {
        rectButton = CRect(x, y, x + rectClient.Width() - m_nBoxWidth, y + m_nRowHeight - m_nVertMargin / 2);
        y += (rectButton.Height() - m_nBoxHeight) / 2;
        x = rectButton.right;
      } else {
        rectButton = CRect(x, y, rectClient.right, y + m_nRowHeight - m_nVertMargin / 2);
        y += rectButton.Height();
      }
      // Shrinking comes last because x and y above are worked out from the full rectangle.
      if (pCell->m_bIsOther) rectButton.DeflateRect(m_nHorzMargin / 2, m_nVertMargin / 2);
    } else {
      if (pCell->m_bIsOtherColor && !bNotShown) {
      } else {
        // One pixel of overhang is tolerated. With left at 0, right at 128 and a box of 16, the
        // eighth cell ends at 128 and stays; the ninth would end at 144 and wraps. The test on x
        // lets the first cell of a line stay put even if it is wider than the client, since
        // wrapping would gain nothing.
        if (x + m_nBoxWidth > rectClient.right + 1 && x > rectClient.left) {
          y += m_nBoxHeight;
          x = rectClient.left;
        }
        rectButton = CRect(x, y, x + m_nBoxWidth, y + m_nBoxHeight);
        x += m_nBoxWidth;
        // The other-colour cell is left out because it holds the selected colour by definition.
        if (!pCell->m_bIsOtherColor && pCell->m_Color == m_ColorSelected) bNotShown = FALSE;
      }
    }
    bPrevSeparator = bSeparator;
    if (pButton->Rect() != rectButton) {
      pButton->SetRect(rectButton);
    }
  }
  UpdateTooltips();
}

void CKitColorBar::FitCellsToClient(BOOL bSquare, BOOL bCenter) {
  if (GetSafeHwnd() == nullptr) return;
  CRect rectClient;
  GetClientRect(&rectClient);
  const BOOL bVert = FALSE;
  // Heights first, then widths; each steps by one until the bar fits the client.
  int nGuard = 1000;
  // Grows or shrinks the box one pixel at a time, which works because the number of rows and
  // columns does not depend on the box size. Growing steps back once the bar is too big: 5 rows
  // without extras or margins in a height of 83 go from 16 (80) to 17 (85) and return to 16.
  // Shrinking stops at 1, and the guard bounds the number of steps.
  while (nGuard-- > 0) {
    const int cy = CalcSize(bVert).cy;
    if (cy == rectClient.Height()) break;
    if (cy < rectClient.Height()) {
      ++m_nBoxHeight;
      if (CalcSize(bVert).cy > rectClient.Height()) {
        --m_nBoxHeight;
        break;
      }
    } else {
      if (m_nBoxHeight <= 1) break;
      --m_nBoxHeight;
      if (CalcSize(bVert).cy < rectClient.Height()) break;
    }
  }
  nGuard = 1000;
  while (nGuard-- > 0) {
    const int cx = CalcSize(bVert).cx;
    if (cx == rectClient.Width()) break;
    if (cx < rectClient.Width()) {
      ++m_nBoxWidth;
      if (CalcSize(bVert).cx > rectClient.Width()) {
        --m_nBoxWidth;
        break;
      }
    } else {
      if (m_nBoxWidth <= 1) break;
      --m_nBoxWidth;
      if (CalcSize(bVert).cx < rectClient.Width()) break;
    }
  }
  // One pixel is taken off each side of the fitted box, but it never drops below 1.
  m_nBoxWidth = std::max(1, m_nBoxWidth - 1);
  m_nBoxHeight = std::max(1, m_nBoxHeight - 1);
  if (bSquare) {
    // The smaller side wins, so square cells still fit both ways. The row height is derived from
    // the box and must be recomputed with it: a box of 15 gives 16 * 3 / 2 = 24.
    m_nBoxWidth = m_nBoxHeight = std::min(m_nBoxWidth, m_nBoxHeight);
    m_nRowHeight = (m_nBoxHeight + 1) * 3 / 2;
  }
  if (bCenter) {
    const CSize size = CalcSize(bVert);
    // Half the spare room goes on each side: a bar 120 wide in a client of 130 gets an offset of
    // 5. A bar larger than its client gets 0, not a negative offset.
    m_ptOffset = CPoint(std::max(0, (rectClient.Width() - size.cx) / 2), std::max(0, (rectClient.Height() - size.cy) / 2));
  } else {
    m_ptOffset = CPoint(0, 0);
  }
  AdjustLocations();
}

void CKitColorBar::SetVertMargin(int nVertMargin) {
  m_nVertMargin = nVertMargin;
  RecalcAndRepaint();
}

void CKitColorBar::SetHorzMargin(int nHorzMargin) {
  m_nHorzMargin = nHorzMargin;
  RecalcAndRepaint();
}

void CKitColorBar::RecalcAndRepaint() {
  if (GetSafeHwnd() == nullptr) return;
  AdjustLocations();
  Invalidate();
}

// ---- Selecting ---------------------------------------------------------------------------------

void CKitColorBar::EnableAutomaticButton(LPCSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable) {
  m_ColorAutomatic = colorAutomatic;
  // Disabling works by emptying the label, which makes BuildCells skip the cell and the layout
  // drop its row.
  m_strAutoColor = bEnable && lpszLabel != nullptr ? lpszLabel : "";
  BuildCells();
  RecalcAndRepaint();
}

void CKitColorBar::EnableOtherButton(LPCSTR lpszLabel, BOOL bAltColorDlg, BOOL bEnable) {
  m_strOtherColor = bEnable && lpszLabel != nullptr ? lpszLabel : "";
  m_bStdColorDlg = !bAltColorDlg;
  BuildCells();
  RecalcAndRepaint();
}

void CKitColorBar::SetColor(COLORREF color) {
  // Updates highlights in the existing cells instead of rebuilding them. Before the window exists
  // only the value is stored, and BuildCells marks the right cell later.
  if (color == m_ColorSelected) return;
  m_ColorSelected = color;
  if (GetSafeHwnd() == nullptr) return;
  BOOL bFound = FALSE;
  BOOL bOtherShown = FALSE;
  for (int i = 0; i < GetCount(); ++i) {
    auto* pCell = dynamic_cast<CColorButton*>(GetButton(i));
    if (pCell == nullptr || pCell->m_bIsLabel || pCell->m_bIsOther) continue;
    if (pCell->m_bIsOtherColor) {
      // Remembers whether the extra cell is on screen now, so that the layout is redone only if
      // that has to change.
      bOtherShown = !pCell->Rect().IsRectEmpty();
      pCell->m_Color = color;
      continue;
    }
    pCell->m_bHighlight = FALSE;
    if (pCell->m_bIsAutomatic) {
      if (color == (COLORREF)-1) {
        pCell->m_bHighlight = TRUE;
        bFound = TRUE;
      }
    } else if (!bFound && pCell->m_Color == color) {
      pCell->m_bHighlight = TRUE;
      // The hot cell moves along with the selection, so Enter acts on the newly selected colour.
      m_Tracker.SetHotIndex(i);
      bFound = TRUE;
    }
  }
  // The automatic choice counts as found even without an automatic cell, as long as a real
  // automatic colour is set.
  if (color == (COLORREF)-1 && m_ColorAutomatic != (COLORREF)-1) bFound = TRUE;
  for (int i = 0; i < GetCount(); ++i) {
    auto* pCell = dynamic_cast<CColorButton*>(GetButton(i));
    if (pCell != nullptr && pCell->m_bIsOtherColor) pCell->m_bHighlight = !bFound;
  }
  // The extra cell should be visible exactly when nothing matched; if it already is as it should
  // be, repainting is enough.
  if (bOtherShown != !bFound) AdjustLocations();
  Invalidate();
}

// ---- Choosing ----------------------------------------------------------------------------------

CKitColorMenuButton* CKitColorBar::GetParentMenuButton() const {
  // Gives null for a bar outside a popup menu and for a popup whose parent button is of another
  // kind.
  CKitPopupMenu* pPopup = GetParentPopup();
  return pPopup != nullptr ? dynamic_cast<CKitColorMenuButton*>(pPopup->GetParentButton()) : nullptr;
}

BOOL CKitColorBar::RunColorDialog(COLORREF& color) {
  // The menu button's own dialog takes precedence over the bar's setting. In the two dialogs
  // below, color is the starting value and is overwritten only on OK.
  if (CKitColorMenuButton* pMenuButton = GetParentMenuButton()) return pMenuButton->RunColorDialog(color);
  if (m_bStdColorDlg) {
    CColorDialog dlg(color, CC_FULLOPEN | CC_ANYCOLOR);
    if (dlg.DoModal() != IDOK) return FALSE;
    color = dlg.GetColor();
    return TRUE;
  }
  CKitColorDialog dlg(color);
  if (dlg.DoModal() != IDOK) return FALSE;
  color = dlg.GetColor();
  return TRUE;
}

BOOL CKitColorBar::OnSendCommand(const CKitToolbarButton* pButton) {
  auto* pCell = dynamic_cast<const CColorButton*>(pButton);
  // Separators are not colour cells and disabled cells cannot be chosen; FALSE reports that
  // nothing was sent.
  if (pCell == nullptr || (pCell->m_nStyle & KIT_TBBS_DISABLED)) return FALSE;
  const BOOL bHasOwner = m_pParentBtn != nullptr || GetParentPopup() != nullptr;
  // The capture has to go before a dialog opens or the popup closes, or mouse input would keep
  // coming to this bar.
  if (bHasOwner && ::GetCapture() == m_hWnd) ::ReleaseCapture();
  if (pCell->m_bIsLabel) return FALSE;

  COLORREF color = pCell->m_bIsAutomatic ? (COLORREF)-1 : pCell->m_Color;
  if (pCell->m_bIsOther) {
    // While this flag is set, PreTranslateMessage does not treat keys and clicks as a reason to
    // close the popup.
    SetInCommand(TRUE);
    CKitPopupMenu* pPopup = GetParentPopup();
    if (pPopup != nullptr) {
      // The popup is hidden, not closed, because this bar is its child and is still needed once
      // the dialog returns.
      pPopup->ShowWindow(SW_HIDE);
      CKitPopupMenu::ActivatePopupMenu(nullptr, nullptr);
    }
    // The dialog needs a real colour to start from, so -1 is replaced by the automatic colour.
    color = m_ColorSelected == (COLORREF)-1 ? m_ColorAutomatic : m_ColorSelected;
    // The bar's window may be destroyed while the dialog runs its message loop. The handle is
    // copied beforehand so that the check afterwards touches no member, and the method leaves at
    // once if the window is gone.
    const HWND hSelf = m_hWnd;
    const BOOL bChosen = RunColorDialog(color);
    if (!::IsWindow(hSelf)) return TRUE;
    SetInCommand(FALSE);
    if (!bChosen) {
      // On cancel no colour is delivered: a popup is closed, while a standalone bar hands the
      // focus back to its frame.
      if (pPopup != nullptr) {
        pPopup->SendMessage(WM_CLOSE);
      } else if (CFrameWnd* pTop = GetTopLevelFrame()) {
        if (pTop->GetSafeHwnd() != nullptr) pTop->SetFocus();
      }
      return TRUE;
    }
  }
  DeliverColor(color, pButton);
  return TRUE;
}

// Hook through which a ribbon button receives its colour. While it is null, DeliverColor closes
// the popup without passing the colour on.
void (*CKitColorBar::s_pfnSetRibbonColor)(CKitRibbonColorButton* pButton, COLORREF color) = nullptr;

void CKitColorBar::DeliverColor(COLORREF color, const CKitToolbarButton* pButton) {
  if (m_pParentRibbonBtn != nullptr) {
    // Button and popup are copied to locals first, because the calls that follow can bring the bar
    // down.
    CKitRibbonColorButton* pOwner = m_pParentRibbonBtn;
    CWnd* pPopup = GetParent();
    if (s_pfnSetRibbonColor != nullptr) s_pfnSetRibbonColor(pOwner, color);
    if (pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr) pPopup->SendMessage(WM_CLOSE);
    return;
  }
  if (CKitColorMenuButton* pMenuButton = GetParentMenuButton()) {
    pMenuButton->SetColor(color, TRUE);
    // The button already holds the new colour when its command runs, so the command's handler can
    // read it from there.
    InvokeMenuCommand(pMenuButton->m_nID, pButton);
    return;
  }
  if (m_pParentBtn != nullptr) {
    CKitColorButton* pOwner = m_pParentBtn;
    CWnd* pPopup = GetParent();
    // The colour is applied before the popup closes, since closing it makes OnDestroy clear
    // m_pParentBtn.
    pOwner->ApplyChosenColor(color);
    if (pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr) pPopup->SendMessage(WM_CLOSE);
    return;
  }
  // With no parent button of any kind, the bar and the menu buttons with the same command take the
  // new colour first, and the command goes out last. A handler that asks for the colour then gets
  // the new one.
  SetColor(color);
  CObList listButtons;
  if (CKitToolBar::GetCommandButtons(m_nCommandID, listButtons) > 0) {
    for (POSITION pos = listButtons.GetHeadPosition(); pos != nullptr;) {
      if (auto* pOther = dynamic_cast<CKitColorMenuButton*>(listButtons.GetNext(pos))) pOther->SetColor(color, FALSE);
    }
  }
  CKitColorMenuButton::SetColorByCmdID(m_nCommandID, color);
  CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
  if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr) pOwner->SendMessage(WM_COMMAND, m_nCommandID);
  // A bar on a dialog (a property page's colours) finds its owner's frame, disabled while the
  // dialog is up: the keyboard stays with the dialog, or its Esc would reach the document.
  if (CFrameWnd* pTop = GetTopLevelFrame())
    if (pTop->GetSafeHwnd() != nullptr && pTop->IsWindowEnabled()) pTop->SetFocus();
}

// ---- Keys, mouse and prompts -------------------------------------------------------------------

BOOL CKitColorBar::OnKey(UINT nChar) {
  if (nChar == VK_RETURN) {
    if (CKitToolbarButton* pHot = GetButton(m_Tracker.HotIndex())) {
      // The idle prompt is restored before the choice is sent, because sending it may destroy the
      // bar.
      ShowCommandMessageString((UINT)-1);
      OnSendCommand(pHot);
      return TRUE;
    }
  }
  return CKitPopupMenuBar::OnKey(nChar);
}

BOOL CKitColorBar::PreTranslateMessage(MSG* pMsg) {
  // In a popup, Escape, the menu key, system keys and a press outside the bar close it. The
  // message is swallowed and the method returns straight after WM_CLOSE, because the bar may be
  // gone by then.
  const BOOL bHasOwner = m_pParentBtn != nullptr || GetParentPopup() != nullptr;
  if (bHasOwner && !IsInCommand()) {
    BOOL bClose = FALSE;
    switch (pMsg->message) {
      case WM_KEYDOWN:
        bClose = pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_APPS;
        break;
      case WM_SYSKEYDOWN:
      case WM_CONTEXTMENU:
        bClose = TRUE;
        break;
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
        if (pMsg->hwnd == m_hWnd) {
          CRect rectClient;
          GetClientRect(&rectClient);
          // With the mouse captured, presses elsewhere also arrive at this window, with
          // coordinates outside its client area. The macros keep the sign, so a press 5 pixels
          // left of the bar reads as x = -5 and is recognised as outside.
          bClose = !rectClient.PtInRect(CPoint(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)));
        }
        break;
      default:
        break;
    }
    if (bClose) {
      if (CWnd* pParent = GetParent()) pParent->SendMessage(WM_CLOSE);
      return TRUE;
    }
  }
  // In customize mode mouse messages for the bar stop here, so cells cannot be chosen, unless the
  // bar is internal.
  if (g_bKitToolbarCustomizeMode && !m_bInternal && pMsg->message >= WM_MOUSEFIRST &&
      pMsg->message <= WM_MOUSELAST && pMsg->hwnd == m_hWnd)
    return TRUE;
  return CKitPopupMenuBar::PreTranslateMessage(pMsg);
}

void CKitColorBar::OnMouseLeave() {
  const BOOL bHasOwner = m_pParentBtn != nullptr || GetParentPopup() != nullptr;
  // Only a bar in a popup drops its hot cell and prompt here, and not in help mode or with a
  // dropped-down menu open. The tracking flag is reset in every case.
  if (bHasOwner && !CKitToolBar::IsHelpMode() && GetDroppedDownMenu() == nullptr) {
    const int iOld = m_Tracker.HotIndex();
    m_Tracker.SetHotIndex(-1);
    m_Tracker.SetHighlightedIndex(-1);
    if (iOld >= 0) InvalidateButton(iOld);
    ShowCommandMessageString((UINT)-1);
  }
  m_Tracker.SetTracked(FALSE);
}

int CKitColorBar::SetHotButton(int iHot) {
  const int iOld = m_Tracker.HotIndex();
  // Returns the previous index in both cases. Just the old and the new cell are repainted, and the
  // prompt is that of the bar's command, since the cells have no separate ones.
  if (iHot == iOld) return iOld;
  m_Tracker.SetHotIndex(iHot);
  m_Tracker.SetHighlightedIndex(iHot);
  if (iOld >= 0) InvalidateButton(iOld);
  if (iHot >= 0) InvalidateButton(iHot);
  ShowCommandMessageString(iHot >= 0 ? m_nCommandID : (UINT)-1);
  return iOld;
}

void CKitColorBar::ShowCommandMessageString(UINT uiCmdId) {
  CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
  if (pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr) return;
  // The value -1 asks for the frame's idle text instead of a command's prompt.
  pOwner->SendMessage(WM_SETMESSAGESTRING, uiCmdId == (UINT)-1 ? (WPARAM)AFX_IDS_IDLEMESSAGE : (WPARAM)uiCmdId);
}

// ---- Command state and painting ----------------------------------------------------------------

void CKitColorBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  // A bar without a command of its own, or without a target, keeps its present state.
  if (m_nCommandID == 0 || m_nCommandID == (UINT)-1 || pTarget == nullptr) return;
  CKitColorCCmdUI state;
  state.m_pOther = this;
  state.m_nID = m_nCommandID;
  BOOL bEnabled = FALSE;
  if (state.DoUpdate(pTarget, FALSE))
    bEnabled = state.m_bEnabled;
  else if (bDisableIfNoHndler && !state.m_bEnableChanged)
    bEnabled = pTarget->OnCmdMsg(m_nCommandID, CN_COMMAND, nullptr, nullptr) ? TRUE : FALSE;
  else
    bEnabled = state.m_bEnableChanged ? state.m_bEnabled : FALSE;
  // An unchanged state ends here, so repeated updates neither walk the buttons nor repaint.
  if (bEnabled == m_bIsEnabled) return;
  m_bIsEnabled = bEnabled;
  for (int i = 0; i < GetCount(); ++i) {
    CKitToolbarButton* pButton = GetButton(i);
    if (bEnabled)
      pButton->m_nStyle &= ~KIT_TBBS_DISABLED;
    else
      pButton->m_nStyle |= KIT_TBBS_DISABLED;
  }
  Invalidate();
}

void CKitColorBar::DoPaint(CDC* pDC) {
  CRect rectClient;
  GetClientRect(&rectClient);
  CKitVisualManager::GetInstance()->OnFillBarBackground(pDC, this, rectClient, rectClient);
  CFont* pOldFont = pDC->SelectObject(&KitGlobalData().fontRegular);
  for (int i = 0; i < GetCount(); ++i) {
    CKitToolbarButton* pItem = GetButton(i);
    const CRect rect = pItem->Rect();
    // Cells that the layout left out have an empty rectangle and are skipped here.
    if (rect.IsRectEmpty() || !pItem->IsVisible()) continue;
    if (pItem->m_nStyle & KIT_TBBS_SEPARATOR) {
      CKitVisualManager::GetInstance()->OnDrawSeparator(pDC, this, rect, FALSE);
      continue;
    }
    pItem->OnDraw(pDC, rect, nullptr, TRUE, g_bKitToolbarCustomizeMode, i == m_Tracker.HotIndex(), TRUE, TRUE);
  }
  // The previous font goes back into the device context, which must not be left holding the shared
  // one.
  pDC->SelectObject(pOldFont);
}

// ---- Archive -----------------------------------------------------------------------------------

void CKitColorBar::Serialize(CArchive& ar) {
  CKitPopupMenuBar::Serialize(ar);
  if (ar.IsStoring()) {
    // The reading half below takes the fields in exactly this order and width, so a change here
    // needs the same change there. Selected colour and document colours are not among them.
    ar << (int)m_nNumColumns << (int)m_nNumRowsHorz << (int)m_nNumColumnsVert << (DWORD)m_ColorAutomatic;
    ar << m_strAutoColor << m_strOtherColor << m_strDocColors;
    ar << (int)m_bIsTearOff << (DWORD)m_nCommandID << (int)m_bStdColorDlg;
    ar << (int)m_colors.GetSize();
    for (INT_PTR i = 0; i < m_colors.GetSize(); ++i) ar << (DWORD)m_colors[i];
    return;
  }
  // Everything is read into locals first: if the archive throws halfway, the members assigned
  // below still have their old values.
  int nColumns = 0, nRowsHorz = 0, nColumnsVert = 0, bTearOff = 0, bStdDlg = 0, nCount = 0;
  DWORD dwAutomatic = 0, dwCommand = 0;
  CString strAuto, strOther, strDoc;
  ar >> nColumns >> nRowsHorz >> nColumnsVert >> dwAutomatic >> strAuto >> strOther >> strDoc;
  ar >> bTearOff >> dwCommand >> bStdDlg >> nCount;
  if (nCount < 0) AfxThrowArchiveException(CArchiveException::badIndex);
  // Read one by one: a count larger than the stream ends in the archive's end-of-file error
  // before anything of that size is allocated.
  std::vector<COLORREF> colors;
  for (int i = 0; i < nCount; ++i) {
    DWORD dw = 0;
    ar >> dw;
    colors.push_back(dw);
  }
  m_nNumColumns = nColumns;
  m_nNumRowsHorz = nRowsHorz;
  m_nNumColumnsVert = nColumnsVert;
  m_ColorAutomatic = dwAutomatic;
  m_strAutoColor = strAuto;
  m_strOtherColor = strOther;
  m_strDocColors = strDoc;
  m_bIsTearOff = bTearOff != 0;
  m_nCommandID = dwCommand;
  m_bStdColorDlg = bStdDlg != 0;
  m_colors.RemoveAll();
  for (COLORREF c : colors) m_colors.Add(c);
  // Replaces the buttons by cells made from the loaded colours. Without a window both calls do
  // nothing, and OnCreate builds the cells.
  BuildCells();
  RecalcAndRepaint();
}
