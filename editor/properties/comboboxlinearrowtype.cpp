/*
 * Draws combo box rows that each show a line ending in one arrow-head shape. DrawItem passes the
 * item number, selection state and m_bHeadAtLeft to DrawArrowTypeItem, which takes background and
 * colour from the base class and draws line and head with GDI+.
 */
#include "editor/properties/comboboxlinearrowtype.h"

#include "model/styles.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdiplus.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNAMIC(CComboBoxLineArrowType, CComboBoxLineBase)

void CComboBoxLineArrowType::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  if ((int)lpDIS->itemID < 0) return;
  DrawArrowTypeItem(CDC::FromHandle(lpDIS->hDC), lpDIS->rcItem, (int)lpDIS->itemID,
                    (lpDIS->itemState & ODS_SELECTED) != 0, m_bHeadAtLeft);
}

void CComboBoxLineArrowType::DrawArrowTypeItem(CDC* pDC, const RECT& rc, int nIndex, BOOL bSelected,
                                               BOOL bHeadAtLeft) {
  using Gdiplus::Point;
  const COLORREF crFore = DrawItemBackground(pDC, rc, bSelected);
  if (nIndex < 0 || nIndex >= SHAPE_COUNT) return;
  Gdiplus::Graphics g(pDC->GetSafeHdc());
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  // COLORREF and GDI+ order their colour bytes differently, so the channels are passed one by one,
  // with full opacity.
  const Gdiplus::Color color(0xFF, GetRValue(crFore), GetGValue(crFore), GetBValue(crFore));
  Gdiplus::Pen pen(color, 1.0f);
  Gdiplus::SolidBrush brush(color);
  const int x0 = rc.left + 8, x1 = rc.right - 8, cy = (rc.top + rc.bottom) / 2;
  g.DrawLine(&pen, x0 + 1, cy, x1 - 1, cy);
  // Distances are counted from the tip towards the line.
  const int tip = bHeadAtLeft ? x0 : x1, s = bHeadAtLeft ? 1 : -1;
  switch (nIndex) {
    case ARROW_TRIANGLE: {
      // In a row from 0 to 100 a left head has its tip at 8 and its base at 17, a right head 92
      // and 83.
      const Point pts[3] = {Point(tip, cy), Point(tip + 9 * s, cy - 6), Point(tip + 9 * s, cy + 6)};
      g.FillPolygon(&brush, pts, 3);
      break;
    }
    case ARROW_OPEN:
      g.DrawLine(&pen, tip + 9 * s, cy - 6, tip, cy);
      g.DrawLine(&pen, tip, cy, tip + 9 * s, cy + 6);
      break;
    case ARROW_NOTCHED: {
      const Point pts[4] = {Point(tip, cy), Point(tip + 18 * s, cy - 6), Point(tip + 9 * s, cy),
                            Point(tip + 18 * s, cy + 6)};
      g.FillPolygon(&brush, pts, 4);
      break;
    }
    case ARROW_DIAMOND: {
      const Point pts[4] = {Point(tip, cy), Point(tip + 4 * s, cy - 4), Point(tip + 9 * s, cy),
                            Point(tip + 4 * s, cy + 4)};
      g.FillPolygon(&brush, pts, 4);
      break;
    }
    // An ellipse is placed by its left edge, so s cannot mirror it and the right end needs x1 - 9.
    case ARROW_CIRCLE: g.FillEllipse(&brush, bHeadAtLeft ? x0 : x1 - 9, cy - 4, 9, 9); break;
    // A shape without a case keeps the bare line.
    default: break;
  }
}
