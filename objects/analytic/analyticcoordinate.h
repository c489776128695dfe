// CDrawObject_Geometry_Analytic_Coordinate (type 700): the coordinate system on which analytic
// curves are defined and drawn. It draws a frame with an optional background, an x and a y
// axis through its origin with arrow tips, ticks, optional major and minor grid lines over the
// ticked range, value labels and axis names. It is also the only mapping between curve values
// and positions: every curve hangs on it as its first construction parent.
//
// Points (0.01 mm, relative to the object): 0-3 the frame corners (top-left, top-right,
// bottom-right, bottom-left), 4 the origin, 5 and 6 the left and right ends of the ticked x
// range, 7 and 8 the top and bottom ends of the ticked y range. Points 5 and 6 lie on the
// horizontal through the origin, 7 and 8 on its vertical; the rectangle they span is the
// plotting area, the only place where curves are drawn and hit.
//
// Property chunk 2080 (after the geometry body): i16 x and y unit length, i16 x and y
// subdivisions, f64 x and y value per unit, i16 x and y tick length, the bytes label mode,
// label position, label size and decimals of x and of y (x first in each pair), i16 x and y
// name offset, both names as short strings, the name font, and the grid line styles x major,
// y major, x minor, y minor. A hidden axis is kept in chunk 2081 (u8 show x, u8 show y), which
// is written only when an axis is hidden; without it both axes show.
//
// A name offset keeps a side and a magnitude m (0.01 mm) in one value: m below the x axis or
// right of the y axis, -m-1 (its one's complement) above or left of it.
//
// A unit length of 0 or less or a value per unit of 0 (only from a file; the page refuses
// them) maps no value at all, so nothing is drawn on such a system.
#pragma once

#include "model/descriptors.h"
#include "objects/shapes/rectshapeobject.h"

enum : int { ANALYTIC_TYPE_COORDINATE = 700 };
enum : int { ANALYTIC_COORDINATE_POINT_COUNT = 9 };
enum : WORD { ANALYTIC_COORDINATE_CHUNK = 2080, ANALYTIC_COORDINATE_SHOW_CHUNK = 2081 };
// The page indexes of the system's sheet.
enum : int {
  ANALYTIC_PAGE_AXES = 0,
  ANALYTIC_PAGE_AXIS_LINE = 1,
  ANALYTIC_PAGE_NAME_FONT = 2,
  ANALYTIC_PAGE_X_MAJOR_GRID = 3,
  ANALYTIC_PAGE_Y_MAJOR_GRID = 4,
  ANALYTIC_PAGE_X_MINOR_GRID = 5,
  ANALYTIC_PAGE_Y_MINOR_GRID = 6,
  ANALYTIC_PAGE_BACKGROUND = 7,
};
// The margin (0.01 mm) that keeps the origin inside the frame and the ticked range's ends away
// from the origin.
enum : int { ANALYTIC_ORIGIN_MARGIN = 125 };

class CDrawObject_Geometry_Analytic_Coordinate : public CDrawObject_Basic_RectShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Analytic_Coordinate)
 public:
  // 70 x 50 mm, the origin in the middle, ticked to 3 mm from the frame.
  CDrawObject_Geometry_Analytic_Coordinate();

  int GetObjectType() const override;
  BOOL HasProperties() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  // Chunks 2080 and 2081; other tags go to the base.
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  void GetPropertyData(int nPageType, void* pPage) override;
  // Page 0 refuses a unit length or a value per unit of 0 and lengths no 16-bit field holds.
  int SetPropertyData(int nPageType, void* pPage) override;
  // All nine points.
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  // See the rules in the source: the origin stays inside the frame by the margin, the ticked
  // range's ends keep the margin from the origin, a corner drag keeps the origin's relative
  // place.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // The x range (points 5-6) or the y range (points 7-8), whichever is nearer.
  BOOL FindNearestEdge(int x, int y, int* pIndexes) override;
  // The polygon of the four frame corners.
  void CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) override;
  BOOL IsClosedShape() const override;
  BOOL AllowsHotJoin() const override;

  // ---- Operation the class adds ----

  // ValueToPoint, moved by the object's document position and converted to canvas pixels.
  virtual BOOL ValueToCanvasPoint(POINT* pPoint, double x, double y) const;

  // ---- The mapping ----

  // The object point (0.01 mm, relative to the object) of the values: truncated toward zero
  // on both sides of the origin. TRUE when it lies in the plotting area (ends included).
  BOOL ValueToPoint(POINT* pPoint, double x, double y) const;
  // The values at the ends of the ticked ranges; FALSE (with an empty interval) when the
  // system maps nothing.
  BOOL GetXValueRange(double* pLow, double* pHigh) const;
  BOOL GetYValueRange(double* pLow, double* pHigh) const;
  // Whether unit lengths and values per unit allow a mapping.
  BOOL MapsValues() const;

  BYTE m_bShowX = 1;
  BYTE m_bShowY = 1;
  SHORT m_nUnitX = 1000;
  SHORT m_nUnitY = 1000;
  SHORT m_nSubdivisionsX = 5;
  SHORT m_nSubdivisionsY = 5;
  double m_dValuePerUnitX = 1.0;
  double m_dValuePerUnitY = 1.0;
  SHORT m_nTickX = 100;
  SHORT m_nTickY = 100;
  BYTE m_nLabelModeX = 1;  // 0 none, 1 values, 2 unit numbers
  BYTE m_nLabelModeY = 1;
  signed char m_nLabelPositionX = 0;  // above 0: above the x axis, else below
  signed char m_nLabelPositionY = 1;  // above 0: left of the y axis, else right
  signed char m_nLabelSizeX = 7;      // points
  signed char m_nLabelSizeY = 7;
  signed char m_nDecimalsX = 0;
  signed char m_nDecimalsY = 0;
  SHORT m_nNameOffsetX = 100;
  SHORT m_nNameOffsetY = -101;
  CString m_strNameX = "X";
  CString m_strNameY = "Y";
  CFontDescr m_NameFont;
  tagLineStyle m_MajorGridX;
  tagLineStyle m_MajorGridY;
  tagLineStyle m_MinorGridX;
  tagLineStyle m_MinorGridY;

 private:
  // Whether the value labels of an axis (0 x, 1 y) read in multiples of π: a curve on the
  // system takes its angles on that axis in multiples of π (a sine, cosine, tangent or
  // cotangent its argument on the x axis, an arc function its value on the y axis) and none
  // takes them there in plain numbers.
  BOOL AxisReadsInPi(int nAxis) const;
  void DrawTicks(Gdiplus::Graphics* pGraphics, const POINT* p);
  void DrawNames(Gdiplus::Graphics* pGraphics, const POINT* p);
};

// The system the analytic definition pages draw their previews with: the same drawing, its
// values mapped to pixels of the page (its x and y the pixel offset) rather than to the canvas.
class CDrawObject_Geometry_Analytic_Coordinate_Preview : public CDrawObject_Geometry_Analytic_Coordinate {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Analytic_Coordinate_Preview)
 public:
  BOOL ValueToCanvasPoint(POINT* pPoint, double x, double y) const override;
};
