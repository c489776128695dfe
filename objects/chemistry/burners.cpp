#include "objects/chemistry/burners.h"

#include <algorithm>

#include "model/chunk.h"
#include "model/objecttypeid.h"
#include "model/propertypagerecords.h"
#include "platform/core/file.h"

IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Alcohol_Burner, CDrawObject_Chemistry_Beaker)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Alcohol_Blowtorch, CDrawObject_Chemistry_Beaker)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Blaze1, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Blaze2, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Blowtorch_Blaze, CDrawObject_Basic_RectShapeObject)

namespace {

enum : int { BURNER_PAGE_WICK_LINE = VESSEL_PAGE_COUNT, BURNER_PAGE_WICK_FILL };
constexpr DWORD kFlameOutline = 0xFFFF0000;

}  // namespace

// ---- Spirit lamp ----

CDrawObject_Chemistry_Alcohol_Burner::CDrawObject_Chemistry_Alcohol_Burner()
    : CApparatusFramedVessel(VESSEL_POINT_COUNT, 1500, 1500), m_WickFill(ApparatusHatchFill(3, 0xFF000000)) {}

int CDrawObject_Chemistry_Alcohol_Burner::GetObjectType() const { return ObjectTypeId::Chemistry_Alcohol_Burner; }

int CDrawObject_Chemistry_Alcohol_Burner::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  const int n = CDrawObject_Chemistry_Beaker::GetPropertyPages(ppPages, pCaptionIds);
  return ApparatusPageList(ppPages, pCaptionIds, n, {"CPropertyLine", "CPropertyFill"},
                           {IDS_APPARATUS_PAGE_WICK_LINE, IDS_APPARATUS_PAGE_WICK_FILL});
}

void CDrawObject_Chemistry_Alcohol_Burner::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType == BURNER_PAGE_WICK_LINE)
    ApparatusLineToPage(m_WickLine, pPage);
  else if (nPageType == BURNER_PAGE_WICK_FILL)
    ApparatusFillToPage(m_WickFill, pPage);
  else
    CDrawObject_Chemistry_Beaker::GetPropertyData(nPageType, pPage);
}

int CDrawObject_Chemistry_Alcohol_Burner::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType == BURNER_PAGE_WICK_LINE)
    ApparatusLineFromPage(m_WickLine, pPage);
  else if (nPageType == BURNER_PAGE_WICK_FILL)
    ApparatusFillFromPage(m_WickFill, pPage);
  else
    return CDrawObject_Chemistry_Beaker::SetPropertyData(nPageType, pPage);
  return 1;
}

int CDrawObject_Chemistry_Alcohol_Burner::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (nTag != BURNER_CHUNK) return CDrawObject_Chemistry_Beaker::LoadProperty(pFile, nTag, nLength);
  m_WickLine.Read(pFile);
  m_WickFill.Read(pFile);
  return 1;
}

void CDrawObject_Chemistry_Alcohol_Burner::SaveProperties(CFile* pFile) const {
  CDrawObject_Chemistry_Beaker::SaveProperties(pFile);
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, BURNER_CHUNK, 0);
  m_WickLine.Write(pFile);
  m_WickFill.Write(pFile);
  chunk.EndChunk();
}

// ---- Spirit blowtorch ----

CDrawObject_Chemistry_Alcohol_Blowtorch::CDrawObject_Chemistry_Alcohol_Blowtorch()
    : CApparatusFramedVessel(VESSEL_POINT_COUNT, 1800, 3000) {}

int CDrawObject_Chemistry_Alcohol_Blowtorch::GetObjectType() const { return ObjectTypeId::Chemistry_Alcohol_Blowtorch; }

// ---- Flames ----

CApparatusBlaze::CApparatusBlaze(int nZones, WORD nChunk, std::initializer_list<UINT> captions)
    : CDrawObject_Basic_RectShapeObject(4, 600, 900), m_nZones(std::min(nZones, (int)MAX_ZONES)), m_nChunk(nChunk) {
  for (tagFillStyle& f : m_ZoneFills) f = ApparatusSolidFill(0xFFFFFFFF);
  std::copy_n(captions.begin(), std::min((int)captions.size(), m_nZones), m_arrCaptions);
  m_LineStyle.m_crColor = kFlameOutline;
}

int CApparatusBlaze::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  int n = ApparatusPageList(ppPages, pCaptionIds, 0, {"CPropertyLine"}, {IDS_APPARATUS_PAGE_OUTLINE});
  for (int i = 0; i < m_nZones; ++i)
    n = ApparatusPageList(ppPages, pCaptionIds, n, {"CPropertyFill"}, {m_arrCaptions[i]});
  return ApparatusPageList(ppPages, pCaptionIds, n, {"CPropertyRotate"}, {IDS_PROPERTY_PAGE_ROTATE});
}

void CApparatusBlaze::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType == 0)
    CGeometryObject::GetPropertyData(PROPERTY_PAGE_LINE, pPage);
  else if (nPageType >= 1 && nPageType <= m_nZones)
    ApparatusFillToPage(m_ZoneFills[nPageType - 1], pPage);
  else if (nPageType == m_nZones + 1)
    CGeometryObject::GetPropertyData(PROPERTY_PAGE_ROTATE, pPage);
}

int CApparatusBlaze::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType == 0) return CGeometryObject::SetPropertyData(PROPERTY_PAGE_LINE, pPage);
  if (nPageType >= 1 && nPageType <= m_nZones)
    ApparatusFillFromPage(m_ZoneFills[nPageType - 1], pPage);
  else if (nPageType == m_nZones + 1)
    return CGeometryObject::SetPropertyData(PROPERTY_PAGE_ROTATE, pPage);
  return 1;
}

int CApparatusBlaze::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  if (nTag != m_nChunk) return 0;
  for (int i = 0; i < m_nZones; ++i) m_ZoneFills[i].Read(pFile);
  return 1;
}

void CApparatusBlaze::SaveProperties(CFile* pFile) const {
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, m_nChunk, 0);
  for (int i = 0; i < m_nZones; ++i) m_ZoneFills[i].Write(pFile);
  chunk.EndChunk();
}

void CApparatusBlaze::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  ApparatusDrawFrame(*this, pGraphics, pPoints);
}

CDrawObject_Chemistry_Blaze1::CDrawObject_Chemistry_Blaze1()
    : CApparatusBlaze(3, BLAZE1_CHUNK,
                      {IDS_APPARATUS_PAGE_OUTER, IDS_APPARATUS_PAGE_MIDDLE, IDS_APPARATUS_PAGE_INNER}) {}

int CDrawObject_Chemistry_Blaze1::GetObjectType() const { return ObjectTypeId::Chemistry_Blaze1; }

CDrawObject_Chemistry_Blaze2::CDrawObject_Chemistry_Blaze2()
    : CApparatusBlaze(5, BLAZE2_CHUNK,
                      {IDS_APPARATUS_PAGE_OUTERMOST, IDS_APPARATUS_PAGE_NEXT_OUTER, IDS_APPARATUS_PAGE_OUTER,
                       IDS_APPARATUS_PAGE_MIDDLE, IDS_APPARATUS_PAGE_INNER}) {}

int CDrawObject_Chemistry_Blaze2::GetObjectType() const { return ObjectTypeId::Chemistry_Blaze2; }

CDrawObject_Chemistry_Blowtorch_Blaze::CDrawObject_Chemistry_Blowtorch_Blaze() : CApparatusPlainFrame(4, 600, 900) {
  m_FillStyle = ApparatusSolidFill(0xFFFFFFFF);
  m_LineStyle.m_crColor = kFlameOutline;
}

int CDrawObject_Chemistry_Blowtorch_Blaze::GetObjectType() const { return ObjectTypeId::Chemistry_Blowtorch_Blaze; }
