// The ruled grids of exercise sheets: CDrawObject_Basic_Grid_FixCount (type 108) divides its
// frame into a fixed number of columns and rows, CDrawObject_Basic_Grid_FixUnit (109) fills it
// with whole cells of a fixed size, like squared paper, and leaves the strip that holds no
// whole cell at the right and bottom empty. Both are framed by their four corners, drag and
// turn like a rectangle and keep their two numbers in property chunk 2110.
#pragma once

#include "objects/shapes/purerect.h"

enum : int {
  SHAPE_TYPE_GRID_FIXCOUNT = 108,
  SHAPE_TYPE_GRID_FIXUNIT = 109,
};

// The grids' property chunk: u16 first number, u16 second number.
enum : WORD { GRID_CHUNK = 2110 };

// Caption of the grid page, "栅格".
enum : UINT { IDS_PROPERTY_PAGE_GRID = 9904 };

// Page indexes of the grids' list: the grid page, line, fill, rotation.
enum : int { GRID_PAGE_GRID = 0, GRID_PAGE_LINE = 1, GRID_PAGE_FILL = 2, GRID_PAGE_ROTATE = 3 };

class CDrawObject_Basic_Grid : public CDrawObject_Basic_PureRect {
  DECLARE_DYNAMIC(CDrawObject_Basic_Grid)
 public:
  CDrawObject_Basic_Grid(WORD nFirst, WORD nSecond);

  // The grid page, line, fill and rotation.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  void CopyFrom(const CDrawObject* pSource) override;

  // Columns and rows, or cell width and height in 0.01 mm.
  WORD m_nFirst;
  WORD m_nSecond;

 protected:
  // The class name of the grid page.
  virtual LPCSTR GetGridPageName() const = 0;
  // Total width and height of the frame in millimetres: the lengths of sides 0->1 and 0->3.
  void GetTotals(double* pWidth, double* pHeight) const;
  // Rebuilds the frame from corner 0 with the totals of the page (millimetres); FALSE for
  // totals no frame can have.
  BOOL SetTotals(double dWidth, double dHeight);
};

class CDrawObject_Basic_Grid_FixCount : public CDrawObject_Basic_Grid {
  DECLARE_DYNCREATE(CDrawObject_Basic_Grid_FixCount)
 public:
  CDrawObject_Basic_Grid_FixCount();  // 40 x 20 mm, 8 x 4 cells

  int GetObjectType() const override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  // The columns and rows ruled over the frame; a count of 0 leaves the frame alone.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CDrawObject_Basic_Grid::Draw;

 protected:
  LPCSTR GetGridPageName() const override;
};

class CDrawObject_Basic_Grid_FixUnit : public CDrawObject_Basic_Grid {
  DECLARE_DYNCREATE(CDrawObject_Basic_Grid_FixUnit)
 public:
  CDrawObject_Basic_Grid_FixUnit();  // 40 x 20 mm, 5 mm cells

  int GetObjectType() const override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  // Whole cells only, from corner 0; a cell narrower than a pixel is ruled a pixel wide.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CDrawObject_Basic_Grid::Draw;

 protected:
  LPCSTR GetGridPageName() const override;
};
