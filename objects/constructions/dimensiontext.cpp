/*
 * Formats measured lengths and angles, writes them into a mark's text area, and holds the set-up,
 * bounds, handle and property-page helpers the marks share. ReplaceAreaText is the main path: it
 * saves the first font, clears the area, finds a Symbol font if one is wanted and passes the text
 * to InsertAreaText. AreaShowsText later tells a caller whether that text is still unedited and
 * may be replaced. The area's characters and attribute words run in parallel, so both must grow by
 * the same count.
 */
#include "objects/constructions/dimensiontext.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/descriptors.h"
#include "model/floatarea.h"
#include "model/geometry.h"
#include "model/propertypagerecords.h"
#include "model/measure.h"

namespace {

// Lengths beyond this (0.01 mm) are no lengths a drawing can hold.
constexpr double kDimensionMaxLength = 1.0e9;

}  // namespace

int DimensionTenths(double dLength) {
  // The range check comes before the cast, so the result, at most 100000000, fits an int. A length
  // of 1234 gives 123 and 1235 gives 124.
  if (!std::isfinite(dLength) || dLength < 0 || dLength > kDimensionMaxLength) return 0;
  return (int)std::trunc(dLength / 10.0 + 0.5);
}

CString DimensionLengthText(double dLength, LPCSTR pszPrefix) {
  const int v = DimensionTenths(dLength);
  CString s;
  // The tenths are split with integers, which avoids a second rounding: 124 with prefix "f" gives
  // "f12.4".
  s.Format("%s%d.%d", pszPrefix, v / 10, v % 10);
  return s;
}

CString DimensionAngleText(double dDegrees) {
  int n = 0;
  // The limit keeps the cast within int; 44.5 becomes 45.
  if (std::isfinite(dDegrees) && std::fabs(dDegrees) < 1.0e6) n = (int)std::trunc(dDegrees + 0.5);
  CString s;
  s.Format("%d", n);
  return s + CString((char)0xB0, 1);
}

BOOL AreaShowsText(const CPaibanArea* pArea, const CString& strOld) {
  if (pArea == nullptr) return FALSE;
  const int n = strOld.GetLength();
  // The extra character is the final paragraph mark: "f50.0" has 5 characters, so the area must
  // hold 6. Fonts are not compared, so a changed font does not count as an edit.
  if (pArea->m_strText.GetLength() != n + 1) return FALSE;
  return pArea->m_strText.Left(n) == strOld;
}

BOOL AreaHasText(const CPaibanArea* pArea) {
  return pArea != nullptr && (pArea->m_strText.GetLength() > 1 || pArea->m_arrObjects.GetSize() > 0);
}

WORD AreaFirstFont(const CPaibanArea* pArea) {
  if (pArea == nullptr || pArea->m_arrAttr.GetSize() == 0) return 0;
  const WORD w = pArea->m_arrAttr[0];
  return w < ATTR_TRAIL_BYTE ? w : 0;
}

WORD SymbolFontOf(const CPaibanArea* pArea, WORD nFont) {
  CDrawObject* pEngine = pArea != nullptr ? pArea->FindHostEngine() : nullptr;
  const CFontDescr* pFont = pEngine != nullptr ? pEngine->GetFontDescr(nFont) : nullptr;
  if (pFont == nullptr) return nFont;
  // The face is changed in a copy, so text using the original font entry keeps its look.
  CFontDescr face(*pFont);
  SetFontSymbol(face.m_lf);
  const int nNew = pEngine->FindOrAddFont(face, TRUE);
  // An index from ATTR_TRAIL_BYTE upwards cannot serve as a font in an attribute word, so the
  // original font is used instead.
  return nNew >= 0 && nNew < ATTR_TRAIL_BYTE ? (WORD)nNew : nFont;
}

void InsertAreaText(CPaibanArea* pArea, const CString& strText, WORD nAttr, int nSymbolAt, WORD nSymbolAttr) {
  const int n = strText.GetLength();
  if (pArea == nullptr || n == 0) return;
  pArea->m_strText.Insert(0, strText.GetString(), n);
  // One word for each inserted character keeps the attributes aligned with the text. The positions
  // are shifted after both insertions and before the layout, which needs all three to agree.
  std::vector<WORD> attrs((size_t)n, nAttr);
  if (nSymbolAt >= 0 && nSymbolAt < n) attrs[(size_t)nSymbolAt] = nSymbolAttr;
  pArea->m_arrAttr.InsertWords(0, attrs.data(), n);
  pArea->ShiftPositions(n, 0);
  pArea->LayoutLines(-1, 0);
}

void ReplaceAreaText(CPaibanArea* pArea, const CString& strText, int nSymbolAt) {
  if (pArea == nullptr) return;
  // Read before ClearContent, which would otherwise take the first character's font away; the word
  // is then given back to the remaining paragraph mark.
  const WORD nFont = AreaFirstFont(pArea);
  pArea->ClearContent();
  if (pArea->m_arrAttr.GetSize() > 0) pArea->m_arrAttr[0] = nFont;
  const WORD nSymbol = nSymbolAt >= 0 ? SymbolFontOf(pArea, nFont) : nFont;
  InsertAreaText(pArea, strText, nFont, nSymbolAt, nSymbol);
}

// ---- What the marks share ----

void SetUpMarkArea(CDrawObject* pMark, CFloatPaibanArea* pArea, const int* pFontSize) {
  pArea->m_pParent = pMark;
  pArea->InitAfterInsert(pFontSize);
  if (pArea->m_nWidth < FLOAT_AREA_MIN_WIDTH) pArea->m_nWidth = FLOAT_AREA_MIN_WIDTH;
}

CRect BoundsOfPoints(const POINT* pPoints, int nFirst, int nCount) {
  const POINT* p = pPoints + nFirst;
  // At least one point is required, as the first is read without a check. Points (0, 300) and
  // (400, 100) give left 0, top 100, right 400, bottom 300.
  LONG l = p[0].x, t = p[0].y, r = l, b = t;
  for (int i = 1; i < nCount; ++i) {
    l = std::min(l, p[i].x);
    t = std::min(t, p[i].y);
    r = std::max(r, p[i].x);
    b = std::max(b, p[i].y);
  }
  return CRect(l, t, r, b);
}

int PointsAsHandles(const POINT* pPoints, int nFirst, int nCount, CArray<CPoint, CPoint>* pHandles) {
  if (pHandles != nullptr) {
    pHandles->SetSize(nCount);
    for (int i = 0; i < nCount; ++i) (*pHandles)[i] = CPoint(pPoints[nFirst + i]);
  }
  return nCount;
}

// ---- The arrow-style pages and chunk ----

int GetRoundDimensionPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  // The order of both tables must match the ROUND_DIMENSION_PAGE_ indexes, by which the data
  // functions below select a page.
  static const char* const kPages[3] = {"CPropertyLine", "CPropertyArrow", "CPropertyFill"};
  static const UINT kCaptions[3] = {IDS_PROPERTY_PAGE_LINE, 9854 /* "箭头" */, IDS_PROPERTY_PAGE_FILL};
  for (int i = 0; i < 3; ++i) {
    if (ppPages != nullptr) ppPages[i] = CRuntimeClass::FromName(kPages[i]);
    if (pCaptionIds != nullptr) pCaptionIds[i] = kCaptions[i];
  }
  return 3;
}

void GetRoundDimensionData(CGeometryObject* pMark, const tagArrowStyle& arrow, int nPageType, void* pPage) {
  switch (nPageType) {
    // The qualified call skips the mark's own override, which would lead straight back here and
    // recurse without end. The mark's page index is also exchanged for the general one.
    case ROUND_DIMENSION_PAGE_LINE: pMark->CGeometryObject::GetPropertyData(PROPERTY_PAGE_LINE, pPage); break;
    case ROUND_DIMENSION_PAGE_ARROW:
      if (auto* p = PropertyPageRecord<CArrowPageRecord>(pPage)) p->m_Arrow = arrow;
      break;
    case ROUND_DIMENSION_PAGE_FILL: pMark->CGeometryObject::GetPropertyData(PROPERTY_PAGE_FILL, pPage); break;
    default: break;
  }
}

int SetRoundDimensionData(CGeometryObject* pMark, tagArrowStyle& arrow, int nPageType, void* pPage) {
  switch (nPageType) {
    case ROUND_DIMENSION_PAGE_LINE: return pMark->CGeometryObject::SetPropertyData(PROPERTY_PAGE_LINE, pPage);
    case ROUND_DIMENSION_PAGE_ARROW:
      // Without a usable record the arrow style stays as it was, and TRUE is still returned.
      if (auto* p = PropertyPageRecord<CArrowPageRecord>(pPage)) arrow = p->m_Arrow;
      return TRUE;
    case ROUND_DIMENSION_PAGE_FILL: return pMark->CGeometryObject::SetPropertyData(PROPERTY_PAGE_FILL, pPage);
    default: return TRUE;
  }
}

void DrawDimensionHead(Gdiplus::Graphics* pGraphics, const CGeometryObject* pMark, const tagArrowStyle& arrow, int x,
                       int y, double dDirection) {
  arrow.Draw(pGraphics, x, y, dDirection, pMark->m_LineStyle.m_nWidth, arrow.m_crColor, pMark->FindHostEngine());
}

void SetDefaultDimensionArrow(tagArrowStyle& arrow) {
  arrow.m_nShape = 1;
  arrow.m_nLength = 200;
  arrow.m_nWidth = 200;
}
