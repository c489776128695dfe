/*
 * Puts a live edit window on a toolbar and keeps its text, size and look in step with the button
 * that owns it. A change of parent window destroys the old edit and makes a new one, with the text
 * carried over in the button; layout then shows the edit in a horizontal bar and hides it in a
 * vertical one, where the button draws and measures as a plain one. Typing comes back through
 * NotifyCommand, which passes the text to the other boxes of the same command, while
 * m_bChangingText marks changes made by code. The edit reports mouse and focus to the button,
 * which repaints its border.
 */
#include "uilib/toolbars/toolbar/kittoolbareditboxbutton.h"

#include <algorithm>

#include "platform/app/frame.h"
#include "platform/app/menu.h"
#include "platform/controls/cmnwrap.h"
#include "platform/core/archive.h"
#include "platform/gdi/text.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/kittoolbarservices.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

IMPLEMENT_SERIAL(CKitToolbarEditBoxButton, CKitToolbarButton, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_DYNAMIC(CKitToolbarEditCtrl, CKitEdit)

namespace {

// The state versions from which the edit's context menu (6.41) and calculator flag (6.72) are
// kept; the state of 7.0 has neither.
constexpr int kMenuVersion = 0x6040F;
// Each limit is the last version value without its field, as FieldStored asks for a greater one:
// 0x60500 has the menu id but no calculator flag.
constexpr int kCalculatorVersion = 0x6071F;
constexpr int kVersionWithout = 0x70000;

// Loading and saving both ask here, so the fields read match the fields written for the same data
// version. Without a workspace neither field is stored; a version of -1 stores both.
BOOL FieldStored(int nAfterVersion) {
  CKitWorkspace* pWorkspace = TheWorkspace();
  if (pWorkspace == nullptr) return FALSE;
  const int nVersion = pWorkspace->GetDataVersion();
  return nVersion == -1 || (nVersion > nAfterVersion && nVersion != kVersionWithout);
}

}  // namespace

// ---- The edit control ----

BOOL CKitToolbarEditCtrl::PreTranslateMessage(MSG* pMsg) {
  // Returning TRUE ends the message here, so a handled key is neither translated nor dispatched.
  // Tab is swallowed even when no next control exists, and Escape hands the focus back to the
  // top-level frame.
  if (pMsg->message == WM_KEYDOWN && GetSafeHwnd() != nullptr) {
    const UINT nKey = (UINT)pMsg->wParam;
    if (nKey == VK_TAB) {
      if (CWnd* pParent = GetParent()) {
        if (CWnd* pNext = pParent->GetNextDlgTabItem(this)) pNext->SetFocus();
      }
      return TRUE;
    }
    if (nKey == VK_ESCAPE) {
      if (CFrameWnd* pFrame = GetTopLevelFrame()) pFrame->SetFocus();
      return TRUE;
    }
    // The high bit of the key state makes the value negative while Control is down. The keys
    // become edit messages sent straight to this control, and other combinations go on to the base
    // class.
    if (::GetFocus() == m_hWnd && ::GetKeyState(VK_CONTROL) < 0) {
      UINT nMessage = 0;
      switch (nKey) {
        case VK_DELETE: nMessage = WM_CLEAR; break;
        case 'C': nMessage = WM_COPY; break;
        case 'V': nMessage = WM_PASTE; break;
        case 'X': nMessage = WM_CUT; break;
        case 'Z': nMessage = EM_UNDO; break;
        default: break;
      }
      if (nMessage != 0) {
        SendMessage(nMessage);
        return TRUE;
      }
    }
  }
  return CKitEdit::PreTranslateMessage(pMsg);
}

LRESULT CKitToolbarEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // The base class handles the focus change first, so the repaint that SetHotEdit forces already
    // finds the edit in its new state.
    case WM_SETFOCUS: {
      const LRESULT lResult = CKitEdit::WindowProc(message, wParam, lParam);
      m_button.SetHotEdit(TRUE);
      return lResult;
    }
    case WM_KILLFOCUS: {
      const LRESULT lResult = CKitEdit::WindowProc(message, wParam, lParam);
      m_button.SetHotEdit(FALSE);
      return lResult;
    }
    case WM_MOUSEMOVE:
      m_button.SetHotEdit(TRUE);
      // Windows gives one leave message for each request, so tracking is asked for once and again
      // only after a leave. Keeping the call's result lets a failed request be tried again at the
      // next move.
      if (!m_bTracked) {
        TRACKMOUSEEVENT tme{};
        tme.cbSize = sizeof(tme);
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = m_hWnd;
        m_bTracked = TrackMouseLeave(&tme);
      }
      break;
    case WM_MOUSELEAVE:
      m_bTracked = FALSE;
      // The border stays hot while the edit has the focus, even after the mouse has gone; losing
      // the focus then clears it.
      if (::GetFocus() != m_hWnd) m_button.SetHotEdit(FALSE);
      break;
    case WM_CONTEXTMENU:
      if (m_button.m_uiMenuResID != 0) {
        // The coordinates are read as signed 16-bit values because screens left of or above the
        // primary one have negative positions: 0xFF38 is -200.
        const CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
        CWnd* pParent = GetParent();
        if (g_pContextMenuManager != nullptr && g_KitToolbarServices.pfnShowPopupMenu != nullptr) {
          // A menu that was shown ends the message, which keeps the edit's own menu from opening
          // after it. If the call answers FALSE, the message falls through to the base class.
          if (g_KitToolbarServices.pfnShowPopupMenu(g_pContextMenuManager, m_button.m_uiMenuResID, pt.x, pt.y, pParent,
                                                    FALSE, TRUE))
            return 0;
        } else {
          CMenu menu;
          if (menu.LoadMenu(m_button.m_uiMenuResID)) {
            if (CMenu* pPopup = menu.GetSubMenu(0)) {
              // TrackPopupMenu returns only when the menu has closed, so the local menu object
              // lives long enough.
              pPopup->TrackPopupMenu(TPM_CENTERALIGN, pt.x, pt.y, pParent);
              return 0;
            }
          }
        }
      }
      break;
    default:
      break;
  }
  return CKitEdit::WindowProc(message, wParam, lParam);
}

// ---- The button ----

CKitToolbarEditBoxButton::CKitToolbarEditBoxButton() = default;

CKitToolbarEditBoxButton::CKitToolbarEditBoxButton(UINT uiID, int iImage, DWORD dwStyle, int iWidth)
    : CKitToolbarButton(uiID, iImage) {
  // The child and visible bits are added whatever style the caller passes, as the edit is created
  // with this style inside the toolbar window.
  m_dwStyle = dwStyle | WS_CHILD | WS_VISIBLE;
  m_iWidth = iWidth == 0 ? 150 : iWidth;
}

CKitToolbarEditBoxButton::~CKitToolbarEditBoxButton() { DestroyEdit(); }

// The window goes before the object. Destroying a focused edit can send it WM_KILLFOCUS, which
// calls back into the button through the edit's reference, so this must run while the button is
// still alive. Clearing the pointer makes a second call harmless.
void CKitToolbarEditBoxButton::DestroyEdit() {
  if (m_pWndEdit == nullptr) return;
  if (m_pWndEdit->GetSafeHwnd() != nullptr) m_pWndEdit->DestroyWindow();
  delete m_pWndEdit;
  m_pWndEdit = nullptr;
}

// Tests the edit's own visible bit, which stays set while a parent window is hidden. Drawing,
// moving and clicking use this to choose between the edit and the plain button.
BOOL CKitToolbarEditBoxButton::IsEditVisible() const {
  return m_pWndEdit != nullptr && m_pWndEdit->GetSafeHwnd() != nullptr &&
         (m_pWndEdit->GetStyle() & WS_VISIBLE) != 0;
}

// While customizing, the disabled flag is ignored and only an editable button counts as enabled.
BOOL CKitToolbarEditBoxButton::IsDisabledNow() const {
  if (g_bKitToolbarCustomizeMode) return !const_cast<CKitToolbarEditBoxButton*>(this)->IsEditable();
  return (m_nStyle & KIT_TBBS_DISABLED) != 0;
}

// The list is added to, not emptied first, and the returned count covers what it already held.
int CKitToolbarEditBoxButton::GetAllByCmd(UINT uiCmd, CObList& listButtons) {
  CObList listAll;
  CKitToolBar::GetCommandButtons(uiCmd, listAll);
  for (POSITION pos = listAll.GetHeadPosition(); pos != nullptr;) {
    CObject* p = listAll.GetNext(pos);
    if (p->IsKindOf(RUNTIME_CLASS(CKitToolbarEditBoxButton))) listButtons.AddTail(p);
  }
  return (int)listButtons.GetCount();
}

void CKitToolbarEditBoxButton::SetHotEdit(BOOL bHot) {
  // Mouse moves call this over and over; without this test each one would force a repaint.
  if (m_bIsHotEdit == bHot) return;
  m_bIsHotEdit = bHot;
  CWnd* pParent = GetParentWnd();
  if (pParent == nullptr || pParent->GetSafeHwnd() == nullptr) return;
  pParent->InvalidateRect(&m_rect, TRUE);
  pParent->UpdateWindow();
}

// ---- The edit on its toolbar ----

CKitToolbarEditCtrl* CKitToolbarEditBoxButton::MakeEditControl(CWnd* pWndParent, const CRect& rect) {
  // The command id doubles as the control id, so the edit's notifications carry it. On failure the
  // object is deleted and the caller gets null, leaving the button without an edit.
  auto* pEdit = new CKitToolbarEditCtrl(*this);
  if (!pEdit->Create(m_dwStyle, rect, pWndParent, m_nID)) {
    delete pEdit;
    return nullptr;
  }
  if (m_bCalculatorOn) pEdit->SetCalculatorButton();
  return pEdit;
}

void CKitToolbarEditBoxButton::OnChangeParentWnd(CWnd* pWndParent) {
  CKitToolbarButton::OnChangeParentWnd(pWndParent);
  // An edit already living in this window is kept, which spares its text, selection and focus.
  if (m_pWndEdit != nullptr && m_pWndEdit->GetSafeHwnd() != nullptr && pWndParent != nullptr &&
      m_pWndEdit->GetParent() == pWndParent)
    return;
  if (m_pWndEdit != nullptr) {
    // The text stays with the button while no edit exists.
    if (m_pWndEdit->GetSafeHwnd() != nullptr) m_pWndEdit->GetWindowText(m_strContents);
    DestroyEdit();
  }
  // Without a window the button goes on holding just the text, ready for the next parent.
  if (pWndParent == nullptr || pWndParent->GetSafeHwnd() == nullptr) return;

  CRect rect = m_rect;
  rect.InflateRect(-3, -1);
  rect.bottom = rect.top + KitGlobalData().textHeightHorz;
  m_pWndEdit = MakeEditControl(pWndParent, rect);
  if (m_pWndEdit == nullptr) return;
  OnMove();
  m_pWndEdit->SetFont(&KitGlobalData().fontRegular);
  CString strText;
  m_pWndEdit->GetWindowText(strText);
  // Text that the new edit already has, as an overridden MakeEditControl might give it, wins over
  // the stored text. Otherwise the stored text is shown, with the flag set so that the resulting
  // EN_UPDATE makes NotifyCommand answer FALSE.
  if (!strText.IsEmpty()) {
    m_strContents = strText;
  } else {
    m_bChangingText = TRUE;
    m_pWndEdit->SetWindowText(m_strContents);
    m_bChangingText = FALSE;
  }
}

void CKitToolbarEditBoxButton::OnMove() {
  if (!IsEditVisible()) return;
  const int nTextHeight = KitGlobalData().textHeightHorz;
  // The edit is centred in the space above the label: a height of 40 with a label of 13 and text
  // of 19 puts it 4 below the top. When the space is too small it starts at the top.
  const int nY = std::max(0, (int)(m_rect.Height() - m_nLabelHeight - nTextHeight) / 2);
  m_pWndEdit->SetWindowPos(nullptr, m_rect.left + 3, m_rect.top + nY, m_iWidth - 6, nTextHeight,
                           SWP_NOZORDER | SWP_NOACTIVATE);
  // A start of -1 drops the selection, so a move or resize leaves no text highlighted.
  m_pWndEdit->SendMessage(EM_SETSEL, (WPARAM)-1, 0);
  m_pWndEdit->SendMessage(EM_SCROLLCARET);
}

void CKitToolbarEditBoxButton::OnSize(int iSize) {
  m_iWidth = iSize;
  m_rect.right = m_rect.left + m_iWidth;
  OnMove();
}

HWND CKitToolbarEditBoxButton::GetHwnd() { return m_pWndEdit != nullptr ? m_pWndEdit->GetSafeHwnd() : nullptr; }

// Besides measuring, this decides whether the edit shows, and tells OnEditShown so that derived
// buttons can follow.
SIZE CKitToolbarEditBoxButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) {
  m_bHorz = bHorz;
  // Cleared first, because OnMove and the drawing would otherwise leave room for a label that is
  // no longer there.
  m_nLabelWidth = m_nLabelHeight = 0;
  const BOOL bEdit = m_pWndEdit != nullptr && m_pWndEdit->GetSafeHwnd() != nullptr;
  if (!IsVisible()) {
    if (bEdit) m_pWndEdit->ShowWindow(SW_HIDE);
    OnEditShown(FALSE);
    return CSize(0, 0);
  }
  if (!bHorz) {
    if (bEdit) m_pWndEdit->ShowWindow(SW_HIDE);
    OnEditShown(FALSE);
    return CKitToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
  }
  // Showing without activating keeps a layout pass from pulling the user out of another window.
  if (bEdit && !IsHidden()) {
    m_pWndEdit->ShowWindow(SW_SHOWNOACTIVATE);
    OnEditShown(TRUE);
  }
  // The label is measured wrapped to the button's width and adds to the height: a default of 22
  // and a label of 13 give 35. Without a device context no label is measured.
  if (m_bTextBelow && !m_strText.IsEmpty() && pDC != nullptr) {
    CRect rectText(0, 0, m_iWidth, sizeDefault.cy);
    pDC->DrawText(m_strText, &rectText, DT_CALCRECT | DT_CENTER | DT_WORDBREAK);
    m_nLabelWidth = rectText.Width();
    m_nLabelHeight = rectText.Height();
  }
  return CSize(m_iWidth, sizeDefault.cy + m_nLabelHeight);
}

// The result lies one pixel outside the edit window on each side, so the border is not covered by
// the child. It is empty when there is no edit.
void CKitToolbarEditBoxButton::GetEditOutline(CRect& rect) const {
  rect.SetRectEmpty();
  if (m_pWndEdit == nullptr || m_pWndEdit->GetSafeHwnd() == nullptr) return;
  m_pWndEdit->GetWindowRect(&rect);
  if (CWnd* pParent = m_pWndEdit->GetParent()) pParent->ScreenToClient(&rect);
  rect.InflateRect(1, 1);
}

void CKitToolbarEditBoxButton::OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* pImages, BOOL bHorz,
                                      BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                      BOOL bGrayDisabledButtons) {
  // Without a visible edit, as in a vertical bar, the base class draws the image and text.
  if (!IsEditVisible()) {
    CKitToolbarButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                              bGrayDisabledButtons);
    return;
  }
  const BOOL bDisabled = bCustomizeMode ? !IsEditable() : (m_nStyle & KIT_TBBS_DISABLED) != 0;
  CRect rectOutline;
  GetEditOutline(rectOutline);
  CKitVisualManager::GetInstance()->OnDrawEditBorder(pDC, rectOutline, bDisabled, m_bIsHotEdit, this);
  if (!(m_bTextBelow && bHorz && !m_strText.IsEmpty())) return;
  const CKitGlobalData& g = KitGlobalData();
  const COLORREF clrOld =
      pDC->SetTextColor(bDisabled ? g.colorGrayText : bHighlight ? GetHotTextColor() : g.colorBtnText);
  CRect rectLabel = m_rect;
  // The label is centred between the outline and the button's bottom: with these at 24 and 40 and
  // a label of 12, it starts at 26, leaving 2 pixels above and below.
  rectLabel.top = (m_rect.bottom + rectOutline.bottom - m_nLabelHeight) / 2;
  pDC->DrawText(m_strText, &rectLabel, DT_CENTER | DT_WORDBREAK);
  pDC->SetTextColor(clrOld);
}

const CRect CKitToolbarEditBoxButton::GetInvalidateRect() const {
  if (!(m_bTextBelow && m_bHorz && !m_strText.IsEmpty())) return m_rect;
  CRect rect = m_rect;
  rect.left = m_rect.CenterPoint().x - m_nLabelWidth / 2;
  rect.right = rect.left + m_nLabelWidth;
  rect.bottom = m_rect.top + m_rect.bottom + m_nLabelHeight;
  return rect;
}

BOOL CKitToolbarEditBoxButton::OnClick(CWnd* /*pWnd*/, BOOL /*bDelay*/) { return IsEditVisible(); }

// With the edit showing, the hot look comes from the border drawn round it in OnDraw, not from one
// round the whole button.
BOOL CKitToolbarEditBoxButton::HaveHotBorder() const { return !IsEditVisible(); }

void CKitToolbarEditBoxButton::OnShow(BOOL bShow) {
  if (m_pWndEdit != nullptr && m_pWndEdit->GetSafeHwnd() != nullptr) {
    if (bShow) {
      m_pWndEdit->ShowWindow(SW_SHOWNOACTIVATE);
      // The move must follow the showing, as OnMove does nothing for a hidden edit.
      OnMove();
    } else {
      m_pWndEdit->ShowWindow(SW_HIDE);
    }
  }
  OnEditShown(bShow);
}

void CKitToolbarEditBoxButton::SetStyle(UINT nStyle) {
  CKitToolbarButton::SetStyle(nStyle);
  // The base class goes first so that IsDisabledNow judges the new style.
  if (m_pWndEdit != nullptr && m_pWndEdit->GetSafeHwnd() != nullptr) m_pWndEdit->EnableWindow(!IsDisabledNow());
}

// ---- Text ----

BOOL CKitToolbarEditBoxButton::NotifyCommand(int iNotifyCode) {
  // EN_UPDATE comes before the edit redraws its changed text; other codes are left unhandled.
  if (m_pWndEdit == nullptr || m_pWndEdit->GetSafeHwnd() == nullptr || iNotifyCode != EN_UPDATE) return FALSE;
  m_pWndEdit->GetWindowText(m_strContents);
  CObList list;
  GetAllByCmd(m_nID, list);
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitToolbarEditBoxButton*>(list.GetNext(pos));
    if (p != this) p->SetEditText(m_strContents);
  }
  // FALSE for a change made by code, so only a change from the edit itself is reported as handled.
  return !m_bChangingText;
}

void CKitToolbarEditBoxButton::SetEditText(const CString& str) {
  // This test also ends the mirroring. When box A updates B, B's own EN_UPDATE may try to update A
  // again, but A already holds the text and stops there.
  if (str == m_strContents) return;
  m_strContents = str;
  if (m_pWndEdit == nullptr || m_pWndEdit->GetSafeHwnd() == nullptr) return;
  m_bChangingText = TRUE;
  m_pWndEdit->SetWindowText(m_strContents);
  m_bChangingText = FALSE;
}

// The background colour fills behind the letters and the brush fills the rest, so both come from
// the window colour.
HBRUSH CKitToolbarEditBoxButton::OnCtlColor(CDC* pDC, UINT /*nCtlColor*/) {
  pDC->SetTextColor(KitGlobalData().colorWindowText);
  pDC->SetBkColor(KitGlobalData().colorWindow);
  return KitGlobalData().sysBrushWindow;
}

void CKitToolbarEditBoxButton::OnGlobalFontsChanged() {
  CKitToolbarButton::OnGlobalFontsChanged();
  if (m_pWndEdit != nullptr && m_pWndEdit->GetSafeHwnd() != nullptr) m_pWndEdit->SetFont(&KitGlobalData().fontRegular);
}

BOOL CKitToolbarEditBoxButton::OnUpdateToolTip(CWnd* /*pWndParent*/, int /*iButtonIndex*/, CWnd* pToolTip,
                                               CString& strTipText) {
  if (m_pWndEdit == nullptr || m_pWndEdit->GetSafeHwnd() == nullptr || pToolTip == nullptr) return FALSE;
  CString strTip;
  if (OnGetCustomToolTipText(strTip)) strTipText = strTip;
  auto* pTip = static_cast<CToolTipCtrl*>(pToolTip);
  // The edit's tool is the edit itself: replaced, not added again, at every layout.
  pTip->DelTool(m_pWndEdit);
  // With no tip text the control is told to ask for it when the tip is about to show.
  pTip->AddTool(m_pWndEdit, strTipText.IsEmpty() ? LPSTR_TEXTCALLBACKA : (LPCSTR)strTipText);
  return TRUE;
}

// ---- Copies, archive, customization ----

void CKitToolbarEditBoxButton::CopyFrom(const CKitToolbarButton& s) {
  CKitToolbarButton::CopyFrom(s);
  const auto* pSrc = dynamic_cast<const CKitToolbarEditBoxButton*>(&s);
  if (pSrc == nullptr) return;
  m_dwStyle = pSrc->m_dwStyle;
  m_iWidth = pSrc->m_iWidth;
  m_strContents = pSrc->m_strContents;
  m_uiMenuResID = pSrc->m_uiMenuResID;
  m_bCalculatorOn = pSrc->m_bCalculatorOn;
}

// Takes its settings and text from the first other edit box with the command, so the page's copy
// matches one in use; with none it stays as it is.
void CKitToolbarEditBoxButton::OnAddToCustomizePage() {
  CObList list;
  GetAllByCmd(m_nID, list);
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitToolbarEditBoxButton*>(list.GetNext(pos));
    if (p != this) {
      CopyFrom(*p);
      return;
    }
  }
}

int CKitToolbarEditBoxButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) {
  const int nTextEnd = CKitToolbarButton::OnDrawOnCustomizeList(pDC, rect, bSelected);
  if (pDC == nullptr) return rect.Width();
  // A mock edit field right of the text.
  const int nWidth = std::max(8, (int)rect.Width() - (nTextEnd - (int)rect.left) - 10);
  CRect rectEdit = rect;
  rectEdit.left = rect.right - nWidth;
  rectEdit.DeflateRect(2, 2);
  const CKitGlobalData& g = KitGlobalData();
  pDC->FillRect(rectEdit, CBrush::FromHandle(g.sysBrushWindow));
  pDC->Draw3dRect(rectEdit, g.colorBtnShadow, g.colorBtnShadow);
  return rect.Width();
}

void CKitToolbarEditBoxButton::Serialize(CArchive& ar) {
  CKitToolbarButton::Serialize(ar);
  if (ar.IsLoading()) {
    // Values are read into locals first, so an archive that ends early and throws in these reads
    // leaves the edit's members unchanged. Fields the version lacks stay 0: no menu and no
    // calculator.
    int iWidth = 0;
    DWORD dwStyle = 0;
    CString strContents;
    ar >> iWidth;
    ar >> dwStyle;
    ar >> strContents;
    UINT uiMenu = 0;
    int nCalculator = 0;
    if (FieldStored(kMenuVersion)) ar >> uiMenu;
    if (FieldStored(kCalculatorVersion)) ar >> nCalculator;
    // A width no button could have had is the constructor's.
    m_iWidth = iWidth > 0 && iWidth <= 0x7FFF ? iWidth : 150;
    m_rect.right = m_rect.left + m_iWidth;
    m_dwStyle = dwStyle;
    m_strContents = strContents;
    m_uiMenuResID = uiMenu;
    m_bCalculatorOn = nCalculator != 0;
  } else {
    CString strContents;
    if (m_pWndEdit != nullptr && m_pWndEdit->GetSafeHwnd() != nullptr) m_pWndEdit->GetWindowText(strContents);
    ar << m_iWidth;
    ar << m_dwStyle;
    ar << strContents;
    if (FieldStored(kMenuVersion)) ar << m_uiMenuResID;
    if (FieldStored(kCalculatorVersion)) ar << (int)m_bCalculatorOn;
  }
}
