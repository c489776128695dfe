// CColumnPaibanArea (type id 9805): the top of the area ladder, a page area whose lines are
// grouped into column sections, each with its own column layout. The document engine derives
// from it, so a document body is a column area.
//
//   section end     the line at which the section ends (exclusive); section i holds the
//                   lines from the end of section i - 1 (0 for section 0); the ends rise.
//                   The last section is open-ended: every line at or past the end of the
//                   section before it belongs to it.
//   section layout  owned CColumnAreaInfo per section; null = one column as wide as the line
//   column word     per line: the column the layout placed the line in (0 in one column)
//
// Property chunks, after those of the page area:
//   1023  u32 section count; per section i32 end line, u16 column count n (0 for one
//         column), n pairs (u16 width, u16 gap) (always written)
//   1026  u16 column word per line, when any is not 0
//
// Tables read from a file are checked after loading: section ends that do not rise within
// the lines make the area one single-column section laid out again from its text; column
// words that name no column of their section are laid out again as well.
#pragma once

#include "model/objecttypeid.h"
#include "model/pagearea.h"

enum : LONG { COLUMN_AREA_TYPE_ID = ObjectTypeId::ColumnPaibanArea };

enum : WORD {
  COLUMN_CHUNK_SECTIONS = 1023,
  COLUMN_CHUNK_LINE_COLUMNS = 1026,
};

// Modes of CColumnPaibanArea::ApplyColumns.
enum : int {
  COLUMNS_NEW_SECTION = 0,     // a new section (one empty paragraph) at the caret
  COLUMNS_CARET_SECTION = 1,   // the layout of the caret's section
  COLUMNS_SELECTION = 2,       // the paragraphs of the selection become one section
};

// Colour of the column guides drawn on the screen (ARGB).
enum : DWORD { COLUMN_GUIDE_COLOR = 0xFFC0C0C0 };

// The column layout of one section: per column the gap before it (for column 0 from the
// area's left edge, else from the right edge of the column before) and its width, 0.01 mm.
class CColumnAreaInfo {
 public:
  CColumnAreaInfo() = default;
  CColumnAreaInfo(const CColumnAreaInfo&) = delete;
  CColumnAreaInfo& operator=(const CColumnAreaInfo&) = delete;

  // Replaces both arrays with copies of the other layout's.
  void CopyFrom(const CColumnAreaInfo& other);
  int GetColumnCount() const { return m_arrWidths.GetSize(); }
  void AddColumn(WORD nWidth, WORD nGap);
  BOOL IsEqual(const CColumnAreaInfo& other) const;

  CWordArray m_arrGaps;
  CWordArray m_arrWidths;
};

class CColumnPaibanArea : public CPagePaibanArea {
  DECLARE_DYNCREATE(CColumnPaibanArea)
 public:
  explicit CColumnPaibanArea(CDrawObject* pParent = nullptr);
  ~CColumnPaibanArea() override;

  // ---- Object operations ----

  int GetObjectType() const override;
  // The page area's copy, then the sections (layouts copied) and the column words.
  void CopyFrom(const CDrawObject* pSource) override;
  // The page area's clearing; one section (keeping the first layout) for the line left.
  void ClearContent() override;
  // The page area's set-up, then one section ending at line 1, one column, column word 0.
  BOOL InitAfterInsert(const int* pFontSize) override;
  // Replaces the sections and column words too: the stream's are read by appending.
  void Load(CFile* pFile) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  // The page area's drawing, then the column guides (screen only).
  void Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) override;
  // True when the canvas y lies within the area's vertical extent; x is not tested.
  BOOL HitTest(int x, int y) const override;
  // The line's column, then the wrap segment, the paragraph's indents and the minimum width.
  CRect& GetLineRect(int nLine, CRect& rc) const override;

  // ---- Area operations ----

  BOOL IsDocumentFlow() const override;
  WORD GetLineColumn(int nLine) const override;
  void SetLineColumn(int nLine, WORD nColumn) override;
  // A line inserted at a section boundary joins the following section.
  void InsertLine(int nIndex, int nEnd, int nHeight, int nAscent) override;
  // Sections that end inside the removed lines go with them.
  BOOL RemoveLines(int nFirst, int nCount) override;
  int GetColumnSection(int nLine) const override;
  CColumnAreaInfo* GetColumnInfo(int nLine) const override;

  // ---- Sections ----

  int GetSectionCount() const { return m_arrSectionEnd.GetSize(); }
  // First line of the section (the end of the one before, 0 for section 0).
  int GetSectionStart(int nSection) const;
  int GetSectionEnd(int nSection) const;
  CColumnAreaInfo* GetSectionLayout(int nSection) const;

  // Changes the column layout: a new section at the caret (mode 0), the caret's section
  // (1) or the selected paragraphs (2; without a selection anchor as mode 1). The layout is
  // copied; null asks for one column. The undo history is cleared: a column change cannot
  // be undone.
  void ApplyColumns(int nMode, const CColumnAreaInfo* pLayout);

  // ---- Fields, in declaration order ----

  CLineTable m_arrSectionEnd;                                      // end line per section
  CArray<CColumnAreaInfo*, CColumnAreaInfo*> m_arrSectionLayout;  // owned; null = one column
  CGapWordArray m_arrLineColumn;                                   // per line

 private:
  // The section GetColumnSection found last (a hint it checks before using).
  mutable int m_nLastSection = 0;

 protected:
  BOOL RepairLoadedTables() override;
  // Frees every layout and empties the section tables.
  void DeleteSections();
  // Inserts a section end and its layout (owned) at the index.
  void InsertSection(int nIndex, int nEnd, CColumnAreaInfo* pLayout);
  // Removes sections with their layouts.
  void RemoveSections(int nIndex, int nCount);
  // The dashed outlines of the columns of the visible multi-column sections.
  void DrawColumnGuides(Gdiplus::Graphics* pGraphics);
  // ApplyColumns in modes 0 and 2; both return the line from which to lay out again.
  int InsertColumnSection(const CColumnAreaInfo* pLayout);
  int SelectionToSection(LONG nAnchor);
};
