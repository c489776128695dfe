/*
 * Draws a charge mark as the base class's circle with a plus, a minus or a cross stroked over it.
 * One kind byte picks the sign: the constructors give its first value, and the stored chunk, a
 * copy or the type page can change it later, while the type id stays that of the class. The circle
 * uses the geometry object's own line and fill styles and the sign has a separate line style, so
 * two property pages share one page class and are told apart by index. Point 0 is the centre, and
 * the x distance to point 1 sizes the sign.
 */
#include "objects/physics/chargemark.h"

#include <cmath>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/objecttypeid.h"
#include "model/physicspagerecords.h"
#include "model/propertypagerecords.h"
#include "objects/physics/fieldmarks.h"
#include "objects/shapes/point.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Physics_Electron_Positive, CDrawObject_Basic_CircleShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Electron_Negative, CDrawObject_Physics_Electron_Positive)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Electric_Current_In, CDrawObject_Physics_Electron_Positive)

namespace {

enum : UINT { IDS_CHARGE_PAGE_CIRCLE = 9894, IDS_CHARGE_PAGE_SIGN = 9895 };  // "圆圈线", "内部线"

}  // namespace

CDrawObject_Physics_Electron_Positive::CDrawObject_Physics_Electron_Positive()
    : CDrawObject_Basic_CircleShapeObject(2, 500), m_nKind(CHARGE_POSITIVE) {}

int CDrawObject_Physics_Electron_Positive::GetObjectType() const { return ObjectTypeId::Physics_Electron_Positive; }

// The cast is to the class all three marks share, so copying a current mark into a positive charge
// brings its cross along, though GetObjectType still answers as before.
void CDrawObject_Physics_Electron_Positive::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_CircleShapeObject::CopyFrom(pSource);
  if (const auto* p = dynamic_cast<const CDrawObject_Physics_Electron_Positive*>(pSource)) {
    m_nKind = p->m_nKind;
    m_SignLine = p->m_SignLine;
  }
}

// Neither this nor GetAnchorPoint writes to pDest or pKind, so a caller has to go by the count 0.
int CDrawObject_Physics_Electron_Positive::GetPoints(POINT*, int, int*, const POINT*) { return 0; }

int CDrawObject_Physics_Electron_Positive::GetAnchorPoint(POINT*, int, int*, const POINT*) { return 0; }

int CDrawObject_Physics_Electron_Positive::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  static const char* const kPages[4] = {"CPropertyElectricsElectron", "CPropertyLine", "CPropertyLine",
                                        "CPropertyFill"};
  static const UINT kCaptions[4] = {IDS_PROPERTY_PAGE_KIND, IDS_CHARGE_PAGE_CIRCLE, IDS_CHARGE_PAGE_SIGN,
                                    IDS_PROPERTY_PAGE_FILL};
  // Either array may be null and the count still comes back. The tables must keep the order of the
  // CHARGE_PAGE_* indexes, which GetPropertyData and SetPropertyData switch on.
  for (int i = 0; i < 4; ++i) {
    if (ppPages != nullptr) ppPages[i] = CRuntimeClass::FromName(kPages[i]);
    if (pCaptionIds != nullptr) pCaptionIds[i] = kCaptions[i];
  }
  return 4;
}

// A kind outside the three is kept as read and leaves the circle bare. Where the chunk is absent,
// the constructor's kind stands.
int CDrawObject_Physics_Electron_Positive::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  if (nTag != CHARGE_CHUNK) return 0;
  m_nKind = CChunkReader::ReadU8(pFile);
  m_SignLine.Read(pFile);
  return 1;
}

// Writes the kind before the line style, the order in which LoadProperty reads them.
void CDrawObject_Physics_Electron_Positive::SaveProperties(CFile* pFile) const {
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, CHARGE_CHUNK, 0);
  CChunkWriter::WriteU8(pFile, m_nKind);
  m_SignLine.Write(pFile);
  chunk.EndChunk();
}

void CDrawObject_Physics_Electron_Positive::Load(CFile* pFile) {
  CDrawObject_Basic_CircleShapeObject::Load(pFile);
  if (m_nPointCount < 2) ThrowChunkFileError(FILE_ERROR_DAMAGED);
}

void CDrawObject_Physics_Electron_Positive::GetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case CHARGE_PAGE_TYPE:
      if (auto* p = PropertyPageRecord<CElectricsElectronPageRecord>(pPage)) p->m_nKind = m_nKind;
      break;
    case CHARGE_PAGE_CIRCLE: CGeometryObject::GetPropertyData(PROPERTY_PAGE_LINE, pPage); break;
    case CHARGE_PAGE_SIGN:
      if (auto* p = PropertyPageRecord<CLinePageRecord>(pPage)) p->m_LineStyle = m_SignLine;
      break;
    case CHARGE_PAGE_FILL: CGeometryObject::GetPropertyData(PROPERTY_PAGE_FILL, pPage); break;
    default: break;
  }
}

int CDrawObject_Physics_Electron_Positive::SetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    // The range test comes before the cast to a byte: a -1 let through would be stored as 255, and
    // the sign would vanish.
    case CHARGE_PAGE_TYPE:
      // A choice the page leaves empty keeps the kind.
      if (auto* p = PropertyPageRecord<CElectricsElectronPageRecord>(pPage))
        if (p->m_nKind >= CHARGE_POSITIVE && p->m_nKind <= CHARGE_CURRENT_IN) m_nKind = (BYTE)p->m_nKind;
      break;
    case CHARGE_PAGE_CIRCLE: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_LINE, pPage);
    case CHARGE_PAGE_SIGN:
      if (auto* p = PropertyPageRecord<CLinePageRecord>(pPage)) m_SignLine = p->m_LineStyle;
      break;
    case CHARGE_PAGE_FILL: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_FILL, pPage);
    default: break;
  }
  return 1;
}

void CDrawObject_Physics_Electron_Positive::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 2) return;
  // The circle goes first so that its fill lies under the sign. Without a pen for the sign the
  // circle still stands.
  CDrawObject_Basic_CircleShapeObject::Draw(g, d);
  CStylePen pen(m_SignLine, FindHostEngine());
  if (pen.Get() == nullptr) return;
  // The arms: half the radius.
  const int e = (int)std::trunc(((double)d[1].x - d[0].x) * 0.5);
  // With the centre at x = 100 and point 1 at x = 125, e is 12.5 cut to 12, and the horizontal arm
  // runs from 88 to 112. If point 1 lies left of the centre, e is negative, which merely swaps the
  // ends of each stroke.
  const int x = d[0].x, y = d[0].y;
  switch (m_nKind) {
    case CHARGE_POSITIVE:
      g->DrawLine(pen.Get(), x - e, y, x + e, y);
      g->DrawLine(pen.Get(), x, y - e, x, y + e);
      break;
    case CHARGE_NEGATIVE: g->DrawLine(pen.Get(), x - e, y, x + e, y); break;
    case CHARGE_CURRENT_IN:
      g->DrawLine(pen.Get(), x - e, y - e, x + e, y + e);
      g->DrawLine(pen.Get(), x - e, y + e, x + e, y - e);
      break;
    default: break;
  }
}

// The base constructor has already set CHARGE_POSITIVE, so the body replaces it afterwards.
CDrawObject_Physics_Electron_Negative::CDrawObject_Physics_Electron_Negative() { m_nKind = CHARGE_NEGATIVE; }
int CDrawObject_Physics_Electron_Negative::GetObjectType() const { return ObjectTypeId::Physics_Electron_Negative; }

CDrawObject_Physics_Electric_Current_In::CDrawObject_Physics_Electric_Current_In() { m_nKind = CHARGE_CURRENT_IN; }
int CDrawObject_Physics_Electric_Current_In::GetObjectType() const { return ObjectTypeId::Physics_Electric_Current_In; }
