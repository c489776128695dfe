// CCharPaibanArea: the typesetting area of exactly one line (formula slots, labels, one-line
// fields). Instead of line tables it keeps one line height and one ascent, stored in the
// property chunk 1020; every line query answers for that one line.
#pragma once

#include "model/objecttypeid.h"
#include "model/paibanarea.h"

enum : WORD { CHAR_AREA_CHUNK_LINE = 1020 };
enum : LONG { CHAR_AREA_TYPE_ID = ObjectTypeId::CharPaibanArea };

class CCharPaibanArea : public CPaibanArea {
  DECLARE_DYNCREATE(CCharPaibanArea)
 public:
  explicit CCharPaibanArea(CDrawObject* pParent = nullptr);
  ~CCharPaibanArea() override;

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  // The base set-up, then the line height, the ascent and the area's own height become the
  // measured height of the text.
  BOOL InitAfterInsert(const int* pFontSize) override;
  // Width and height of the text up to its first control byte; see ApplyRemeasuredSize.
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
  BOOL ShowsParagraphMark(int nLine) const override;
  int LineFromPosition(int nPos) const override;
  BOOL GetLineTextRange(int nLine, int& nStart, int& nEnd) const override;
  int GetLineSpacing(int nLine, int* pAbove, int* pPrevBelow, int* pBelow) const override;

  LONG m_nLineHeight;  // 0.01 mm
  LONG m_nLineAscent;  // 0.01 mm, from the line's top to its baseline
};
