/*
 * Draws a rectangle with a fill, a set of grain curves and an outline, and exchanges these styles
 * and the side lengths with the property pages. The grain's line style is the one piece of state
 * added to the framed shape, so copying, loading and saving each handle it separately. Pages are
 * addressed by their position in the list that GetPropertyPages builds, and both property methods
 * switch on that position.
 */
#include "objects/physics/block.h"

#include <algorithm>
#include <cmath>

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "model/propertypagerecords.h"
#include "objects/physics/mechanics.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Physics_Mechanics_Block, CDrawObject_Basic_RectShapeObject)

namespace {

// These values are positions in the arrays of GetPropertyPages. Reordering one without the other
// would send a page the wrong style, and the two line pages would not even differ in type.
enum : int { BLOCK_PAGE_OUTLINE, BLOCK_PAGE_GRAIN, BLOCK_PAGE_FILL, BLOCK_PAGE_SIZE, BLOCK_PAGE_ROTATE };

// Millimetres of the size page to 0.01 mm: rounded, 0 for nothing usable.
long long BlockSideFromPage(double d) {
  // Infinities and NaN are refused first, and the limit is checked before the cast, as converting
  // a double outside the integer's range is undefined. 12.5 mm gives 1250, while 0.004 mm rounds
  // to 0 and counts as unusable.
  if (!std::isfinite(d)) return 0;
  const double v = std::floor(d * 100.0 + 0.5);
  return v > 0 && v <= OBJECT_COORD_LIMIT ? (long long)v : 0;
}

}  // namespace

CDrawObject_Physics_Mechanics_Block::CDrawObject_Physics_Mechanics_Block()
    : CDrawObject_Basic_RectShapeObject(4, 1200, 1000) {}

int CDrawObject_Physics_Mechanics_Block::GetObjectType() const { return ObjectTypeId::Physics_Mechanics_Block; }

void CDrawObject_Physics_Mechanics_Block::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_RectShapeObject::CopyFrom(pSource);
  // The base class knows nothing of the grain style. A source of another type leaves the present
  // grain unchanged.
  if (const auto* p = dynamic_cast<const CDrawObject_Physics_Mechanics_Block*>(pSource)) m_SecondLine = p->m_SecondLine;
}

int CDrawObject_Physics_Mechanics_Block::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  static const char* const kNames[] = {"CPropertyLine", "CPropertyLine", "CPropertyFill",
                                       "CPropertyUserDefineRectangle", "CPropertyRotate"};
  static const UINT kIds[] = {IDS_MECHANICS_PAGE_OUTLINE, IDS_MECHANICS_PAGE_SHADING, IDS_MECHANICS_PAGE_BACKGROUND,
                              IDS_MECHANICS_PAGE_CUSTOM, IDS_PROPERTY_PAGE_ROTATE};
  return MechanicsPages(ppPages, pCaptionIds, kNames, kIds, 5);
}

int CDrawObject_Physics_Mechanics_Block::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  // The helper's result is passed on, telling the caller whether the chunk was taken.
  return MechanicsLoadSecondLine(pFile, nTag, &m_SecondLine);
}

void CDrawObject_Physics_Mechanics_Block::SaveProperties(CFile* pFile) const {
  MechanicsSaveSecondLine(pFile, m_SecondLine);
}

void CDrawObject_Physics_Mechanics_Block::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 4) return;
  using Gdiplus::Point;
  // W and H keep their sign, so in a mirrored frame the grain is mirrored too. FillRectangle needs
  // the upper left corner and positive sizes, hence the min and abs below.
  const int L = d[0].x, T = d[0].y, R = d[1].x, B = d[3].y, W = R - L, H = B - T;
  {
    CStyleBrush brush(m_FillStyle);
    if (brush.Get() != nullptr) g->FillRectangle(brush.Get(), std::min(L, R), std::min(T, B), std::abs(W), std::abs(H));
  }
  if (!g_bDragFeedback) {
    CStylePen grain(m_SecondLine, FindHostEngine());
    if (Gdiplus::Pen* pen = grain.Get()) {
      // Each curve starts and ends on the frame's sides, at integer fractions of its size. With W
      // = 1200 and H = 1000 this one cuts the corner from 166 down the left side to 200 along the
      // top.
      g->DrawBezier(pen, Point(L, T + H / 6), Point(L, T + H / 7), Point(L + W / 7, T), Point(L + W / 6, T));
      g->DrawBezier(pen, Point(L, T + H / 4), Point(L, T + 4 * (H / 4) / 5), Point(L + 4 * (W / 3) / 5, T),
                    Point(L + W / 3, T));
      // Seven points make two joined curves that share the fourth point. For W = 1200 the third
      // grain line rises from the left side to the top at 568 and then drops to the bottom at 631.
      const int gw = 9 * W / 19, k = 10 * W / 19;
      const Point third[7] = {Point(L, T + 4 * H / 9), Point(L, T + 4 * H / 9),  Point(L + 2 * gw / 3, T),
                              Point(L + gw, T),        Point(L + 3 * gw / 2, T), Point(L + 2 * k / 3, B),
                              Point(L + k, B)};
      g->DrawBeziers(pen, third, 7);
      const Point fourth[7] = {
          Point(L, T + 2 * H / 3),     Point(L, T + 4 * (2 * H / 3) / 5),     Point(L + 4 * (W / 3) / 5, T + H / 3),
          Point(L + W / 3, T + H / 3), Point(L + 3 * (W / 3) / 2, T + H / 3), Point(L + (W / 4) / 3, B),
          Point(L + W / 4, B)};
      g->DrawBeziers(pen, fourth, 7);
      g->DrawBezier(pen, Point(L + 3 * W / 5, T), Point(L + 5 * (3 * W / 5) / 4, T), Point(L + W / 2, B),
                    Point(R, T + H / 2));
      int m = 3 * W / 4;
      g->DrawBezier(pen, Point(L + m, T), Point(L + 7 * m / 6, T), Point(L + 4 * m / 5, T + 3 * H / 4),
                    Point(R, T + H / 5));
      m = 5 * W / 6;
      g->DrawBezier(pen, Point(L + m, T), Point(L + 7 * m / 6, T), Point(L + 5 * m / 6, T + H / 3),
                    Point(R, T + H / 7));
      m = 4 * W / 5;
      g->DrawBezier(pen, Point(L + m, B), Point(L + 20 * m / 19, B), Point(R, T + 4 * H / 5), Point(R, T + 4 * H / 5));
    }
  }
  // The outline is stroked last, covering the edge of the fill and the ends of the grain curves.
  CStylePen outline(m_LineStyle, FindHostEngine());
  if (outline.Get() != nullptr) MechanicsFillOutline(g, outline.Get(), nullptr, d, 4);
}

void CDrawObject_Physics_Mechanics_Block::GetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case BLOCK_PAGE_OUTLINE: MechanicsLineToPage(m_LineStyle, pPage); break;
    case BLOCK_PAGE_GRAIN: MechanicsLineToPage(m_SecondLine, pPage); break;
    case BLOCK_PAGE_FILL: MechanicsFillToPage(m_FillStyle, pPage); break;
    case BLOCK_PAGE_SIZE:
      // Without a matching record or a full frame nothing is written, so the page keeps its own
      // values. Otherwise hundredths of a millimetre become millimetres, 1200 giving 12.0.
      if (CRectSizePageRecord* p = PropertyPageRecord<CRectSizePageRecord>(pPage)) {
        if (m_pPoints == nullptr || m_nPointCount < 4) break;
        // The sides' lengths, which a turned block keeps.
        p->m_dLength = Distance(m_pPoints[0].x, m_pPoints[0].y, m_pPoints[1].x, m_pPoints[1].y) / 100.0;
        p->m_dHeight = Distance(m_pPoints[0].x, m_pPoints[0].y, m_pPoints[3].x, m_pPoints[3].y) / 100.0;
      }
      break;
    // The rotation page has its own number in the geometry base, so the local position is
    // translated before the call.
    case BLOCK_PAGE_ROTATE: CGeometryObject::GetPropertyData(PROPERTY_PAGE_ROTATE, pPage); break;
    default: break;
  }
}

int CDrawObject_Physics_Mechanics_Block::SetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case BLOCK_PAGE_OUTLINE: MechanicsLineFromPage(&m_LineStyle, pPage); break;
    case BLOCK_PAGE_GRAIN: MechanicsLineFromPage(&m_SecondLine, pPage); break;
    case BLOCK_PAGE_FILL: MechanicsFillFromPage(&m_FillStyle, pPage); break;
    case BLOCK_PAGE_SIZE:
      if (CRectSizePageRecord* p = PropertyPageRecord<CRectSizePageRecord>(pPage)) {
        // Both sides must be usable or the frame stays as it is; one bad entry also discards the
        // other.
        const long long nLength = BlockSideFromPage(p->m_dLength), nHeight = BlockSideFromPage(p->m_dHeight);
        // Corner 0 stays; the sides are rebuilt along the block's own directions.
        if (nLength > 0 && nHeight > 0) RebuildFromCorner(nLength, nHeight);
      }
      break;
    case BLOCK_PAGE_ROTATE: CGeometryObject::SetPropertyData(PROPERTY_PAGE_ROTATE, pPage); break;
    default: break;
  }
  return 1;
}
