/*
 * Holds what a circle or ellipse needs to appear as an arc, and stores, edits and draws it. The
 * same four fields pass through all the paths: Save and Load move them to and from tagged chunks,
 * GetPageData and SetPageData exchange them with the property pages, and Draw turns them into
 * pies, arcs and radii. The object's own line and fill styles stay with the object and are read
 * from it while drawing.
 */
#include "objects/shapes/arcfigure.h"

#include <cmath>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/geometry.h"
#include "model/propertypagerecords.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"
#include "platform/core/mathconst.h"

namespace {

// Screen-clockwise degrees (the graphics library's arcs) of the direction from c to p.
float FigureArcAngle(POINT c, POINT p) { return (float)(360.0 - AngleOfLine(c.x, c.y, p.x, p.y) * 180.0 / kPi); }
}  // namespace

// Only the dash is changed to hidden, so end lines that are switched on later start with the rest
// of the given line style.
CArcFigure::CArcFigure(const tagLineStyle& line) : m_EndLineStyle(line) {
  m_EndLineStyle.m_nDash = LINE_DASH_NONE;
  m_OuterStyle.m_nDash = LINE_DASH_NONE;
}

// Either array may be null; one that is given needs six free places. The order must match the
// ARC_PAGE indexes, since CPropertyLine serves pages 0, 3 and 4 and the index alone tells which
// style is meant.
void CArcFigure::GetPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  static const char* const kPages[6] = {"CPropertyLine", "CPropertyFill", "CPropertyCircleArc",
                                        "CPropertyLine", "CPropertyLine", "CPropertyFill"};
  static const UINT kCaptions[6] = {IDS_PROPERTY_PAGE_LINE,       IDS_PROPERTY_PAGE_FILL,
                                    IDS_PROPERTY_PAGE_CIRCLE_ARC, IDS_PROPERTY_PAGE_END_LINES,
                                    IDS_PROPERTY_PAGE_OUTER_LINE, IDS_PROPERTY_PAGE_SECOND_FILL};
  for (int i = 0; i < 6; ++i) {
    if (ppPages != nullptr) ppPages[i] = CRuntimeClass::FromName(kPages[i]);
    if (pCaptionIds != nullptr) pCaptionIds[i] = kCaptions[i];
  }
}

void CArcFigure::Save(CFile* pFile, BOOL bMadeAsArc) const {
  // A whole figure with hidden end lines needs no chunk, unless its class would otherwise start it
  // as an arc.
  if (m_nArcMode != 0 || m_EndLineStyle.m_nDash != LINE_DASH_NONE || bMadeAsArc) {
    CChunkWriter chunk;
    chunk.BeginChunk(pFile, ARC_CHUNK_MODE, 0);
    // Load reads the mode byte and then the style, so the two must keep this order.
    CChunkWriter::WriteU8(pFile, m_nArcMode);
    m_EndLineStyle.Write(pFile);
    chunk.EndChunk();
  }
  if (m_OuterStyle.m_nDash != LINE_DASH_NONE) {
    CChunkWriter chunk;
    chunk.BeginChunk(pFile, ARC_CHUNK_OUTER, 0);
    m_OuterStyle.Write(pFile);
    chunk.EndChunk();
  }
  if (!m_SecondFill.IsEqual(tagFillStyle())) {
    CChunkWriter chunk;
    chunk.BeginChunk(pFile, ARC_CHUNK_SECOND_FILL, 0);
    m_SecondFill.Write(pFile);
    chunk.EndChunk();
  }
}

// A tag that is not one of the three reads nothing from the file, so the caller can still handle
// it.
int CArcFigure::Load(CFile* pFile, WORD nTag) {
  switch (nTag) {
    case ARC_CHUNK_MODE:
      m_nArcMode = CChunkReader::ReadU8(pFile);
      m_EndLineStyle.Read(pFile);
      return 1;
    case ARC_CHUNK_OUTER: m_OuterStyle.Read(pFile); return 1;
    case ARC_CHUNK_SECOND_FILL: m_SecondFill.Read(pFile); return 1;
    default: return 0;
  }
}

// The answer tells whether the index belongs to these pages, not whether data was copied: a page
// without a fitting record still gives 1.
int CArcFigure::GetPageData(int nPageType, void* pPage) const {
  switch (nPageType) {
    case ARC_PAGE_MODE:
      if (CCircleArcPageRecord* p = PropertyPageRecord<CCircleArcPageRecord>(pPage)) p->m_nArc = m_nArcMode;
      return 1;
    case ARC_PAGE_END_LINES:
      if (CLinePageRecord* p = PropertyPageRecord<CLinePageRecord>(pPage)) p->m_LineStyle = m_EndLineStyle;
      return 1;
    case ARC_PAGE_OUTER_LINE:
      if (CLinePageRecord* p = PropertyPageRecord<CLinePageRecord>(pPage)) p->m_LineStyle = m_OuterStyle;
      return 1;
    case ARC_PAGE_SECOND_FILL:
      if (CFillPageRecord* p = PropertyPageRecord<CFillPageRecord>(pPage)) p->m_FillStyle = m_SecondFill;
      return 1;
    default: return 0;
  }
}

int CArcFigure::SetPageData(int nPageType, void* pPage) {
  switch (nPageType) {
    case ARC_PAGE_MODE:
      // Any value other than 0 is stored as 1.
      if (CCircleArcPageRecord* p = PropertyPageRecord<CCircleArcPageRecord>(pPage)) m_nArcMode = p->m_nArc != 0 ? 1 : 0;
      return 1;
    case ARC_PAGE_END_LINES:
      if (CLinePageRecord* p = PropertyPageRecord<CLinePageRecord>(pPage)) m_EndLineStyle = p->m_LineStyle;
      return 1;
    case ARC_PAGE_OUTER_LINE:
      if (CLinePageRecord* p = PropertyPageRecord<CLinePageRecord>(pPage)) m_OuterStyle = p->m_LineStyle;
      return 1;
    case ARC_PAGE_SECOND_FILL:
      if (CFillPageRecord* p = PropertyPageRecord<CFillPageRecord>(pPage)) m_SecondFill = p->m_FillStyle;
      return 1;
    default: return 0;
  }
}

void CArcFigure::Draw(Gdiplus::Graphics* g, CGeometryObject* pObject, float x, float y, float w, float h, POINT centre,
                      POINT start, POINT end) const {
  if (g == nullptr || pObject == nullptr) return;
  CDrawObject* pEngine = pObject->GetEngineObject();
  CStyleBrush brush(pObject->m_FillStyle);
  CStylePen pen(pObject->m_LineStyle, pEngine);
  // A figure squeezed to nothing by a file draws nothing rather than a degenerate arc.
  if (!(w > 0 && h > 0)) return;
  // Ends that coincide give no sweep to draw, so the figure is drawn whole even in arc mode.
  if (m_nArcMode == 0 || (start.x == end.x && start.y == end.y)) {
    if (brush.Get() != nullptr) g->FillEllipse(brush.Get(), x, y, w, h);
    if (pen.Get() != nullptr) g->DrawEllipse(pen.Get(), x, y, w, h);
    return;
  }
  const float s = FigureArcAngle(centre, start), e = FigureArcAngle(centre, end);
  // The two sweeps run opposite ways from the start and together make the full turn. With the
  // start at the right and the end at the top, s is 360 and e is 270, so fInner is -90 and fOuter
  // is 270.
  const float fInner = AngleDeltaF(s, e, -1), fOuter = AngleDeltaF(s, e, 1);
  if (brush.Get() != nullptr) g->FillPie(brush.Get(), x, y, w, h, s, fInner);
  if (pen.Get() != nullptr) g->DrawArc(pen.Get(), x, y, w, h, s, fInner);
  // The end lines and the outer parts come after the main arc, so where strokes and fills meet,
  // the later ones lie on top.
  CStylePen endPen(m_EndLineStyle, pEngine);
  if (endPen.Get() != nullptr) {
    g->DrawLine(endPen.Get(), start.x, start.y, centre.x, centre.y);
    g->DrawLine(endPen.Get(), centre.x, centre.y, end.x, end.y);
  }
  CStyleBrush second(m_SecondFill);
  if (second.Get() != nullptr) g->FillPie(second.Get(), x, y, w, h, s, fOuter);
  // The selection and drag looks would show a hidden outer arc.
  if (m_OuterStyle.m_nDash == LINE_DASH_NONE && (g_bDrawingSelected || g_bDragFeedback)) return;
  CStylePen outerPen(m_OuterStyle, pEngine);
  if (outerPen.Get() != nullptr) g->DrawArc(outerPen.Get(), x, y, w, h, s, fOuter);
}
