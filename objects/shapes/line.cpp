/*
 * Implements the straight line with optional heads at its ends, its property pages, storage and
 * status text. Coordinates are hundredths of a millimetre, which the length page and the status
 * text turn into millimetres and degrees. A length edit goes the other way: it is checked, turned
 * into a new second point among the working points, and applied to the stored ones. The head
 * record m_Arrows is carried through pages, saving, loading and copying, and Draw uses it unless a
 * drag is being shown.
 */
#include "objects/shapes/line.h"

#include <algorithm>
#include <cmath>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/propertypagerecords.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"
#include "platform/core/mathconst.h"

IMPLEMENT_DYNCREATE(CDrawObject_Basic_Line, CDrawObject_Basic_PureLine)
IMPLEMENT_DYNCREATE(CDrawObject_Basic_ArrowLine, CDrawObject_Basic_Line)
IMPLEMENT_DYNCREATE(CDrawObject_Basic_Lines, CGeometryObject)

namespace {
constexpr UINT kLineUserDefineCaption = 9880;  // "自定义"
}  // namespace

// ---- Line ----

CDrawObject_Basic_Line::CDrawObject_Basic_Line() : CDrawObject_Basic_Line(2, 4000, 0) {}

CDrawObject_Basic_Line::CDrawObject_Basic_Line(int nPointCount, int nWidth, int nHeight)
    : CDrawObject_Basic_PureLine(nPointCount, nWidth, nHeight) {}

int CDrawObject_Basic_Line::GetObjectType() const { return SHAPE_TYPE_LINE; }

// A negative nIndex fills all three entries, so the arrays passed need room for 3; otherwise one
// entry is written. The result is the total of 3 in both cases, and 0 for an index above 2 or
// missing points. Either output may be null, and pSource, when given, replaces the stored points.
int CDrawObject_Basic_Line::GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) {
  const POINT* pFrom = pSource != nullptr ? pSource : m_pPoints;
  if (pFrom == nullptr || m_nPointCount < 2) return 0;
  const POINT mid{(pFrom[0].x + pFrom[1].x) / 2, (pFrom[0].y + pFrom[1].y) / 2};
  if (nIndex < 0) {
    for (int i = 0; i < 2; ++i) {
      if (pDest != nullptr) pDest[i] = pFrom[i];
      if (pKind != nullptr) pKind[i] = i;
    }
    if (pDest != nullptr) pDest[2] = mid;
    if (pKind != nullptr) pKind[2] = -1;
    return 3;
  }
  if (nIndex > 2) return 0;
  if (pDest != nullptr) *pDest = nIndex == 2 ? mid : pFrom[nIndex];
  if (pKind != nullptr) *pKind = nIndex == 2 ? -1 : nIndex;
  return 3;
}

// With null arrays this just counts the pages. The order must match the LINE_PAGE_ indexes by
// which GetPropertyData and SetPropertyData tell the pages apart; the length page comes last, so
// leaving it out does not shift the others.
int CDrawObject_Basic_Line::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  static const char* const kPages[3] = {"CPropertyLine", "CPropertyLineArrow", "CPropertyUserDefineLine"};
  static const UINT kCaptions[3] = {IDS_PROPERTY_PAGE_LINE, IDS_PROPERTY_PAGE_ARROW, kLineUserDefineCaption};
  // The length of a line held at an end, or by its figure, is not the line's to change.
  const int n = IsComboMember() || IsHotJoinLocked(0) || IsHotJoinLocked(1) ? 2 : 3;
  for (int i = 0; i < n; ++i) {
    if (ppPages != nullptr) ppPages[i] = CRuntimeClass::FromName(kPages[i]);
    if (pCaptionIds != nullptr) pCaptionIds[i] = kCaptions[i];
  }
  return n;
}

void CDrawObject_Basic_Line::GetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case LINE_PAGE_ARROWS:
      if (CLineArrowPageRecord* p = PropertyPageRecord<CLineArrowPageRecord>(pPage)) p->m_Arrows = m_Arrows;
      break;
    case LINE_PAGE_LENGTH:
      if (CLineSizePageRecord* p = PropertyPageRecord<CLineSizePageRecord>(pPage)) {
        if (m_pPoints == nullptr || m_nPointCount < 2) break;
        // Exact: the page shows them rounded and hands an untouched field back as given.
        p->m_dLength = Distance(m_pPoints[0].x, m_pPoints[0].y, m_pPoints[1].x, m_pPoints[1].y) / 100.0;
        // AngleOfLine gives radians; the page works in degrees. SetPropertyData repeats these two
        // formulas to detect an untouched page, so both places must change together.
        p->m_dDirection = AngleOfLine(m_pPoints[0].x, m_pPoints[0].y, m_pPoints[1].x, m_pPoints[1].y) * 180.0 / kPi;
      }
      break;
    default: CDrawObject_Basic_PureLine::GetPropertyData(nPageType, pPage); break;
  }
}

// Returns 0 only when the length page holds unusable values, and then changes nothing. A missing
// record or undefined points count as nothing to do and return 1.
int CDrawObject_Basic_Line::SetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case LINE_PAGE_ARROWS:
      if (CLineArrowPageRecord* p = PropertyPageRecord<CLineArrowPageRecord>(pPage)) m_Arrows = p->m_Arrows;
      return 1;
    case LINE_PAGE_LENGTH: {
      CLineSizePageRecord* p = PropertyPageRecord<CLineSizePageRecord>(pPage);
      if (p == nullptr || m_pPoints == nullptr || m_nPointCount < 2 || !HasDefinedPoints()) return 1;
      const double dOldLength = Distance(m_pPoints[0].x, m_pPoints[0].y, m_pPoints[1].x, m_pPoints[1].y) / 100.0;
      const double dOldDirection =
          AngleOfLine(m_pPoints[0].x, m_pPoints[0].y, m_pPoints[1].x, m_pPoints[1].y) * 180.0 / kPi;
      // Exact comparison is intended: applying unchanged values would recompute the second point
      // with truncation and could move it slightly.
      if (p->m_dLength == dOldLength && p->m_dDirection == dOldDirection) return 1;
      const long long L = HundredthsCut(p->m_dLength);
      // A zero or negative length would collapse or reverse the line, and a direction that is not
      // finite has no valid conversion to LONG below.
      if (L <= 0 || L > OBJECT_COORD_LIMIT || !std::isfinite(p->m_dDirection)) return 0;
      const double d = p->m_dDirection * kPi / 180.0;
      // The working points must be made absolute before the second one is set, and applied before
      // the dependents are updated, or those would follow the old line.
      MakeAbsolutePoints();
      POINT* w = m_pWorkPoints;
      w[1].x = w[0].x + (LONG)std::trunc((double)L * std::cos(d));
      // Point 0 stays in place. The minus sign is there because y grows downwards: length 50 at 90
      // degrees puts point 1 at 5000 above point 0. At length 40 and 45 degrees, 2828.4 is cut to
      // 2828 on both axes, so the length reads back as about 39.99.
      w[1].y = w[0].y + (LONG)std::trunc(-(double)L * std::sin(d));
      ApplyAbsolutePoints();
      UpdateDependentsAfterEdit();
      return 1;
    }
    default: return CDrawObject_Basic_PureLine::SetPropertyData(nPageType, pPage);
  }
}

void CDrawObject_Basic_Line::SaveProperties(CFile* pFile) const {
  CDrawObject_Basic_PureLine::SaveProperties(pFile);
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, LINE_CHUNK_ARROWS, 0);
  m_Arrows.Write(pFile);
  chunk.EndChunk();
}

// Takes the one tag written by SaveProperties and hands the rest to the base class. Read must
// consume the fields just as Write lays them down.
int CDrawObject_Basic_Line::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (nTag != LINE_CHUNK_ARROWS) return CDrawObject_Basic_PureLine::LoadProperty(pFile, nTag, nLength);
  m_Arrows.Read(pFile);
  return 1;
}

void CDrawObject_Basic_Line::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_PureLine::CopyFrom(pSource);
  // A source that is not a line leaves the present heads unchanged.
  if (const auto* p = dynamic_cast<const CDrawObject_Basic_Line*>(pSource)) m_Arrows = p->m_Arrows;
}

// The text is emptied first, so undefined points or a missing format string leave it blank. During
// drag feedback it follows the working points and shows the length being dragged.
void CDrawObject_Basic_Line::GetStatusText(CString& str) const {
  str.Empty();
  if (!HasDefinedPoints() || m_nPointCount < 2) return;
  const POINT* p = g_bDragFeedback && m_pWorkPoints != nullptr ? m_pWorkPoints : m_pPoints;
  CString strFormat;
  if (!strFormat.LoadString(IDS_LINE_STATUS)) return;
  str.Format(strFormat, Distance(p[0].x, p[0].y, p[1].x, p[1].y) / 100.0,
             AngleOfLine(p[0].x, p[0].y, p[1].x, p[1].y) * 180.0 / kPi);
}

void CDrawObject_Basic_Line::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 2) return;
  CDrawObject* pEngine = FindHostEngine();
  CStylePen pen(m_LineStyle, pEngine);
  if (g_bDragFeedback || (m_Arrows.m_nStartShape == ARROW_NONE && m_Arrows.m_nEndShape == ARROW_NONE)) {
    if (pen.Get() != nullptr) pGraphics->DrawLine(pen.Get(), pPoints[0].x, pPoints[0].y, pPoints[1].x, pPoints[1].y);
    return;
  }
  m_Arrows.DrawLine(pGraphics, pen.Get(), pPoints[0].x, pPoints[0].y, pPoints[1].x, pPoints[1].y, pEngine);
}

// ---- Arrow line ----

CDrawObject_Basic_ArrowLine::CDrawObject_Basic_ArrowLine() : CDrawObject_Basic_ArrowLine(2, 4000, 0) {}

CDrawObject_Basic_ArrowLine::CDrawObject_Basic_ArrowLine(int nPointCount, int nWidth, int nHeight)
    : CDrawObject_Basic_Line(nPointCount, nWidth, nHeight) {
  // Only the default differs from the plain line; the head is an ordinary m_Arrows value that the
  // arrows page or a loaded chunk can replace.
  m_Arrows.m_nEndShape = ARROW_TRIANGLE;
}

int CDrawObject_Basic_ArrowLine::GetObjectType() const { return SHAPE_TYPE_ARROWLINE; }

// ---- Lines ----

CDrawObject_Basic_Lines::CDrawObject_Basic_Lines() : CGeometryObject(10, 1000, 1000) {
  for (int i = 0; i < m_nPointCount; ++i) m_pPoints[i] = m_pWorkPoints[i] = POINT{0, 0};
  // The count is lowered after the loop, which relies on it to clear all 10 allocated points.
  m_nPointCount = 1;
}

int CDrawObject_Basic_Lines::GetObjectType() const { return SHAPE_TYPE_LINES; }

BOOL CDrawObject_Basic_Lines::CanSnapToKeyPoints() const { return TRUE; }
