/*
 * Keeps an edit box in a ribbon item as real child windows, an edit control and optionally a spin
 * control tied to it. OnAfterChangeRect creates them once the item has a place and a live parent,
 * and moves them afterwards; DestroyCtrl removes them. m_strEdit belongs to the item and outlives
 * the windows, so a new edit control is filled from it, and SetEditText passes a new text to the
 * window and to the other edits of the command. Layout, window placement and drawing all take the
 * box's width from GetBoxWidth and put the box at the right end.
 */
#include "uilib/ribbon/kitribbonedit.h"

#include <algorithm>

#include "platform/controls/commctrl.h"
#include "platform/controls/controls.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/ribbon/kitribbonbar.h"
#include "uilib/ribbon/kitribboncategory.h"
#include "uilib/ribbon/kitribboneditctrl.h"
#include "uilib/ribbon/kitribbonspinbuttonctrl.h"

IMPLEMENT_DYNCREATE(CKitRibbonEdit, CKitRibbonButton)

namespace {

// The drop-down button of a box with a list, and the space the customisation row leaves it.
constexpr int kListDropWidth = 15;

// A window object can exist while its window is not yet created or already gone, so both are
// tested.
BOOL IsLiveWindow(CWnd* pWnd) { return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr; }

}  // namespace

CKitRibbonEdit::CKitRibbonEdit() {
  m_szMargin = CSize(2, 3);
  m_bIsEditStyle = TRUE;
}

CKitRibbonEdit::CKitRibbonEdit(UINT nID, int nWidth, LPCSTR lpszLabel, int nSmallImageIndex)
    : CKitRibbonButton(nID, lpszLabel, nSmallImageIndex) {
  m_nWidth = nWidth;
  m_szMargin = CSize(2, 3);
  m_bIsEditStyle = TRUE;
}

CKitRibbonEdit::~CKitRibbonEdit() { DestroyCtrl(); }

// The alignment numbers equal the edit styles ES_LEFT, ES_CENTER and ES_RIGHT, and
// OnAfterChangeRect puts m_nAlign straight into the window style. This method gives the matching
// flags for drawn text.
UINT CKitRibbonEdit::AlignFlags() const {
  switch (m_nAlign) {
    case 1: return DT_CENTER;
    case 2: return DT_RIGHT;
    default: return DT_LEFT;
  }
}

// ---- Sizes ----

int CKitRibbonEdit::GetBoxWidth() const {
  int nWidth = m_bFloatyMode ? m_nWidthFloaty : m_nWidth;
  // Only enlargement counts here: at a scale of 1.5 a width of 60 becomes 90, and a scale below 1
  // leaves it alone.
  if (g_KitGlobalData.imageScale > 1.0) nWidth = (int)(0.5 + g_KitGlobalData.imageScale * nWidth);
  return nWidth;
}

CSize CKitRibbonEdit::GetIntermediateSize(CDC* pDC) {
  int cx = GetBoxWidth();
  TEXTMETRIC tm{};
  pDC->GetTextMetrics(&tm);
  int cy = tm.tmHeight;
  // An even height lets the margin be split equally above and below the text.
  if (cy % 2 != 0) ++cy;
  // The box keeps the height of a small image's row of the category.
  if (m_pParent != nullptr) m_szMargin.cy = std::max(2, (int)(m_pParent->GetImageSize(FALSE).cy - cy + 6) / 2);
  m_nLabelImageWidth = 0;
  // For a text height of 13, rounded to 14, and an image height of 16, the margin is (16 - 14 + 6)
  // / 2 = 4 and the box is 22 high. A taller font makes the margin smaller, but never less than 2.
  cy += 2 * m_szMargin.cy;
  // On the quick access toolbar and in a floaty the item is the bare box, so image and label add
  // nothing.
  if (!m_bQuickAccessMode && !m_bFloatyMode) {
    const CSize sizeImage = GetImageSize(TRUE);
    if (sizeImage != CSize(0, 0)) {
      m_nLabelImageWidth += sizeImage.cx + 2 * m_szMargin.cx;
      cy = std::max(cy, (int)sizeImage.cy);
    }
    if (m_sizeTextRight.cx > 0) {
      m_nLabelImageWidth += m_sizeTextRight.cx + 2 * m_szMargin.cx;
      cy = std::max(cy, (int)m_sizeTextRight.cy);
    }
    cx += m_nLabelImageWidth;
  }
  return CSize(cx, cy);
}

CSize CKitRibbonEdit::GetCompactSize(CDC* pDC) {
  const CSize sizeText = m_sizeTextRight;
  // The label's size is set to zero for this one call, so the normal calculation leaves the label
  // out, and is then put back. m_nLabelImageWidth keeps the compact value afterwards.
  m_sizeTextRight = CSize(0, 0);
  const CSize size = GetIntermediateSize(pDC);
  m_sizeTextRight = sizeText;
  return size;
}

// ---- The box's windows ----

CKitRibbonEditCtrl* CKitRibbonEdit::CreateEdit(CWnd* pWndParent, DWORD dwEditStyle) {
  auto* pWndEdit = new CKitRibbonEditCtrl(*this);
  // The window starts with an empty rectangle, as OnAfterChangeRect places it. After a failure the
  // result is null, and a later layout pass tries again.
  if (!pWndEdit->Create(dwEditStyle, CRect(0, 0, 0, 0), pWndParent, m_nID)) {
    delete pWndEdit;
    return nullptr;
  }
  // The result is not checked: without its spin control the box still works as a plain edit.
  if (m_bHasSpinButtons) CreateSpinButton(pWndEdit, pWndParent);
  return pWndEdit;
}

BOOL CKitRibbonEdit::CreateSpinButton(CKitRibbonEditCtrl* pWndEdit, CWnd* pWndParent) {
  if (!m_bHasSpinButtons || pWndEdit == nullptr) return FALSE;
  auto* pWndSpin = new CKitRibbonSpinButtonCtrl(*this);
  if (!pWndSpin->Create(WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS, CRect(0, 0, 0, 0),
                        pWndParent, m_nID)) {
    delete pWndSpin;
    return FALSE;
  }
  m_pWndSpin = pWndSpin;
  // The buddy is named explicitly, as the style does not ask for an automatic one. UDS_SETBUDDYINT
  // makes the spin control write its number into the edit.
  pWndSpin->SetBuddy(pWndEdit);
  pWndSpin->SetRange32(m_nMin, m_nMax);
  return TRUE;
}

// The spin control goes first because it is tied to the edit. The cleared pointers make a second
// call harmless and tell OnAfterChangeRect to create the windows anew.
void CKitRibbonEdit::DestroyCtrl() {
  if (m_pWndSpin != nullptr) {
    if (m_pWndSpin->GetSafeHwnd() != nullptr) m_pWndSpin->DestroyWindow();
    delete m_pWndSpin;
    m_pWndSpin = nullptr;
  }
  if (m_pWndEdit != nullptr) {
    if (m_pWndEdit->GetSafeHwnd() != nullptr) m_pWndEdit->DestroyWindow();
    delete m_pWndEdit;
    m_pWndEdit = nullptr;
  }
  m_bEditFocused = FALSE;
}

void CKitRibbonEdit::OnAfterChangeRect(CDC* pDC) {
  CKitRibbonButton::OnAfterChangeRect(pDC);
  if (m_rect.IsRectEmpty()) {
    if (IsLiveWindow(m_pWndEdit)) m_pWndEdit->ShowWindow(SW_HIDE);
    if (IsLiveWindow(m_pWndSpin)) m_pWndSpin->ShowWindow(SW_HIDE);
    return;
  }
  const CRect rectPrev = m_rectCommand;
  m_rectCommand = m_rect;
  m_nGroupPosition = 1;

  if (m_pWndEdit == nullptr) {
    CWnd* pWndParent = GetParentWnd();
    // Without a live parent nothing is created yet; the next change of the rectangle gets here
    // again.
    if (!IsLiveWindow(pWndParent)) return;
    // WS_VISIBLE is missing on purpose: the edit is shown only after it has been moved into place.
    const DWORD dwStyle = (DWORD)m_nAlign | WS_CHILD | WS_TABSTOP | ES_WANTRETURN | ES_AUTOHSCROLL;
    m_pWndEdit = CreateEdit(pWndParent, dwStyle);
    if (m_pWndEdit == nullptr) return;
    m_pWndEdit->SetTextMode(TM_PLAINTEXT);
    // A rich edit control sends its change notice only when the event mask asks for it.
    m_pWndEdit->SetEventMask(m_pWndEdit->GetEventMask() | ENM_CHANGE);
    CKitRibbonBar* pBar = GetTopLevelRibbonBar();
    // The edit takes the ribbon bar's font where there is a live bar, else the font of its parent.
    CWnd* pWndFont = IsLiveWindow(pBar) ? (CWnd*)pBar : pWndParent;
    m_pWndEdit->SendMessage(WM_SETFONT, (WPARAM)pWndFont->SendMessage(WM_GETFONT), TRUE);
    m_pWndEdit->SetWindowText(m_strEdit);
  }

  // A visible edit whose rectangle has not changed is left alone, which avoids moving and
  // repainting it on every layout pass.
  if (m_rect == rectPrev && m_pWndEdit->IsWindowVisible()) return;

  const int nBox = GetBoxWidth();
  CRect rectEdit;
  // With a right edge of 200, a box of 60 and a horizontal margin of 2, both branches place the
  // edit from 142 to 198.
  if (m_pWndSpin != nullptr) {
    rectEdit.SetRect(m_rect.right + m_szMargin.cx - nBox, m_rect.top + m_szMargin.cy, m_rect.right - 2,
                     m_rect.bottom - m_szMargin.cy);
  } else {
    rectEdit.SetRect(m_rect.right - nBox, m_rect.top, m_rect.right, m_rect.bottom);
    rectEdit.DeflateRect(m_szMargin);
  }
  m_pWndEdit->SetWindowPos(nullptr, rectEdit.left, rectEdit.top, rectEdit.Width(), rectEdit.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
  m_pWndEdit->ShowWindow(SW_SHOWNOACTIVATE);
  if (IsLiveWindow(m_pWndSpin)) {
    m_pWndSpin->m_bQuickAccessMode = m_bQuickAccessMode;
    // Taking the box again, the spin buttons write their own number into it: the box keeps
    // its text.
    const CString strText = m_strEdit;
    // This has to follow SetWindowPos. With UDS_ALIGNRIGHT the spin control sets itself at the
    // edit's right edge and narrows the edit to make room, so it must be tied again after each
    // move.
    m_pWndSpin->SetBuddy(m_pWndEdit);
    CString strShown;
    m_pWndEdit->GetWindowText(strShown);
    // The text is written back only if it differs, since setting it raises another change notice.
    if (strShown != strText) m_pWndEdit->SetWindowText(strText);
    m_pWndSpin->ShowWindow(SW_SHOWNOACTIVATE);
  }
}

void CKitRibbonEdit::OnShow(BOOL bShow) {
  const int nCmdShow = bShow ? SW_SHOWNOACTIVATE : SW_HIDE;
  if (IsLiveWindow(m_pWndEdit)) m_pWndEdit->ShowWindow(nCmdShow);
  if (IsLiveWindow(m_pWndSpin)) m_pWndSpin->ShowWindow(nCmdShow);
}

void CKitRibbonEdit::OnEnable(BOOL bEnable) {
  if (IsLiveWindow(m_pWndEdit)) m_pWndEdit->EnableWindow(bEnable);
  if (IsLiveWindow(m_pWndSpin)) m_pWndSpin->EnableWindow(bEnable);
}

void CKitRibbonEdit::OnHighlight(BOOL bHighlight) {
  if (m_pWndEdit == nullptr) return;
  m_pWndEdit->SetHover(bHighlight);
  // The hover state is stored for a hidden edit too, but only a visible one needs painting.
  if (IsLiveWindow(m_pWndEdit) && m_pWndEdit->IsWindowVisible()) m_pWndEdit->RedrawWindow();
}

void CKitRibbonEdit::OnRTLChanged(BOOL bIsRTL) {
  CKitRibbonButton::OnRTLChanged(bIsRTL);
  // The old place is forgotten, so that OnAfterChangeRect does not take it for the current one and
  // leave the windows where they were.
  m_rectCommand.SetRectEmpty();
  m_rectMenu.SetRectEmpty();
  if (!IsLiveWindow(m_pWndEdit) || !m_pWndEdit->IsWindowVisible()) return;
  CWnd* pWndParent = GetParentWnd();
  if (!IsLiveWindow(pWndParent)) return;
  CClientDC dc(pWndParent);
  OnAfterChangeRect(&dc);
}

void CKitRibbonEdit::Redraw() {
  CKitRibbonButton::Redraw();
  if (m_rect.IsRectEmpty()) return;
  // The child windows paint themselves, so they are redrawn separately from the item.
  for (CWnd* pWnd : {(CWnd*)m_pWndEdit, (CWnd*)m_pWndSpin})
    if (IsLiveWindow(pWnd) && pWnd->IsWindowVisible()) pWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// ---- Text ----

void CKitRibbonEdit::SetEditText(const CString& strText) {
  if (m_strEdit != strText) {
    // The item's text is set before the window's, so a change notice that comes back with the same
    // text finds nothing left to do.
    m_strEdit = strText;
    if (IsLiveWindow(m_pWndEdit)) m_pWndEdit->SetWindowText(strText);
    Redraw();
  }
  // The flag is set on an edit that is being updated by another one. It stops here, after changing
  // itself, or the two would call each other without end.
  if (m_bDontNotify) return;
  CKitRibbonBar* pBar = GetTopLevelRibbonBar();
  if (pBar == nullptr) return;
  CObList lstElements;
  pBar->GetElementsByID(m_nID, lstElements);
  for (POSITION pos = lstElements.GetHeadPosition(); pos != nullptr;) {
    auto* pOther = dynamic_cast<CKitRibbonEdit*>(lstElements.GetNext(pos));
    if (pOther == nullptr || pOther == this) continue;
    pOther->m_bDontNotify = TRUE;
    pOther->SetEditText(strText);
    pOther->m_bDontNotify = FALSE;
  }
}

// ---- Copies ----

void CKitRibbonEdit::CopyFrom(const CKitBaseRibbonElement& s) {
  CKitRibbonButton::CopyFrom(s);
  auto* pSrc = dynamic_cast<const CKitRibbonEdit*>(&s);
  if (pSrc == nullptr) return;
  const CKitRibbonEdit& src = *pSrc;
  m_strEdit = src.m_strEdit;
  // The windows were made for the old width, range and alignment and refer to this item. They are
  // destroyed, not copied, and the next layout builds them from the new settings.
  DestroyCtrl();
  m_nWidth = src.m_nWidth;
  m_nWidthFloaty = src.m_nWidthFloaty;
  m_bHasSpinButtons = src.m_bHasSpinButtons;
  m_bHasDropDownList = src.m_bHasDropDownList;
  m_nMin = src.m_nMin;
  m_nMax = src.m_nMax;
  m_nAlign = src.m_nAlign;
  m_nLabelImageWidth = src.m_nLabelImageWidth;
}

// ---- Drawing ----

void CKitRibbonEdit::DrawLabelAndImage(CDC* pDC) {
  if (m_bQuickAccessMode || m_bFloatyMode) return;
  int x = m_rect.left + m_szMargin.cx;
  const CSize sizeImage = GetImageSize(TRUE);
  if (sizeImage != CSize(0, 0)) {
    const CRect rectImage(CPoint(x, m_rect.top + (m_rect.Height() - sizeImage.cy) / 2), sizeImage);
    DrawImage(pDC, TRUE, rectImage);
    x = rectImage.right + m_szMargin.cx;
  }
  // Compact mode drops the label but keeps the image drawn above.
  if (m_sizeTextRight.cx < 1 || m_bCompactMode) return;
  // The label ends where the box begins.
  const CRect rectText(x, m_rect.top, m_rect.right - GetBoxWidth(), m_rect.bottom);
  const COLORREF clrText =
      m_bIsDisabled ? CKitVisualManager::GetInstance()->GetToolbarDisabledTextColor() : (COLORREF)-1;
  DoDrawText(pDC, DisplayText(m_strText), rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | AlignFlags(), clrText);
}

void CKitRibbonEdit::OnDraw(CDC* pDC) {
  if (m_rect.IsRectEmpty()) return;
  DrawLabelAndImage(pDC);

  // The look's functions read the rectangles and the highlight from the item itself, so these are
  // changed for the drawing and restored at the end. A return added in between would leave the
  // item with the box's rectangle as its own.
  const CRect rectSaved = m_rect, rectCommandSaved = m_rectCommand;
  const BOOL bSavedHighlighted = m_bIsHighlighted;
  // A focused box looks highlighted, but disabled is tested last and wins.
  if (m_bIsFocused) m_bIsHighlighted = TRUE;
  if (m_bIsDisabled) m_bIsHighlighted = FALSE;
  // Only the box is filled and framed.
  m_rect.left = m_rect.right - GetBoxWidth();
  m_rectCommand = m_rect;

  CKitVisualManager* pVM = CKitVisualManager::GetInstance();
  pVM->OnFillRibbonButton(pDC, this, m_rect);
  // A live edit window shows its own text; the item draws the text only when there is none.
  if (!IsLiveWindow(m_pWndEdit)) {
    CRect rectText = m_rectCommand;
    rectText.DeflateRect(m_szMargin);
    pDC->DrawText(m_strEdit, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | AlignFlags());
  }
  pVM->OnDrawRibbonButtonBorder(pDC, this, m_rect);

  m_rect = rectSaved;
  m_rectCommand = rectCommandSaved;
  m_bIsHighlighted = bSavedHighlighted;
}

void CKitRibbonEdit::OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL /*bIsSelected*/,
                                  BOOL /*bHighlighted*/) {
  const BOOL bSavedDisabled = m_bIsDisabled;
  // The list shows the item as enabled whatever its state, which is restored at the end together
  // with the rectangles.
  m_bIsDisabled = FALSE;

  const CSize sizeImage = GetImageSize(TRUE);
  if (sizeImage != CSize(0, 0)) {
    const CRect rectImage(CPoint(rect.left + 1, rect.top + (rect.Height() - sizeImage.cy) / 2), sizeImage);
    DrawImage(pDC, TRUE, rectImage);
  }

  // The box's place: twice the row's height at its right end.
  CRect rectEdit = rect;
  rectEdit.left = rect.right - 2 * rect.Height();
  // In a row 20 pixels high the box is 40 wide, and 38 x 18 after this.
  rectEdit.DeflateRect(1, 1);

  CRect rectText = rect;
  rectText.left += nTextOffset;
  rectText.right = rectEdit.left;
  rectText.DeflateRect(3, 0);
  pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);

  const CRect rectSaved = m_rect, rectCommandSaved = m_rectCommand;
  m_rect = rectEdit;
  m_rectCommand = rectEdit;
  // The command part ends where the drop-down button's space begins.
  m_rectCommand.right -= kListDropWidth;
  CKitVisualManager* pVM = CKitVisualManager::GetInstance();
  pVM->OnFillRibbonButton(pDC, this, m_rect);
  pVM->OnDrawRibbonButtonBorder(pDC, this, m_rect);

  if (m_bHasDropDownList) {
    CRect rectDrop = rectEdit;
    rectDrop.left = rectEdit.right - kListDropWidth;
    rectDrop.DeflateRect(2, 2);
    pVM->OnDrawComboDropButton(pDC, rectDrop, FALSE, FALSE, FALSE, nullptr);
  } else {
    // A text cursor: a short bar at the top and the bottom joined by an upright in the middle.
    CRect rectMark = rectEdit;
    rectMark.DeflateRect(3, 3);
    // A stock pen needs no deletion, but the previous pen must be selected again before the method
    // ends.
    CPen* pOldPen = (CPen*)pDC->SelectStockObject(BLACK_PEN);
    const int x = rectMark.left, nBar = 7;
    pDC->MoveTo(x, rectMark.top);
    // LineTo leaves out its end point, so the bar covers 7 pixels, x to x + 6, and the upright at
    // x + 3 is exactly in the middle.
    pDC->LineTo(x + nBar, rectMark.top);
    pDC->MoveTo(x + nBar / 2, rectMark.top);
    pDC->LineTo(x + nBar / 2, rectMark.bottom - 1);
    pDC->MoveTo(x, rectMark.bottom - 1);
    pDC->LineTo(x + nBar, rectMark.bottom - 1);
    pDC->SelectObject(pOldPen);
  }

  m_rect = rectSaved;
  m_rectCommand = rectCommandSaved;
  m_bIsDisabled = bSavedDisabled;
}

// ---- Keys ----

BOOL CKitRibbonEdit::OnKey(BOOL bIsMenuKey) {
  if (m_bIsDisabled) return FALSE;
  // An item without a place has no box to enter, so the base element decides.
  if (m_rect.IsRectEmpty()) return CKitBaseRibbonElement::OnKey(bIsMenuKey);
  // The key tips are taken away before the focus moves into the edit or the list opens.
  if (CKitRibbonBar* pBar = GetTopLevelRibbonBar()) pBar->HideKeyTips();
  if (!bIsMenuKey && IsLiveWindow(m_pWndEdit)) {
    m_pWndEdit->SetFocus();
    // The whole text is selected, so that typing replaces it.
    if (!m_strEdit.IsEmpty()) m_pWndEdit->SetSel(0, -1);
  } else {
    DropDownList();
  }
  return TRUE;
}
