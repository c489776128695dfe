#include "engine/commandobjectimage.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/inserttables.h"
#include "engine/pelmora.h"
#include "model/drawcontext.h"
#include "model/drawobject.h"
#include "model/samplesetup.h"
#include "model/typetable.h"
#include "platform/gdi/gdiplus.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"

namespace {

// The sample document's window size (pixels) and the part of the button the object leaves free
// on each side.
constexpr int SAMPLE_WIDTH = 800;
constexpr int SAMPLE_HEIGHT = 600;
constexpr int IMAGE_MARGIN = 1;

// One drawing of the object on an opaque background, as 0x00RRGGBB pixels.
std::vector<DWORD> DrawOver(CPelmora& doc, CDrawObject* pObject, const CRect& rcCanvas, int cx, int cy,
                            COLORREF clrBack) {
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
  doc.m_pDrawingDC = &dc;
  {
    CDocumentDC context(&doc);
    // The object's canvas rectangle centred in the button.
    dc.SetViewportOrg((cx - rcCanvas.Width()) / 2 - rcCanvas.left, (cy - rcCanvas.Height()) / 2 - rcCanvas.top);
    Gdiplus::Graphics graphics(dc.GetSafeHdc());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    pObject->Draw(&graphics, 0);
  }
  doc.m_pDrawingDC = nullptr;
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
  CSampleSetupScope sample;
  const BOOL bInline = nCommand >= PALETTE_COMMAND_FIRST && nCommand <= PALETTE_COMMAND_LAST;
  CPaibanArea* pArea = doc.m_pCurArea != nullptr ? doc.m_pCurArea : &doc;
  const int nBefore = static_cast<int>(pArea->m_arrObjects.GetSize());
  if (!BeginInsertObject(&doc, nTypeId, bInline ? LAYOUT_INLINE : LAYOUT_IN_FRONT)) return nullptr;
  if (!bInline) return doc.m_pPendingObject;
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

  CDialogPelmora doc(nullptr, 0, 0, SAMPLE_WIDTH, SAMPLE_HEIGHT);
  doc.InitNewDocument();
  doc.RecalcLayout();
  CDrawObject* pObject = MakeSample(doc, nCommand, nTypeId);
  if (pObject == nullptr) return FALSE;
  doc.RecalcLayout();

  CRect rcBounds;
  pObject->GetDrawBounds(rcBounds);
  if (rcBounds.Width() <= 0 || rcBounds.Height() <= 0) return FALSE;
  // The scale at which the object fills the button less its margins.
  doc.SetZoom(1.0);
  const double w = doc.HimetricToPixelsF(static_cast<double>(rcBounds.Width()));
  const double h = doc.HimetricToPixelsF(static_cast<double>(rcBounds.Height()));
  doc.SetZoom(std::min((cx - 2 * IMAGE_MARGIN) / w, (cy - 2 * IMAGE_MARGIN) / h));
  CRect rcCanvas = rcBounds;
  doc.DocRectToCanvas(rcCanvas);

  // Drawn over white and over black: where the two differ the object lets the background
  // through, which gives each pixel's coverage whatever the drawing does with alpha.
  const std::vector<DWORD> white = DrawOver(doc, pObject, rcCanvas, cx, cy, RGB(255, 255, 255));
  const std::vector<DWORD> black = DrawOver(doc, pObject, rcCanvas, cx, cy, RGB(0, 0, 0));
  if (white.empty() || black.empty()) return FALSE;
  BOOL bInked = FALSE;
  for (size_t i = 0; i < white.size(); ++i) {
    int nThrough = 0;
    for (int k = 0; k < 3; ++k) nThrough += int((white[i] >> (8 * k)) & 0xFF) - int((black[i] >> (8 * k)) & 0xFF);
    const DWORD a = DWORD(std::clamp(255 - nThrough / 3, 0, 255));
    DWORD c = 0;
    for (int k = 0; k < 3; ++k) c |= std::min<DWORD>((black[i] >> (8 * k)) & 0xFF, a) << (8 * k);
    pBits[i] = a << 24 | c;
    bInked = bInked || a != 0;
  }
  return bInked;
}
