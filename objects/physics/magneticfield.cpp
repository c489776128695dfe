/*
 * Draws a rectangular field either as a grid of marks or as parallel lines with an arrowhead at
 * the middle, chosen by m_nKind alone. Draw limits the spacing and passes it to DrawMarks or
 * DrawFieldLines; both count whole spacings along the stored sides, narrow the indexes to the
 * visible part, thin them by a stride and place the rest in device pixels from corner 0. The
 * derived classes differ in defaults and type id only. Kind, size, spacing and arrow travel
 * together through CopyFrom, LoadProperty and SaveProperties.
 */
#include "objects/physics/magneticfield.h"

#include <cmath>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/measurepagerecords.h"
#include "model/objecttypeid.h"
#include "model/propertypagerecords.h"
#include "objects/physics/fieldmarks.h"
#include "objects/shapes/line.h"
#include "objects/shapes/point.h"
#include "platform/core/file.h"
#include "platform/core/mathconst.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Physics_MagneticField_In, CDrawObject_Basic_PureRect)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_MagneticField_Out, CDrawObject_Physics_MagneticField_In)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_MagneticField_Up, CDrawObject_Physics_MagneticField_In)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_MagneticField_Down, CDrawObject_Physics_MagneticField_Up)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_MagneticField_Left, CDrawObject_Physics_MagneticField_Up)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_MagneticField_Right, CDrawObject_Physics_MagneticField_Up)

namespace {

// In 0.01 mm: crosses of 1.5 mm, dots of 0.25 mm, 4 mm apart.
enum : WORD { kFieldInSize = 150, kFieldOutSize = 25, kFieldSpacing = 400 };

// The indexes 0 .. n - 1 of the marks or lines whose centres, origin + (i + 1/2) steps, fall
// in the visible span [lo, hi] widened by the margin; all of them without a visible span.
FieldIndexRange RectFieldRange(long long n, double dOrigin, double dStep, bool bVisible, double dLo, double dHi,
                               double dMargin) {
  // For n = 0, a side shorter than one spacing, this is 0 to -1, an empty range for the callers'
  // loops.
  if (!bVisible) return {0, n - 1};
  // The phase 0.5 must agree with the sp / 2 that the drawing loops add, or marks at the border of
  // the view would be dropped or kept wrongly.
  return FieldVisibleRange(0, n - 1, dOrigin, dStep, 0.5, dLo - dMargin, dHi + dMargin);
}

}  // namespace

CDrawObject_Physics_MagneticField_In::CDrawObject_Physics_MagneticField_In()
    : CDrawObject_Basic_PureRect(4, 3000, 3000),
      m_nKind(MAGNETIC_IN),
      m_nMarkSize(kFieldInSize),
      m_nSpacing(kFieldSpacing) {
  // The arrow is set for the mark kinds too: it is stored with them and is ready if the kind
  // becomes a direction.
  m_Arrow.m_nShape = ARROW_TRIANGLE;
  m_Arrow.m_nLength = 300;
  m_Arrow.m_nWidth = 300;
}

int CDrawObject_Physics_MagneticField_In::GetObjectType() const { return ObjectTypeId::Physics_MagneticField_In; }

// Any class of this family can be the source, since all derive from this one; the kind is copied
// along, while GetObjectType keeps answering for the target's own class.
void CDrawObject_Physics_MagneticField_In::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_PureRect::CopyFrom(pSource);
  if (const auto* p = dynamic_cast<const CDrawObject_Physics_MagneticField_In*>(pSource)) {
    m_nKind = p->m_nKind;
    m_nMarkSize = p->m_nMarkSize;
    m_nSpacing = p->m_nSpacing;
    m_Arrow = p->m_Arrow;
  }
}

int CDrawObject_Physics_MagneticField_In::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  // The order is that of the FIELD_PAGE_ indexes handled in GetPropertyData and SetPropertyData;
  // moving an entry here means changing the indexes as well.
  static const char* const kPages[4] = {"CPropertyMegneticField", "CPropertyLine", "CPropertyArrow", "CPropertyRotate"};
  static const UINT kCaptions[4] = {IDS_PROPERTY_PAGE_KIND, IDS_PROPERTY_PAGE_LINE, IDS_PROPERTY_PAGE_ARROW,
                                    IDS_PROPERTY_PAGE_ROTATE};
  for (int i = 0; i < 4; ++i) {
    if (ppPages != nullptr) ppPages[i] = CRuntimeClass::FromName(kPages[i]);
    if (pCaptionIds != nullptr) pCaptionIds[i] = kCaptions[i];
  }
  return 4;
}

int CDrawObject_Physics_MagneticField_In::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  // 0 tells that the tag was not taken; no byte has been read by then.
  if (nTag != FIELD_CHUNK) return 0;
  m_nKind = CChunkReader::ReadU8(pFile);
  m_nMarkSize = CChunkReader::ReadU16(pFile);
  m_nSpacing = CChunkReader::ReadU16(pFile);
  // The circular fields use the same tag but end the chunk with a line style instead of an arrow,
  // so the layout depends on the class that owns the chunk.
  m_Arrow.Read(pFile);
  return 1;
}

void CDrawObject_Physics_MagneticField_In::SaveProperties(CFile* pFile) const {
  CChunkWriter chunk;
  // The writes between BeginChunk and EndChunk must keep the order and widths that LoadProperty
  // reads.
  chunk.BeginChunk(pFile, FIELD_CHUNK, 0);
  CChunkWriter::WriteU8(pFile, m_nKind);
  CChunkWriter::WriteU16(pFile, m_nMarkSize);
  CChunkWriter::WriteU16(pFile, m_nSpacing);
  m_Arrow.Write(pFile);
  chunk.EndChunk();
}

void CDrawObject_Physics_MagneticField_In::Load(CFile* pFile) {
  CDrawObject_Basic_PureRect::Load(pFile);
  // The drawing and the corner handles read four corners.
  if (m_nPointCount < 4) ThrowChunkFileError(FILE_ERROR_DAMAGED);
}

void CDrawObject_Physics_MagneticField_In::GetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case FIELD_PAGE_TYPE:
      if (auto* p = PropertyPageRecord<CMagneticFieldPageRecord>(pPage))
        p->FillFromField(m_nKind, m_nMarkSize, m_nSpacing);
      break;
    // The sheet's own page index is translated to the base class's page constant; the two
    // numberings are separate.
    case FIELD_PAGE_LINE: CGeometryObject::GetPropertyData(PROPERTY_PAGE_LINE, pPage); break;
    case FIELD_PAGE_ARROW:
      if (auto* p = PropertyPageRecord<CArrowPageRecord>(pPage)) p->m_Arrow = m_Arrow;
      break;
    case FIELD_PAGE_ROTATE: CGeometryObject::GetPropertyData(PROPERTY_PAGE_ROTATE, pPage); break;
    default: break;
  }
}

// Line and rotate pages hand back the base class's result; the rest return 1, also when the record
// is missing or the index unknown and nothing is changed.
int CDrawObject_Physics_MagneticField_In::SetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case FIELD_PAGE_TYPE:
      if (auto* p = PropertyPageRecord<CMagneticFieldPageRecord>(pPage))
        p->TakeToField(m_nKind, m_nMarkSize, m_nSpacing);
      break;
    case FIELD_PAGE_LINE: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_LINE, pPage);
    case FIELD_PAGE_ARROW:
      if (auto* p = PropertyPageRecord<CArrowPageRecord>(pPage)) m_Arrow = p->m_Arrow;
      break;
    case FIELD_PAGE_ROTATE: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_ROTATE, pPage);
    default: break;
  }
  return 1;
}

// The finished field has no frame: outside a drag just the marks or the lines are drawn, and a
// kind outside both groups draws nothing.
void CDrawObject_Physics_MagneticField_In::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 4 || m_pPoints == nullptr) return;
  if (g_bDragFeedback) {
    // Only the frame follows the mouse.
    FillDeviceRect(g, d);
    DrawDeviceRect(g, d);
    return;
  }
  // The spacing within the page's range: a stored 0 never divides.
  const int nSpacing = FieldSpacingToDraw(m_nSpacing);
  // The second test takes the directions as one range, so MAGNETIC_DOWN and MAGNETIC_LEFT must
  // keep values between MAGNETIC_UP and MAGNETIC_RIGHT.
  if (m_nKind == MAGNETIC_IN || m_nKind == MAGNETIC_OUT)
    DrawMarks(g, d, nSpacing);
  else if (m_nKind >= MAGNETIC_UP && m_nKind <= MAGNETIC_RIGHT)
    DrawFieldLines(g, d, nSpacing);
}

// Expects sp already limited by Draw, since it divides by it.
void CDrawObject_Physics_MagneticField_In::DrawMarks(Gdiplus::Graphics* g, const POINT* d, int sp) {
  const int nSize = FieldMarkSizeToDraw(m_nMarkSize);
  CStylePen pen(FieldMarkLine(m_LineStyle, nSize), FindHostEngine());
  // Without a pen the dots are left out too, although they have a brush.
  if (pen.Get() == nullptr) return;
  Gdiplus::SolidBrush brush{Gdiplus::Color(GetDisplayLineColor())};
  const int a = FieldMarkHalfSize(ToPixels(nSize));
  const POINT* s = m_pPoints;
  // Whole spacings only: a side of 3000 at spacing 400 gives 7, with centres at 200, 600 and so on
  // to 2600, and the remaining 200 stays empty at the far end. Counting on stored points keeps the
  // number of marks independent of the zoom.
  const long long nCols = (long long)(Distance(s[0].x, s[0].y, s[1].x, s[1].y) / sp);
  const long long nRows = (long long)(Distance(s[0].x, s[0].y, s[3].x, s[3].y) / sp);
  double l = 0, t = 0, r = 0, b = 0;
  const bool bVisible = FieldVisibleBox(g, &l, &t, &r, &b);
  const double step = ToPixelsF(sp);
  // Half a mark plus 2 pixels of margin keeps marks that are only partly in view.
  const FieldIndexRange cols = RectFieldRange(nCols, d[0].x, step, bVisible, l, r, a + 2);
  const FieldIndexRange rows = RectFieldRange(nRows, d[0].y, step, bVisible, t, b, a + 2);
  // One stride serves rows and columns, so a thinned grid stays square.
  const long long k = FieldStrideWithinBudget(FieldMarkStride(step), rows, cols);
  CFieldMarkPath marks(m_nKind, a);
  for (long long row = FieldFirstOfStride(rows.first, k); row <= rows.last; row += k) {
    // The centre of the row's cell, converted from the full stored distance so that rounding does
    // not build up: row 2 at spacing 400 lies 400 * 2 + 200 = 1000 below the corner.
    const int y = d[0].y + ToPixels((int)(sp * row + sp / 2));
    for (long long col = FieldFirstOfStride(cols.first, k); col <= cols.last; col += k)
      marks.Add(d[0].x + ToPixels((int)(sp * col + sp / 2)), y);
  }
  marks.Draw(g, pen.Get(), &brush);
}

// Like DrawMarks, needs a limited spacing. The lines take the object's line style, while the heads
// have the arrow's own colour.
void CDrawObject_Physics_MagneticField_In::DrawFieldLines(Gdiplus::Graphics* g, const POINT* d, int sp) {
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  const bool bVertical = m_nKind == MAGNETIC_UP || m_nKind == MAGNETIC_DOWN;
  const POINT* s = m_pPoints;
  // Vertical lines across the width, horizontal ones down the height.
  const double dAcross =
      bVertical ? Distance(s[0].x, s[0].y, s[1].x, s[1].y) : Distance(s[0].x, s[0].y, s[3].x, s[3].y);
  // A partial spacing at the far side gets no line: 3000 across at 400 gives 7 lines.
  const long long n = (long long)(dAcross / sp);
  double l = 0, t = 0, r = 0, b = 0;
  const bool bVisible = FieldVisibleBox(g, &l, &t, &r, &b);
  // The head's length also serves as the margin of the visible range, so a line just out of view
  // is still drawn for the sake of its head.
  const int nHead = ToPixels(m_Arrow.m_nLength);
  const FieldIndexRange range = bVertical ? RectFieldRange(n, d[0].x, ToPixelsF(sp), bVisible, l, r, nHead + 2)
                                          : RectFieldRange(n, d[0].y, ToPixelsF(sp), bVisible, t, b, nHead + 2);
  // The head's tip lies its length beyond the line's middle, pointing the field's way; its base
  // sits on the middle.
  const int nMidY = (d[0].y + d[3].y) / 2, nMidX = (d[0].x + d[1].x) / 2;
  // The lines form a single row, so the second range is one index and the budget counts lines
  // alone.
  const long long nStride = FieldStrideWithinBudget(FieldMarkStride(ToPixelsF(sp)), range, FieldIndexRange{0, 0});
  for (long long i = FieldFirstOfStride(range.first, nStride); i <= range.last; i += nStride) {
    const int k = ToPixels((int)(sp * i + sp / 2));
    if (bVertical) {
      const int x = d[0].x + k;
      g->DrawLine(pen.Get(), x, d[0].y, x, d[3].y);
      const bool bUp = m_nKind == MAGNETIC_UP;
      // The angle runs from the tip back to the base, counterclockwise from the right with y
      // upwards: an upward head has its base below the tip, hence 1.5 pi. With nMidY 100 and nHead
      // 12 its tip is at y 88.
      m_Arrow.Draw(g, x, bUp ? nMidY - nHead : nMidY + nHead, bUp ? 1.5 * kPi : 0.5 * kPi, m_LineStyle.m_nWidth,
                   m_Arrow.m_crColor, FindHostEngine());
    } else {
      const int y = d[0].y + k;
      g->DrawLine(pen.Get(), d[0].x, y, d[1].x, y);
      const bool bLeft = m_nKind == MAGNETIC_LEFT;
      // By the same rule a head pointing left has its base to the right, angle 0, and one pointing
      // right has angle pi.
      m_Arrow.Draw(g, bLeft ? nMidX - nHead : nMidX + nHead, y, bLeft ? 0.0 : kPi, m_LineStyle.m_nWidth,
                   m_Arrow.m_crColor, FindHostEngine());
    }
  }
}

// ---- The other kinds ----

CDrawObject_Physics_MagneticField_Out::CDrawObject_Physics_MagneticField_Out() {
  // Runs after the base constructor and replaces its kind and size; spacing and arrow stay.
  m_nKind = MAGNETIC_OUT;
  m_nMarkSize = kFieldOutSize;
}
int CDrawObject_Physics_MagneticField_Out::GetObjectType() const { return ObjectTypeId::Physics_MagneticField_Out; }

CDrawObject_Physics_MagneticField_Up::CDrawObject_Physics_MagneticField_Up() { m_nKind = MAGNETIC_UP; }
int CDrawObject_Physics_MagneticField_Up::GetObjectType() const { return ObjectTypeId::Physics_MagneticField_Up; }

// The base constructor sets MAGNETIC_UP first, so this assignment has the last word; the same
// holds for left and right below.
CDrawObject_Physics_MagneticField_Down::CDrawObject_Physics_MagneticField_Down() { m_nKind = MAGNETIC_DOWN; }
int CDrawObject_Physics_MagneticField_Down::GetObjectType() const { return ObjectTypeId::Physics_MagneticField_Down; }

CDrawObject_Physics_MagneticField_Left::CDrawObject_Physics_MagneticField_Left() { m_nKind = MAGNETIC_LEFT; }
int CDrawObject_Physics_MagneticField_Left::GetObjectType() const { return ObjectTypeId::Physics_MagneticField_Left; }

CDrawObject_Physics_MagneticField_Right::CDrawObject_Physics_MagneticField_Right() { m_nKind = MAGNETIC_RIGHT; }
int CDrawObject_Physics_MagneticField_Right::GetObjectType() const { return ObjectTypeId::Physics_MagneticField_Right; }
