// What the mechanics diagram objects share: springs, floors and walls, blocks, ball, cart,
// weights and hook, the measuring instruments, force graphs, pulleys, tracks, hinges and the
// punched tape. Every member is a geometry object on one of the shape bases (or on the
// two-terminal base for the springs) with a fixed type id, its default shape and its own
// picture; members with styles beyond the base line and fill keep them in one property chunk
// of their own and show extra pages.
//
// Chunks of the family (each means something only within its class):
//   2700  the second line style (block, ball, weights) or the cart's three wheel styles,
//         written only when they differ from their defaults;
//   2301  a floor's hatching (2300, an older form, is still read by the straight floor);
//   2340, 2345  the pulley mounts and the hinge ends, written with a literal length.
#pragma once

#include "model/geometry.h"
#include "model/styles.h"

class CFile;

enum : WORD {
  MECHANICS_CHUNK_SECOND_LINE = 2700,
  MECHANICS_CHUNK_FLOOR = 2301,
  MECHANICS_CHUNK_FLOOR_OLD = 2300,
  MECHANICS_CHUNK_MOUNTS = 2340,
  MECHANICS_CHUNK_ENDS = 2345,
};

// Captions of the family's pages.
enum : UINT {
  IDS_MECHANICS_PAGE_BACKGROUND = 9808,  // "背景"
  IDS_MECHANICS_PAGE_OUTLINE = 9810,     // "轮廓线"
  IDS_MECHANICS_PAGE_SHADING = 9811,     // "立体线"
  IDS_MECHANICS_PAGE_CUSTOM = 9812,      // "自定义"
  IDS_MECHANICS_PAGE_WALL = 9886,        // "墙面"
  IDS_MECHANICS_PAGE_HATCH = 9887,       // "阴影"
  IDS_MECHANICS_PAGE_WHEEL_LINE = 9888,  // "轮子线条"
  IDS_MECHANICS_PAGE_WHEEL_FILL = 9889,  // "轮子填充"
  IDS_MECHANICS_PAGE_BODY_FILL = 9890,   // "车厢填充"
  IDS_MECHANICS_PAGE_BODY_LINE = 9891,   // "车厢线条"
  IDS_MECHANICS_PAGE_AUX_LINE = 9912,    // "辅助线"
};

// Fills the page list from parallel arrays of page class names and caption ids; either
// output may be null. Returns the count.
int MechanicsPages(CRuntimeClass** ppPages, UINT* pCaptionIds, const char* const* ppNames, const UINT* pIds,
                   int nCount);

// Chunk 2700 holding one line style, written only when the style differs from the defaults
// of a new line style (solid, black, 0.25 mm).
void MechanicsSaveSecondLine(CFile* pFile, const tagLineStyle& style);
// Tag 2700: reads the style and answers 1; any other tag answers 0 and reads nothing.
int MechanicsLoadSecondLine(CFile* pFile, WORD nTag, tagLineStyle* pStyle);

// The line style of a line page, the fill style of a fill page (nothing for a page of
// another kind).
void MechanicsLineToPage(const tagLineStyle& style, void* pPage);
void MechanicsLineFromPage(tagLineStyle* pStyle, void* pPage);
void MechanicsFillToPage(const tagFillStyle& style, void* pPage);
void MechanicsFillFromPage(tagFillStyle* pStyle, void* pPage);

// The device-pixel polygon helpers of the pictures: a polygon filled with the brush (when
// there is one) and outlined with the pen (when there is one).
void MechanicsFillOutline(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush* pBrush,
                          const POINT* pPoints, int nCount);

// The device point (x, y) in the frame of the object's segment from point 0 to point 1: turned
// about device point 0 by minus the segment's direction and taken relative to it. pLength gets
// the segment's length in device pixels. FALSE without two defined points.
BOOL MechanicsSegmentFrame(const CGeometryObject* pObject, int x, int y, double* pX, double* pY, double* pLength);
// Whether (x, y) lies in the ellipse inscribed in the rectangle from (l, t) to (r, b).
BOOL MechanicsInEllipse(double x, double y, double l, double t, double r, double b);
