// The base look's drawing of planner elements: captions of days and view parts, caption texts
// with their highlight box, the time bar, working hours, the month view's header band and the
// all-day area.
//
// The classic 3D style in the button colours of the global data. Every operation leaves the
// device context's pen, brush, colours and modes as it found them.
#include "uilib/base/kitvm_planner.h"

#include <algorithm>

#include "platform/gdi/sysmetrics.h"
#include "platform/gdi/text.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvm_draw_internal.h"

namespace {

using kitdraw::FillBrushColor;

// A one-pixel line along the bottom (horizontal) or the right edge of rect.
void EdgeLine(CDC* pDC, const CRect& rect, COLORREF clr, BOOL bBottom) {
  const COLORREF clrBkOld = pDC->GetBkColor();
  if (bBottom)
    pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, clr);
  else
    pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), clr);
  pDC->SetBkColor(clrBkOld);
}

}  // namespace

// ---- Planner -------------------------------------------------------------------------------------

// Captions of days and of the view's parts. A month view paints only today's and the selected
// day's captions. Today: the face with the dithered fill and a bar-shadow line; selected: the
// highlight colour; otherwise the face, with a button-shadow line unless the caption has no
// border. The line runs along the bottom of a horizontal caption, down the right of a
// vertical one.
COLORREF CKitLookPlannerPainter::OnFillPlannerCaption(CDC* pDC, CKitLookPlannerView* pView, CRect rect, BOOL bIsToday,
                                                      BOOL bIsSelected, BOOL bNoBorder, BOOL bHorz) {
  const CKitGlobalData& g = g_KitGlobalData;
  if (pView != nullptr && pView->IsMonthView() && !bIsToday && !bIsSelected) return g.colorBtnText;
  rect.DeflateRect(1, 1);
  if (rect.IsRectEmpty()) return bIsSelected && !bIsToday ? g.colorHighlightText : g.colorBtnText;

  if (bIsToday) {
    pDC->FillRect(&rect, &g_KitGlobalData.brushBtnFace);
    pDC->FillRect(&rect, &g_KitGlobalData.brushLight);
    EdgeLine(pDC, rect, g.colorBarShadow, bHorz);
    return g.colorBtnText;
  }
  COLORREF clrText = g.colorBtnText;
  if (bIsSelected) {
    pDC->FillRect(&rect, &g_KitGlobalData.brushHighlight);
    clrText = g.colorHighlightText;
  } else {
    pDC->FillRect(&rect, &g_KitGlobalData.brushBtnFace);
  }
  if (!bNoBorder) EdgeLine(pDC, rect, g.colorBtnShadow, bHorz);
  return clrText;
}

// The text is written in the rectangle less 2 pixels at each side. A highlighted text gets a
// highlight-coloured box 4 pixels wider than the text (never wider than the rectangle less one
// pixel at each side), placed by the same alignment.
void CKitLookPlannerPainter::OnDrawPlannerAppointment(CDC* pDC, CRect rect, const CString& strText, UINT nFormat,
                                                      BOOL bHighlighted, COLORREF clrText) {
  const CKitGlobalData& g = g_KitGlobalData;
  const UINT nAlign = nFormat & (DT_CENTER | DT_RIGHT);
  CRect rectText = rect;
  rectText.DeflateRect(2, 0);
  if (rectText.Width() <= 0 || rectText.Height() <= 0) return;

  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  COLORREF clr = clrText;
  if (bHighlighted) {
    CRect rectBox = rect;
    rectBox.DeflateRect(1, 1);
    const int cx = std::min<int>(pDC->GetTextExtent(strText).cx + 4, rectBox.Width());
    if (cx > 0 && rectBox.Height() > 0) {
      if (nAlign & DT_RIGHT)
        rectBox.left = rectBox.right - cx;
      else if (nAlign & DT_CENTER)
        rectBox.left += (rectBox.Width() - cx) / 2;
      rectBox.right = rectBox.left + cx;
      pDC->FillRect(&rectBox, &g_KitGlobalData.brushHighlight);
    }
    clr = g.colorHighlightText;
  }
  const COLORREF clrOld = clr != (COLORREF)-1 ? pDC->SetTextColor(clr) : pDC->GetTextColor();
  pDC->DrawText(strText, &rectText, nAlign | DT_VCENTER | DT_SINGLELINE);
  pDC->SetTextColor(clrOld);
  pDC->SetBkMode(nOldMode);
}

// The time bar beside a day's appointments. In a day view with several day columns it is
// painted with the system brushes: the selection colour for the busy time, the window colour
// for the rest. Elsewhere the busy time is a solid bar of the view's colour (the look's marker
// colour when the view has none or a high-contrast scheme is on), the rest the same colour as
// an 8 x 8 checkerboard over the window colour.
void CKitLookPlannerPainter::OnDrawPlannerTimeBar(CDC* pDC, CKitLookPlannerView* pView, CRect rect,
                                                  BOOL bDrawTimeLine) {
  if (rect.IsRectEmpty()) return;
  if (m_look.m_brPlannerPattern.GetSafeHandle() == nullptr) {
    static const WORD kBits[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    CBitmap bmp;
    if (bmp.CreateBitmap(8, 8, 1, 1, kBits)) m_look.m_brPlannerPattern.CreatePatternBrush(&bmp);
  }

  if (pView != nullptr && pView->GetDayColumns() > 1) {
    pDC->FillRect(&rect, CBrush::FromHandle(::GetSysColorBrush(bDrawTimeLine ? COLOR_HIGHLIGHT : COLOR_WINDOW)));
    return;
  }

  COLORREF clr = pView != nullptr ? pView->GetBackgroundColor() : KIT_PLANNER_NO_COLOR;
  if (clr == KIT_PLANNER_NO_COLOR || clr == (COLORREF)-1 || g_KitGlobalData.IsHighContrastMode())
    clr = m_look.m_clrPlannerMarker;
  if (bDrawTimeLine || m_look.m_brPlannerPattern.GetSafeHandle() == nullptr) {
    FillBrushColor(pDC, rect, clr);
    return;
  }
  // A monochrome pattern paints its 0 bits in the text colour and its 1 bits in the
  // background colour.
  const COLORREF clrTextOld = pDC->SetTextColor(clr);
  const COLORREF clrBkOld = pDC->SetBkColor(g_KitGlobalData.colorWindow);
  pDC->FillRect(&rect, &m_look.m_brPlannerPattern);
  pDC->SetBkColor(clrBkOld);
  pDC->SetTextColor(clrTextOld);
}

COLORREF CKitLookPlannerPainter::OnDrawPlannerDayCaption(CDC* pDC, CKitLookPlannerView* /*pView*/, CRect rect,
                                                         BOOL /*bIsToday*/, COLORREF& clrLine) {
  pDC->FillRect(&rect, &g_KitGlobalData.brushBtnFace);
  clrLine = g_KitGlobalData.colorBtnShadow;
  return g_KitGlobalData.colorBtnText;
}

void CKitLookPlannerPainter::OnFillPlannerWorkingHours(CDC* pDC, CKitLookPlannerView* /*pView*/, CRect rect) {
  if (rect.IsRectEmpty()) return;
  pDC->FillRect(&rect, &g_KitGlobalData.brushActiveCaption);
  CPen* pOld = pDC->SelectObject(&g_KitGlobalData.penBarShadow);
  pDC->MoveTo(rect.left, rect.bottom - 1);
  pDC->LineTo(rect.right, rect.bottom - 1);
  pDC->SelectObject(pOld);
}

void CKitLookPlannerPainter::OnDrawPlannerMonthDayCaption(CDC* pDC, CKitLookPlannerView* /*pView*/, CRect rect) {
  pDC->FillRect(&rect, &g_KitGlobalData.brushBtnFace);
  pDC->Draw3dRect(&rect, g_KitGlobalData.colorBtnHighlight, g_KitGlobalData.colorBtnShadow);
}

void CKitLookPlannerPainter::OnDrawPlannerMonthDayMarker(CDC* pDC, CKitLookPlannerView* /*pView*/, CRect rect) {
  pDC->Draw3dRect(&rect, g_KitGlobalData.colorBtnShadow, g_KitGlobalData.colorBtnHighlight);
}

void CKitLookPlannerPainter::OnDrawPlannerTimeLine(CDC* pDC, CKitLookPlannerView* /*pView*/, CRect rect) {
  FillBrushColor(pDC, rect, g_KitGlobalData.colorBtnShadow);
}

void CKitLookPlannerPainter::OnDrawPlannerAllDayArea(CDC* pDC, CKitLookPlannerView* /*pView*/, CRect rect,
                                                     BOOL bIsSelected) {
  if (bIsSelected) pDC->FillRect(&rect, &g_KitGlobalData.brushWindow);
}
