// What circles and ellipses add to show themselves as an arc: the arc mode, the style of the
// two radii to the arc ends (end lines), the outline and the fill of the part outside the arc
// (outer arc, second fill); their property chunks, page exchange and drawing. The circle and
// the ellipse each embed one and hand it their box, centre and arc ends.
#pragma once

#include "model/styles.h"
#include "platform/core/types.h"

class CFile;
class CGeometryObject;
struct CRuntimeClass;
namespace Gdiplus {
class Graphics;
}  // namespace Gdiplus

// Property chunks of circles and ellipses. The second fill's chunk is written only when it is
// not the default, so files without arcs of a second fill stay as they were.
enum : WORD {
  ARC_CHUNK_MODE = 2030,         // u8 arc mode, end-line style
  ARC_CHUNK_OUTER = 2031,        // outer-arc style
  ARC_CHUNK_SECOND_FILL = 2032,  // second fill
};

// Captions of the arc pages.
enum : UINT {
  IDS_PROPERTY_PAGE_END_LINES = 9867,    // "端线"
  IDS_PROPERTY_PAGE_CIRCLE_ARC = 9869,   // "圆弧"
  IDS_PROPERTY_PAGE_OUTER_LINE = 9902,   // "线条2"
  IDS_PROPERTY_PAGE_SECOND_FILL = 9903,  // "填充2"
};

// Page indexes common to the circle's and the ellipse's lists.
enum : int {
  ARC_PAGE_LINE = 0,
  ARC_PAGE_FILL = 1,
  ARC_PAGE_MODE = 2,
  ARC_PAGE_END_LINES = 3,
  ARC_PAGE_OUTER_LINE = 4,
  ARC_PAGE_SECOND_FILL = 5,
  ARC_PAGE_LAST = 6,  // the circle's radius, the ellipse's rotation
};

struct CArcFigure {
  BYTE m_nArcMode = 0;          // 0 the whole figure, 1 the arc
  tagLineStyle m_EndLineStyle;  // the radii to the arc ends
  tagLineStyle m_OuterStyle;    // outline of the part outside the arc
  tagFillStyle m_SecondFill;    // fill of the part outside the arc

  // The end lines copy the line style, hidden; the outer arc is hidden.
  explicit CArcFigure(const tagLineStyle& line);

  // The first six pages' class names and captions into the arrays (from index 0).
  static void GetPages(CRuntimeClass** ppPages, UINT* pCaptionIds);

  // bMadeAsArc: the class makes its figures in arc mode (sector, elliptic arc), so a figure of
  // it without chunk 2030 would read back as an arc: its chunk 2030 is written always.
  void Save(CFile* pFile, BOOL bMadeAsArc) const;
  // 1 when the tag is one of the arc chunks (read), else 0.
  int Load(CFile* pFile, WORD nTag);
  // Pages 2 to 5 (arc mode, end lines, outer arc, second fill); other indexes do nothing and
  // answer 0.
  int GetPageData(int nPageType, void* pPage) const;
  int SetPageData(int nPageType, void* pPage);

  // Draws the figure inscribed in the device box (x, y, w, h) with its centre and the two
  // device arc ends: whole (also when the ends coincide), or the arc with its fill, the end
  // lines, the second fill and the outer arc.
  void Draw(Gdiplus::Graphics* pGraphics, CGeometryObject* pObject, float x, float y, float w, float h, POINT centre,
            POINT start, POINT end) const;
};
