// The character-practice grids: a row (or rows) of square cells with faint guide lines and
// one model character in each cell, in the regular-script face. CDrawObject_Art_TianZiFrame
// (type 5600) guides with the horizontal and vertical centre lines (a cell like 田),
// CDrawObject_Art_MiZiFrame (5601) adds both diagonals (a cell like 米).
//
// The cells are laid out to fit the frame: the text gives one cell per two bytes (an odd last
// byte is dropped; a text without a whole character shows one empty cell), the cells are shared out over the rows
// with the shorter rows first, every cell is a square as large as the frame allows, and each
// row is centred. The characters are three quarters of a cell high; that size is worked out
// for each drawing and never written into the object, whose font keeps the size the user chose.
//
// Property chunk 5500: the text as a short string, u8 rows, the inner line style, the font
// descriptor. A new grid asks for its pages at once and is inserted only on OK.
#pragma once

#include "model/descriptors.h"
#include "objects/shapes/rectshapeobject.h"
#include "platform/core/cstring.h"

namespace Gdiplus {
class Pen;
}  // namespace Gdiplus

enum : int {
  SHAPE_TYPE_TIANZIFRAME = 5600,
  SHAPE_TYPE_MIZIFRAME = 5601,
};

enum : WORD { TIANZIFRAME_CHUNK = 5500 };

// Caption string ids of the grid's pages.
enum : UINT {
  IDS_PROPERTY_PAGE_TIANZIFRAME = 9917,  // "田字格"
  IDS_PROPERTY_PAGE_CELL_BORDER = 9918,  // "外框线"
  IDS_PROPERTY_PAGE_GUIDE_LINE = 9919,   // "内部线"
  IDS_PROPERTY_PAGE_FONT = 9883,         // "字体"
};

// Page indexes of the grid's list.
enum : int {
  TIANZIFRAME_PAGE_GRID = 0,
  TIANZIFRAME_PAGE_OUTER_LINE = 1,
  TIANZIFRAME_PAGE_INNER_LINE = 2,
  TIANZIFRAME_PAGE_FILL = 3,
  TIANZIFRAME_PAGE_FONT = 4,
};

// Most rows a grid is drawn with.
enum : int { TIANZIFRAME_MAX_ROWS = 8 };

class CDrawObject_Art_TianZiFrame : public CDrawObject_Basic_RectShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Art_TianZiFrame)
 public:
  CDrawObject_Art_TianZiFrame();  // 4 points, 80 x 10 mm, no text, one row
  ~CDrawObject_Art_TianZiFrame() override;

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  // Opens the grid's property sheet; TRUE only on OK.
  BOOL InitAfterInsert(const int* pFontSize) override;
  // "田字格", "外框线" (the cell borders), "内部线" (the guide lines), "填充", "字体".
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  // The cells with their backgrounds and borders and, unless drag feedback is drawn, the
  // guide lines and the characters.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CDrawObject_Basic_RectShapeObject::Draw;

  // ---- Operations the grid adds ----

  // The guide lines of one row of nCount cells of w x h from (x, y): the horizontal centre
  // line through the row and each cell's vertical centre line.
  virtual void DrawGuideLines(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, float x, float y, float w, float h,
                              int nCount);

  // The rows drawn: the stored rows held to 1 to 8.
  int GetDrawnRows() const;
  // The cells of each drawn row (the shorter rows first) for the text as stored.
  void GetRowCells(int* pCells) const;

  CString m_strText;              // GBK, two bytes to a cell
  BYTE m_nRows;                   // as stored; drawn as GetDrawnRows
  tagLineStyle m_InnerLineStyle;  // pen of the guide lines
  CFontDescr m_Font;              // font of the characters
};

class CDrawObject_Art_MiZiFrame : public CDrawObject_Art_TianZiFrame {
  DECLARE_DYNCREATE(CDrawObject_Art_MiZiFrame)
 public:
  CDrawObject_Art_MiZiFrame();

  int GetObjectType() const override;
  // The centre lines and both diagonals of every cell.
  void DrawGuideLines(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, float x, float y, float w, float h,
                      int nCount) override;
};
