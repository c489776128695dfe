/*
 * Draws a disc with a centred grid of field marks and carries the marks' kind, size, spacing and
 * line style through copying, the property sheet and the file. Draw lays down the fill, then the
 * marks clipped to the disc, then the outline. What appears on the disc follows m_nKind and not
 * the class, so the derived class changes just the defaults and the type id. A further stored
 * setting would have to go into CopyFrom, LoadProperty and SaveProperties alike.
 */
#include "objects/physics/magneticcirclefield.h"

#include <algorithm>
#include <cmath>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/measurepagerecords.h"
#include "model/objecttypeid.h"
#include "model/propertypagerecords.h"
#include "objects/physics/fieldmarks.h"
#include "objects/shapes/point.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Physics_MagneticCircleField_In, CDrawObject_Basic_PureCircle)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_MagneticCircleField_Out, CDrawObject_Physics_MagneticCircleField_In)

namespace {

// The sheet holds two line pages, so each gets a caption of its own.
enum : UINT { IDS_FIELD_PAGE_MARK_LINE = 9910, IDS_FIELD_PAGE_CIRCLE_LINE = 9911 };  // "磁场线条", "圆周线条"

}  // namespace

CDrawObject_Physics_MagneticCircleField_In::CDrawObject_Physics_MagneticCircleField_In()
    : CDrawObject_Basic_PureCircle(2, 3000), m_nKind(MAGNETIC_IN), m_nMarkSize(150), m_nSpacing(400) {}

int CDrawObject_Physics_MagneticCircleField_In::GetObjectType() const {
  return ObjectTypeId::Physics_MagneticCircleField_In;
}

// The cast accepts either circular class as the source; from another kind of object nothing beyond
// the base class's copy is taken.
void CDrawObject_Physics_MagneticCircleField_In::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_PureCircle::CopyFrom(pSource);
  if (const auto* p = dynamic_cast<const CDrawObject_Physics_MagneticCircleField_In*>(pSource)) {
    m_nKind = p->m_nKind;
    m_nMarkSize = p->m_nMarkSize;
    m_nSpacing = p->m_nSpacing;
    m_MarkLine = p->m_MarkLine;
  }
}

int CDrawObject_Physics_MagneticCircleField_In::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  // The entries follow the CIRCLE_FIELD_PAGE_ indexes, which GetPropertyData and SetPropertyData
  // switch on. The names are lookup keys for FromName, so their spelling matters.
  static const char* const kPages[4] = {"CPropertyMegneticCircleField", "CPropertyLine", "CPropertyLine",
                                        "CPropertyFill"};
  static const UINT kCaptions[4] = {IDS_PROPERTY_PAGE_KIND, IDS_FIELD_PAGE_MARK_LINE, IDS_FIELD_PAGE_CIRCLE_LINE,
                                    IDS_PROPERTY_PAGE_FILL};
  for (int i = 0; i < 4; ++i) {
    // Either array may be null; the page count is returned regardless.
    if (ppPages != nullptr) ppPages[i] = CRuntimeClass::FromName(kPages[i]);
    if (pCaptionIds != nullptr) pCaptionIds[i] = kCaptions[i];
  }
  return 4;
}

int CDrawObject_Physics_MagneticCircleField_In::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  // Another tag returns 0 before anything is read, so the file position stays where it was.
  if (nTag != FIELD_CHUNK) return 0;
  // The reads mirror the order and widths in SaveProperties. Size and spacing are kept as stored;
  // Draw limits them when it uses them.
  m_nKind = CChunkReader::ReadU8(pFile);
  m_nMarkSize = CChunkReader::ReadU16(pFile);
  m_nSpacing = CChunkReader::ReadU16(pFile);
  m_MarkLine.Read(pFile);
  return 1;
}

void CDrawObject_Physics_MagneticCircleField_In::SaveProperties(CFile* pFile) const {
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, FIELD_CHUNK, 0);
  CChunkWriter::WriteU8(pFile, m_nKind);
  CChunkWriter::WriteU16(pFile, m_nMarkSize);
  CChunkWriter::WriteU16(pFile, m_nSpacing);
  m_MarkLine.Write(pFile);
  chunk.EndChunk();
}

void CDrawObject_Physics_MagneticCircleField_In::Load(CFile* pFile) {
  CDrawObject_Basic_PureCircle::Load(pFile);
  // The test has to follow the base class's Load, which brings in the point count.
  if (m_nPointCount < 2) ThrowChunkFileError(FILE_ERROR_DAMAGED);
}

void CDrawObject_Physics_MagneticCircleField_In::GetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case CIRCLE_FIELD_PAGE_TYPE:
      if (auto* p = PropertyPageRecord<CMagneticFieldPageRecord>(pPage))
        p->FillFromField(m_nKind, m_nMarkSize, m_nSpacing);
      break;
    // Pages 1 and 2 use the same page class, and the index alone separates them: this one
    // exchanges m_MarkLine, the next goes to the base class as its ordinary line page.
    case CIRCLE_FIELD_PAGE_MARKS:
      if (auto* p = PropertyPageRecord<CLinePageRecord>(pPage)) p->m_LineStyle = m_MarkLine;
      break;
    case CIRCLE_FIELD_PAGE_CIRCLE: CGeometryObject::GetPropertyData(PROPERTY_PAGE_LINE, pPage); break;
    case CIRCLE_FIELD_PAGE_FILL: CGeometryObject::GetPropertyData(PROPERTY_PAGE_FILL, pPage); break;
    default: break;
  }
}

// The circle and fill pages return the base class's result. The other paths return 1, even for an
// unknown index or a missing record, where nothing changes.
int CDrawObject_Physics_MagneticCircleField_In::SetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case CIRCLE_FIELD_PAGE_TYPE:
      if (auto* p = PropertyPageRecord<CMagneticFieldPageRecord>(pPage))
        p->TakeToField(m_nKind, m_nMarkSize, m_nSpacing);
      break;
    case CIRCLE_FIELD_PAGE_MARKS:
      if (auto* p = PropertyPageRecord<CLinePageRecord>(pPage)) m_MarkLine = p->m_LineStyle;
      break;
    case CIRCLE_FIELD_PAGE_CIRCLE: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_LINE, pPage);
    case CIRCLE_FIELD_PAGE_FILL: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_FILL, pPage);
    default: break;
  }
  return 1;
}

void CDrawObject_Physics_MagneticCircleField_In::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 2 || m_pPoints == nullptr) return;
  // During a drag the base class draws the bare circle and the grid is skipped.
  if (g_bDragFeedback) {
    CDrawObject_Basic_PureCircle::Draw(g, d);
    return;
  }
  const double r = std::hypot((double)d[1].x - d[0].x, (double)d[1].y - d[0].y);
  const float x0 = (float)(d[0].x - r), y0 = (float)(d[0].y - r), D = (float)(2 * r);
  CStyleBrush fill(m_FillStyle);
  if (fill.Get() != nullptr) g->FillEllipse(fill.Get(), x0, y0, D, D);

  if (m_nKind == MAGNETIC_IN || m_nKind == MAGNETIC_OUT) {
    const int nSize = FieldMarkSizeToDraw(m_nMarkSize), sp = FieldSpacingToDraw(m_nSpacing);
    CStylePen pen(FieldMarkLine(m_MarkLine, nSize), FindHostEngine());
    Gdiplus::SolidBrush brush{Gdiplus::Color(GetDisplayColor(m_MarkLine.m_crColor))};
    const int a = FieldMarkHalfSize(ToPixels(nSize));
    // The grid reaches from the centre to the radius point in whole spacings, the centre's
    // mark always included.
    const long long nReach = std::max<long long>(0, ((long long)m_pPoints[1].x - nSize / 2 - m_pPoints[0].x) / sp + 1);
    Gdiplus::Region saved;
    // The clip cuts the marks at the circle. It is intersected with the clip already set, so
    // drawing never spreads beyond the caller's area, and the saved one must be put back on
    // leaving this block.
    g->GetClip(&saved);
    Gdiplus::GraphicsPath disc;
    disc.AddEllipse(x0, y0, D, D);
    g->SetClip(&disc, Gdiplus::CombineModeIntersect);
    double l = 0, t = 0, rr = 0, b = 0;
    const double step = ToPixelsF(sp);
    // With the radius point 1500 to the right of the centre, size 150 and spacing 400, nReach is
    // (1500 - 75) / 400 + 1 = 4, so both ranges start as -4 to 4. They stay whole if no visible
    // box is found.
    FieldIndexRange cols{-nReach, nReach}, rows{-nReach, nReach};
    if (FieldVisibleBox(g, &l, &t, &rr, &b)) {
      // The margin of half a mark and 2 pixels keeps marks whose centre is just out of view but
      // whose edge is not. The phase 0 puts marks on whole steps from the centre.
      cols = FieldVisibleRange(-nReach, nReach, d[0].x, step, 0, l - a - 2, rr + a + 2);
      rows = FieldVisibleRange(-nReach, nReach, d[0].y, step, 0, t - a - 2, b + a + 2);
    }
    // Offsets from the centre, the same to either side.
    auto offset = [&](long long i) { return i < 0 ? -ToPixels((int)(-sp * i)) : ToPixels((int)(sp * i)); };
    // Marks under 2 pixels apart every n-th, the centre's always among them.
    const long long n = FieldStrideWithinBudget(FieldMarkStride(step), rows, cols);
    CFieldMarkPath marks(m_nKind, a);
    for (long long k = FieldFirstOfStride(rows.first, n); k <= rows.last; k += n) {
      // Each position is converted from its full distance to the centre, so pixel rounding does
      // not add up across the grid.
      const int y = d[0].y + offset(k);
      for (long long m = FieldFirstOfStride(cols.first, n); m <= cols.last; m += n) marks.Add(d[0].x + offset(m), y);
    }
    marks.Draw(g, pen.Get(), &brush);
    g->SetClip(&saved);
  }
  // Drawn after the clip is restored; inside the disc's clip the outer half of the stroke would be
  // lost.
  CStylePen outline(m_LineStyle, FindHostEngine());
  if (outline.Get() != nullptr) g->DrawEllipse(outline.Get(), x0, y0, D, D);
}

CDrawObject_Physics_MagneticCircleField_Out::CDrawObject_Physics_MagneticCircleField_Out() {
  // The base constructor has already set the crosses' defaults; kind and size are replaced here,
  // and the spacing of 400 stays.
  m_nKind = MAGNETIC_OUT;
  m_nMarkSize = 25;
}

int CDrawObject_Physics_MagneticCircleField_Out::GetObjectType() const {
  return ObjectTypeId::Physics_MagneticCircleField_Out;
}
