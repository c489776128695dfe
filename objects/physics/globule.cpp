/*
 * Draws a shaded ball and exchanges its styles and radius with the property pages. Points 0 and 1
 * carry the whole geometry: drawing takes their distance as the radius, while the size page reads
 * and writes it as the horizontal offset of point 1. The highlight's line style is the state added
 * to the circle shape, so copying, loading and saving take care of it here through the shared
 * Mechanics helpers.
 */
#include "objects/physics/globule.h"

#include <cmath>

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "model/propertypagerecords.h"
#include "objects/physics/mechanics.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Physics_Mechanics_Globule, CDrawObject_Basic_CircleShapeObject)

namespace {
// The values are positions in the tables of GetPropertyPages and also select the cases in
// GetPropertyData and SetPropertyData, so a page that is added or moved must change in all of
// them.
enum : int { GLOBULE_PAGE_OUTLINE, GLOBULE_PAGE_HIGHLIGHT, GLOBULE_PAGE_FILL, GLOBULE_PAGE_RADIUS };
}  // namespace

CDrawObject_Physics_Mechanics_Globule::CDrawObject_Physics_Mechanics_Globule()
    : CDrawObject_Basic_CircleShapeObject(2, 1000) {}

int CDrawObject_Physics_Mechanics_Globule::GetObjectType() const { return ObjectTypeId::Physics_Mechanics_Globule; }

void CDrawObject_Physics_Mechanics_Globule::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_CircleShapeObject::CopyFrom(pSource);
  // A source of another class hands over just what the circle shape copies, and the highlight
  // keeps its present style.
  if (const auto* p = dynamic_cast<const CDrawObject_Physics_Mechanics_Globule*>(pSource))
    m_SecondLine = p->m_SecondLine;
}

int CDrawObject_Physics_Mechanics_Globule::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  static const char* const kNames[] = {"CPropertyLine", "CPropertyLine", "CPropertyFill", "CPropertyUserDefineCircle"};
  static const UINT kIds[] = {IDS_MECHANICS_PAGE_OUTLINE, IDS_MECHANICS_PAGE_SHADING, IDS_MECHANICS_PAGE_BACKGROUND,
                              IDS_MECHANICS_PAGE_CUSTOM};
  return MechanicsPages(ppPages, pCaptionIds, kNames, kIds, 4);
}

int CDrawObject_Physics_Mechanics_Globule::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  return MechanicsLoadSecondLine(pFile, nTag, &m_SecondLine);
}

void CDrawObject_Physics_Mechanics_Globule::SaveProperties(CFile* pFile) const {
  MechanicsSaveSecondLine(pFile, m_SecondLine);
}

void CDrawObject_Physics_Mechanics_Globule::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 2) return;
  const float cx = (float)d[0].x, cy = (float)d[0].y, r = (float)Distance(d[0].x, d[0].y, d[1].x, d[1].y);
  {
    // The fill goes down first, so that the highlight and the outline stay visible on top of it.
    CStyleBrush brush(m_FillStyle);
    if (brush.Get() != nullptr) g->FillEllipse(brush.Get(), cx - r, cy - r, 2 * r, 2 * r);
  }
  if (!g_bDragFeedback) {
    CStylePen highlight(m_SecondLine, FindHostEngine());
    // GDI+ counts angles clockwise, so the arc runs from the top to the right: with r = 30 it goes
    // from (cx, cy - 20) to (cx + 20, cy).
    const float h = 2 * r / 3;
    if (highlight.Get() != nullptr) g->DrawArc(highlight.Get(), cx - h, cy - h, 2 * h, 2 * h, 270.0f, 90.0f);
  }
  CStylePen outline(m_LineStyle, FindHostEngine());
  if (outline.Get() != nullptr) g->DrawEllipse(outline.Get(), cx - r, cy - r, 2 * r, 2 * r);
}

void CDrawObject_Physics_Mechanics_Globule::GetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case GLOBULE_PAGE_OUTLINE: MechanicsLineToPage(m_LineStyle, pPage); break;
    case GLOBULE_PAGE_HIGHLIGHT: MechanicsLineToPage(m_SecondLine, pPage); break;
    case GLOBULE_PAGE_FILL: MechanicsFillToPage(m_FillStyle, pPage); break;
    case GLOBULE_PAGE_RADIUS:
      if (CCircleSizePageRecord* p = PropertyPageRecord<CCircleSizePageRecord>(pPage)) {
        if (m_pPoints == nullptr || m_nPointCount < 2) break;
        // Coordinates are hundredths of a millimetre: the default circle, 1000 across, has an
        // offset of 500 and shows 5.0.
        p->m_dRadius = (m_pPoints[1].x - m_pPoints[0].x) / 100.0;
        p->m_bEditable = 1;
      }
      break;
    default: break;
  }
}

int CDrawObject_Physics_Mechanics_Globule::SetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case GLOBULE_PAGE_OUTLINE: MechanicsLineFromPage(&m_LineStyle, pPage); break;
    case GLOBULE_PAGE_HIGHLIGHT: MechanicsLineFromPage(&m_SecondLine, pPage); break;
    case GLOBULE_PAGE_FILL: MechanicsFillFromPage(&m_FillStyle, pPage); break;
    case GLOBULE_PAGE_RADIUS: {
      CCircleSizePageRecord* p = PropertyPageRecord<CCircleSizePageRecord>(pPage);
      if (p == nullptr || !HasDefinedPoints() || m_nPointCount < 2 || !std::isfinite(p->m_dRadius)) break;
      // Rounds to whole coordinate units: 7.256 becomes 726, while 0.004 becomes 0 and is refused
      // by the next check.
      const double r = std::floor(p->m_dRadius * 100.0 + 0.5);
      // The range is tested on the double, before the cast to LONG.
      if (!(r > 0 && r <= OBJECT_COORD_LIMIT)) break;
      // The centre stays where it is on the page; the frame follows the new radius.
      MakeAbsolutePoints();
      m_pWorkPoints[1] = POINT{m_pWorkPoints[0].x + (LONG)r, m_pWorkPoints[0].y};
      ApplyAbsolutePoints();
      break;
    }
    default: break;
  }
  // The answer is 1 even when a radius was refused and nothing changed.
  return 1;
}

BOOL CDrawObject_Physics_Mechanics_Globule::CanRotate() const { return FALSE; }
