// The records property pages hold, as the objects see them.
//
// The property sheet hands every page to its object as the page itself: GetPropertyData and
// SetPropertyData receive the page as a CObject* passed through their void* argument. A page
// carries one of the records below beside its window; the object asks for the record it
// expects with PropertyPageRecord<T>, and a page of another kind answers null, so an object
// never reads a page as something it is not.
#pragma once

#include <cmath>

#include "model/descriptors.h"
#include "model/styles.h"
#include "platform/core/cstring.h"
#include "platform/core/hundredths.h"

class CDrawObject;

// A line page: one line style.
class CLinePageRecord {
 public:
  virtual ~CLinePageRecord() = default;
  tagLineStyle m_LineStyle;
};

// A fill page: one fill style.
class CFillPageRecord {
 public:
  virtual ~CFillPageRecord() = default;
  tagFillStyle m_FillStyle;
};

// A font page: one font descriptor.
class CFontPageRecord {
 public:
  virtual ~CFontPageRecord() = default;
  CFontDescr m_Font;
};

// An angle page (the rotation page): degrees.
class CAnglePageRecord {
 public:
  virtual ~CAnglePageRecord() = default;
  double m_dDegrees = 0;
};

// The size page of a rectangle: its length (side 0 -> 1) and height (side 0 -> 3) in
// millimetres, as the shape measures them (not rounded: the page rounds what it shows and
// hands back an untouched field as it was given).
class CRectSizePageRecord {
 public:
  virtual ~CRectSizePageRecord() = default;
  double m_dHeight = 0;
  double m_dLength = 0;
};

// The size page of a square: its side in millimetres, as the shape measures it.
class CSquareSizePageRecord {
 public:
  virtual ~CSquareSizePageRecord() = default;
  double m_dSide = 0;
};

// The size page of a point: its kind (POINT_KIND_*, -1 none), its size in millimetres, the
// height of an arrow-shaped point in times the size and its direction in degrees.
class CPointSizePageRecord {
 public:
  virtual ~CPointSizePageRecord() = default;
  int m_nKind = -1;
  double m_dSize = 0;
  double m_dHeight = 0;
  double m_dDirection = 0;
};

// The size page of a line: its length in millimetres and direction in degrees.
class CLineSizePageRecord {
 public:
  virtual ~CLineSizePageRecord() = default;
  double m_dLength = 0;
  double m_dDirection = 0;
};

// The size page of an angle: its opening in degrees.
class COpeningPageRecord {
 public:
  virtual ~COpeningPageRecord() = default;
  double m_dOpening = 0;
};

// The triangle page: the triangle's vertices A, B and C (0.01 mm, as the triangle stores
// them) for the page to measure, its sides a = BC, b = CA, c = AB in millimetres and angles
// in degrees as the page shows and solves them, the rebuild box and the given parts (0 three
// sides, 1 sides a and c with the angle B, 2 side a with the angles B and C). The triangle is
// rebuilt from a, c and B only when the rebuild box is on.
class CTrianglePageRecord {
 public:
  virtual ~CTrianglePageRecord() = default;
  POINT m_arrVertices[3] = {};
  int m_bHasTriangle = 0;
  double m_dSideA = 0;
  double m_dSideB = 0;
  double m_dSideC = 0;
  double m_dAngleA = 0;
  double m_dAngleB = 0;
  double m_dAngleC = 0;
  int m_bRebuild = 0;
  int m_nMode = 0;
};

// The size page of a circle: its radius in millimetres, and whether the radius may be
// changed (not inside a figure).
class CCircleSizePageRecord {
 public:
  virtual ~CCircleSizePageRecord() = default;
  double m_dRadius = 0;
  int m_bEditable = 1;
};

// The arrow page of a line: the heads at both ends, copied whole both ways.
class CLineArrowPageRecord {
 public:
  virtual ~CLineArrowPageRecord() = default;
  tagLineArrowStyle m_Arrows;
};

// The arrow-head page: one head, copied whole both ways.
class CArrowPageRecord {
 public:
  virtual ~CArrowPageRecord() = default;
  tagArrowStyle m_Arrow;
};

// The arc page of circles and ellipses: 0 the whole figure, 1 the arc (-1 none chosen).
class CCircleArcPageRecord {
 public:
  virtual ~CCircleArcPageRecord() = default;
  int m_nArc = -1;
};

// The ratio page of the conical flask: a bare ratio.
class CRatioPageRecord {
 public:
  virtual ~CRatioPageRecord() = default;
  double m_dRatio = 0;
};

// The scale page of a solid's net: percent.
class CScalePageRecord {
 public:
  virtual ~CScalePageRecord() = default;
  int m_nScale = 100;
};

// The shadow page of a floor: the shadow line length in millimetres, and whether to move the
// shadow to the other side.
class CShadowlinePageRecord {
 public:
  virtual ~CShadowlinePageRecord() = default;
  double m_dLength = 0;
  int m_bFlip = 0;
};

// The gap page of a sound wave: the gap between waves in millimetres.
class CWaveGapPageRecord {
 public:
  virtual ~CWaveGapPageRecord() = default;
  double m_dGap = 0;
};

// The page of a grid with a fixed number of cells: the column and row counts and the total
// width and height in millimetres, as the grid measures them.
class CGridFixCountPageRecord {
 public:
  virtual ~CGridFixCountPageRecord() = default;
  int m_nColumns = 8;
  int m_nRows = 4;
  double m_dWidth = 40;
  double m_dHeight = 20;
};

// The page of a grid with a fixed cell size: the cell width and height and the total width
// and height, all in millimetres.
class CGridFixUnitPageRecord {
 public:
  virtual ~CGridFixUnitPageRecord() = default;
  double m_dCellWidth = 5;
  double m_dCellHeight = 5;
  double m_dWidth = 40;
  double m_dHeight = 20;
};

// The page of the character-practice grid: its row count less one (0 to 7) and its text
// (double-byte Chinese characters only).
class CTianZiFramePageRecord {
 public:
  virtual ~CTianZiFramePageRecord() = default;
  int m_nRowIndex = 0;
  CString m_strText;
};

// The header and footer page: the box's four flags (0 or 1), the selections of its two heading
// lists (the first list -1 = no heading; the second counts the document's heading-level
// records in use as headings) and, filled by the page from the document, the kind byte of each
// of the document's 32 heading-level records (0 and 1 are headings, 255 a record not in use).
class CHeaderFooterPageRecord {
 public:
  virtual ~CHeaderFooterPageRecord() = default;
  int m_bFirstPage = 1;
  int m_bOddPages = 1;
  int m_bEvenPages = 1;
  int m_bRelatedToHeading = 0;
  int m_nFirstListSel = 0;
  int m_nSecondListSel = -1;
  CDrawObject* m_pDocument = nullptr;
  BYTE m_arrLevelKinds[32] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                              255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
};

// The record of kind T of the page given to GetPropertyData / SetPropertyData; null when the
// page is none or holds no such record.
template <class T>
T* PropertyPageRecord(void* pPage) {
  return pPage == nullptr ? nullptr : dynamic_cast<T*>(static_cast<CObject*>(pPage));
}

// The stroke-order page: the character (two GBK bytes), its colours (ARGB), the blink
// frequency (blinks per second), the blinks per stroke and the character's stroke count.
class CFontStrokePageRecord {
 public:
  virtual ~CFontStrokePageRecord() = default;
  CString m_strChar;
  DWORD m_crDefault = 0xFF000000;
  DWORD m_crNotYet = 0xFFD3D3D3;
  DWORD m_crCurrent = 0xFFFF0000;
  DWORD m_crFinished = 0xFFFFFF00;
  int m_nFrequency = 3;
  int m_nBlinks = 3;
  int m_nStrokeCount = 30;
};
