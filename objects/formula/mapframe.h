// The map frames: one, two or three columns of elements, each column in an oval frame, an
// arrow from every element to the one in the same row of the next column, and in the headed
// kinds a small label over each gap between columns. The box column: a stack of boxes, one
// slot each.
//
// Map-frame slots are column-major: column c's elements from GetColumnFirstSlot(c), the head of
// the gap after column c right after them. The row count (1 to 24) and the frame shape are
// asked at insertion; the box column asks its box count (1 to 16). A frame of the ellipse
// shape stores it after its template body, in a second chunk list (chunk 40007); frames of
// the default shape write an empty list.
#pragma once

#include "objects/formula/formula.h"

enum : WORD { MAP_FRAME_SHAPE_CHUNK = 40007 };
enum : int { MAP_FRAME_MAX_ROWS = 24, BOX_COLUMN_MAX_BOXES = 16 };
enum : BYTE { MAP_FRAME_STADIUM = 0, MAP_FRAME_ELLIPSE = 1 };

class CDrawObject_Formula_MapFrame_One : public CDrawObject_Formula {
  DECLARE_DYNCREATE(CDrawObject_Formula_MapFrame_One)
 public:
  int GetObjectType() const override;
  // Asks the row count and the shape; Cancel drops the insertion.
  BOOL InitAfterInsert(const int* pFontSize) override;
  int Remeasure() override;
  void LayoutChildren() override;
  void Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) override;
  BOOL HasValidSlots() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  BOOL IsEqual(const CDrawObject* pOther) const override;
  void Load(CFile* pFile) override;
  void Save(CFile* pFile) const override;

  virtual int GetSlotCountFor(int nRows) const;
  virtual int GetSideMargin() const;
  virtual int GetFramePaddingY() const;
  virtual int GetFramePaddingX() const;
  virtual int GetColumnCount() const;
  virtual int GetRowCount() const;
  virtual int GetColumnFirstSlot(int c) const;
  int GetColumnGapWidth(int c) const;
  virtual int GetColumnGap() const;
  virtual int GetHeadSlot(int c) const;

  // Measures (0.01 mm).
  int RowHeight(int i) const;
  int ColumnWidth(int c) const;
  int ContentHeight() const;
  int AverageRowHeight() const;
  int EllipsePad(int c) const;
  int FrameWidth(int c) const;
  int HeadOverhang() const;
  // The arrows drawn: their ends in document units (x0, x1, y), at most nMax; answers how many.
  int GetArrows(int* pX0, int* pX1, int* pY, int nMax) const;

  BYTE m_nShape = MAP_FRAME_STADIUM;
};

class CDrawObject_Formula_MapFrame_Two : public CDrawObject_Formula_MapFrame_One {
  DECLARE_DYNCREATE(CDrawObject_Formula_MapFrame_Two)
 public:
  int GetObjectType() const override;
  int GetSlotCountFor(int nRows) const override;
  int GetColumnCount() const override;
  int GetColumnFirstSlot(int c) const override;
  int GetColumnGap() const override;
};

class CDrawObject_Formula_MapFrame_Two_Head : public CDrawObject_Formula_MapFrame_Two {
  DECLARE_DYNCREATE(CDrawObject_Formula_MapFrame_Two_Head)
 public:
  int GetObjectType() const override;
  int GetSlotCountFor(int nRows) const override;
  int GetColumnFirstSlot(int c) const override;
  int GetColumnGap() const override;
  int GetHeadSlot(int c) const override;
};

class CDrawObject_Formula_MapFrame_Three : public CDrawObject_Formula_MapFrame_Two {
  DECLARE_DYNCREATE(CDrawObject_Formula_MapFrame_Three)
 public:
  int GetObjectType() const override;
  int GetSlotCountFor(int nRows) const override;
  int GetColumnCount() const override;
};

class CDrawObject_Formula_MapFrame_Three_Head : public CDrawObject_Formula_MapFrame_Two_Head {
  DECLARE_DYNCREATE(CDrawObject_Formula_MapFrame_Three_Head)
 public:
  int GetObjectType() const override;
  int GetSlotCountFor(int nRows) const override;
  int GetColumnCount() const override;
};

class CDrawObject_Formula_MapFrame_VertRect : public CDrawObject_Formula {
  DECLARE_DYNCREATE(CDrawObject_Formula_MapFrame_VertRect)
 public:
  int GetObjectType() const override;
  // Asks the box count; Cancel drops the insertion.
  BOOL InitAfterInsert(const int* pFontSize) override;
  int Remeasure() override;
  void LayoutChildren() override;
  void Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) override;
  BOOL HasValidSlots() const override;

  virtual int GetFrameInset() const;
  virtual int GetCellPaddingY() const;
  virtual int GetCellPaddingX() const;
};
