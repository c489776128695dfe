#include "objects/chemistry/rods.h"

#include <cmath>

#include "model/chunk.h"
#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "model/propertypagerecords.h"
#include "objects/chemistry/apparatusdraw.h"
#include "platform/core/file.h"

// The vessel base as the record's base: see the header.
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Stirring_Rod, CDrawObject_Chemistry_Beaker)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Thermometer, CDrawObject_Chemistry_Stirring_Rod)

namespace {

enum : int { ROD_PAGE_OUTLINE, ROD_PAGE_SHADING, ROD_PAGE_BACKGROUND };
enum : int { THERMOMETER_PAGE_OUTLINE, THERMOMETER_PAGE_BACKGROUND, THERMOMETER_PAGE_LIQUID, THERMOMETER_PAGE_SCALE };

}  // namespace

// ---- Stirring rod ----

CDrawObject_Chemistry_Stirring_Rod::CDrawObject_Chemistry_Stirring_Rod()
    : CDrawObject_Chemistry_Stirring_Rod(500, 3000) {}

CDrawObject_Chemistry_Stirring_Rod::CDrawObject_Chemistry_Stirring_Rod(int nWidth, int nHeight)
    : CDrawObject_Basic_PureLine_NoHotJoin(4, nWidth, nHeight) {
  ComputeWidthPoints(m_pPoints);
  m_pWorkPoints[2] = m_pPoints[2];
  m_pWorkPoints[3] = m_pPoints[3];
}

void CDrawObject_Chemistry_Stirring_Rod::ComputeWidthPoints(POINT* p) {
  const POINT m{(p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2};
  const double dx = (double)p[1].x - p[0].x, dy = (double)p[1].y - p[0].y;
  const double k = std::sqrt(dx * dx + dy * dy) / 30;
  const double a = AngleOfVector(dx, -dy);
  const LONG sx = (LONG)std::trunc(k * std::sin(a)), sy = (LONG)std::trunc(k * std::cos(a));
  p[2] = POINT{m.x + sx, m.y + sy};
  p[3] = POINT{m.x - sx, m.y - sy};
}

int CDrawObject_Chemistry_Stirring_Rod::GetObjectType() const { return ObjectTypeId::Chemistry_Stirring_Rod; }

int CDrawObject_Chemistry_Stirring_Rod::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  return ApparatusPageList(ppPages, pCaptionIds, 0, {"CPropertyLine", "CPropertyLine", "CPropertyFill"},
                           {IDS_APPARATUS_PAGE_OUTLINE, IDS_APPARATUS_PAGE_SHADING, IDS_APPARATUS_PAGE_BACKGROUND});
}

void CDrawObject_Chemistry_Stirring_Rod::GetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case ROD_PAGE_OUTLINE: CGeometryObject::GetPropertyData(PROPERTY_PAGE_LINE, pPage); break;
    case ROD_PAGE_SHADING: ApparatusLineToPage(m_ShadingStyle, pPage); break;
    case ROD_PAGE_BACKGROUND: CGeometryObject::GetPropertyData(PROPERTY_PAGE_FILL, pPage); break;
    default: break;
  }
}

int CDrawObject_Chemistry_Stirring_Rod::SetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case ROD_PAGE_OUTLINE: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_LINE, pPage);
    case ROD_PAGE_SHADING: ApparatusLineFromPage(m_ShadingStyle, pPage); break;
    case ROD_PAGE_BACKGROUND: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_FILL, pPage);
    default: break;
  }
  return 1;
}

int CDrawObject_Chemistry_Stirring_Rod::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  if (nTag != SHADING_CHUNK) return 0;
  m_ShadingStyle.Read(pFile);
  return 1;
}

void CDrawObject_Chemistry_Stirring_Rod::SaveProperties(CFile* pFile) const {
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, SHADING_CHUNK, 0);
  m_ShadingStyle.Write(pFile);
  chunk.EndChunk();
}

// ---- Thermometer ----

CDrawObject_Chemistry_Thermometer::CDrawObject_Chemistry_Thermometer()
    : CDrawObject_Chemistry_Stirring_Rod(0, 2000), m_LiquidFill(ApparatusSolidFill(0xFF808080)) {}

int CDrawObject_Chemistry_Thermometer::GetObjectType() const { return ObjectTypeId::Chemistry_Thermometer; }

int CDrawObject_Chemistry_Thermometer::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  return ApparatusPageList(
      ppPages, pCaptionIds, 0, {"CPropertyLine", "CPropertyFill", "CPropertyFill", "CPropertyLine"},
      {IDS_APPARATUS_PAGE_OUTLINE, IDS_APPARATUS_PAGE_BACKGROUND, IDS_APPARATUS_PAGE_LIQUID, IDS_APPARATUS_PAGE_SCALE});
}

void CDrawObject_Chemistry_Thermometer::GetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case THERMOMETER_PAGE_OUTLINE: CGeometryObject::GetPropertyData(PROPERTY_PAGE_LINE, pPage); break;
    case THERMOMETER_PAGE_BACKGROUND: CGeometryObject::GetPropertyData(PROPERTY_PAGE_FILL, pPage); break;
    case THERMOMETER_PAGE_LIQUID: ApparatusFillToPage(m_LiquidFill, pPage); break;
    case THERMOMETER_PAGE_SCALE: ApparatusLineToPage(m_ScaleLine, pPage); break;
    default: break;
  }
}

int CDrawObject_Chemistry_Thermometer::SetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case THERMOMETER_PAGE_OUTLINE: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_LINE, pPage);
    case THERMOMETER_PAGE_BACKGROUND: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_FILL, pPage);
    case THERMOMETER_PAGE_LIQUID: ApparatusFillFromPage(m_LiquidFill, pPage); break;
    case THERMOMETER_PAGE_SCALE: ApparatusLineFromPage(m_ScaleLine, pPage); break;
    default: break;
  }
  return 1;
}

int CDrawObject_Chemistry_Thermometer::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (nTag != THERMOMETER_CHUNK) return CDrawObject_Chemistry_Stirring_Rod::LoadProperty(pFile, nTag, nLength);
  m_LiquidFill.Read(pFile);
  m_ScaleLine.Read(pFile);
  return 1;
}

void CDrawObject_Chemistry_Thermometer::SaveProperties(CFile* pFile) const {
  CDrawObject_Chemistry_Stirring_Rod::SaveProperties(pFile);
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, THERMOMETER_CHUNK, 0);
  m_LiquidFill.Write(pFile);
  m_ScaleLine.Write(pFile);
  chunk.EndChunk();
}
