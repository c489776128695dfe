#include "engine/commandobjectimage.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/dialogpelmora.h"
#include "engine/inserttables.h"
#include "engine/units.h"
#include "model/drawcontext.h"
#include "model/drawobject.h"
#include "model/samplesetup.h"
#include "model/typetable.h"
#include "platform/gdi/gdiplus.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"

class CPelmora;

namespace {

// The sample document's window size (pixels) and the part of the button the object leaves free
// on each side.
constexpr int SAMPLE_WIDTH = 800;
constexpr int SAMPLE_HEIGHT = 600;
constexpr int IMAGE_MARGIN = 1;

// One drawing of the object into cx x cy pixels on an opaque background, the canvas point
// (0, 0) at ptOrigin, as 0x00RRGGBB pixels.
std::vector<DWORD> DrawOver(CPelmora& doc, CDrawObject* pObject, CPoint ptOrigin, int cx, int cy, COLORREF clrBack) {
  std::vector<DWORD> out;
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = cx;
  bmi.bmiHeader.biHeight = -cy;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  void* pvBits = nullptr;
  HBITMAP hbm = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pvBits, nullptr, 0);
  if (hbm == nullptr || pvBits == nullptr) return out;
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hbm);
  const RECT rcAll = {0, 0, cx, cy};
  HBRUSH hBack = ::CreateSolidBrush(clrBack);
  ::FillRect(dc.GetSafeHdc(), &rcAll, hBack);
  ::DeleteObject(hBack);
  doc.GetView().SetDrawingDC(&dc);
  {
    CDocumentDC context(&doc);
    dc.SetViewportOrg(ptOrigin.x, ptOrigin.y);
    Gdiplus::Graphics graphics(dc.GetSafeHdc());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    pObject->Draw(&graphics, 0);
  }
  doc.GetView().SetDrawingDC(nullptr);
  ::GdiFlush();
  const DWORD* p = static_cast<const DWORD*>(pvBits);
  out.assign(p, p + size_t(cx) * cy);
  ::SelectObject(dc.GetSafeHdc(), hOld);
  ::DeleteObject(hbm);
  return out;
}

// The object the command makes in the sample document, set up as the command sets it up: an
// inline object at the caret, any other the object waiting to be placed. Null when it is not
// made.
CDrawObject* MakeSample(CPelmora& doc, UINT nCommand, LONG nTypeId) {
  const BOOL bInline = nCommand >= PALETTE_COMMAND_FIRST && nCommand <= PALETTE_COMMAND_LAST;
  CPaibanArea* pArea = doc.GetCaret().GetCurArea() != nullptr ? doc.GetCaret().GetCurArea() : &doc;
  const int nBefore = static_cast<int>(pArea->m_arrObjects.GetSize());
  if (!BeginInsertObject(&doc, nTypeId, bInline ? LAYOUT_INLINE : LAYOUT_IN_FRONT)) return nullptr;
  if (!bInline) return doc.GetSelection().GetPending();
  if (pArea->m_arrObjects.GetSize() != nBefore + 1) return nullptr;
  return static_cast<CDrawObject*>(pArea->m_arrObjects[nBefore]);
}

}  // namespace

LONG GetCommandObjectType(UINT nCommand) {
  if (nCommand >= PALETTE_COMMAND_FIRST && nCommand <= PALETTE_COMMAND_LAST) return FindPaletteObjectType(nCommand);
  if (nCommand >= CONSTRUCTION_COMMAND_FIRST && nCommand <= CONSTRUCTION_COMMAND_LAST) {
    const tagInsertCommandEntry* pEntry = FindConstructionEntry(nCommand);
    return pEntry != nullptr ? static_cast<LONG>(pEntry->nTypeId) : 0;
  }
  return 0;
}

BOOL DrawCommandObjectImage(UINT nCommand, int cx, int cy, DWORD* pBits) {
  if (pBits == nullptr || cx <= 2 * IMAGE_MARGIN || cy <= 2 * IMAGE_MARGIN) return FALSE;
  const LONG nTypeId = GetCommandObjectType(nCommand);
  if (nTypeId == 0 || LookupObjectClass(nTypeId) == nullptr) return FALSE;

  // Set up and drawn as a sample: nothing asks the user, and marks that only help editing stay
  // out of the picture.
  CSampleSetupScope sample;
  CDialogPelmora doc(nullptr, 0, 0, SAMPLE_WIDTH, SAMPLE_HEIGHT);
  doc.InitNewDocument();
  doc.RecalcLayout();
  CDrawObject* pObject = MakeSample(doc, nCommand, nTypeId);
  if (pObject == nullptr) return FALSE;
  doc.RecalcLayout();

  CRect rcBounds;
  pObject->GetDrawBounds(rcBounds);
  if (rcBounds.Width() <= 0 || rcBounds.Height() <= 0) return FALSE;
  // A first drawing, four times the button, at the scale at which the object's bounds fill the
  // button, finds where its ink lies (glyphs and slot marks may reach past the bounds); the
  // scale is then taken from the ink.
  doc.SetZoom(1.0);
  const double w = doc.HimetricToPixelsF(static_cast<double>(rcBounds.Width()));
  const double h = doc.HimetricToPixelsF(static_cast<double>(rcBounds.Height()));
  const double dZoom0 = std::min((cx - 2 * IMAGE_MARGIN) / w, (cy - 2 * IMAGE_MARGIN) / h);
  doc.SetZoom(dZoom0);
  CRect rc0 = rcBounds;
  doc.DocRectToCanvas(rc0);
  const int cx0 = 4 * cx, cy0 = 4 * cy;
  const CPoint pt0((cx0 - rc0.Width()) / 2 - rc0.left, (cy0 - rc0.Height()) / 2 - rc0.top);
  CRect rcInk;
  {
    const std::vector<DWORD> first = DrawOver(doc, pObject, pt0, cx0, cy0, RGB(255, 255, 255));
    rcInk.SetRect(cx0, cy0, -1, -1);
    for (int y = 0; y < cy0 && !first.empty(); ++y)
      for (int x = 0; x < cx0; ++x)
        if ((first[size_t(y) * cx0 + x] & 0xFFFFFF) != 0xFFFFFF) {
          rcInk.left = std::min<LONG>(rcInk.left, x);
          rcInk.top = std::min<LONG>(rcInk.top, y);
          rcInk.right = std::max<LONG>(rcInk.right, x + 1);
          rcInk.bottom = std::max<LONG>(rcInk.bottom, y + 1);
        }
    if (rcInk.right <= rcInk.left || rcInk.bottom <= rcInk.top) return FALSE;
  }
  // The ink relative to the object's canvas rectangle, and the scale at which it fills the
  // button less its margins.
  const double inkLeft = rcInk.left - pt0.x - rc0.left, inkTop = rcInk.top - pt0.y - rc0.top;
  const double dFit =
      std::min((cx - 2 * IMAGE_MARGIN) / double(rcInk.Width()), (cy - 2 * IMAGE_MARGIN) / double(rcInk.Height()));
  const double dZoom = dZoom0 * dFit;
  doc.SetZoom(dZoom);
  CRect rc = rcBounds;
  doc.DocRectToCanvas(rc);
  const double k = dZoom / dZoom0;
  const CPoint pt(RoundHalfUp((cx - rcInk.Width() * k) / 2 - inkLeft * k) - rc.left,
                  RoundHalfUp((cy - rcInk.Height() * k) / 2 - inkTop * k) - rc.top);

  // Drawn over white and over black: where the two differ the object lets the background
  // through, which gives each pixel's coverage whatever the drawing does with alpha. Pens of
  // whole pixels do not shrink with the scale: ink that still reaches into the margin makes
  // the object a little smaller.
  std::vector<DWORD> white, black;
  for (int nTry = 0; nTry < 4; ++nTry) {
    const double kTry = k * (1.0 - 0.08 * nTry);
    doc.SetZoom(dZoom0 * kTry);
    CRect rcTry = rcBounds;
    doc.DocRectToCanvas(rcTry);
    const CPoint ptTry = nTry == 0 ? pt
                                   : CPoint(RoundHalfUp((cx - rcInk.Width() * kTry) / 2 - inkLeft * kTry) - rcTry.left,
                                            RoundHalfUp((cy - rcInk.Height() * kTry) / 2 - inkTop * kTry) - rcTry.top);
    white = DrawOver(doc, pObject, ptTry, cx, cy, RGB(255, 255, 255));
    black = DrawOver(doc, pObject, ptTry, cx, cy, RGB(0, 0, 0));
    if (white.empty() || black.empty()) return FALSE;
    BOOL bInMargin = FALSE;
    for (int y = 0; y < cy; ++y)
      for (int x = 0; x < cx; ++x)
        if (x < IMAGE_MARGIN || y < IMAGE_MARGIN || x >= cx - IMAGE_MARGIN || y >= cy - IMAGE_MARGIN)
          bInMargin = bInMargin || (white[size_t(y) * cx + x] & 0xFFFFFF) != 0xFFFFFF;
    if (!bInMargin) break;
  }
  BOOL bInked = FALSE;
  for (size_t i = 0; i < white.size(); ++i) {
    int nThrough = 0;
    for (int j = 0; j < 3; ++j) nThrough += int((white[i] >> (8 * j)) & 0xFF) - int((black[i] >> (8 * j)) & 0xFF);
    const DWORD a = DWORD(std::clamp(255 - nThrough / 3, 0, 255));
    DWORD c = 0;
    for (int j = 0; j < 3; ++j) c |= std::min<DWORD>((black[i] >> (8 * j)) & 0xFF, a) << (8 * j);
    pBits[i] = a << 24 | c;
    bInked = bInked || a != 0;
  }
  return bInked;
}
