// CDrawObject_Basic_Coordinate_Axis (type 134): a number line for number-line exercises and
// hand-made graphs. It is an arrow line from point 0 to its tip, point 1, with an origin,
// point 2, on the line; tick marks stand at a fixed spacing on both sides of the origin, every
// subdivisions-th one longer and labelled. Labels stay upright whichever way the axis points,
// and the ticks stand on the same screen side of axes pointing left or down as of one pointing
// right. The scale is kept in property chunk 2080, after the line's head chunk.
#pragma once

#include "objects/shapes/line.h"

enum : int { SHAPE_TYPE_COORDINATE_AXIS = 134 };

// The axis's property chunk: i16 tick interval, i16 subdivisions, f64 value step, i16 tick
// height, u8 label mode, u8 label position, u8 label size, u8 decimals, f64 origin value,
// u8 origin-at-start flag, u8 show-origin-label flag (28 bytes).
enum : WORD { AXIS_CHUNK = 2080 };
enum : UINT {
  IDS_PROPERTY_PAGE_AXIS = 9860,       // "坐标轴"
  IDS_PROPERTY_PAGE_AXIS_LINE = 9866,  // "坐标轴线型"
};
// Page indexes of the axis's list: the scale, line, arrows and length.
enum : int { AXIS_PAGE_AXIS = 0, AXIS_PAGE_LINE = 1, AXIS_PAGE_ARROWS = 2, AXIS_PAGE_LENGTH = 3 };
// The most decimals a value label is written with.
enum : int { AXIS_MAX_DECIMALS = 6 };

class CDrawObject_Basic_Coordinate_Axis : public CDrawObject_Basic_ArrowLine {
  DECLARE_DYNCREATE(CDrawObject_Basic_Coordinate_Axis)
 public:
  CDrawObject_Basic_Coordinate_Axis();  // 40 mm to the right, the origin in the middle

  int GetObjectType() const override;
  // The ends (kinds 0 and 1) and the origin (kind -1).
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  // The ends, and the origin unless it is fixed at the start.
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  // The line grown by the ticks and labels on either side.
  CRect& GetDrawBounds(CRect& rc) const override;
  // The scale page, line, arrows and, unless the axis is held as the line would be, length.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  // Chunk 2040, then chunk 2080.
  void SaveProperties(CFile* pFile) const override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void CopyFrom(const CDrawObject* pSource) override;
  // The origin (handle 2) slides along the axis between its ends; an end dragged takes the
  // origin along at the same fraction of the length.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // The line with its heads, then the ticks and labels (not in drag feedback).
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  // The text of the label k intervals from the origin.
  CString FormatLabel(int k) const;

  SHORT m_nTickInterval = 1000;  // 0.01 mm between two labelled ticks
  SHORT m_nSubdivisions = 1;     // tick steps per interval
  double m_dValueStep = 1.0;     // value added from one labelled tick to the next
  SHORT m_nTickHeight = 100;     // 0.01 mm, minor ticks half as long
  BYTE m_nLabelMode = 1;         // AXIS_LABEL_*
  BYTE m_nLabelPosition = 0;     // AXIS_LABEL_BELOW / ABOVE
  BYTE m_nLabelSize = 7;         // points
  BYTE m_nDecimals = 0;
  double m_dOriginValue = 0.0;
  BYTE m_bOriginAtStart = 0;    // the origin is point 0 and has no handle
  BYTE m_bShowOriginLabel = 1;  // the origin's tick is labelled

 private:
  // The origin's place on the axis as a fraction of the length from point 0 (working points).
  double OriginFraction() const;
  // Puts the working origin at that fraction of the working line.
  void PlaceOrigin(double r);
  void DrawScale(Gdiplus::Graphics* pGraphics, const POINT* pPoints);
};
