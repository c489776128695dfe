// CButtonsList: the image grid of the button appearance dialog.
#include "uilib/toolbars/customize/buttonslist.h"

#include <algorithm>

#include "platform/gdi/afxgdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kittoolbarimages.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/kittoolbarbutton.h"
#include "uilib/toolbars/toolbar/kittoolbarcomboboxbutton.h"

namespace {
// The buttons draw themselves as locked buttons: the list sets and restores that flag.
struct LockedFlag : CKitToolbarButton {
  // The pointer is formed through a derived struct, which is how C++ lets code outside the class
  // name a protected member; its type is still that of the base, so it works on every button.
  static constexpr BOOL CKitToolbarButton::*kLocked = &LockedFlag::m_bLocked;
};

// GetNext moves pos on, so a loop using this needs no step of its own. The cast is unchecked: the
// list may hold nothing but toolbar buttons, and AppendButton is where they come in.
CKitToolbarButton* ButtonAt(const CObList& list, POSITION& pos) {
  return static_cast<CKitToolbarButton*>(list.GetNext(pos));
}
}  // namespace

IMPLEMENT_DYNAMIC(CButtonsList, CButton)

void CButtonsList::SetImageStrip(CKitToolBarImages* pImages) {
  m_pImages = pImages;
  // A cell is the image plus room around it: 16 x 15 images give cells of 22 x 22, and RowHeight()
  // then steps 27 pixels from row to row.
  m_sizeButton =
      pImages != nullptr ? CSize(pImages->GetImageSize().cx + 6, pImages->GetImageSize().cy + 7) : CSize(0, 0);
  // The rectangles of the buttons already listed were computed for the old cell size, so the
  // caller sets the strip first and appends the buttons afterwards.
  RemoveAllButtons();
}

void CButtonsList::AppendButton(CKitToolbarButton* pButton) {
  if (pButton == nullptr) return;
  m_Buttons.AddTail(pButton);
  pButton->OnChangeParentWnd(this);
  // A button with a window of its own is only a picture here. Windows passes clicks on a disabled
  // child window to its parent, so the list still gets them and can select the button.
  if (pButton->GetHwnd() != nullptr) ::EnableWindow(pButton->GetHwnd(), FALSE);
  RebuildLocations();
}

// The buttons must still exist when this runs, because each is told that it has lost its parent;
// an owner deletes them only afterwards. The selection is dropped without a WM_COMMAND to the
// dialog. The scroll bar is hidden, not destroyed, and RebuildLocations shows it again when
// needed.
void CButtonsList::RemoveAllButtons() {
  m_pSelButton = nullptr;
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;)
    ButtonAt(m_Buttons, pos)->OnChangeParentWnd(nullptr);
  m_Buttons.RemoveAll();
  m_iScrollOffset = m_iScrollTotal = m_iScrollPage = 0;
  if (m_wndScrollBar.GetSafeHwnd() != nullptr) {
    m_wndScrollBar.ShowWindow(SW_HIDE);
    m_wndScrollBar.SetScrollRange(0, 0);
    m_wndScrollBar.SetScrollPos(0);
  }
}

CRect CButtonsList::ContentRect() const {
  CRect rect;
  GetClientRect(rect);
  if (m_wndScrollBar.GetSafeHwnd() != nullptr && m_wndScrollBar.IsWindowVisible())
    rect.right -= ::GetSystemMetrics(SM_CXVSCROLL);
  return rect;
}

// Rect() is kept in unscrolled coordinates and scrolling changes only m_iScrollOffset. Painting
// and hit testing must both go through here: a button at top 59 with an offset of 54 shows at 5.
CRect CButtonsList::ShownRect(const CKitToolbarButton* pButton) const {
  CRect rect = pButton->Rect();
  rect.OffsetRect(0, -m_iScrollOffset);
  return rect;
}

// Flows the buttons from left to right into rows. Without a window there is nothing to measure, so
// m_bInited stays FALSE and the first DrawItem does the layout.
void CButtonsList::RebuildLocations() {
  if (GetSafeHwnd() == nullptr) return;
  m_bInited = TRUE;
  CRect rectClient;
  GetClientRect(rectClient);
  CRect rectWork(rectClient);
  // The scroll bar's width is kept free even while no bar is shown, so its appearance does not
  // change how the rows break.
  rectWork.right -= ::GetSystemMetrics(SM_CXVSCROLL) + 1;
  rectWork.DeflateRect(4, 5);

  CClientDC dc(this);
  int x = rectWork.left, y = rectWork.top;
  CKitToolbarButton* pLast = nullptr;
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
    CKitToolbarButton* pButton = ButtonAt(m_Buttons, pos);
    CSize size = pButton->OnCalculateSize(&dc, m_sizeButton, TRUE);
    size.cy = m_sizeButton.cy;
    // With a work area from 4 to 104 and buttons 22 wide, x runs 4, 30, 56, 82; the fourth ends
    // exactly at 104 and fits, the fifth would start at 108 and goes to the next row.
    if (x + size.cx > rectWork.right) {
      if (x == rectWork.left) {
        size.cx = rectWork.Width();  // alone in its row: cut to the row
      } else {
        x = rectWork.left;
        y += RowHeight();
      }
    }
    const CRect rect(CPoint(x, y), size);
    if (rect != pButton->Rect()) {
      pButton->SetRect(rect);
      pButton->OnMove();
    }
    x += size.cx + 4;
    pLast = pButton;
  }

  const int nRow = RowHeight();
  if (pLast == nullptr || nRow <= 0) return;
  const int nVisibleRows = rectWork.Height() / nRow;
  // The top margin of 5 equals the gap in RowHeight(), so the last bottom edge is a whole number
  // of rows. With rows of 27 and a work height of 100, three rows are visible; six rows end at
  // 162, 162 / 27 = 6, and three are hidden.
  const int nHiddenRows = pLast->Rect().bottom / nRow - nVisibleRows;
  if (nHiddenRows > 0) {
    if (m_wndScrollBar.GetSafeHwnd() == nullptr) {
      const CRect rectBar(rectClient.right - ::GetSystemMetrics(SM_CXVSCROLL), rectClient.top, rectClient.right,
                          rectClient.bottom);
      m_wndScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, rectBar, this, 1);
    }
    m_wndScrollBar.ShowWindow(SW_SHOWNOACTIVATE);
    // The units differ: the total is in pixels (3 hidden rows of 27 give 81), the page is in rows,
    // which OnVScroll multiplies by the row height.
    m_iScrollTotal = nHiddenRows * nRow;
    m_iScrollPage = nVisibleRows;
    m_wndScrollBar.SetScrollRange(0, m_iScrollTotal);
    m_wndScrollBar.EnableWindow(IsWindowEnabled());
  }
}

CScrollBar* CButtonsList::GetScrollBarCtrl(int nBar) const {
  if (nBar == SB_VERT && m_wndScrollBar.GetSafeHwnd() != nullptr) return const_cast<CKitScrollBar*>(&m_wndScrollBar);
  return nullptr;
}

void CButtonsList::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  // Covers buttons appended before the window existed, whose rectangles are not set yet.
  if (!m_bInited) RebuildLocations();
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  const CRect rectItem = lpDIS->rcItem;
  const BOOL bEnabled = IsWindowEnabled();
  pDC->FillSolidRect(rectItem, bEnabled ? g_KitGlobalData.colorWindow : g_KitGlobalData.colorBtnFace);

  if (m_pImages != nullptr) {
    CKitDrawState ds;
    if (m_pImages->PrepareDrawImages(ds)) {
      for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        CKitToolbarButton* pButton = ButtonAt(m_Buttons, pos);
        const CRect rect = ShownRect(pButton);
        // The layout places buttons in list order with tops that do not decrease, so the first one
        // below the painted area ends the loop.
        if (rect.top >= rectItem.bottom) break;
        if (rect.bottom <= rectItem.top) continue;
        // Style and lock flag are changed for this one drawing and put back, so the disabled look
        // does not stick to a button once the list is enabled again.
        const UINT nOldStyle = pButton->m_nStyle;
        const BOOL bOldLocked = pButton->*LockedFlag::kLocked;
        pButton->*LockedFlag::kLocked = TRUE;
        if (!bEnabled) pButton->m_nStyle |= KIT_TBBS_DISABLED;
        // A disabled list keeps its selection but does not show it.
        pButton->OnDraw(pDC, rect, m_pImages, TRUE, FALSE, bEnabled && pButton == m_pSelButton, TRUE, TRUE);
        pButton->m_nStyle = nOldStyle;
        pButton->*LockedFlag::kLocked = bOldLocked;
      }
      m_pImages->EndDrawImages(ds);
    }
  }

  CRect rectBorder(rectItem);
  rectBorder.InflateRect(1, 1);
  CKitToolbarComboBoxButton comboButton;
  CKitVisualManager::GetInstance()->OnDrawComboBorder(pDC, rectBorder, !bEnabled, FALSE, FALSE, &comboButton);
}

// Null clears the selection. Choosing the selected button again only repaints it; a real change
// repaints both buttons and then notifies the parent. SendMessage is synchronous, so the parent's
// handler runs before this returns and already sees the new selection.
void CButtonsList::SetSelectedButton(CKitToolbarButton* pButton) {
  if (pButton == m_pSelButton) {
    if (pButton != nullptr) {
      CRect rect = ShownRect(pButton);
      rect.InflateRect(2, 2);
      InvalidateRect(rect);
    }
    return;
  }
  CKitToolbarButton* pOld = m_pSelButton;
  m_pSelButton = pButton;
  for (CKitToolbarButton* p : {pOld, pButton}) {
    if (p == nullptr) continue;
    CRect rect = ShownRect(p);
    rect.InflateRect(2, 2);
    InvalidateRect(rect);
  }
  if (pButton != nullptr) {
    CRect rectClient;
    GetClientRect(rectClient);
    const CRect rect = ShownRect(pButton);
    // A button that is partly visible does not scroll the list. With a client height of 110 and a
    // range of 81, a bottom edge at 162 gives offset 52, while one at 27 gives -83, which is
    // clamped to 0, the top of the list.
    if (rect.bottom <= rectClient.top || rect.top >= rectClient.bottom) {
      // Out of sight: scrolled so that its bottom edge meets the bottom of the list.
      m_iScrollOffset = std::clamp(pButton->Rect().bottom - rectClient.bottom, 0, m_iScrollTotal);
      if (m_wndScrollBar.GetSafeHwnd() != nullptr) m_wndScrollBar.SetScrollPos(m_iScrollOffset);
      Invalidate();
    }
  }
  UpdateWindow();
  if (CWnd* pParent = GetParent()) pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), (LPARAM)m_hWnd);
}

BOOL CButtonsList::SelectImage(int iImage) {
  if (iImage < 0) {
    SetSelectedButton(nullptr);
    return TRUE;
  }
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
    CKitToolbarButton* pButton = ButtonAt(m_Buttons, pos);
    if (pButton->GetImage() == iImage) {
      SetSelectedButton(pButton);
      return TRUE;
    }
  }
  // The earlier selection stays as it was when no button matches.
  return FALSE;
}

CKitToolbarButton* CButtonsList::ButtonFromPoint(CPoint point) const {
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
    CKitToolbarButton* pButton = ButtonAt(m_Buttons, pos);
    if (ShownRect(pButton).PtInRect(point)) return pButton;
  }
  return nullptr;
}

void CButtonsList::OnVScroll(UINT nSBCode, UINT nPos) {
  const int nRow = RowHeight();
  int iOffset = m_iScrollOffset;
  switch (nSBCode) {
    case SB_LINEUP: iOffset -= nRow; break;
    case SB_LINEDOWN: iOffset += nRow; break;
    case SB_PAGEUP: iOffset -= nRow * m_iScrollPage; break;
    case SB_PAGEDOWN: iOffset += nRow * m_iScrollPage; break;
    // The thumb snaps to the nearest row: with rows of 27, position 40 gives 53 / 27 = 1 and
    // offset 27, while 41 gives 54 / 27 = 2 and offset 54.
    case SB_THUMBPOSITION: iOffset = nRow > 0 ? ((int)nPos + nRow / 2) / nRow * nRow : (int)nPos; break;
    case SB_TOP: iOffset = 0; break;
    case SB_BOTTOM: iOffset = m_iScrollTotal; break;
    default:  // the thumb being dragged scrolls only when it is let go
      return;
  }
  iOffset = std::clamp(iOffset, 0, m_iScrollTotal);
  if (iOffset == m_iScrollOffset) return;
  m_iScrollOffset = iOffset;
  if (m_wndScrollBar.GetSafeHwnd() != nullptr) m_wndScrollBar.SetScrollPos(m_iScrollOffset);
  // The bar's strip is left out, as SetScrollPos has already updated the bar.
  InvalidateRect(ContentRect());
}

// Up and Down act like Left and Right: they step through the list order, not from row to row. With
// nothing selected, an arrow key picks the first button.
void CButtonsList::OnKeyDown(UINT nChar) {
  if (m_Buttons.IsEmpty()) return;
  CKitToolbarButton* pFirst = static_cast<CKitToolbarButton*>(m_Buttons.GetHead());
  CKitToolbarButton* pLast = static_cast<CKitToolbarButton*>(m_Buttons.GetTail());
  POSITION posSel = m_pSelButton != nullptr ? m_Buttons.Find(m_pSelButton) : nullptr;
  switch (nChar) {
    case VK_HOME: SetSelectedButton(pFirst); break;
    case VK_END: SetSelectedButton(pLast); break;
    case VK_LEFT:
    case VK_UP:
      if (posSel == nullptr) {
        SetSelectedButton(pFirst);
      } else {
        // GetPrev moves posSel to the neighbour, or to null at the head; the selection then stays
        // put instead of wrapping round.
        m_Buttons.GetPrev(posSel);
        if (posSel != nullptr) SetSelectedButton(static_cast<CKitToolbarButton*>(m_Buttons.GetAt(posSel)));
      }
      break;
    case VK_RIGHT:
    case VK_DOWN:
      if (posSel == nullptr) {
        SetSelectedButton(pFirst);
      } else {
        m_Buttons.GetNext(posSel);
        if (posSel != nullptr) SetSelectedButton(static_cast<CKitToolbarButton*>(m_Buttons.GetAt(posSel)));
      }
      break;
    default: break;
  }
}

LRESULT CButtonsList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: {
      CRect rect;
      GetClientRect(rect);
      CDC::FromHandle((HDC)wParam)
          ->FillSolidRect(rect, IsWindowEnabled() ? g_KitGlobalData.colorWindow : g_KitGlobalData.colorBtnFace);
      return TRUE;
    }
    case WM_VSCROLL: OnVScroll(LOWORD(wParam), (short)HIWORD(wParam)); return 0;
    case WM_ENABLE:
      // The bar is a separate child window and does not take over the list's disabled state by
      // itself.
      if (m_wndScrollBar.GetSafeHwnd() != nullptr) m_wndScrollBar.EnableWindow((BOOL)wParam);
      RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
      return 0;
    case WM_SYSCOLORCHANGE:
      if (m_pImages != nullptr) m_pImages->ReloadImages();
      RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
      return 0;
    case WM_SIZE: {
      const LRESULT lResult = CButton::WindowProc(message, wParam, lParam);
      // The base class handles the message first; the rows are then broken again for the new
      // width.
      RebuildLocations();
      return lResult;
    }
    // Without this answer the dialog would use the arrow keys to move the focus between controls,
    // and OnKeyDown would not see them.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KEYDOWN:
      if (wParam == VK_HOME || wParam == VK_END || wParam == VK_LEFT || wParam == VK_UP || wParam == VK_RIGHT ||
          wParam == VK_DOWN) {
        OnKeyDown((UINT)wParam);
        return 0;
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus();
      // A double click selects like a single one. A click in a gap between buttons finds null and
      // so clears the selection.
      SetSelectedButton(ButtonFromPoint(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam))));
      return 0;
    }
    // The base button was not given the press, so it is not given the release either.
    case WM_LBUTTONUP: return 0;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
      for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        CKitToolbarButton* pButton = ButtonAt(m_Buttons, pos);
        if (pButton->IsOwnerOf((HWND)lParam)) {
          // The subtraction turns the message into its CTLCOLOR_ code: WM_CTLCOLOREDIT (0x133)
          // less WM_CTLCOLORMSGBOX (0x132) is 1, CTLCOLOR_EDIT. If no brush comes back, the base
          // class answers.
          if (HBRUSH hBrush = pButton->OnCtlColor(CDC::FromHandle((HDC)wParam), message - WM_CTLCOLORMSGBOX))
            return (LRESULT)hBrush;
        }
      }
      break;
    default: break;
  }
  return CButton::WindowProc(message, wParam, lParam);
}
