// CKitEdit: the edit control with a browse button.
#include "uilib/controls/kitedit.h"

#include <algorithm>
#include <cstdio>

#include "platform/controls/commdlg.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/text.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/controls/kitlocalresource.h"

// Adds a button to the right of an edit's text that opens a calculator, a file dialog or a custom
// action. The button lives in the non-client area: OnNcCalcSize reserves its width, OnNcPaint
// draws it, and m_rectButton holds its place in client coordinates for every mouse test. Hovering
// takes the mouse capture, so presses and moves on the button arrive as client messages; a release
// over it calls RunBrowseAction, as do Alt+Down and Alt+Right. Mode setters must update the mode
// and image size before UpdateButtonLayout, which derives the width from them.
IMPLEMENT_DYNAMIC(CKitEdit, CEdit)

BEGIN_MESSAGE_MAP(CKitEdit, CEdit)
  ON_WM_NCCALCSIZE()
  ON_WM_NCPAINT()
  ON_WM_NCHITTEST()
  ON_WM_NCMOUSEMOVE()
  ON_WM_NCLBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_CANCELMODE()
END_MESSAGE_MAP()

CKitEdit::PFN_CreateCalculatorPopup CKitEdit::m_pfnCreateCalculatorPopup = nullptr;

namespace {
constexpr UINT kBrowseImagesHighColor = 17049;
constexpr UINT kBrowseImagesLowColor = 17032;
// Positions in the strip of 16-pixel images loaded by LoadButtonImages, so they must match the
// order in the bitmap.
constexpr int kImageCustom = 0;
constexpr int kImageFile = 1;
constexpr int kImageCalculator = 2;
}  // namespace

CKitEdit::CKitEdit() = default;

CKitEdit::~CKitEdit() {
  // A calculator still open would write into an edit that is gone: it forgets its owner as it
  // closes (OnCalculatorClosed clears the pointer first).
  if (m_pCalculatorPopup != nullptr) {
    CWnd* pPopup = m_pCalculatorPopup;
    m_pCalculatorPopup = nullptr;
    if (::IsWindow(pPopup->GetSafeHwnd())) pPopup->SendMessage(WM_CLOSE);
  }
}

// ---- Modes -------------------------------------------------------------------------------------

void CKitEdit::SetCustomBrowseButton(BOOL bEnable, LPCSTR lpszText) {
  m_nBrowseMode = bEnable ? BrowseMode_Custom : BrowseMode_None;
  m_strButtonText = lpszText != nullptr ? lpszText : "";
  // Images of an earlier mode must go, because DrawBrowseButton prefers an image to the text. The
  // zero size makes the layout fall back to its standard width.
  m_ImageBrowse.DeleteImageList();
  m_sizeImage = CSize(0, 0);
  UpdateButtonLayout();
}

void CKitEdit::SetCalculatorButton(const CStringList* plstAdditionalCommands) {
  m_nBrowseMode = BrowseMode_Calculator;
  // The commands are copied into the control's own list, so the caller's list need not outlive the
  // call. Passing null just drops the earlier commands.
  m_lstCalcAdditionalCommands.RemoveAll();
  if (plstAdditionalCommands != nullptr)
    for (POSITION pos = plstAdditionalCommands->GetHeadPosition(); pos != nullptr;)
      m_lstCalcAdditionalCommands.AddTail(plstAdditionalCommands->GetNext(pos));
  LoadButtonImages();
  UpdateButtonLayout();
}

void CKitEdit::SetFileBrowseButton(LPCSTR lpszDefExt, LPCSTR lpszFilter) {
  m_nBrowseMode = BrowseMode_File;
  m_strDefExt = lpszDefExt != nullptr ? lpszDefExt : "";
  m_strFilter = lpszFilter != nullptr ? lpszFilter : "";
  LoadButtonImages();
  UpdateButtonLayout();
}

void CKitEdit::LoadButtonImages() {
  m_ImageBrowse.DeleteImageList();
  m_sizeImage = CSize(0, 0);
  // The library's resource scope lasts until the end of the function, so the bitmap is looked up
  // while it is in force.
  [[maybe_unused]] CKitLocalResource local;
  CBitmap bmp;
  const UINT uiID = g_KitGlobalData.CanUseHighColorImages() ? kBrowseImagesHighColor : kBrowseImagesLowColor;
  // On failure the list stays empty and the size zero, a state that layout and drawing both
  // accept.
  if (!bmp.LoadBitmap(uiID)) return;
  BITMAP bm = {};
  bmp.GetBitmap(&bm);
  // The list takes the bitmap's own colour depth to keep its colours; depths not listed, such as 1
  // or 4 bits, use the 4-bit format.
  UINT nFlags = ILC_MASK;
  switch (bm.bmBitsPixel) {
    case 8: nFlags |= ILC_COLOR8; break;
    case 16: nFlags |= ILC_COLOR16; break;
    case 24: nFlags |= ILC_COLOR24; break;
    case 32: nFlags |= ILC_COLOR32; break;
    default: nFlags |= ILC_COLOR4; break;
  }
  if (!m_ImageBrowse.Create(16, 16, nFlags, 0, 0)) return;
  // Magenta pixels become transparent, and the list cuts the strip into images of 16 by 16.
  m_ImageBrowse.Add(&bmp, RGB(255, 0, 255));
  m_sizeImage = CSize(16, 16);
}

void CKitEdit::UpdateButtonLayout() {
  // An image gets 4 pixels on either side: 16 gives a width of 24. Without images the size is 0
  // and the width 20.
  m_nButtonWidth = m_sizeImage.cx >= 12 ? m_sizeImage.cx + 8 : 20;
  if (GetSafeHwnd() == nullptr) return;
  // The frame change makes Windows send WM_NCCALCSIZE at once, so the client rectangle read below
  // already leaves room for the new width. Reading it earlier would place the button by the old
  // layout.
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  if (m_nBrowseMode == BrowseMode_None) {
    m_rectButton.SetRectEmpty();
    return;
  }
  // The same place the frame paints it: right of the client area and as high as it.
  CRect rectClient;
  GetClientRect(rectClient);
  // The rectangle lies just beyond the client area: with a client 100 wide and a button of 24 it
  // runs from 100 to 124.
  m_rectButton = CRect(rectClient.right, rectClient.top, rectClient.right + m_nButtonWidth, rectClient.bottom);
}

// ---- Non-client area ---------------------------------------------------------------------------

void CKitEdit::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) {
  CEdit::OnNcCalcSize(bCalcValidRects, lpncsp);
  // The base class has already taken off the borders, so the button sits inside them. The first
  // rectangle is valid for both forms of the message, since the plain rectangle form has it at the
  // same address.
  if (m_nBrowseMode != BrowseMode_None) lpncsp->rgrc[0].right -= m_nButtonWidth;
}

void CKitEdit::OnNcPaint() {
  CEdit::OnNcPaint();
  if (m_nBrowseMode == BrowseMode_None) return;
  CWindowDC dc(this);
  CRect rectWindow;
  GetWindowRect(rectWindow);
  CRect rectClient;
  GetClientRect(rectClient);
  ClientToScreen(rectClient);
  // The button lies right of the client area and is as high as it.
  CRect rect(rectClient.right, rectClient.top, rectClient.right + m_nButtonWidth, rectClient.bottom);
  m_rectButton = rect;
  // The stored copy is in client coordinates for the mouse tests, while the local one moves to
  // window coordinates for the window DC. With the window's left edge at 200 on the screen, a
  // button at 300 is painted at 100.
  ScreenToClient(m_rectButton);
  rect.OffsetRect(-rectWindow.left, -rectWindow.top);
  CRgn rgn;
  rgn.CreateRectRgnIndirect(rect);
  // Clipping keeps whatever the visual manager draws from spilling over the border or the text.
  dc.SelectClipRgn(&rgn);
  DrawBrowseButton(&dc, rect, m_bPressed, m_bHighlighted);
  dc.SelectClipRgn(nullptr);
}

void CKitEdit::DrawBrowseButton(CDC* pDC, CRect rect, BOOL bIsButtonPressed, BOOL bIsButtonHot) {
  // Pressed (1) takes precedence over hot (2); 0 is the normal state.
  const int nState = bIsButtonPressed ? 1 : bIsButtonHot ? 2 : 0;
  // FALSE from the visual manager ends the drawing here, so neither image nor text is added.
  if (!CKitVisualManager::GetInstance()->OnDrawBrowseButton(pDC, rect, this, nState, bIsButtonHot)) return;
  if (m_ImageBrowse.GetSafeHandle() != nullptr) {
    int iImage = kImageCustom;
    if (m_bDefaultImage) {
      if (m_nBrowseMode == BrowseMode_Calculator)
        iImage = kImageCalculator;
      else if (m_nBrowseMode == BrowseMode_File)
        iImage = kImageFile;
    }
    // The image is centred: in a button 24 wide, one of 16 starts 4 pixels from the left. The
    // pressed state shifts it by one pixel.
    CPoint pt(rect.left + (rect.Width() - m_sizeImage.cx) / 2, rect.top + (rect.Height() - m_sizeImage.cy) / 2);
    if (bIsButtonPressed) pt.Offset(1, 1);
    m_ImageBrowse.Draw(pDC, iImage, pt, ILD_NORMAL);
  } else if (!m_strButtonText.IsEmpty()) {
    const COLORREF clrOld = pDC->SetTextColor(g_KitGlobalData.colorBtnText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CGdiObject* pOldFont = pDC->SelectStockObject(DEFAULT_GUI_FONT);
    CRect rectText = rect;
    rectText.DeflateRect(1, 2);
    rectText.OffsetRect(0, -2);
    if (bIsButtonPressed) rectText.OffsetRect(1, 1);
    pDC->DrawText(m_strButtonText, rectText, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    // Font, background mode and text colour are put back because the DC belongs to the caller.
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
  }
}

LRESULT CKitEdit::OnNcHitTest(CPoint point) {
  if (m_nBrowseMode != BrowseMode_None) {
    CPoint ptClient = point;
    ScreenToClient(&ptClient);
    // A caption hit makes the pointer over the button produce non-client mouse messages, which is
    // how OnNcMouseMove learns of it.
    if (m_rectButton.PtInRect(ptClient)) return HTCAPTION;
  }
  return CEdit::OnNcHitTest(point);
}

void CKitEdit::OnNcMouseMove(UINT nHitTest, CPoint point) {
  if (m_nBrowseMode != BrowseMode_None && !m_bTracking) {
    CPoint ptClient = point;
    ScreenToClient(&ptClient);
    if (m_rectButton.PtInRect(ptClient)) {
      // With the capture held, Windows skips hit testing and sends client messages even outside
      // the client area. OnMouseMove can then see the pointer leave, and OnLButtonDown gets the
      // press on the button.
      SetCapture();
      m_bHighlighted = TRUE;
      RedrawFrame();
    }
  }
  CEdit::OnNcMouseMove(nHitTest, point);
}

// Swallowed because the button reports itself as a caption, and the default handling of a double
// click there would maximise or restore the window.
void CKitEdit::OnNcLButtonDblClk(UINT, CPoint) {}

void CKitEdit::RedrawFrame() {
  if (GetSafeHwnd() != nullptr) RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

// ---- Mouse ---------------------------------------------------------------------------------------

void CKitEdit::OnMouseMove(UINT nFlags, CPoint point) {
  // During a press the button follows the pointer: it pops up outside and sinks again on return,
  // redrawn just when that changes. Without a press, leaving the button ends the highlight and
  // gives up the hover's capture.
  if (m_bTracking) {
    const BOOL bPressed = m_rectButton.PtInRect(point);
    if (bPressed != m_bPressed) {
      m_bPressed = bPressed;
      RedrawFrame();
    }
  } else if (m_bHighlighted && !m_rectButton.PtInRect(point)) {
    m_bHighlighted = FALSE;
    ReleaseCapture();
    RedrawFrame();
  }
  CEdit::OnMouseMove(nFlags, point);
}

void CKitEdit::OnLButtonDown(UINT nFlags, CPoint point) {
  if (m_nBrowseMode != BrowseMode_None && m_rectButton.PtInRect(point)) {
    SetFocus();
    m_bPressed = TRUE;
    // From here until the release or a cancel, mouse moves control the pressed look instead of the
    // highlight, and OnLButtonUp knows that the press began on the button.
    m_bTracking = TRUE;
    SetCapture();
    RedrawFrame();
    return;
  }
  CEdit::OnLButtonDown(nFlags, point);
}

void CKitEdit::OnLButtonUp(UINT nFlags, CPoint point) {
  if (!m_bTracking) {
    CEdit::OnLButtonUp(nFlags, point);
    return;
  }
  ReleaseCapture();
  // The state is cleared and the capture released before the action runs, because a file dialog
  // has its own message loop and would otherwise leave the button looking pressed.
  m_bPressed = m_bHighlighted = m_bTracking = FALSE;
  RedrawFrame();
  // Releasing the mouse away from the button abandons the press.
  if (m_rectButton.PtInRect(point)) RunBrowseAction();
}

// Windows sends this when something such as a dialog interrupts the mouse operation; the press is
// dropped without running the action.
void CKitEdit::OnCancelMode() {
  CEdit::OnCancelMode();
  if (IsWindowEnabled()) ReleaseCapture();
  m_bPressed = m_bHighlighted = m_bTracking = FALSE;
  RedrawFrame();
}

// ---- Keys ----------------------------------------------------------------------------------------

BOOL CKitEdit::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->hwnd == m_hWnd) {
    if (pMsg->message == WM_CHAR && m_nBrowseMode == BrowseMode_Calculator &&
        !AcceptsCalculatorChar((UINT)pMsg->wParam))
      return TRUE;
    // With Alt held, Down and Right act as the keyboard's way to the button. Returning TRUE keeps
    // the edit from handling the key too.
    if (pMsg->message == WM_SYSKEYDOWN && m_nBrowseMode != BrowseMode_None &&
        (pMsg->wParam == VK_DOWN || pMsg->wParam == VK_RIGHT)) {
      RunBrowseAction();
      return TRUE;
    }
  }
  return CEdit::PreTranslateMessage(pMsg);
}

// Keeps typed text close to a single number. One decimal sign is allowed in either form, so "1,5"
// refuses both another comma and a point; a minus is accepted once and just at the very start.
// Letters are refused.
BOOL CKitEdit::AcceptsCalculatorChar(UINT nChar) {
  if (nChar >= '0' && nChar <= '9') return TRUE;
  CString strText;
  GetWindowText(strText);
  if (nChar == ',' || nChar == '.') return strText.Find(',') < 0 && strText.Find('.') < 0;
  if (nChar == '-') {
    int nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    return strText.Find('-') < 0 && nStart == 0;
  }
  // Control characters (backspace, copy and paste keys) keep working.
  return nChar < 0x20 || nChar == 0x7F;
}

// ---- Actions -------------------------------------------------------------------------------------

void CKitEdit::RunBrowseAction() {
  switch (m_nBrowseMode) {
    case BrowseMode_Calculator: {
      // A second action while the calculator is open closes it. The pointer is cleared before
      // WM_CLOSE so that the closing popup is already forgotten.
      if (m_pCalculatorPopup != nullptr) {
        CWnd* pPopup = m_pCalculatorPopup;
        m_pCalculatorPopup = nullptr;
        if (::IsWindow(pPopup->GetSafeHwnd())) pPopup->SendMessage(WM_CLOSE);
        return;
      }
      CString strText;
      GetWindowText(strText);
      double dValue = 0.0;
      if (!strText.IsEmpty()) {
        // The decimal comma becomes a point for the scan, so "3,5" opens the calculator at 3.5.
        // Text without a leading number, such as a lone minus, gives 0.
        strText.Replace(',', '.');
        if (std::sscanf(strText, "%lf", &dValue) != 1) dValue = 0.0;
      }
      CRect rectWindow;
      GetWindowRect(rectWindow);
      if (m_pfnCreateCalculatorPopup != nullptr)
        m_pCalculatorPopup = m_pfnCreateCalculatorPopup(this, dValue, m_lstCalcAdditionalCommands,
                                                        CPoint(rectWindow.left, rectWindow.bottom));
      // The focus stays with the calculator while it is open.
      if (m_pCalculatorPopup != nullptr) return;
      break;
    }
    case BrowseMode_File: {
      CString strText;
      GetWindowText(strText);
      CString strName = strText;
      // Either kind of slash may come last, and -1 from both means there is no folder part.
      // "C:\docs\a.txt" yields "a.txt".
      const int nSlash = std::max(strName.ReverseFind('/'), strName.ReverseFind('\\'));
      if (nSlash >= 0) strName = strName.Mid(nSlash + 1);
      strName.Trim();
      // The extracted name just decides whether there is a file to propose: a path ending in a
      // slash has none, and the dialog opens without one. Otherwise the full text is passed,
      // folder included.
      CFileDialog dlg(TRUE, m_strDefExt.IsEmpty() ? nullptr : (LPCSTR)m_strDefExt,
                      strName.IsEmpty() ? nullptr : (LPCSTR)strText, OFN_HIDEREADONLY,
                      m_strFilter.IsEmpty() ? nullptr : (LPCSTR)m_strFilter, this);
      // Choosing the same path again counts as no change: text and modified flag stay as they are
      // and the owner is not notified.
      if (dlg.DoModal() == IDOK && dlg.GetPathName() != strText) {
        SetWindowText(dlg.GetPathName());
        // Setting the text clears the edit's modified flag, so it has to be raised afterwards.
        SetModify(TRUE);
        NotifyTextChanged();
      }
      if (CWnd* pParent = GetParent())
        pParent->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
      break;
    }
    default: break;
  }
  // The window may have been destroyed while the file dialog ran its message loop, hence the test.
  if (GetSafeHwnd() != nullptr) SetFocus();
}

// Sends the notifications an edit gives for typed text, to the owner or else the parent. They are
// posted, so the receiver handles them after the browse action has returned to the message loop.
void CKitEdit::NotifyTextChanged() {
  CWnd* pOwner = GetOwner();
  if (pOwner == nullptr) pOwner = GetParent();
  if (pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr) return;
  const UINT nID = GetDlgCtrlID();
  pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(nID, EN_CHANGE), (LPARAM)m_hWnd);
  pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(nID, EN_UPDATE), (LPARAM)m_hWnd);
}
