/*
 * Runs the text box window of a ribbon item and keeps the window, the item's text and the look in
 * step. Keys arrive in PreTranslateMessage, where OnFilterKey takes those that commit, cancel,
 * move on or use the clipboard; the rest go to the rich edit. Typing reaches the item through
 * OnChange, while Enter and the loss of the focus go through SetEditText and then NotifyCommand.
 * For left-aligned text, painting takes the character positions from the control but draws the
 * text itself.
 */
#include "uilib/ribbon/kitribboneditctrl.h"

#include "platform/app/frame.h"
#include "platform/controls/commctrl.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmemdc.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/ribbon/kitribbonbar.h"
#include "uilib/ribbon/kitribbonedit.h"
#include "uilib/ribbon/kitribbonpanel.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"

IMPLEMENT_DYNAMIC(CKitRibbonEditCtrl, CRichEditCtrl)

BEGIN_MESSAGE_MAP(CKitRibbonEditCtrl, CRichEditCtrl)
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_PAINT()
ON_WM_KEYDOWN()
ON_WM_CONTEXTMENU()
ON_WM_MOUSELEAVE()
ON_CONTROL_REFLECT(EN_CHANGE, &CKitRibbonEditCtrl::OnChange)
END_MESSAGE_MAP()

namespace {

// What the look is told about the box: active while its item is highlighted, dropped down or
// focused, or while the mouse is over it.
class CBoxLook : public CKitLookRibbonElement {
 public:
  // bActive is fixed at construction, so a look object serves one painting; the other answers are
  // asked of the item when the look wants them.
  CBoxLook(CKitRibbonEdit& edit, BOOL bActive) : m_edit(edit), m_bActive(bActive) {}
  CRect GetRect() override { return m_edit.GetRect(); }
  BOOL IsHighlighted() override { return m_bActive; }
  BOOL IsFocused() override { return m_edit.IsFocused(); }
  BOOL IsDisabled() override { return m_edit.IsDisabled(); }
  BOOL IsEditElement() override { return TRUE; }
  BOOL IsQuickAccessMode() override { return m_edit.IsQuickAccessMode(); }
  CString GetText() override { return m_edit.GetEditText(); }

 private:
  CKitRibbonEdit& m_edit;
  BOOL m_bActive;
};

}  // namespace

// The item is held by reference and used by the focus, key and paint handlers, so it must outlive
// the window.
CKitRibbonEditCtrl::CKitRibbonEditCtrl(CKitRibbonEdit& edit) : m_edit(edit) {}

// ---- Focus and text ----

void CKitRibbonEditCtrl::OnSetFocus(CWnd* pOldWnd) {
  CRichEditCtrl::OnSetFocus(pOldWnd);
  m_edit.m_bEditFocused = TRUE;
  m_edit.Redraw();
  GetWindowText(m_strOldText);
}

void CKitRibbonEditCtrl::OnKillFocus(CWnd* pNewWnd) {
  CRichEditCtrl::OnKillFocus(pNewWnd);
  // The flag is cleared before Redraw because the item counts as highlighted while it is set.
  m_edit.m_bEditFocused = FALSE;
  m_edit.Redraw();
  // DrawBox paints a selection whether or not the box has the focus, so it is collapsed here
  // before the repaint.
  SetSel(0, 0);
  RedrawWindow();
  // Leaving the box commits its text, even after Enter did (the command then comes twice) and
  // after Escape restored the text it had; the other boxes of the command show it too.
  GetWindowText(m_strOldText);
  m_edit.SetEditText(m_strOldText);
  m_edit.NotifyCommand(TRUE);
}

// A rich edit sends EN_CHANGE only while ENM_CHANGE is in its event mask, so this copy depends on
// that mask.
void CKitRibbonEditCtrl::OnChange() { GetWindowText(m_edit.m_strEdit); }

// ---- Keys and mouse ----

BOOL CKitRibbonEditCtrl::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_ERASEBKGND) return TRUE;
  // While the context menu is up, keys and mouse moves skip the filter and the hover handling.
  if (m_bIsContextMenu) return CRichEditCtrl::PreTranslateMessage(pMsg);
  if (pMsg->message == WM_MOUSEMOVE && !m_edit.IsDisabled()) {
    // A leave request is good for one WM_MOUSELEAVE, so it is made once and again only after
    // OnMouseLeave has cleared the flag.
    if (!m_bTracked) {
      TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
      m_bTracked = TrackMouseLeave(&tme);
      RedrawWindow();
    }
    // Tested apart from m_bTracked, since SetHover can change the highlight without any tracking.
    if (!m_bIsHighlighted) {
      m_bIsHighlighted = TRUE;
      RedrawWindow();
      // The ribbon highlights the item as if the mouse were over it.
      CWnd* pWndParent = m_edit.GetParentWnd();
      if (pWndParent != nullptr && pWndParent->GetSafeHwnd() != nullptr) {
        CPoint point;
        ::GetCursorPos(&point);
        pWndParent->ScreenToClient(&point);
        pWndParent->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
      }
    }
  } else if (pMsg->message == WM_KEYDOWN && !m_edit.IsDisabled() && OnFilterKey(pMsg)) {
    return TRUE;
  }
  return CRichEditCtrl::PreTranslateMessage(pMsg);
}

BOOL CKitRibbonEditCtrl::OnFilterKey(MSG* pMsg) {
  const UINT nChar = (UINT)pMsg->wParam;
  const BOOL bCtrl = ::GetKeyState(VK_CONTROL) < 0, bShift = ::GetKeyState(VK_SHIFT) < 0;
  // GetKeyState is negative while a key is down. The copy test comes first, so Ctrl+Shift+Insert
  // copies; a plain Delete matches none of the three tests and is left to the control.
  if (bCtrl && (nChar == 'C' || nChar == VK_INSERT)) {
    SendMessage(WM_COPY);
    return TRUE;
  }
  if ((bCtrl && nChar == 'V') || (bShift && nChar == VK_INSERT)) {
    SendMessage(WM_PASTE);
    return TRUE;
  }
  if ((bCtrl && nChar == 'X') || (bShift && nChar == VK_DELETE)) {
    SendMessage(WM_CUT);
    return TRUE;
  }

  CKitRibbonEdit& edit = m_edit;
  switch (nChar) {
    case VK_TAB:
      if (CKitRibbonPanel* pPanel = edit.GetParentPanel()) pPanel->OnKey(VK_TAB);
      return TRUE;

    case VK_RETURN: {
      // With the list open, Enter is not committed here and goes on to the control.
      if (edit.IsDroppedDown()) return FALSE;
      CString strText;
      GetWindowText(strText);
      // The text is stored before the command is posted, so whoever handles the command reads the
      // new text.
      edit.SetEditText(strText);
      edit.NotifyCommand(TRUE);
      // A box in a popup closes the popup (and with it this window); on the ribbon the focus
      // goes back to the frame.
      if (CKitPopupMenuBar* pMenuBar = edit.GetParentMenuBar()) {
        if (CFrameWnd* pPopupFrame = ((CWnd*)pMenuBar)->GetParentFrame()) {
          pPopupFrame->DestroyWindow();
          return TRUE;
        }
      }
      CFrameWnd* pFrame = GetTopLevelFrame();
      if (pFrame == nullptr) return FALSE;
      pFrame->SetFocus();
      return TRUE;
    }

    case VK_ESCAPE: {
      if (edit.IsDroppedDown()) {
        if (CKitPopupMenu* pActive = CKitPopupMenu::GetActiveMenu()) pActive->SendMessage(WM_CLOSE);
      } else {
        // The old text must be back before the focus moves: SetFocus leads to OnKillFocus, which
        // commits whatever the window holds. With "10" at focus and "12" typed, "10" is what gets
        // stored.
        SetWindowText(m_strOldText);
        edit.m_strEdit = m_strOldText;
      }
      if (CFrameWnd* pFrame = GetTopLevelFrame()) pFrame->SetFocus();
      return TRUE;
    }

    case VK_DOWN:
      // Down opens a closed list; with the list already open, or with no list at all, it is
      // treated like Up and the page keys.
      if (edit.m_bHasDropDownList && !edit.IsDroppedDown()) {
        edit.DropDownList();
        return TRUE;
      }
      [[fallthrough]];
    case VK_UP:
    case VK_PRIOR:
    case VK_NEXT:
      // An open list takes the keys that move through it.
      if (edit.IsDroppedDown()) {
        if (CKitPopupMenu* pActive = CKitPopupMenu::GetActiveMenu())
          ::SendMessage(pActive->GetSafeHwnd(), WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
        return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

void CKitRibbonEditCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // A key that scrolled the text paints the whole box again.
  const CPoint ptBefore = PosFromChar(0);
  CRichEditCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
  // The base call may have destroyed the window, hence the handle test. Character 0 moves when the
  // text scrolls, for example from x = 2 to x = -6.
  if (GetSafeHwnd() != nullptr && PosFromChar(0) != ptBefore) RedrawWindow();
}

void CKitRibbonEditCtrl::OnContextMenu(CWnd* /*pWnd*/, CPoint point) {
  if (CKitPopupMenu::GetActiveMenu() != nullptr) return;
  CKitRibbonBar* pBar = m_edit.GetTopLevelRibbonBar();
  if (pBar == nullptr) return;
  m_bIsContextMenu = TRUE;
  pBar->OnShowEditContextMenu(this, point);
  m_bIsContextMenu = FALSE;
}

void CKitRibbonEditCtrl::OnMouseLeave() {
  CWnd* pWndParent = m_edit.GetParentWnd();
  // The parent got a WM_MOUSEMOVE when the hover began, so it is told of the leave as well.
  if (pWndParent != nullptr && pWndParent->GetSafeHwnd() != nullptr) pWndParent->SendMessage(WM_MOUSELEAVE);
  m_bTracked = FALSE;
  if (m_bIsHighlighted) {
    m_bIsHighlighted = FALSE;
    RedrawWindow();
  }
}

// ---- Painting ----

void CKitRibbonEditCtrl::OnPaint() {
  // Centred and right-aligned text keeps the control's own painting.
  if (m_edit.m_nAlign != 0) {
    // Default has to run before any CPaintDC exists: BeginPaint would validate the window and
    // leave the control nothing to paint.
    Default();
    return;
  }
  CPaintDC dcPaint(this);
  CKitMemDC memDC(dcPaint, this);
  DrawBox(&memDC.GetDC());
}

void CKitRibbonEditCtrl::DrawBox(CDC* pDC) {
  CRect rectClient;
  GetClientRect(rectClient);
  const BOOL bActive = m_edit.IsHighlighted() || m_edit.IsDroppedDown() || m_edit.IsFocused() || m_bIsHighlighted;
  CBoxLook look(m_edit, bActive);
  CKitVisualManager::GetInstance()->OnDrawRibbonEdit(pDC, &look, rectClient);

  const CKitGlobalData& g = g_KitGlobalData;
  const COLORREF clrText = m_edit.IsDisabled() ? g.colorGrayText : g.colorWindowText;
  const COLORREF clrSelBack = g.colorHighlight, clrSelText = g.colorHighlightText;

  CString strText;
  GetWindowText(strText);
  CWnd* pWndParent = m_edit.GetParentWnd();
  // The glyphs use the parent's font while PosFromChar follows the control's own layout, so both
  // fonts must match for the selection to lie over its characters.
  CFont* pFont = pWndParent != nullptr && pWndParent->GetSafeHwnd() != nullptr ? pWndParent->GetFont() : GetFont();
  CFont* pOldFont = pFont != nullptr ? pDC->SelectObject(pFont) : nullptr;
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->IntersectClipRect(rectClient);

  if (!strText.IsEmpty()) {
    const CPoint ptFirst = PosFromChar(0);
    // In scrolled text ptFirst.x is negative: at -30 the drawing starts 30 pixels left of the box
    // and the clip region cuts that part off.
    const CRect rectText(ptFirst.x, ptFirst.y, rectClient.right, rectClient.bottom);
    m_edit.DoDrawText(pDC, strText, rectText, DT_SINGLELINE | DT_NOPREFIX, clrText);
  }

  long nStart = 0, nEnd = 0;
  GetSel(nStart, nEnd);
  // The selected part is painted again over the finished text. A selection from 2 to 5 takes
  // Mid(2, 3); a bare caret has equal ends and draws nothing.
  if (nStart < nEnd) {
    const CString strSel = strText.Mid((int)nStart, (int)(nEnd - nStart));
    const CPoint ptSel = PosFromChar((UINT)nStart);
    const CSize sizeSel = pDC->GetTextExtent(strSel);
    const CRect rectSel(ptSel.x, ptSel.y, ptSel.x + sizeSel.cx, ptSel.y + sizeSel.cy);
    pDC->FillSolidRect(rectSel, clrSelBack);
    m_edit.DoDrawText(pDC, strSel, rectSel, DT_SINGLELINE | DT_NOPREFIX, clrSelText);
  }

  pDC->SetBkMode(nOldMode);
  if (pOldFont != nullptr) pDC->SelectObject(pOldFont);
}
