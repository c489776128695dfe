// CPagePaibanArea (type id 9804): the paragraph area whose lines are grouped into pages. The
// column area and the document engine derive from it, so in practice it is the document body.
//
// Per page it keeps
//   page end       the line at which the page ends (exclusive): page i holds the lines from
//                  the end of page i - 1 (0 for page 0) up to its end; the ends never fall and
//                  the last is the line count after a complete layout
//   slide setting  the page's slide-show setting (tagSlidePageInfo)
// The layout engine appends pages while it breaks lines (AddPage); a page it adds takes the
// document's default slide setting.
//
// Property chunks, after those of the paragraph area:
//   1022  i32 end line per page; left out while the area holds its single default page
//         (one page ending at line 1)
//   2201  u8 advance mode, u8 delay per page (always written)
//
// Tables read from a file are used without a new layout, so they are checked after loading:
// page ends that fall, pass the line count or do not end at it make the area lay itself out
// again from its text, and the slide-setting table is brought to one entry per page (missing
// entries take the document's defaults).
#pragma once

#include "model/objecttypeid.h"
#include "model/paraarea.h"

enum : LONG { PAGE_AREA_TYPE_ID = ObjectTypeId::PagePaibanArea };

enum : WORD {
  PAGE_CHUNK_PAGES = 1022,
  PAGE_CHUNK_SLIDES = 2201,
};

// Advance modes of a slide page.
enum : BYTE {
  SLIDE_ADVANCE_DEFAULT = 0,   // the document's default mode and seconds
  SLIDE_ADVANCE_ON_CLICK = 1,  // a mouse click shows the next page
  SLIDE_ADVANCE_NO_CLICK = 2,  // a click does not advance
};

// The slide-show setting of one page (2 bytes, stored as they are).
struct tagSlidePageInfo {
  BYTE nMode = SLIDE_ADVANCE_ON_CLICK;  // SLIDE_ADVANCE_*
  BYTE nDelay = 0;                      // seconds to the automatic advance; 0 = never
};

// The engine's default page setup: A4 with margins of 3.17 cm left and right and 2.54 cm at
// the top and bottom.
enum : int {
  PAGE_DEFAULT_WIDTH = 21000,
  PAGE_DEFAULT_HEIGHT = 29700,
  PAGE_DEFAULT_SIDE_MARGIN = 3170,
  PAGE_DEFAULT_TOP_MARGIN = 2540,
  PAGE_DEFAULT_BOTTOM_MARGIN = 2540,
};

class CPagePaibanArea : public CParaPaibanArea {
  DECLARE_DYNCREATE(CPagePaibanArea)
 public:
  explicit CPagePaibanArea(CDrawObject* pParent = nullptr);
  ~CPagePaibanArea() override;

  // ---- Object operations ----

  int GetObjectType() const override;
  // The paragraph area's copy, then the page ends and slide settings.
  void CopyFrom(const CDrawObject* pSource) override;
  // The paragraph area's clearing; the page table then describes the one line left.
  void ClearContent() override;
  // The paragraph area's set-up, then one page ending at line 1 (AddPage).
  BOOL InitAfterInsert(const int* pFontSize) override;
  // Replaces the pages and slide settings too: the stream's are read by appending.
  void Load(CFile* pFile) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  // Behind layer, the lines of the visible pages, front layer.
  void Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) override;
  BOOL LimitsObjectSize() const override;

  // ---- Area operations ----

  // The page of the document point at the area's top plus the line's top.
  int GetPageOfLine(int nLine) const override;
  // First line of the page and the page's end line (exclusive).
  void GetPageLineRange(int nPage, int& nFirst, int& nEnd) const override;
  void RebuildAfterLoad() override;
  // As the paragraph area, but the anchor line is looked for among the lines of the page
  // that holds y.
  void AnchorObjectAt(int x, int y, CDrawObject* pObject) override;

  // ---- Pages ----

  // Appends a page ending at the line, with the document's default slide setting.
  void AddPage(int nEndLine);
  int GetPageCount() const { return m_arrPageEnd.GetSize(); }
  int GetPageEnd(int nPage) const;
  // Drops the pages from nPage on with their slide settings (the layout adds them again).
  void RemovePagesFrom(int nPage);
  // The page's own setting (mode 0 for a page the table has none for), and the one the slide
  // player follows: a page in mode 0 takes the document's default mode and seconds, whatever
  // its own delay byte holds.
  tagSlidePageInfo GetSlideSetting(int nPage) const;
  void SetSlideSetting(int nPage, const tagSlidePageInfo& info);
  tagSlidePageInfo GetEffectiveSlideSetting(int nPage) const;
  // The page that holds the document y: y / page height, within 0 .. page count - 1.
  int GetPageOfY(int y) const;

  // ---- Engine services (the engine, itself a page area, overrides these) ----

  // The document's default slide setting (mode 1 or 2, and seconds).
  virtual void GetDefaultSlideSetting(tagSlidePageInfo& info) const;
  // Page size and margins (left, top, right, bottom), 0.01 mm.
  virtual void GetPageGeometry(int& nWidth, int& nHeight, CRect& rcMargins) const;
  // The page height of the geometry (A4's when the geometry has none).
  virtual int GetPageHeight() const;
  // Index of an equal paragraph descriptor in the document's table, added when missing; 0
  // when the document keeps no table.
  virtual int FindOrAddParaDescr(const CParaDescr& descr);
  // The engine's last mouse point in canvas pixels; FALSE when there is none.
  virtual BOOL GetLastMouseCanvasPoint(CPoint& pt) const;
  // True while a page is printed or a picture is rendered: canvas coordinates are then
  // relative to one page and screen-only marks are left out.
  virtual BOOL IsPageLocalDrawing() const;

  // ---- Fields, in declaration order ----

  CLineTable m_arrPageEnd;                                            // end line per page
  CArray<tagSlidePageInfo, const tagSlidePageInfo&> m_arrSlideInfo;  // per page

 protected:
  // The engine of the area's document as a page area, when it is another area than this
  // one (the engine services forward to it).
  CPagePaibanArea* GetEnginePageArea() const;
  // Makes the tables read from a file sound; TRUE when the area has to be laid out again
  // from its text. The column level extends it.
  virtual BOOL RepairLoadedTables();
  // Draws the lines of the pages now visible (the middle step of Draw).
  void DrawVisibleLines(Gdiplus::Graphics* pGraphics);
  // The pages Draw puts down; FALSE when none is (a negative page).
  BOOL GetPagesToDraw(int& nFirst, int& nLast) const;
};
