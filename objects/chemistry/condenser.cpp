/*
 * Draws a condenser in a four-corner frame and carries its own settings, two fills and a stopper
 * flag, between the object, its property pages and the document file. Calls for the outline,
 * background and rotation pages go on to CGeometryObject, while the other pages exchange data with
 * the members here. LoadProperty and SaveProperties keep those members in one chunk, in one fixed
 * order. Draw turns the frame into integer offsets and paints from back to front: tube fill,
 * stoppers, jacket, tube outline, nozzles.
 */
#include "objects/chemistry/condenser.h"

#include "model/apparatuspagerecords.h"
#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/objecttypeid.h"
#include "model/propertypagerecords.h"
#include "objects/chemistry/apparatusdraw.h"
#include "platform/core/file.h"

IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Prolong, CDrawObject_Basic_RectShapeObject)

CDrawObject_Chemistry_Prolong::CDrawObject_Chemistry_Prolong()
    : CDrawObject_Basic_RectShapeObject(4, 2500, 1000),
      m_SteamPipeFill(ApparatusSolidFill(0xFFFFFFFF)),
      m_StopperFill(ApparatusSolidFill(0xFF808080)) {
  // m_FillStyle belongs to a base class, so it can't stand in the initializer list and is replaced
  // once the base constructor has run.
  m_FillStyle = ApparatusHatchFill(3, 0xFF000000);
}

int CDrawObject_Chemistry_Prolong::GetObjectType() const { return ObjectTypeId::Chemistry_Prolong; }

// The two lists pair up by position, and the positions follow the PROLONG_PAGE_ values. Three
// pages share CPropertyFill, so only the position tells background, steam pipe and stopper apart;
// a page added or moved here needs the same change in the enum.
int CDrawObject_Chemistry_Prolong::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  return ApparatusPageList(
      ppPages, pCaptionIds, 0,
      {"CPropertyLine", "CPropertyFill", "CPropertyFill", "CPropertyFill", "CPropertyPlug", "CPropertyRotate"},
      {IDS_APPARATUS_PAGE_OUTLINE, IDS_APPARATUS_PAGE_BACKGROUND, IDS_APPARATUS_PAGE_STEAM_PIPE,
       IDS_APPARATUS_PAGE_STOPPER, IDS_APPARATUS_PAGE_CUSTOM, IDS_PROPERTY_PAGE_ROTATE});
}

// The geometry knows its pages by PROPERTY_PAGE_ types, so the page number is translated before
// the call is passed on. An unknown page leaves pPage untouched.
void CDrawObject_Chemistry_Prolong::GetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case PROLONG_PAGE_OUTLINE: CGeometryObject::GetPropertyData(PROPERTY_PAGE_LINE, pPage); break;
    case PROLONG_PAGE_BACKGROUND: CGeometryObject::GetPropertyData(PROPERTY_PAGE_FILL, pPage); break;
    case PROLONG_PAGE_STEAM_PIPE: ApparatusFillToPage(m_SteamPipeFill, pPage); break;
    case PROLONG_PAGE_STOPPER: ApparatusFillToPage(m_StopperFill, pPage); break;
    case PROLONG_PAGE_PLUG: ApparatusPlugToPage(m_bStoppers, pPage); break;
    case PROLONG_PAGE_ROTATE: CGeometryObject::GetPropertyData(PROPERTY_PAGE_ROTATE, pPage); break;
    default: break;
  }
}

// Forwarded pages return the geometry's own result; pages stored here, and unknown ones, return 1.
int CDrawObject_Chemistry_Prolong::SetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case PROLONG_PAGE_OUTLINE: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_LINE, pPage);
    case PROLONG_PAGE_BACKGROUND: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_FILL, pPage);
    case PROLONG_PAGE_STEAM_PIPE: ApparatusFillFromPage(m_SteamPipeFill, pPage); break;
    case PROLONG_PAGE_STOPPER: ApparatusFillFromPage(m_StopperFill, pPage); break;
    case PROLONG_PAGE_PLUG: ApparatusPlugFromPage(m_bStoppers, pPage); break;
    case PROLONG_PAGE_ROTATE: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_ROTATE, pPage);
    default: break;
  }
  return 1;
}

// A foreign tag returns 0 before anything is read, so the file position stays where it was. The
// reads must keep the order of the writes in SaveProperties.
int CDrawObject_Chemistry_Prolong::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  if (nTag != PROLONG_CHUNK) return 0;
  m_SteamPipeFill.Read(pFile);
  m_StopperFill.Read(pFile);
  m_bStoppers = CChunkReader::ReadU8(pFile);
  return 1;
}

void CDrawObject_Chemistry_Prolong::SaveProperties(CFile* pFile) const {
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, PROLONG_CHUNK, 0);
  m_SteamPipeFill.Write(pFile);
  m_StopperFill.Write(pFile);
  CChunkWriter::WriteU8(pFile, m_bStoppers);
  chunk.EndChunk();
}

void CDrawObject_Chemistry_Prolong::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  const ApparatusFrame fr(pPoints);
  // The 64-bit sides keep the products below from overflowing: 415 * W would leave the range of a
  // 32-bit int once W passes about 5.17 million.
  const long long W = fr.W, H = fr.H;
  const int x0 = fr.L, y0 = fr.T;
  auto of = [](long long v) { return (int)v; };
  // At H = 240, f = 52 is the top of mouth and jacket, e = 16 the rim's flare beyond it, and m =
  // (240 - 104 - 30) / 2 = 53, which leaves a pipe 30 high between y = 105 and y = 135.
  const int f = of(52 * H / 240), e = of(16 * H / 240), m = of((H - 2 * f - 30 * H / 240) / 2);
  // At W = 578 the tube's parts add up to the frame: 23 + 8 + 117 + 415 + 15 = 578. Each part is
  // rounded down on its own, so at other widths the tube may end a few pixels short of the right
  // edge.
  const int o = of(23 * W / 578), g = of(8 * W / 578), u = of(117 * W / 578), l = of(415 * W / 578),
            s = of(15 * W / 578), J = of(155 * W / 578), n = of(193 * W / 578);
  const int h = (int)H;
  auto at = [x0, y0](int x, int y) { return POINT{x0 + x, y0 + y}; };
  CStylePen outlineStyle(m_LineStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, outlineStyle);

  // 1. The inner tube: its rim and the tube narrowing from the mouth to the pipe.
  const std::vector<POINT> rim = {at(o, f - e), at(o + g, f), at(o + g, h - f), at(o, h - f + e)};
  Gdiplus::GraphicsPath tube;
  // The last control point sits on the end point, so the curve runs smoothly from the mouth into
  // the pipe. The straight sides are Béziers too, with each control point doubled onto an end.
  ApparatusAddBezier(tube, at(o + g, f), at(o + g + u / 4, f), at(o + g + u, f + m), at(o + g + u, f + m));
  ApparatusAddBezier(tube, at(o + g + u, f + m), at(o + g + u, f + m), at(o + g + u + l, f + m),
                     at(o + g + u + l, f + m));
  // The pipe's far end is cut at a slant, its lower edge s longer than the upper.
  ApparatusAddBezier(tube, at(o + g + u + l, f + m), at(o + g + u + l, f + m), at(o + g + u + l + s, h - f - m),
                     at(o + g + u + l + s, h - f - m));
  ApparatusAddBezier(tube, at(o + g + u + l + s, h - f - m), at(o + g + u + l + s, h - f - m), at(o + g + u, h - f - m),
                     at(o + g + u, h - f - m));
  ApparatusAddBezier(tube, at(o + g + u, h - f - m), at(o + g + u, h - f - m), at(o + g + u / 4, h - f),
                     at(o + g, h - f));
  ApparatusAddBezier(tube, at(o + g, h - f), at(o + g, h - f), at(o + g, f), at(o + g, f));
  tube.CloseFigure();
  {
    CStyleBrush pipe(m_SteamPipeFill);
    if (pipe.Get() != nullptr) {
      Gdiplus::GraphicsPath both;
      // FALSE and StartFigure keep the tube and the rim as separate figures; without them a line
      // would join the two. The loop adds three sides of the rim and CloseFigure the fourth.
      both.AddPath(&tube, FALSE);
      both.StartFigure();
      for (size_t i = 0; i + 1 < rim.size(); ++i) ApparatusAddBezier(both, rim[i], rim[i], rim[i + 1], rim[i + 1]);
      both.CloseFigure();
      ApparatusFillPath(pGraphics, pipe, both);
    }
  }

  // 2. The stoppers: a block before the mouth and a plug in it.
  if (m_bStoppers != 0) {
    // At W = 578 the block covers x = 0 to 23 and the plug x = 31 to 50. They don't overlap, so
    // one path can fill both without a hole.
    const std::vector<POINT> block = {at(0, f), at(o, f), at(o, h - f), at(0, h - f)};
    Gdiplus::GraphicsPath plug;
    ApparatusAddBezier(plug, at(o + g, f), at(o + g + u / 8, f), at(o + g + u / 6, f + m / 8),
                       at(o + g + u / 6, f + m / 8));
    ApparatusAddBezier(plug, at(o + g + u / 6, f + m / 8), at(o + g + u / 6, f + m / 8),
                       at(o + g + u / 6, h - f - m / 8), at(o + g + u / 6, h - f - m / 8));
    ApparatusAddBezier(plug, at(o + g + u / 6, h - f - m / 8), at(o + g + u / 6, h - f - m / 8),
                       at(o + g + u / 8, h - f), at(o + g, h - f));
    ApparatusAddBezier(plug, at(o + g, h - f), at(o + g, h - f), at(o + g, f), at(o + g, f));
    plug.CloseFigure();
    CStyleBrush stopper(m_StopperFill);
    if (stopper.Get() != nullptr) {
      Gdiplus::GraphicsPath both;
      both.AddPath(&plug, FALSE);
      both.StartFigure();
      for (size_t i = 0; i + 1 < block.size(); ++i)
        ApparatusAddBezier(both, block[i], block[i], block[i + 1], block[i + 1]);
      both.CloseFigure();
      ApparatusFillPath(pGraphics, stopper, both);
    }
    // The outlines stand outside the brush test, so stoppers without a fill still show.
    pen.Polygon(block);
    pen.Path(plug);
  }

  // 3. The water jacket in two halves, mirrored about the middle; then the tube's outline.
  const int L = J + o, N = J + o + n, Q = J + 2 * o + n;
  Gdiplus::GraphicsPath upper, lower;
  // At 578 x 240 both halves run from x = 155 to x = 394 with corners 23 wide, the upper from y =
  // 52 to 105 and the lower from 135 to 188. The band between them is the pipe, which the water
  // leaves unpainted.
  ApparatusAddBezier(upper, at(J, f + m), at(J, f), at(L, f), at(L, f));
  ApparatusAddBezier(upper, at(L, f), at(L, f), at(N, f), at(N, f));
  ApparatusAddBezier(upper, at(N, f), at(Q, f), at(Q, f + m), at(Q, f + m));
  ApparatusAddBezier(upper, at(Q, f + m), at(Q, f + m), at(J, f + m), at(J, f + m));
  upper.CloseFigure();
  ApparatusAddBezier(lower, at(J, h - f - m), at(J, h - f), at(L, h - f), at(L, h - f));
  ApparatusAddBezier(lower, at(L, h - f), at(L, h - f), at(N, h - f), at(N, h - f));
  ApparatusAddBezier(lower, at(N, h - f), at(Q, h - f), at(Q, h - f - m), at(Q, h - f - m));
  ApparatusAddBezier(lower, at(Q, h - f - m), at(Q, h - f - m), at(J, h - f - m), at(J, h - f - m));
  lower.CloseFigure();
  {
    CStyleBrush water(m_FillStyle);
    Gdiplus::GraphicsPath both;
    both.AddPath(&upper, FALSE);
    both.AddPath(&lower, FALSE);
    ApparatusFillPath(pGraphics, water, both);
  }
  pen.Path(upper);
  pen.Path(lower);
  // Stroked after the water, because the jacket halves share the pipe's long edges and their fill
  // would otherwise cover part of the line.
  pen.Path(tube);
  pen.Polygon(rim);

  // 4. The nozzles: elbows rising from the jacket's ends, white inside.
  auto nozzle = [&](int P, int y, int sx, int sy) {
    // sx, sy mirror the upper nozzle into the lower one (a point reflection).
    auto q = [&](int dx, int dy) { return at(P + sx * dx, y + sy * dy); };
    // Thirteen points make four curves, each starting where the last one ended. The path stays
    // open, so the outline leaves the nozzle's mouth open. At W = 578 the upper mouth is at x =
    // 178 + 32 = 210, the lower at 371 - 32 = 339.
    const POINT pts[13] = {q(n / 6, 0),      q(0, f / 8),          q(0, f / 8),          q(0, f / 2),  q(0, f / 2),
                           q(0, f),          q(n / 12, f + m / 5), q(n / 8, f + m / 10), q(n / 24, f), q(n / 20, f / 3),
                           q(n / 20, f / 3), q(n / 10, f / 5),     q(n / 6, f / 5)};
    Gdiplus::GraphicsPath path;
    for (int k = 0; k < 4; ++k) ApparatusAddBezier(path, pts[3 * k], pts[3 * k + 1], pts[3 * k + 2], pts[3 * k + 3]);
    // A GraphicsPath can't be copied, so a heap clone is returned and the unique_ptrs below own
    // it.
    return path.Clone();
  };
  std::unique_ptr<Gdiplus::GraphicsPath> top(nozzle(L, 0, 1, 1)), bottom(nozzle(N, h, -1, -1));
  // White covers the jacket's edge under each nozzle's foot, so it comes after the jacket and
  // before the nozzle outlines.
  if (!g_bDragFeedback) {
    Gdiplus::SolidBrush white(Gdiplus::Color(0xFFFFFFFF));
    ApparatusFillPath(pGraphics, &white, *top);
    ApparatusFillPath(pGraphics, &white, *bottom);
  }
  pen.Path(*top);
  pen.Path(*bottom);
}
