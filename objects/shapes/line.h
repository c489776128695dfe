// The straight lines of the drawing palette: CDrawObject_Basic_Line (type 130), a horizontal
// 40 mm line without heads, and CDrawObject_Basic_ArrowLine (133), the same with a filled
// triangle at its second point. Lines carry one record of arrow heads for both ends and show
// the line, arrow and length pages. CDrawObject_Basic_Lines (160) only keeps its type id.
#pragma once

#include "model/styles.h"
#include "objects/shapes/pureline.h"

enum : int { SHAPE_TYPE_LINE = 130, SHAPE_TYPE_ARROWLINE = 133, SHAPE_TYPE_LINES = 160 };

// The line's property chunk: one head record.
enum : WORD { LINE_CHUNK_ARROWS = 2040 };
enum : UINT {
  IDS_PROPERTY_PAGE_ARROW = 9854,  // "箭头"
  IDS_LINE_STATUS = 59158,         // "长度：%.1f　角度：%.1f°"
};
// Page indexes of the line's list: line, arrows, length.
enum : int { LINE_PAGE_LINE = 0, LINE_PAGE_ARROWS = 1, LINE_PAGE_LENGTH = 2 };

class CDrawObject_Basic_Line : public CDrawObject_Basic_PureLine {
  DECLARE_DYNCREATE(CDrawObject_Basic_Line)
 public:
  CDrawObject_Basic_Line();  // 2 points, 40 mm to the right
  CDrawObject_Basic_Line(int nPointCount, int nWidth, int nHeight);

  int GetObjectType() const override;
  // The two ends (kinds 0 and 1) and the midpoint (kind -1).
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  // Line, arrows and, unless the line is a figure member or an end is held by a locked hot
  // join, the length page.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  // Chunk 2040, always.
  void SaveProperties(CFile* pFile) const override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void CopyFrom(const CDrawObject* pSource) override;
  // Length in millimetres and direction in degrees (string 59158).
  void GetStatusText(CString& str) const override;
  // One segment in drag feedback or without heads, else the line shortened under its heads
  // and the heads.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  tagLineArrowStyle m_Arrows;
};

class CDrawObject_Basic_ArrowLine : public CDrawObject_Basic_Line {
  DECLARE_DYNCREATE(CDrawObject_Basic_ArrowLine)
 public:
  CDrawObject_Basic_ArrowLine();  // as the line, with a filled triangle at point 1
  CDrawObject_Basic_ArrowLine(int nPointCount, int nWidth, int nHeight);

  int GetObjectType() const override;
};

// Room for 10 points, one in use; draws nothing and keeps the base object's pages.
class CDrawObject_Basic_Lines : public CGeometryObject {
  DECLARE_DYNCREATE(CDrawObject_Basic_Lines)
 public:
  CDrawObject_Basic_Lines();  // 1000 x 1000

  int GetObjectType() const override;
  BOOL CanSnapToKeyPoints() const override;
};
