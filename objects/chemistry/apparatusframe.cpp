/*
 * Supplies the property pages, their data exchange and the chunk storage that framed apparatus
 * share, together with a hatch fill and a helper that enlarges drawing bounds. A page is
 * identified by its position in the list a class returns, and that position comes back as
 * nPageType when data is read or written. The shaded frame translates it to the geometry's own
 * page numbers, except for the shading page, which works on m_ShadingStyle. That style is also the
 * one record the frame saves and loads itself.
 */
#include "objects/chemistry/apparatusframe.h"

#include <algorithm>
#include <cmath>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/geometry.h"
#include "objects/chemistry/apparatusdraw.h"
#include "platform/core/file.h"

tagFillStyle ApparatusHatchFill(BYTE nHatch, DWORD crColor) {
  tagFillStyle f;
  f.m_crColor = crColor;
  f.m_crBackColor = 0xFFFFFFFF;
  f.m_nHatch = nHatch;
  f.m_nKind = FILL_KIND_HATCH;
  return f;
}

CRect& ApparatusGrowBounds(const CGeometryObject& object, CRect& rc, int nNum, int nDen) {
  // The corners p[0] to p[2] are read below, so an object without a full frame leaves the bounds
  // unchanged, as does a zero or negative divisor.
  if (object.GetPointCount() < 4 || object.m_pPoints == nullptr || nDen <= 0) return rc;
  const POINT* p = object.m_pPoints;
  const double W = std::hypot((double)p[1].x - p[0].x, (double)p[1].y - p[0].y);
  const double H = std::hypot((double)p[2].x - p[1].x, (double)p[2].y - p[1].y);
  const double g = std::max(W, H) * nNum / nDen;
  // The limit is applied while the value is still a double, so that a huge frame cannot overflow
  // the int. Sides of 3000 and 4000 with 1 / 10 grow the bounds by 400 on each side.
  const int n = (int)std::min(g, (double)GEOMETRY_COORD_LIMIT);
  rc.InflateRect(n, n);
  return rc;
}

int ApparatusPlainPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  return ApparatusPageList(ppPages, pCaptionIds, 0, {"CPropertyLine", "CPropertyFill", "CPropertyRotate"},
                           {IDS_APPARATUS_PAGE_OUTLINE, IDS_APPARATUS_PAGE_BACKGROUND, IDS_PROPERTY_PAGE_ROTATE});
}

// ---- Framed member with a 3-D line ----

namespace {

// The order must stay that of the list in GetPropertyPages, since these values are positions in
// it.
enum : int { SHADED_PAGE_OUTLINE, SHADED_PAGE_SHADING, SHADED_PAGE_BACKGROUND, SHADED_PAGE_ROTATE };

}  // namespace

CApparatusShadedFrame::CApparatusShadedFrame(int nPointCount, int nWidth, int nHeight)
    : CDrawObject_Basic_RectShapeObject(nPointCount, nWidth, nHeight) {}

// CPropertyLine appears twice, so the class cannot tell the outline from the shading; the position
// does.
int CApparatusShadedFrame::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  return ApparatusPageList(ppPages, pCaptionIds, 0,
                           {"CPropertyLine", "CPropertyLine", "CPropertyFill", "CPropertyRotate"},
                           {IDS_APPARATUS_PAGE_OUTLINE, IDS_APPARATUS_PAGE_SHADING, IDS_APPARATUS_PAGE_BACKGROUND,
                            IDS_PROPERTY_PAGE_ROTATE});
}

void CApparatusShadedFrame::GetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case SHADED_PAGE_OUTLINE: CGeometryObject::GetPropertyData(PROPERTY_PAGE_LINE, pPage); break;
    case SHADED_PAGE_SHADING: ApparatusLineToPage(m_ShadingStyle, pPage); break;
    case SHADED_PAGE_BACKGROUND: CGeometryObject::GetPropertyData(PROPERTY_PAGE_FILL, pPage); break;
    case SHADED_PAGE_ROTATE: CGeometryObject::GetPropertyData(PROPERTY_PAGE_ROTATE, pPage); break;
    default: break;
  }
}

// The geometry's pages return its own result. The shading page and an unknown page return 1, even
// when no record was there to copy from.
int CApparatusShadedFrame::SetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case SHADED_PAGE_OUTLINE: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_LINE, pPage);
    case SHADED_PAGE_SHADING: ApparatusLineFromPage(m_ShadingStyle, pPage); break;
    case SHADED_PAGE_BACKGROUND: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_FILL, pPage);
    case SHADED_PAGE_ROTATE: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_ROTATE, pPage);
    default: break;
  }
  return 1;
}

// A foreign tag returns 0 before anything is read, so the file position is untouched.
int CApparatusShadedFrame::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  if (nTag != SHADING_CHUNK) return 0;
  m_ShadingStyle.Read(pFile);
  return 1;
}

// The chunk body must hold exactly what LoadProperty reads, in the same order.
void CApparatusShadedFrame::SaveProperties(CFile* pFile) const {
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, SHADING_CHUNK, 0);
  m_ShadingStyle.Write(pFile);
  chunk.EndChunk();
}

// ---- Plain framed member ----

int CApparatusPlainFrame::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  return ApparatusPlainPages(ppPages, pCaptionIds);
}
