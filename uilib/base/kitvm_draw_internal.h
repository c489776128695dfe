// Small drawing helpers shared by the looks' drawing source files (base, Office XP, Office 2003
// and VS2005 looks). Each leaves the device context's objects and colours as it found them.
#pragma once

#include "platform/gdi/afxgdi.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"

namespace kitdraw {

// Saves the whole state of a device context and restores it on leaving the scope.
class SavedDC {
 public:
  explicit SavedDC(CDC* pDC) : m_pDC(pDC), m_nSaved(pDC->SaveDC()) {}
  ~SavedDC() { m_pDC->RestoreDC(m_nSaved); }
  SavedDC(const SavedDC&) = delete;
  SavedDC& operator=(const SavedDC&) = delete;

 private:
  CDC* m_pDC;
  int m_nSaved;
};

// A fill through a solid brush of one colour.
inline void FillBrushColor(CDC* pDC, const CRect& rect, COLORREF clr) {
  CBrush br(clr);
  pDC->FillRect(&rect, &br);
}

// A solid fill that leaves the background colour as it was.
inline void FillSolid(CDC* pDC, const CRect& rect, COLORREF clr) {
  const COLORREF clrOld = pDC->GetBkColor();
  pDC->FillSolidRect(&rect, clr);
  pDC->SetBkColor(clrOld);
}

// The dithered (light) fill of checked buttons; nothing for an empty rectangle.
inline void FillDithered(CDC* pDC, const CRect& rect) {
  if (rect.Width() > 0 && rect.Height() > 0) pDC->FillRect(&rect, &g_KitGlobalData.brushLight);
}

// A one-pixel line in one colour from (x1, y1) up to, not including, (x2, y2).
inline void Line(CDC* pDC, COLORREF clr, int x1, int y1, int x2, int y2) {
  CPen pen(PS_SOLID, 1, clr);
  CPen* pOld = pDC->SelectObject(&pen);
  pDC->MoveTo(x1, y1);
  pDC->LineTo(x2, y2);
  pDC->SelectObject(pOld);
}

// Text in one colour over a transparent background, in pFont when given.
inline void WriteText(CDC* pDC, const CString& str, CRect rect, UINT nFormat, COLORREF clr, CFont* pFont) {
  CFont* pOldFont = pFont != nullptr ? pDC->SelectObject(pFont) : nullptr;
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF clrOld = pDC->SetTextColor(clr);
  pDC->DrawText(str, &rect, nFormat);
  pDC->SetTextColor(clrOld);
  pDC->SetBkMode(nOldMode);
  if (pOldFont != nullptr) pDC->SelectObject(pOldFont);
}

// Re-creates a look's solid brush or one-pixel pen in a new colour.
inline void Remake(CBrush& brush, COLORREF clr) {
  brush.DeleteObject();
  brush.CreateSolidBrush(clr);
}
inline void Remake(CPen& pen, COLORREF clr) {
  pen.DeleteObject();
  pen.CreatePen(PS_SOLID, 1, clr);
}

// A 9 x 9 menu glyph centred in rect.
inline void Glyph(CDC* pDC, int nImage, const CRect& rect, int nColorState) {
  CKitMenuGlyphs::DrawCentered(pDC, nImage, rect, nColorState);
}

}  // namespace kitdraw
