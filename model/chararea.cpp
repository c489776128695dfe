// CCharPaibanArea: the one-line typesetting area.
#include "model/chararea.h"

#include "model/chunk.h"
#include "model/measure.h"
#include "platform/core/exceptions.h"

IMPLEMENT_DYNCREATE(CCharPaibanArea, CPaibanArea)

CCharPaibanArea::CCharPaibanArea(CDrawObject* pParent) : CPaibanArea(pParent), m_nLineHeight(0), m_nLineAscent(0) {}

CCharPaibanArea::~CCharPaibanArea() = default;

int CCharPaibanArea::GetObjectType() const { return CHAR_AREA_TYPE_ID; }

void CCharPaibanArea::CopyFrom(const CDrawObject* pSource) {
  // The line height and ascent travel through the property chunks that the base copy uses.
  CPaibanArea::CopyFrom(pSource);
}

BOOL CCharPaibanArea::InitAfterInsert(const int* pFontSize) {
  if (!CPaibanArea::InitAfterInsert(pFontSize)) return FALSE;
  const int nHeight = MeasureLine(0);
  m_nLineHeight = nHeight;
  // The whole height counts as ascent at first, which puts the baseline at the line's bottom until
  // SetLineAscent or a loaded chunk gives another value.
  m_nLineAscent = nHeight;
  m_nHeight = nHeight;
  return TRUE;
}

int CCharPaibanArea::Remeasure() {
  if (m_pParent == nullptr) return 0;
  int nEnd = 0;
  // The bytes are compared unsigned, so those of Chinese characters (128 and up) count as text; as
  // signed chars they would be negative and end the scan. A carriage return (13) does end it.
  const int nLength = m_strText.GetLength();
  while (nEnd < nLength && static_cast<BYTE>(m_strText[nEnd]) >= 32) ++nEnd;
  CSize size;
  MeasureRange(size, 0, nEnd, nullptr, nullptr, TRUE);
  return ApplyRemeasuredSize(this, size.cx, size.cy);
}

int CCharPaibanArea::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  // The base class is offered the chunk first, and a nonzero result means it took it. The 0
  // further down tells the caller that neither class knows the tag.
  if (CPaibanArea::LoadProperty(pFile, nTag, nLength) != 0) return 1;
  if (nTag != CHAR_AREA_CHUNK_LINE) return 0;
  // Two 32-bit values are read below, and a shorter chunk would let the reads run past its end. A
  // longer one is accepted.
  if (nLength < 8) ThrowChunkFileError(FILE_ERROR_DAMAGED);
  // The line is used as it stands until the next layout (drawing, hit tests and the owner's
  // placement add it to the area's top): a height or ascent beyond what a page can measure
  // overflows those sums.
  const auto within = [](LONG n, LONG nLowest) {
    if (n < nLowest || n > OBJECT_COORD_LIMIT) ThrowChunkFileError(FILE_ERROR_DAMAGED);
    return n;
  };
  // Height before ascent, the order in which SaveProperties writes them. The height may not be
  // negative, while the ascent may.
  m_nLineHeight = within(CChunkReader::ReadI32(pFile), 0);
  m_nLineAscent = within(CChunkReader::ReadI32(pFile), -OBJECT_COORD_LIMIT);
  return 1;
}

void CCharPaibanArea::SaveProperties(CFile* pFile) const {
  CPaibanArea::SaveProperties(pFile);
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, CHAR_AREA_CHUNK_LINE, 8);
  CChunkWriter::WriteI32(pFile, m_nLineHeight);
  CChunkWriter::WriteI32(pFile, m_nLineAscent);
  chunk.EndChunk();
}

CRect& CCharPaibanArea::GetLineRect(int, CRect& rc) const {
  GetRect(rc);
  // Only the bottom is replaced, so the rectangle follows the line height even where the area's
  // own height differs.
  rc.bottom = rc.top + m_nLineHeight;
  return rc;
}

int CCharPaibanArea::GetLineAscent(int) const { return m_nLineAscent; }
int CCharPaibanArea::GetLineCount() const { return 1; }
// A line number other than 0 starts at the text's end, where GetLineEnd also stands, so such a
// line is empty.
int CCharPaibanArea::GetLineStart(int nLine) const { return nLine == 0 ? 0 : m_strText.GetLength(); }
int CCharPaibanArea::GetLineEnd(int) const { return m_strText.GetLength(); }
int CCharPaibanArea::GetLineTop(int) const { return 0; }
int CCharPaibanArea::GetLineHeight(int) const { return m_nLineHeight; }
// The line's end and top are not stored but follow from the text and the area, so these two
// setters have nothing to change.
void CCharPaibanArea::SetLineEnd(int, int) {}
void CCharPaibanArea::SetLineTop(int, int) {}
void CCharPaibanArea::SetLineHeight(int, int nValue) { m_nLineHeight = nValue; }
void CCharPaibanArea::SetLineAscent(int, int nValue) { m_nLineAscent = nValue; }
BOOL CCharPaibanArea::LineEndsParagraph(int) const { return TRUE; }
BOOL CCharPaibanArea::ShowsParagraphMark(int) const { return FALSE; }
int CCharPaibanArea::LineFromPosition(int) const { return 0; }

BOOL CCharPaibanArea::GetLineTextRange(int, int& nStart, int& nEnd) const {
  nStart = 0;
  nEnd = m_strText.GetLength();
  // Leaves out a closing carriage return, which GetLineEnd counts: for "abc" and a return the
  // range is 0 to 3, the line end 4.
  if (nEnd > 0 && m_strText[nEnd - 1] == '\r') --nEnd;
  // The range is filled in although the result is FALSE.
  return FALSE;
}

int CCharPaibanArea::GetLineSpacing(int, int* pAbove, int* pPrevBelow, int* pBelow) const {
  // A caller may pass null for the parts it does not need.
  if (pAbove != nullptr) *pAbove = 0;
  if (pPrevBelow != nullptr) *pPrevBelow = 0;
  if (pBelow != nullptr) *pBelow = 0;
  return 0;
}
