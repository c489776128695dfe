/*
 * Sizes and places the tip when it is about to show, and paints it later from what was stored
 * then. OnShow measures the label, description and image with the same methods that OnPaint draws
 * with, and keeps the image size and margin for it. The owning toolbar is reached only through the
 * hook table. OnPop clears what belonged to one showing, so the description, ribbon element and
 * fixed place must be set again for the next. In balloon mode sizing and drawing stay with the
 * system control.
 */
#include "uilib/controls/kittooltipctrl.h"

#include <algorithm>

#include "platform/app/afxmsg.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/gdi/text.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kittoolbarimages.h"

KitToolTipBarHooks g_KitToolTipBarHooks;

IMPLEMENT_DYNCREATE(CKitToolTipCtrl, CToolTipCtrl)

BEGIN_MESSAGE_MAP(CKitToolTipCtrl, CToolTipCtrl)
ON_WM_CREATE()
ON_WM_PAINT()
ON_NOTIFY_REFLECT_EX(TTN_SHOW, &CKitToolTipCtrl::OnShow)
ON_NOTIFY_REFLECT_EX(TTN_POP, &CKitToolTipCtrl::OnPop)
END_MESSAGE_MAP()

namespace {

CString TabsAsBlanks(CString str) {
  str.Replace("\t", "    ");
  return str;
}

COLORREF OrSystem(COLORREF clr, int nIndex) { return clr == (COLORREF)-1 ? ::GetSysColor(nIndex) : clr; }

}  // namespace

// A value of -1 means not set: the fill, text and border then use the system's tooltip colours, no
// gradient is drawn, and the angle becomes 90 when a gradient is painted.
CKitToolTipParams CKitToolTipCtrl::DefaultParams() {
  CKitToolTipParams p;
  p.bBalloonTooltip = FALSE;
  p.bDrawIcon = TRUE;
  p.bDrawDescription = TRUE;
  p.nMaxDescrWidth = 200;
  p.bRoundedCorners = FALSE;
  p.bBoldLabel = TRUE;
  p.clrFill = (COLORREF)-1;
  p.clrFillGradient = (COLORREF)-1;
  p.nGradientAngle = -1;
  p.clrText = (COLORREF)-1;
  p.clrBorder = (COLORREF)-1;
  p.bDrawSeparator = TRUE;
  p.bVisualManagerTheme = FALSE;
  return p;
}

CKitToolTipCtrl::CKitToolTipCtrl(const CKitToolTipParams* pParams) { ApplyParameters(pParams); }

void CKitToolTipCtrl::ApplyParameters(const CKitToolTipParams* pParams) {
  m_Params = pParams != nullptr ? *pParams : DefaultParams();
}

CString CKitToolTipCtrl::GetLabel() const {
  CString str;
  if (m_hWnd != nullptr) GetWindowText(str);
  return TabsAsBlanks(str);
}

// ---- Creation and the hot item ----------------------------------------------------------------------------------

BOOL CKitToolTipCtrl::CreateEx(CWnd* pParentWnd, DWORD dwStyle, DWORD dwStyleEx) {
  // Must be stored before the base call, because OnCreate runs during it and reads this member.
  m_pWndCreateParent = pParentWnd;
  return CToolTipCtrl::CreateEx(pParentWnd, dwStyle, dwStyleEx);
}

int CKitToolTipCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CToolTipCtrl::OnCreate(lpCreateStruct) == -1) return -1;
  CWnd* pParent = m_pWndCreateParent;
  m_pToolBar =
      g_KitToolTipBarHooks.pfnIsToolBar != nullptr && g_KitToolTipBarHooks.pfnIsToolBar(pParent) ? pParent : nullptr;
  // The system border goes because PaintBorder draws its own. The balloon style is decided here,
  // from the parameters as they stand at creation.
  ModifyStyle(WS_BORDER, m_Params.bBalloonTooltip ? TTS_BALLOON : 0);
  return 0;
}

void CKitToolTipCtrl::FindHotItem() {
  m_pHotButton = nullptr;
  m_pHotImages = nullptr;
  m_iHotImage = -1;
  if (m_pRibbonElement != nullptr || m_pToolBar == nullptr || g_KitToolTipBarHooks.pfnGetHotButton == nullptr) return;
  // The hook may have written some of its outputs before it returned FALSE, so all three are
  // cleared again.
  if (!g_KitToolTipBarHooks.pfnGetHotButton(m_pToolBar, &m_pHotButton, &m_pHotImages, &m_iHotImage)) {
    m_pHotButton = nullptr;
    m_pHotImages = nullptr;
    m_iHotImage = -1;
  }
}

// Only OnShow measures the description, so text set after that does not resize the tip.
void CKitToolTipCtrl::SetDetailText(const CString& strText) {
  FindHotItem();
  m_strDescription = TabsAsBlanks(strText);
}

CSize CKitToolTipCtrl::MeasureIcon() {
  // A ribbon element says nothing of its image size through the look's interface: it draws
  // its image itself and the tip leaves it no room of its own.
  if (m_pRibbonElement != nullptr) return CSize(0, 0);
  if (m_pHotButton != nullptr && m_pHotImages != nullptr && m_pHotImages->GetCount() > 0 && m_iHotImage >= 0)
    return m_pHotImages->GetImageSize();
  return CSize(0, 0);
}

// ---- Showing and placing ----------------------------------------------------------------------------------------

BOOL CKitToolTipCtrl::OnShow(NMHDR* /*pNMHDR*/, LRESULT* pResult) {
  *pResult = 0;
  if (m_Params.bVisualManagerTheme) {
    CKitVisualManager::GetInstance()->GetToolTipParams(m_Params);
    // The look receives the whole record and may overwrite this flag; setting it again makes the
    // next showing ask the look once more.
    m_Params.bVisualManagerTheme = TRUE;
  }
  // FALSE lets the notification go on to the parent, and a result of 0 leaves the placing to the
  // system.
  if (m_Params.bBalloonTooltip) return FALSE;

  FindHotItem();
  m_sizeImage = m_Params.bDrawIcon ? MeasureIcon() : CSize(0, 0);
  m_ptMargin = m_Params.bRoundedCorners ? CPoint(6, 4) : CPoint(4, 2);

  // Example with margin (4, 2): a label 14 high, a description of 200 x 26 and a 16 x 16 image
  // give a width of 200 + 16 + 4 + 8 = 228 and a height of 14 + 26 + 4 + 4 = 48.
  CSize size(0, 0);
  {
    CClientDC dc(this);
    size = PaintLabel(&dc, CRect(0, 0, 0, 0), TRUE);
    if (HasDescription()) {
      const CSize sizeDescr = PaintDetailText(&dc, CRect(0, 0, 0, 0), TRUE);
      size.cy += sizeDescr.cy + 2 * m_ptMargin.y;
      size.cx = std::max(size.cx, sizeDescr.cx);
    }
  }
  size.cy = std::max(size.cy, m_sizeImage.cy);
  if (m_sizeImage.cx > 0) size.cx += m_sizeImage.cx + m_ptMargin.x;
  size.cx += 2 * m_ptMargin.x;
  size.cy += 2 * m_ptMargin.y;

  CRect rectWindow;
  GetWindowRect(rectWindow);
  CPoint pt = rectWindow.TopLeft();
  // From here on a result of 1 tells the system that the tip has placed itself. Only (-1, -1)
  // means no fixed place; one coordinate of -1 is still a valid point.
  if (m_ptFixed.x != -1 || m_ptFixed.y != -1) {
    pt = m_ptFixed;
    *pResult = 1;
  }

  CRect rectWork;
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  if (::GetMonitorInfoA(::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &mi))
    rectWork = mi.rcWork;
  else
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rectWork, 0);

  CPoint ptCursor;
  ::GetCursorPos(&ptCursor);
  // Takes the lower of the tip's own bottom and that of a tip hung below the cursor. With a work
  // area ending at 1040, the cursor at 1000, a cursor height of 32 and a tip 48 high, 1080 is too
  // low, so the tip moves up to 951. A fixed place goes through this test too.
  const int nBottom = std::max<int>(pt.y + size.cy + 2, ptCursor.y + ::GetSystemMetrics(SM_CYCURSOR) + size.cy);
  if (nBottom > rectWork.bottom) {
    pt.y = ptCursor.y - size.cy - 1;
    *pResult = 1;
  }

  const UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE;
  if (pt.x + size.cx + 2 <= rectWork.right) {
    // Without a place of its own the tip is only resized and stays where the system put it.
    if (*pResult)
      SetWindowPos(nullptr, pt.x, pt.y, size.cx, size.cy, nFlags);
    else
      SetWindowPos(nullptr, 0, 0, size.cx, size.cy, nFlags | SWP_NOMOVE);
  } else {
    // A tip that has already been moved goes left of the cursor; otherwise it is pushed against
    // the right edge, so width 228 on a work area ending at 1920 starts at 1691.
    pt.x = *pResult ? ptCursor.x - size.cx - 1 : rectWork.right - size.cx - 1;
    *pResult = 1;
    SetWindowPos(nullptr, pt.x, pt.y, size.cx, size.cy, nFlags);
  }

  if (m_Params.bRoundedCorners) {
    CRgn rgn;
    rgn.CreateRoundRectRgn(0, 0, size.cx + 1, size.cy + 1, 4, 4);
    SetWindowRgn(rgn, FALSE);
    rgn.Detach();  // the window owns the region now
  }
  // TRUE ends the handling here, so the parent does not get the notification.
  return TRUE;
}

BOOL CKitToolTipCtrl::OnPop(NMHDR* /*pNMHDR*/, LRESULT* pResult) {
  m_pHotButton = nullptr;
  m_pHotImages = nullptr;
  m_iHotImage = -1;
  m_strDescription.Empty();
  m_pRibbonElement = nullptr;
  m_bLargeRibbonImage = FALSE;
  m_ptFixed = CPoint(-1, -1);
  *pResult = 0;
  return FALSE;
}

// ---- Painting ---------------------------------------------------------------------------------------------------

void CKitToolTipCtrl::OnPaint() {
  if (m_Params.bBalloonTooltip) {
    Default();
    return;
  }
  CPaintDC dc(this);
  CRect rect;
  GetClientRect(rect);
  CRect rectMargin;
  GetMargin(rectMargin);
  CRect rectText = rect;
  rectText.DeflateRect(rectMargin.left, rectMargin.top, rectMargin.right, rectMargin.bottom);
  rectText.DeflateRect(m_ptMargin.x, m_ptMargin.y);

  COLORREF clrLine = OrSystem(m_Params.clrBorder, COLOR_INFOTEXT);
  COLORREF clrText = OrSystem(m_Params.clrText, COLOR_INFOTEXT);
  // Both colours go by reference, so an override can change them; this call must therefore come
  // before the pen and the text colour are set.
  PaintBackground(&dc, rect, clrText, clrLine);

  CPen pen(PS_SOLID, 1, clrLine);
  CPen* pOldPen = dc.SelectObject(&pen);
  PaintBorder(&dc, rect, clrLine);

  if (m_sizeImage.cx > 0 && m_Params.bDrawIcon) {
    PaintTipIcon(&dc, CRect(rectText.TopLeft(), m_sizeImage));
    rectText.left += m_sizeImage.cx + m_ptMargin.x;
  }

  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(clrText);
  const CSize sizeLabel = PaintLabel(&dc, rectText, FALSE);
  if (HasDescription()) {
    // With a vertical margin of 4, text starting at 4 and a label 14 high, the description starts
    // at 4 + 14 + 6 = 24 and the separator lies at 22.
    const int y = rectText.top + sizeLabel.cy + m_ptMargin.y * 3 / 2;
    if (m_Params.bDrawSeparator) PaintSeparatorLine(&dc, rectText.left, rectText.right, y - m_ptMargin.y / 2);
    CRect rectDescr = rectText;
    rectDescr.top = y;
    PaintDetailText(&dc, rectDescr, FALSE);
  }
  // The pen is destroyed before dc, so it must be deselected first.
  dc.SelectObject(pOldPen);
}

void CKitToolTipCtrl::PaintBackground(CDC* pDC, CRect rect, COLORREF& /*clrText*/, COLORREF& /*clrLine*/) {
  // The fill colour decides first: without it the system background is used even if a gradient
  // colour is set.
  if (m_Params.clrFill == (COLORREF)-1) {
    ::FillRect(pDC->GetSafeHdc(), rect, ::GetSysColorBrush(COLOR_INFOBK));
  } else if (m_Params.clrFillGradient == (COLORREF)-1) {
    CBrush brush(m_Params.clrFill);
    pDC->FillRect(rect, &brush);
  } else {
    CKitDrawManager dm(*pDC);
    dm.FillAngledGradient(rect, m_Params.clrFillGradient, m_Params.clrFill,
                          m_Params.nGradientAngle == -1 ? 90 : m_Params.nGradientAngle);
  }
}

void CKitToolTipCtrl::PaintBorder(CDC* pDC, CRect rect, COLORREF clrLine) {
  if (!m_Params.bRoundedCorners) {
    pDC->Draw3dRect(rect, clrLine, clrLine);
    return;
  }
  // Cuts each corner by two pixels and returns to the first point to close the outline. It is
  // drawn with the pen the caller selected; clrLine serves only the square border.
  const CPoint pts[] = {
      {rect.left + 2, rect.top},         {rect.right - 3, rect.top},        {rect.right - 1, rect.top + 2},
      {rect.right - 1, rect.bottom - 3}, {rect.right - 3, rect.bottom - 1}, {rect.left + 2, rect.bottom - 1},
      {rect.left, rect.bottom - 3},      {rect.left, rect.top + 2},         {rect.left + 2, rect.top},
  };
  pDC->MoveTo(pts[0]);
  for (size_t i = 1; i < std::size(pts); ++i) pDC->LineTo(pts[i]);
}

void CKitToolTipCtrl::PaintSeparatorLine(CDC* pDC, int x1, int x2, int y) {
  pDC->MoveTo(x1, y);
  pDC->LineTo(x2, y);
}

BOOL CKitToolTipCtrl::PaintTipIcon(CDC* pDC, CRect rect) {
  // OnPaint calls this only for an image with a width, and the base MeasureIcon gives a ribbon
  // element none, so this branch needs an override that does.
  if (m_pRibbonElement != nullptr) {
    m_pRibbonElement->DrawImage(pDC, rect);
    return TRUE;
  }
  if (m_pHotButton == nullptr || m_pHotImages == nullptr || g_KitToolTipBarHooks.pfnDrawButtonImage == nullptr)
    return FALSE;
  return g_KitToolTipBarHooks.pfnDrawButtonImage(pDC, m_pToolBar, m_pHotButton, m_pHotImages, rect);
}

CSize CKitToolTipCtrl::PaintLabel(CDC* pDC, CRect rect, BOOL bCalcOnly) {
  const CString strLabel = GetLabel();
  // Measuring and drawing choose the font by the same test, so the description must be set before
  // OnShow for the sizes to agree.
  const BOOL bBold = m_Params.bBoldLabel && HasDescription();
  CFont* pOldFont = pDC->SelectObject(bBold ? &g_KitGlobalData.fontBold : &g_KitGlobalData.fontTooltip);
  CSize size(0, 0);
  if (strLabel.Find('\n') >= 0) {
    UINT nFormat = DT_NOPREFIX;
    if (bCalcOnly) nFormat |= DT_CALCRECT;
    size.cy = pDC->DrawText(strLabel, rect, nFormat);
    // DT_CALCRECT shrinks or widens the local rectangle to the text, so this is the text width
    // when measuring but the given width when drawing.
    size.cx = rect.Width();
  } else if (bCalcOnly) {
    size = pDC->GetTextExtent(strLabel);
  } else {
    UINT nFormat = DT_SINGLELINE | DT_NOCLIP;
    // A label on its own is centred vertically, which matters beside a taller image; with a
    // description it stays at the top.
    if (!HasDescription()) nFormat |= DT_VCENTER;
    if (m_pRibbonElement != nullptr) nFormat |= DT_NOPREFIX;
    size.cy = pDC->DrawText(strLabel, rect, nFormat);
    size.cx = rect.Width();
  }
  pDC->SelectObject(pOldFont);
  return size;
}

CSize CKitToolTipCtrl::PaintDetailText(CDC* pDC, CRect rect, BOOL bCalcOnly) {
  if (!m_Params.bDrawDescription) return CSize(0, 0);
  CFont* pOldFont = pDC->SelectObject(&g_KitGlobalData.fontTooltip);
  // The width is fixed in both modes so that the text wraps the same way when measured and when
  // drawn. Even a short description therefore takes the full nMaxDescrWidth.
  rect.right = rect.left + m_Params.nMaxDescrWidth;
  UINT nFormat = DT_WORDBREAK;
  if (bCalcOnly) nFormat |= DT_CALCRECT;
  const int nHeight = pDC->DrawText(m_strDescription, rect, nFormat);
  pDC->SelectObject(pOldFont);
  return CSize(m_Params.nMaxDescrWidth, nHeight);
}
