// CDrawObject_Chemistry_Beaker: the beaker, and the vessel base of the flasks, bottles, test
// tubes, cylinder, trough, pipettes, burettes and funnels. Its frame is the rectangle of points
// 0 to 3 (0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left); point 4 is the liquid level,
// dragged as the fifth handle. The inside of the outline is filled with the background fill
// (the fill style) above the level and the liquid fill below it; the liquid's top edge and its
// surface line stay horizontal on the page whatever the vessel's rotation. Highlight lines are
// drawn in a line style of their own (the 3-D lines).
//
// Every length is an integer division of the frame's device width or height, so a vessel looks
// the same at every zoom up to rounding. A subclass replaces the outline (DrawOutline and
// CreateOutlineRegion) and the highlight lines (DrawShading) and keeps the liquid, the level
// handle, the width limit, the five pages and property chunk 2710 (3-D line style, liquid
// fill), which it follows with a chunk of its own.
#pragma once

#include <initializer_list>

#include "model/styles.h"
#include "objects/shapes/rectshapeobject.h"
#include "platform/gdi/gdiplus.h"

class CRgn;

enum : WORD { VESSEL_CHUNK = 2710 };
enum : int { VESSEL_POINT_COUNT = 5, VESSEL_LEVEL_POINT = 4 };
// The level point keeps this far (0.01 mm) inside the frame's sides.
enum : int { VESSEL_LEVEL_MARGIN = 150 };

// Captions of the apparatus pages.
enum : UINT {
  IDS_APPARATUS_PAGE_BACKGROUND = 9808,  // "背景"
  IDS_APPARATUS_PAGE_LIQUID = 9809,      // "液体"
  IDS_APPARATUS_PAGE_OUTLINE = 9810,     // "轮廓线"
  IDS_APPARATUS_PAGE_SHADING = 9811,     // "立体线"
  IDS_APPARATUS_PAGE_CUSTOM = 9812,      // "自定义"
  IDS_APPARATUS_PAGE_STOPPER = 9813,     // "塞子"
  IDS_APPARATUS_PAGE_BULB = 9814,        // "橡皮头"
  IDS_APPARATUS_PAGE_RATIO = 9815,       // "径宽比"
  IDS_APPARATUS_PAGE_TAP = 9816,         // "控制塞"
  IDS_APPARATUS_PAGE_DESICCANT = 9817,   // "干燥剂"
  IDS_APPARATUS_PAGE_RUBBER = 9818,      // "橡皮管"
  IDS_APPARATUS_PAGE_PARTS = 9819,       // "自定义部件"
  IDS_APPARATUS_PAGE_SIZES = 9820,       // "自定义大小"
  IDS_APPARATUS_PAGE_LID = 9843,         // "盖子"
};

// The vessel's pages, in order.
enum : int {
  VESSEL_PAGE_OUTLINE = 0,
  VESSEL_PAGE_SHADING = 1,
  VESSEL_PAGE_BACKGROUND = 2,
  VESSEL_PAGE_LIQUID = 3,
  VESSEL_PAGE_ROTATE = 4,
  VESSEL_PAGE_COUNT = 5,
};

// A fill of one colour (back colour white, solid).
tagFillStyle ApparatusSolidFill(DWORD crColor);
// The device frame of the first four points: L, R = x of points 0 and 1, T = y of point 0,
// B = y of point 2.
struct ApparatusFrame {
  explicit ApparatusFrame(const POINT* p) : L(p[0].x), T(p[0].y), R(p[1].x), B(p[2].y), W(R - L), H(B - T) {}
  int L, T, R, B, W, H;
};

class CDrawObject_Chemistry_Beaker : public CDrawObject_Basic_RectShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Beaker)
 public:
  // 25 x 30 mm.
  CDrawObject_Chemistry_Beaker();
  // The frame nWidth x nHeight and the level point at (nWidth / 2, 4 x nHeight / 5).
  CDrawObject_Chemistry_Beaker(int nPointCount, int nWidth, int nHeight);

  int GetObjectType() const override;
  // Outline, 3-D lines, background, liquid, rotation.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  // Chunk 2710; any other tag is not this class's.
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  // A stored vessel without its level point is damaged.
  void Load(CFile* pFile) override;
  void CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) override;
  // 2.0: the widest a beaker may be dragged, in times its height.
  double GetMaxAspectRatio() const override;
  // Handle 4 moves the level within the frame; a corner moves as for any frame, the width
  // then limited, and the level keeps its place relative to the frame.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // DrawContents, DrawOutline, then DrawShading unless drag feedback is drawn.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  virtual void DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints);
  // The background above the level and the liquid below it, clipped to the outline region,
  // then the liquid surface.
  virtual void DrawContents(Gdiplus::Graphics* pGraphics, const POINT* pPoints);
  virtual void DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints);

  // The surface line through the level point, horizontal on the page, as far as it stays
  // inside the region (searched within the frame when the level point lies outside it).
  void DrawLiquidSurface(Gdiplus::Graphics* pGraphics, const POINT* pPoints, CRgn* pRegion);
  // The ends of that line, without drawing; FALSE when no point of it lies inside.
  BOOL FindLiquidSurface(const POINT* pPoints, CRgn* pRegion, POINT* pFrom, POINT* pTo) const;
  // The device region below the level line through the level point of pPoints, horizontal on
  // the page, reaching well beyond the frame on the other three sides.
  void CreateBelowLevelRegion(CRgn* pRgn, const POINT* pPoints) const;

  // Moves the level point by (dx, dy) within the frame of the working points: y between the
  // top and the bottom, x VESSEL_LEVEL_MARGIN inside the sides.
  void MoveLevelPoint(POINT& level, int dx, int dy) const;
  // A corner drag of the frame (the base's rule and the width limit); each level point named
  // keeps its place relative to the frame.
  void ResizeKeepingLevels(CDragState& drag, int dx, int dy, std::initializer_list<int> levels);

  tagLineStyle m_ShadingStyle;
  tagFillStyle m_LiquidFill;
};

// Page exchange of the apparatus' own records: a line or fill page, and the stopper check box
// of a plug page. Pages of another kind are left alone.
void ApparatusLineToPage(const tagLineStyle& style, void* pPage);
void ApparatusLineFromPage(tagLineStyle& style, void* pPage);
void ApparatusFillToPage(const tagFillStyle& style, void* pPage);
void ApparatusFillFromPage(tagFillStyle& style, void* pPage);
void ApparatusPlugToPage(BYTE bShown, void* pPage);
void ApparatusPlugFromPage(BYTE& bShown, void* pPage);
// Page lists: the runtime classes by name and their captions.
int ApparatusPageList(CRuntimeClass** ppPages, UINT* pCaptionIds, int nFirst, std::initializer_list<const char*> pages,
                      std::initializer_list<UINT> captions);
