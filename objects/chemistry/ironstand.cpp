#include "objects/chemistry/ironstand.h"

#include <cmath>
#include <cstdlib>

#include "model/chemistrypagerecords.h"
#include "model/chunk.h"
#include "model/objecttypeid.h"
#include "model/propertypagerecords.h"
#include "objects/chemistry/apparatusdraw.h"
#include "platform/core/file.h"

IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Hob_Desk, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Iron_Clamp, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Iron_Ring_Asbestine_Net, CDrawObject_Chemistry_Iron_Clamp)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Test_Tube_Clamp, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Rubber_Tube_Clamp, CDrawObject_Chemistry_Test_Tube_Clamp)

namespace {

enum : int { HOB_PAGE_OUTLINE, HOB_PAGE_ROD, HOB_PAGE_BASE };
enum : int {
  CLAMP_PAGE_OUTLINE,
  CLAMP_PAGE_BACKGROUND,
  CLAMP_PAGE_ROTATE,
  CLAMP_PAGE_FILL,
  RING_PAGE_GAUZE,
  RING_PAGE_MESH
};

}  // namespace

// ---- Iron stand ----

CDrawObject_Chemistry_Hob_Desk::CDrawObject_Chemistry_Hob_Desk()
    : CDrawObject_Basic_RectShapeObject(8, 3000, 4000),
      m_RodFill(ApparatusSolidFill(0xFFFFFFFF)),
      m_BaseFill(ApparatusSolidFill(0xFFFFFFFF)) {
  const int w = 3000, h = 4000;
  m_pPoints[4] = POINT{w / 2, h - h / 10};
  m_pPoints[5] = POINT{w / 5, 0};
  const int L = std::abs(m_pPoints[4].y - m_pPoints[5].y);
  m_pPoints[6] = POINT{w / 5 + w / 50, m_pPoints[5].y + L / 3};
  m_pPoints[7] = POINT{w / 5, m_pPoints[5].y + L / 2};
  for (int i = 4; i < 8; ++i) m_pWorkPoints[i] = m_pPoints[i];
}

int CDrawObject_Chemistry_Hob_Desk::GetObjectType() const { return ObjectTypeId::Chemistry_Hob_Desk; }

int CDrawObject_Chemistry_Hob_Desk::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  return ApparatusPageList(ppPages, pCaptionIds, 0, {"CPropertyLine", "CPropertyFill", "CPropertyFill"},
                           {IDS_APPARATUS_PAGE_OUTLINE, IDS_APPARATUS_PAGE_ROD, IDS_APPARATUS_PAGE_BASE});
}

void CDrawObject_Chemistry_Hob_Desk::GetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case HOB_PAGE_OUTLINE: CGeometryObject::GetPropertyData(PROPERTY_PAGE_LINE, pPage); break;
    case HOB_PAGE_ROD: ApparatusFillToPage(m_RodFill, pPage); break;
    case HOB_PAGE_BASE: ApparatusFillToPage(m_BaseFill, pPage); break;
    default: break;
  }
}

int CDrawObject_Chemistry_Hob_Desk::SetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case HOB_PAGE_OUTLINE: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_LINE, pPage);
    case HOB_PAGE_ROD: ApparatusFillFromPage(m_RodFill, pPage); break;
    case HOB_PAGE_BASE: ApparatusFillFromPage(m_BaseFill, pPage); break;
    default: break;
  }
  return 1;
}

int CDrawObject_Chemistry_Hob_Desk::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  if (nTag != HOB_DESK_CHUNK) return 0;
  m_LineStyle.Read(pFile);
  m_RodFill.Read(pFile);
  m_BaseFill.Read(pFile);
  return 1;
}

void CDrawObject_Chemistry_Hob_Desk::SaveProperties(CFile* pFile) const {
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, HOB_DESK_CHUNK, 0);
  m_LineStyle.Write(pFile);
  m_RodFill.Write(pFile);
  m_BaseFill.Write(pFile);
  chunk.EndChunk();
}

void CDrawObject_Chemistry_Hob_Desk::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  ApparatusDrawFrame(*this, pGraphics, pPoints);
}

// ---- Iron clamp ----

CDrawObject_Chemistry_Iron_Clamp::CDrawObject_Chemistry_Iron_Clamp() : CDrawObject_Chemistry_Iron_Clamp(1000, 300, 0) {}

CDrawObject_Chemistry_Iron_Clamp::CDrawObject_Chemistry_Iron_Clamp(int nWidth, int nHeight, int nArmY)
    : CDrawObject_Basic_RectShapeObject(6, nWidth, nHeight), m_ClampFill(ApparatusSolidFill(0xFF808080)) {
  m_pPoints[4] = POINT{nWidth - nWidth / 3, nArmY};
  m_pPoints[5] = POINT{nWidth / 3, nHeight / 2};
  m_pWorkPoints[4] = m_pPoints[4];
  m_pWorkPoints[5] = m_pPoints[5];
}

int CDrawObject_Chemistry_Iron_Clamp::GetObjectType() const { return ObjectTypeId::Chemistry_Iron_Clamp; }

int CDrawObject_Chemistry_Iron_Clamp::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  const int n = ApparatusPlainPages(ppPages, pCaptionIds);
  return ApparatusPageList(ppPages, pCaptionIds, n, {"CPropertyFill"}, {IDS_APPARATUS_PAGE_CLAMP});
}

void CDrawObject_Chemistry_Iron_Clamp::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType == CLAMP_PAGE_FILL)
    ApparatusFillToPage(m_ClampFill, pPage);
  else if (nPageType < CLAMP_PAGE_FILL)
    CGeometryObject::GetPropertyData(nPageType, pPage);
}

int CDrawObject_Chemistry_Iron_Clamp::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType == CLAMP_PAGE_FILL)
    ApparatusFillFromPage(m_ClampFill, pPage);
  else if (nPageType < CLAMP_PAGE_FILL)
    return CGeometryObject::SetPropertyData(nPageType, pPage);
  return 1;
}

int CDrawObject_Chemistry_Iron_Clamp::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  if (nTag != CLAMP_CHUNK) return 0;
  m_ClampFill.Read(pFile);
  return 1;
}

void CDrawObject_Chemistry_Iron_Clamp::SaveProperties(CFile* pFile) const {
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, CLAMP_CHUNK, 0);
  m_ClampFill.Write(pFile);
  chunk.EndChunk();
}

void CDrawObject_Chemistry_Iron_Clamp::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  ApparatusDrawFrame(*this, pGraphics, pPoints);
}

// ---- Iron ring with gauze ----

CDrawObject_Chemistry_Iron_Ring_Asbestine_Net::CDrawObject_Chemistry_Iron_Ring_Asbestine_Net()
    : CDrawObject_Chemistry_Iron_Clamp(2000, 300, 300 / 3) {}

int CDrawObject_Chemistry_Iron_Ring_Asbestine_Net::GetObjectType() const {
  return ObjectTypeId::Chemistry_Iron_Ring_Asbestine_Net;
}

int CDrawObject_Chemistry_Iron_Ring_Asbestine_Net::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  const int n = CDrawObject_Chemistry_Iron_Clamp::GetPropertyPages(ppPages, pCaptionIds);
  return ApparatusPageList(ppPages, pCaptionIds, n, {"CPropertyLine", "CPropertyAsbestineNet"},
                           {IDS_APPARATUS_PAGE_GAUZE, IDS_APPARATUS_PAGE_CUSTOM});
}

void CDrawObject_Chemistry_Iron_Ring_Asbestine_Net::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType == RING_PAGE_GAUZE)
    ApparatusLineToPage(m_GauzeLine, pPage);
  else if (nPageType == RING_PAGE_MESH) {
    if (auto* p = PropertyPageRecord<CAsbestineNetPageRecord>(pPage)) p->m_dSize = m_dMeshWidth;
  } else
    CDrawObject_Chemistry_Iron_Clamp::GetPropertyData(nPageType, pPage);
}

int CDrawObject_Chemistry_Iron_Ring_Asbestine_Net::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType == RING_PAGE_GAUZE)
    ApparatusLineFromPage(m_GauzeLine, pPage);
  else if (nPageType == RING_PAGE_MESH) {
    if (auto* p = PropertyPageRecord<CAsbestineNetPageRecord>(pPage)) m_dMeshWidth = p->m_dSize;
  } else
    return CDrawObject_Chemistry_Iron_Clamp::SetPropertyData(nPageType, pPage);
  return 1;
}

int CDrawObject_Chemistry_Iron_Ring_Asbestine_Net::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (nTag != GAUZE_CHUNK) return CDrawObject_Chemistry_Iron_Clamp::LoadProperty(pFile, nTag, nLength);
  m_GauzeLine.Read(pFile);
  m_dMeshWidth = CChunkReader::ReadF64(pFile);
  return 1;
}

void CDrawObject_Chemistry_Iron_Ring_Asbestine_Net::SaveProperties(CFile* pFile) const {
  CDrawObject_Chemistry_Iron_Clamp::SaveProperties(pFile);
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, GAUZE_CHUNK, 0);
  m_GauzeLine.Write(pFile);
  CChunkWriter::WriteF64(pFile, m_dMeshWidth);
  chunk.EndChunk();
}

// ---- Test-tube and rubber-tube clamps ----

CDrawObject_Chemistry_Test_Tube_Clamp::CDrawObject_Chemistry_Test_Tube_Clamp()
    : CDrawObject_Chemistry_Test_Tube_Clamp(1500, 1000) {}

CDrawObject_Chemistry_Test_Tube_Clamp::CDrawObject_Chemistry_Test_Tube_Clamp(int nWidth, int nHeight)
    : CApparatusShadedFrame(4, nWidth, nHeight) {}

int CDrawObject_Chemistry_Test_Tube_Clamp::GetObjectType() const { return ObjectTypeId::Chemistry_Test_Tube_Clamp; }

CDrawObject_Chemistry_Rubber_Tube_Clamp::CDrawObject_Chemistry_Rubber_Tube_Clamp()
    : CDrawObject_Chemistry_Test_Tube_Clamp(500, 1000) {}

int CDrawObject_Chemistry_Rubber_Tube_Clamp::GetObjectType() const { return ObjectTypeId::Chemistry_Rubber_Tube_Clamp; }
