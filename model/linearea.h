// CLinePaibanArea: the base of every multi-line typesetting area. It keeps four tables with
// one entry per line:
//   ends     exclusive end position of the line in the text (the start is the previous
//            line's end, 0 for line 0); they rise strictly and the last is the text length
//   tops     top of the line, 0.01 mm from the area's top
//   heights  height of the line's content, 0.01 mm, without the spacing above and below
//   ascents  distance from the line's top to its baseline, 0.01 mm
// The tables are stored in the property chunk 1021 (16 bytes per line: end, top, height,
// ascent), left out when the area holds its default single line; RebuildAfterLoad then
// rebuilds that line.
#pragma once

#include "model/gaplongarray.h"
#include "model/objecttypeid.h"
#include "model/paibanarea.h"

enum : WORD { LINE_AREA_CHUNK_LINES = 1021 };

// One signed 32-bit value per line (or per run, page or section), kept with a gap at the last
// edit so that moving every entry behind an edit costs what the edit touches.
typedef CGapLongArray CLineTable;
enum : LONG { LINE_AREA_TYPE_ID = ObjectTypeId::LinePaibanArea };

// The default line of a fresh area: 150 kept above it, 12-point text (423) high.
enum : int {
  LINE_AREA_FIRST_TOP = 150,
  LINE_AREA_DEFAULT_LINE_HEIGHT = 423,
  LINE_AREA_DEFAULT_HEIGHT = 723,
};

class CLinePaibanArea : public CPaibanArea {
  DECLARE_DYNCREATE(CLinePaibanArea)
 public:
  explicit CLinePaibanArea(CDrawObject* pParent = nullptr);
  ~CLinePaibanArea() override;

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  void ClearContent() override;
  // The base set-up, then one line (end 1, top 150, height and ascent 423) and height 723.
  BOOL InitAfterInsert(const int* pFontSize) override;
  // Widest line and the sum of the lines' heights and spacing; see ApplyRemeasuredSize.
  int Remeasure() override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;

  CRect& GetLineRect(int nLine, CRect& rc) const override;
  int GetLineAscent(int nLine) const override;

  int GetLineCount() const override;
  int GetLineStart(int nLine) const override;
  int GetLineEnd(int nLine) const override;
  int GetLineTop(int nLine) const override;
  int GetLineHeight(int nLine) const override;
  void SetLineEnd(int nLine, int nValue) override;
  void SetLineTop(int nLine, int nValue) override;
  void SetLineHeight(int nLine, int nValue) override;
  void SetLineAscent(int nLine, int nValue) override;
  BOOL LineEndsParagraph(int nLine) const override;
  int LineFromPosition(int nPos) const override;
  BOOL GetLineTextRange(int nLine, int& nStart, int& nEnd) const override;
  int GetLineSpacing(int nLine, int* pAbove, int* pPrevBelow, int* pBelow) const override;
  void InsertLine(int nIndex, int nEnd, int nHeight, int nAscent) override;
  BOOL RemoveLines(int nFirst, int nCount) override;
  void ShiftPositions(int nDelta, int nPos) override;
  // Fills what the file left out and checks the tables: ends rising strictly up to the text
  // length, four tables of one length; otherwise the damaged-file error.
  void RebuildAfterLoad() override;

  // Every line on one page: first 0, last the last line.
  virtual void GetPageLineRange(int nPage, int& nFirst, int& nLast) const;

  // True when the tables hold the default single line that chunk 1021 leaves out.
  BOOL IsDefaultLineState() const;

  CLineTable m_arrLineEnd;
  CLineTable m_arrLineTop;
  CLineTable m_arrLineHeight;
  CLineTable m_arrLineAscent;

 protected:
  static int Entry(const CLineTable& table, int nLine);
  static void SetEntry(CLineTable& table, int nLine, int nValue);
};
