// CLinePaibanArea: line tables, their edits and their persistence (chunk 1021).
#include "model/linearea.h"

#include <algorithm>

#include "model/chunk.h"
#include "model/descriptors.h"
#include "model/measure.h"
#include "platform/core/exceptions.h"

IMPLEMENT_DYNCREATE(CLinePaibanArea, CPaibanArea)

CLinePaibanArea::CLinePaibanArea(CDrawObject* pParent) : CPaibanArea(pParent) {}

CLinePaibanArea::~CLinePaibanArea() {
  m_arrLineEnd.RemoveAll();
  m_arrLineTop.RemoveAll();
  m_arrLineHeight.RemoveAll();
  m_arrLineAscent.RemoveAll();
}

int CLinePaibanArea::GetObjectType() const { return LINE_AREA_TYPE_ID; }

int CLinePaibanArea::Entry(const CLineTable& table, int nLine) {
  if (nLine < 0 || nLine >= table.GetSize()) AfxThrowInvalidArgException();
  return table[nLine];
}

void CLinePaibanArea::SetEntry(CLineTable& table, int nLine, int nValue) {
  if (nLine < 0 || nLine >= table.GetSize()) AfxThrowInvalidArgException();
  table[nLine] = nValue;
}

// ---- Content operations ----

void CLinePaibanArea::CopyFrom(const CDrawObject* pSource) {
  CPaibanArea::CopyFrom(pSource);
  const CLinePaibanArea* pSrc = dynamic_cast<const CLinePaibanArea*>(pSource);
  if (pSrc == nullptr || pSrc == this) return;
  m_arrLineEnd.Copy(pSrc->m_arrLineEnd);
  m_arrLineTop.Copy(pSrc->m_arrLineTop);
  m_arrLineHeight.Copy(pSrc->m_arrLineHeight);
  m_arrLineAscent.Copy(pSrc->m_arrLineAscent);
}

void CLinePaibanArea::ClearContent() {
  CPaibanArea::ClearContent();
  // One line is kept, ending after the "\r".
  CLineTable* tables[4] = {&m_arrLineEnd, &m_arrLineTop, &m_arrLineHeight, &m_arrLineAscent};
  const LONG defaults[4] = {1, LINE_AREA_FIRST_TOP, LINE_AREA_DEFAULT_LINE_HEIGHT, LINE_AREA_DEFAULT_LINE_HEIGHT};
  for (int i = 0; i < 4; ++i) {
    if (tables[i]->GetSize() > 1) tables[i]->RemoveAt(1, tables[i]->GetSize() - 1);
    if (tables[i]->GetSize() == 0) tables[i]->Add(defaults[i]);
  }
  m_arrLineEnd[0] = 1;
}

BOOL CLinePaibanArea::InitAfterInsert(const int* pFontSize) {
  if (!CPaibanArea::InitAfterInsert(pFontSize)) return FALSE;
  m_arrLineEnd.RemoveAll();
  m_arrLineTop.RemoveAll();
  m_arrLineHeight.RemoveAll();
  m_arrLineAscent.RemoveAll();
  m_arrLineEnd.Add(1);
  m_arrLineTop.Add(LINE_AREA_FIRST_TOP);
  m_arrLineHeight.Add(LINE_AREA_DEFAULT_LINE_HEIGHT);
  m_arrLineAscent.Add(LINE_AREA_DEFAULT_LINE_HEIGHT);
  m_nHeight = LINE_AREA_DEFAULT_HEIGHT;
  return TRUE;
}

int CLinePaibanArea::Remeasure() {
  if (m_pParent == nullptr) return 0;
  int nWidth = 0;
  int nHeight = 0;
  for (int nLine = 0; nLine < GetLineCount(); ++nLine) {
    int nStart = 0;
    int nEnd = 0;
    GetLineTextRange(nLine, nStart, nEnd);
    CSize size;
    MeasureRange(size, nStart, std::max(nEnd - nStart, 0), nullptr, nullptr, TRUE);
    nWidth = std::max(nWidth, static_cast<int>(size.cx));
    nHeight += size.cy + GetLineSpacing(nLine, nullptr, nullptr, nullptr);
  }
  return ApplyRemeasuredSize(this, nWidth, nHeight);
}

// ---- Persistence ----

BOOL CLinePaibanArea::IsDefaultLineState() const {
  const int nCount = GetLineCount();
  if (nCount == 0) return TRUE;
  if (nCount > 1 || m_arrLineTop.GetSize() != 1 || m_arrLineHeight.GetSize() != 1 || m_arrLineAscent.GetSize() != 1)
    return FALSE;
  if (m_arrLineEnd[0] != 1 || m_arrLineTop[0] != LINE_AREA_FIRST_TOP) return FALSE;
  const int nMeasured = MeasureLine(0);
  return m_arrLineHeight[0] == nMeasured && m_arrLineAscent[0] == nMeasured;
}

int CLinePaibanArea::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (CPaibanArea::LoadProperty(pFile, nTag, nLength) != 0) return 1;
  if (nTag != LINE_AREA_CHUNK_LINES) return 0;
  if (nLength <= 15) return 1;
  const DWORD nLines = nLength / 16;
  // The tables are used as they are, by the objects that the stream holds next as well (a
  // table placed on a line asks for the line's rectangle while it loads): tops, heights and
  // ascents must stay within what a page can measure, or sums of them overflow.
  const auto within = [](LONG n, LONG nLowest) {
    if (n < nLowest || n > OBJECT_COORD_LIMIT) ThrowChunkFileError(FILE_ERROR_DAMAGED);
    return n;
  };
  for (DWORD i = 0; i < nLines; ++i) {
    m_arrLineEnd.Add(CChunkReader::ReadI32(pFile));
    m_arrLineTop.Add(within(CChunkReader::ReadI32(pFile), -OBJECT_COORD_LIMIT));
    m_arrLineHeight.Add(within(CChunkReader::ReadI32(pFile), 0));
    m_arrLineAscent.Add(within(CChunkReader::ReadI32(pFile), -OBJECT_COORD_LIMIT));
  }
  return 1;
}

void CLinePaibanArea::SaveProperties(CFile* pFile) const {
  CPaibanArea::SaveProperties(pFile);
  if (IsDefaultLineState()) return;
  const int nCount = GetLineCount();
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, LINE_AREA_CHUNK_LINES, static_cast<DWORD>(16 * nCount));
  for (int i = 0; i < nCount; ++i) {
    CChunkWriter::WriteI32(pFile, Entry(m_arrLineEnd, i));
    CChunkWriter::WriteI32(pFile, Entry(m_arrLineTop, i));
    CChunkWriter::WriteI32(pFile, Entry(m_arrLineHeight, i));
    CChunkWriter::WriteI32(pFile, Entry(m_arrLineAscent, i));
  }
  chunk.EndChunk();
}

void CLinePaibanArea::RebuildAfterLoad() {
  CPaibanArea::RebuildAfterLoad();
  if (m_arrLineEnd.GetSize() == 0) m_arrLineEnd.Add(m_strText.GetLength());
  if (m_arrLineTop.GetSize() == 0) m_arrLineTop.Add(LINE_AREA_FIRST_TOP);
  if (m_arrLineHeight.GetSize() == 0 || m_arrLineAscent.GetSize() == 0) {
    // The height of the first line's text (its ends are known by now).
    const int nLines = GetLineCount();
    if (nLines >= 1 && Entry(m_arrLineEnd, 0) > 0 && Entry(m_arrLineEnd, 0) <= m_strText.GetLength()) {
      const int nMeasured = MeasureLine(0);
      if (m_arrLineHeight.GetSize() == 0) m_arrLineHeight.Add(nMeasured);
      if (m_arrLineAscent.GetSize() == 0) m_arrLineAscent.Add(nMeasured);
    }
  }
  // Tables from a file are used without a new layout, so they must describe this text: one
  // entry per line in every table, ends rising strictly and the last at the text length.
  const int nCount = m_arrLineEnd.GetSize();
  if (m_arrLineTop.GetSize() != nCount || m_arrLineHeight.GetSize() != nCount || m_arrLineAscent.GetSize() != nCount)
    ThrowChunkFileError(FILE_ERROR_DAMAGED);
  LONG nPrevious = 0;
  for (int i = 0; i < nCount; ++i) {
    if (m_arrLineEnd[i] <= nPrevious) ThrowChunkFileError(FILE_ERROR_DAMAGED);
    nPrevious = m_arrLineEnd[i];
  }
  if (nPrevious != m_strText.GetLength()) ThrowChunkFileError(FILE_ERROR_DAMAGED);
}

// ---- Accessors ----

CRect& CLinePaibanArea::GetLineRect(int nLine, CRect& rc) const {
  const int nTop = GetLineTop(nLine);
  const int nHeight = GetLineHeight(nLine);
  GetRect(rc);
  rc.top += nTop;
  rc.bottom = rc.top + nHeight;
  return rc;
}

int CLinePaibanArea::GetLineAscent(int nLine) const { return Entry(m_arrLineAscent, nLine); }
int CLinePaibanArea::GetLineCount() const { return m_arrLineEnd.GetSize(); }

int CLinePaibanArea::GetLineStart(int nLine) const { return nLine == 0 ? 0 : Entry(m_arrLineEnd, nLine - 1); }

int CLinePaibanArea::GetLineEnd(int nLine) const { return Entry(m_arrLineEnd, nLine); }

int CLinePaibanArea::GetLineTop(int nLine) const {
  if (nLine < 0) AfxThrowInvalidArgException();
  const int nTops = m_arrLineTop.GetSize();
  if (nLine < nTops) return m_arrLineTop[nLine];
  // Below the last line: its bottom.
  if (nTops == 0) return 0;
  const int nHeight = nTops - 1 < m_arrLineHeight.GetSize() ? m_arrLineHeight[nTops - 1] : 0;
  return m_arrLineTop[nTops - 1] + nHeight;
}

int CLinePaibanArea::GetLineHeight(int nLine) const { return Entry(m_arrLineHeight, nLine); }
void CLinePaibanArea::SetLineEnd(int nLine, int nValue) { SetEntry(m_arrLineEnd, nLine, nValue); }
void CLinePaibanArea::SetLineTop(int nLine, int nValue) { SetEntry(m_arrLineTop, nLine, nValue); }
void CLinePaibanArea::SetLineHeight(int nLine, int nValue) { SetEntry(m_arrLineHeight, nLine, nValue); }
void CLinePaibanArea::SetLineAscent(int nLine, int nValue) { SetEntry(m_arrLineAscent, nLine, nValue); }

BOOL CLinePaibanArea::LineEndsParagraph(int nLine) const {
  const int nLast = GetLineEnd(nLine) - 1;
  if (nLast < 0) return FALSE;
  return nLast >= m_strText.GetLength() || m_strText[nLast] == '\r';
}

int CLinePaibanArea::LineFromPosition(int nPos) const {
  const int nCount = GetLineCount();
  if (nCount < 2) return 0;
  // The ends rise: the first end beyond the position is found by halving.
  const int nFound = m_arrLineEnd.UpperBound(static_cast<LONG>(nPos));
  return nFound == nCount ? nCount - 1 : nFound;
}

BOOL CLinePaibanArea::GetLineTextRange(int nLine, int& nStart, int& nEnd) const {
  nStart = GetLineStart(nLine);
  nEnd = GetLineEnd(nLine);
  if (nEnd <= nStart) return FALSE;
  nEnd = std::min(nEnd, m_strText.GetLength());
  if (nEnd > nStart && m_strText[nEnd - 1] == 12) --nEnd;
  if (nEnd > nStart && m_strText[nEnd - 1] == '\r') {
    --nEnd;
    return TRUE;
  }
  return FALSE;
}

int CLinePaibanArea::GetLineSpacing(int nLine, int* pAbove, int* pPrevBelow, int* pBelow) const {
  // The paragraph descriptor of a line: that of the paragraph holding its first byte (a line
  // never reaches past its paragraph's end, so that is the paragraph of its last byte too; an
  // empty line takes that of the byte before it). The first byte is known while the line is
  // being laid out and its end is still the last layout's, so the spacing that places it is
  // the one it ends up with. (The layout bounds what this gives a line by its paragraph's half
  // line spacing twice and its spaces before and after: CLayoutRun::HangOnBlockAbove.)
  auto descriptorOf = [this](int nL) -> const CParaDescr* {
    const int nLast = std::max(GetLineEnd(nL) - 1, 0);
    const int nFirst = std::min(GetLineStart(nL), nLast);
    CParaDescr* pPara = nullptr;
    if (GetParaFormat(GetParaFormatWord(ParagraphFromPosition(nFirst)), nullptr, &pPara) < 0) return nullptr;
    return pPara;
  };
  int nAbove = 0;
  int nPrevBelow = 0;
  int nBelow = 0;
  const CParaDescr* pPara = descriptorOf(nLine);
  const bool bStartsParagraph = nLine == 0 || LineEndsParagraph(nLine - 1);
  if (pPara != nullptr) {
    const int nHalf = pPara->m_nLineSpacing / 2;
    nAbove = nHalf + (bStartsParagraph ? pPara->m_nSpaceBefore : 0);
    nBelow = nHalf + (LineEndsParagraph(nLine) ? pPara->m_nSpaceAfter : 0);
  }
  if (nLine > 0) {
    if (!bStartsParagraph) {
      nPrevBelow = pPara != nullptr ? pPara->m_nLineSpacing / 2 : 0;
    } else if (const CParaDescr* pPrev = descriptorOf(nLine - 1)) {
      nPrevBelow = pPrev->m_nLineSpacing / 2 + pPrev->m_nSpaceAfter;
    }
  }
  // The rows of a table touch: between two lines that both start with a table row there is no
  // spacing at all, so that each row's frame meets the next one's. The gap counts on both of
  // its sides (the upper line's below and the lower line's above and previous below).
  if (GetTableAtLine(nLine) != nullptr) {
    if (nLine > 0 && GetTableAtLine(nLine - 1) != nullptr) {
      nAbove = 0;
      nPrevBelow = 0;
    }
    if (GetTableAtLine(nLine + 1) != nullptr) nBelow = 0;
  }
  if (pAbove != nullptr) *pAbove = nAbove;
  if (pPrevBelow != nullptr) *pPrevBelow = nPrevBelow;
  if (pBelow != nullptr) *pBelow = nBelow;
  return nAbove + nBelow;
}

void CLinePaibanArea::GetPageLineRange(int, int& nFirst, int& nLast) const {
  nFirst = 0;
  nLast = GetLineCount() - 1;
}

// ---- Line-table edits ----

void CLinePaibanArea::InsertLine(int nIndex, int nEnd, int nHeight, int nAscent) {
  if (nIndex < 0 || nIndex > m_arrLineEnd.GetSize() || nIndex > m_arrLineHeight.GetSize() ||
      nIndex > m_arrLineAscent.GetSize())
    AfxThrowInvalidArgException();
  m_arrLineEnd.InsertAt(nIndex, nEnd);
  m_arrLineHeight.InsertAt(nIndex, nHeight);
  m_arrLineAscent.InsertAt(nIndex, nAscent);
  int nAbove = 0;
  int nPrevBelow = 0;
  int nBelow = 0;
  GetLineSpacing(nIndex, &nAbove, &nPrevBelow, &nBelow);
  const int nTops = m_arrLineTop.GetSize();
  if (nIndex >= nTops) {
    // Appended at the bottom: below the previous line and the spacing between the two.
    int nTop = nAbove + nPrevBelow;
    if (nTops > 0) {
      const int nPrev = nTops - 1;
      const int nPrevHeight = nPrev < m_arrLineHeight.GetSize() ? m_arrLineHeight[nPrev] : 0;
      nTop += m_arrLineTop[nPrev] + nPrevHeight;
    }
    m_arrLineTop.SetAtGrow(nIndex, nTop);
    return;
  }
  // The new line takes the place of the line it pushes down; the lines below move by it.
  m_arrLineTop.InsertAt(nIndex, m_arrLineTop.GetAt(nIndex));
  m_arrLineTop.ShiftFrom(nIndex + 1, nHeight + nAbove + nBelow);
  ShiftAnchoredObjects(nIndex + 1, 1);
}

BOOL CLinePaibanArea::RemoveLines(int nFirst, int nCount) {
  if (nCount < 1 || nFirst < 0 || nFirst >= GetLineCount()) return FALSE;
  const int nTops = m_arrLineTop.GetSize();
  const int nNextTop = nFirst + nCount < nTops ? m_arrLineTop[nFirst + nCount] : 0;
  const int d = nFirst < nTops ? nNextTop - m_arrLineTop[nFirst] : 0;
  for (CLineTable* pTable : {&m_arrLineEnd, &m_arrLineTop, &m_arrLineHeight, &m_arrLineAscent}) {
    if (nFirst < pTable->GetSize()) pTable->RemoveAt(nFirst, std::min(nCount, static_cast<int>(pTable->GetSize()) - nFirst));
  }
  m_arrLineTop.ShiftFrom(nFirst, -d);
  // What was anchored on the lines after the removed ones stays on them (now nCount lines
  // up); what was anchored on the removed lines goes to the line that follows them.
  ShiftAnchoredObjects(nFirst, -nCount);
  return TRUE;
}

void CLinePaibanArea::ShiftPositions(int nDelta, int nPos) {
  if (nPos < 0) nPos = m_nCaret;
  int i = LineFromPosition(nPos);
  // Lines that end inside removed bytes may lose all their text; from the first line that
  // ends behind them (or for an insertion) every end only moves by the same amount.
  while (i < GetLineCount()) {
    const bool bBehind = nDelta >= 0 || m_arrLineEnd[i] > static_cast<LONG>(nPos) - nDelta;
    m_arrLineEnd[i] += nDelta;
    const LONG nPrevious = i > 0 ? m_arrLineEnd[i - 1] : 0;
    if (m_arrLineEnd[i] <= nPrevious) {
      // The line lost all its text.
      RemoveLines(i, 1);
      continue;
    }
    ++i;
    if (bBehind) break;
  }
  m_arrLineEnd.ShiftFrom(i, nDelta);
}
