// Table cells: life, copying, text replacement, the stored form, the text height a cell
// carries to its row, and the alignment of its paragraphs.
#include "objects/table/tablecell.h"

#include <algorithm>
#include <cstring>

#include "model/chunk.h"
#include "model/pagearea.h"
#include "objects/table/exprcode.h"
#include "objects/table/table.h"
#include "objects/table/tablemouse.h"
#include "platform/core/file.h"

// Keeps one table cell consistent while it is copied, given new text, stored and measured. The
// cell owns its compiled formula, formula text and bias head, so copying and loading release the
// old ones before new ones go in. SetCellText rebuilds font words, line tables and paragraph runs
// to match the new bytes. Save writes the optional parts as tagged chunks, which Load reads back,
// checking formula code before keeping it. Remeasure turns a changed text height into new row
// heights, following vertical merges to the rows they touch.
IMPLEMENT_DYNAMIC(CTablePaibanArea, CParaPaibanArea)

tagLineStyle tagCellBorder::ToLineStyle() const {
  tagLineStyle style;
  style.m_nDash = m_nDash;
  style.m_crColor = m_crColor;
  style.m_nWidth = (WORD)m_nWidth;
  return style;
}

void tagBiasHead::CopyFrom(const tagBiasHead& other) {
  m_nKind = other.m_nKind;
  for (int i = 0; i < 4; ++i) m_strText[i] = other.m_strText[i];
  m_font.CopyFrom(other.m_font);
  m_line = other.m_line;
}

CTablePaibanArea::CTablePaibanArea(CDrawObject* pRow)
    : CParaPaibanArea(pRow),
      m_nCodeLength(0),
      m_pCode(nullptr),
      m_pszFormula(nullptr),
      m_dValue(0.0),
      m_nResultState(CELL_RESULT_NUMBER),
      m_nRowSpan(0),
      m_pBiasHead(nullptr) {}

CTablePaibanArea::~CTablePaibanArea() {
  ReleaseFormula();
  delete m_pBiasHead;
}

// Storing length 0 with null code drops the code. m_dValue and m_nResultState keep their last
// values, so a caller that needs others must set them afterwards.
void CTablePaibanArea::ReleaseFormula() {
  StoreCompiledExpression(m_nCodeLength, m_pCode, 0, nullptr);
  delete[] m_pszFormula;
  m_pszFormula = nullptr;
}

// The old formula goes first, so pszText and pCode must not point into this cell's own formula.
// With null code or a length of 0 or less the call ends there, leaving value and state unchanged.
void CTablePaibanArea::SetFormula(LPCSTR pszText, const BYTE* pCode, int nLength) {
  ReleaseFormula();
  if (pCode == nullptr || nLength <= 0) return;
  StoreCompiledExpression(m_nCodeLength, m_pCode, nLength, pCode);
  // Not evaluated yet: the first evaluation writes its result whatever the cell's state and
  // value were (a plain cell's state and value may equal the result while its text does not
  // show it).
  m_nResultState = CELL_RESULT_NONE;
  const char* psz = pszText != nullptr ? pszText : "";
  const size_t n = std::strlen(psz);
  m_pszFormula = new char[n + 1];
  std::memcpy(m_pszFormula, psz, n + 1);
}

CTable* CTablePaibanArea::GetTable() const { return dynamic_cast<CTable*>(m_pParent); }

CRect& CTablePaibanArea::GetRect(CRect& rc) const {
  CTable* pRow = GetTable();
  if (pRow == nullptr) return CParaPaibanArea::GetRect(rc);
  CRect rcRow;
  pRow->GetRect(rcRow);
  rc.SetRect(rcRow.left + m_x, rcRow.top + m_y, rcRow.left + m_x + m_nWidth, rcRow.top + m_y + m_nHeight);
  return rc;
}

int CTablePaibanArea::GetRowNumber() const {
  const CTable* pRow = GetTable();
  return pRow != nullptr ? pRow->CountRowsAbove() : -1;
}

int CTablePaibanArea::GetColumnIndex() const {
  const CTable* pRow = GetTable();
  return pRow != nullptr ? pRow->IndexOfCell(this) : -1;
}

// ---- Copying ----

void CTablePaibanArea::CopyFrom(const CDrawObject* pSource) {
  const CTablePaibanArea* pSrc = dynamic_cast<const CTablePaibanArea*>(pSource);
  CDrawObject* pParent = m_pParent;
  const LONG x = m_x;
  const LONG y = m_y;
  CParaPaibanArea::CopyFrom(pSource);
  m_pParent = pParent;
  m_x = x;
  m_y = y;
  // A source that is no cell has no formula to give, and this cell's own stays. A self copy must
  // stop here, since SetFormula would free the text it is about to copy.
  if (pSrc == nullptr || pSrc == this) return;
  if (pSrc->HasFormula())
    SetFormula(pSrc->m_pszFormula, pSrc->m_pCode, pSrc->m_nCodeLength);
  else
    ReleaseFormula();
  // These follow SetFormula, which sets the state to CELL_RESULT_NONE; the copy thus counts as
  // evaluated if the source was.
  m_dValue = pSrc->m_dValue;
  m_nResultState = pSrc->m_nResultState;
}

// Serves CopyCell and the code that shapes new cells after existing ones. The bias head is dropped
// rather than copied, so CopyCell has to add its own copy after this call.
void CTablePaibanArea::CopyCellAttributes(const CTablePaibanArea* pSource) {
  if (pSource == nullptr) return;
  m_nRowSpan = pSource->m_nRowSpan;
  for (int i = 0; i < 4; ++i) m_border[i] = pSource->m_border[i];
  m_fill = pSource->m_fill;
  delete m_pBiasHead;
  m_pBiasHead = nullptr;
}

void CTablePaibanArea::CopyCell(const CTablePaibanArea* pSource) {
  if (pSource == nullptr) return;
  CopyFrom(pSource);
  CopyCellAttributes(pSource);
  if (pSource->m_pBiasHead != nullptr) {
    m_pBiasHead = new tagBiasHead;
    m_pBiasHead->CopyFrom(*pSource->m_pBiasHead);
  }
}

// ---- Text ----

CString CTablePaibanArea::GetCellText() const {
  const std::string& s = m_strText.str();
  // The explicit length 2 puts the NUL into the search set; a plain literal would end before it.
  // Text with neither byte in it is returned whole.
  size_t n = s.find_first_of(std::string("\r\0", 2));
  if (n == std::string::npos) n = s.size();
  return CString(s.substr(0, n).c_str());
}

void CTablePaibanArea::SetCellText(LPCSTR pszText) {
  // The new text takes the font of the old text's first character (or of its end).
  WORD nFont = 0;
  for (int i = 0; i < m_arrAttr.GetSize(); ++i) {
    if (m_arrAttr[i] < ATTR_TRAIL_BYTE) {
      nFont = m_arrAttr[i];
      break;
    }
  }
  for (int i = 0; i < m_arrObjects.GetSize(); ++i) delete static_cast<CDrawObject*>(m_arrObjects[i]);
  m_arrObjects.RemoveAll();
  CString strText(pszText != nullptr ? pszText : "");
  strText += "\r";
  m_strText = strText;
  m_arrAttr.RemoveAll();
  // One font word is enough here, because ResetLinesToText repeats it for every byte: the text ab
  // has three bytes with its paragraph end and gets three words.
  m_arrAttr.Add(nFont);
  ResetLinesToText();
  MarkTrailBytes(0, GetTextLength());
}

void CTablePaibanArea::ResetLinesToText() {
  const int nLength = GetTextLength();
  const WORD nFirst = m_arrAttr.GetSize() > 0 && m_arrAttr[0] < ATTR_TRAIL_BYTE ? m_arrAttr[0] : 0;
  if (m_arrAttr.GetSize() > nLength) m_arrAttr.SetSize(nLength);
  while (m_arrAttr.GetSize() < nLength) m_arrAttr.Add(nFirst);
  for (CLineTable* t : {&m_arrLineEnd, &m_arrLineTop, &m_arrLineHeight, &m_arrLineAscent}) {
    if (t->GetSize() == 0) t->Add(0);
    t->SetSize(1);
  }
  m_arrLineEnd[0] = nLength;
  // The replaced text is one paragraph: one format run and one wrap word.
  const WORD nWord = m_arrRunFormat.GetSize() > 0 ? m_arrRunFormat[0] : 0;
  m_arrRunFormat.RemoveAll();
  m_arrRunFormat.Add(nWord);
  m_arrRunEnd.RemoveAll();
  m_arrRunEnd.Add(nLength);
  m_arrWrapSegment.RemoveAll();
  m_arrWrapSegment.Add(0);
  ForgetNumberingCounters(0);
  m_nCaret = 0;
}

// ---- Stored form ----

namespace {

// The length byte counts the closing NUL: abc is stored as 4, the three letters and 0. An empty
// label is the single byte 0 with no NUL after it. The cut at 254 keeps the count within one byte.
void WriteHeadText(CFile* pFile, const CString& str) {
  const int n = str.GetLength();
  if (n == 0) {
    CChunkWriter::WriteU8(pFile, 0);
    return;
  }
  // One length byte: a label longer than 254 bytes is stored cut.
  const int nStored = n > 254 ? 254 : n;
  CChunkWriter::WriteU8(pFile, (BYTE)(nStored + 1));
  CChunkWriter::WriteBytes(pFile, static_cast<LPCSTR>(str), (UINT)nStored);
  CChunkWriter::WriteU8(pFile, 0);
}

CString ReadHeadText(CFile* pFile) {
  const BYTE n = CChunkReader::ReadU8(pFile);
  if (n == 0) return CString();
  char buffer[256];
  CChunkReader::ReadBytes(pFile, buffer, n);
  // With n at most 255 the read fits the buffer. A NUL must lie within the bytes read, or the
  // CString constructor would run on into unset memory.
  if (std::memchr(buffer, 0, n) == nullptr) ThrowChunkFileError(FILE_ERROR_DAMAGED);
  return CString(buffer);
}

}  // namespace

void CTablePaibanArea::Save(CFile* pFile) const {
  CPaibanArea::Save(pFile);
  if (m_nCodeLength != 0 && m_pCode != nullptr && m_pszFormula != nullptr) {
    CChunkWriter chunk;
    chunk.BeginChunk(pFile, CELL_CHUNK_FORMULA, 0);
    CChunkWriter::WriteU16(pFile, m_nCodeLength);
    CChunkWriter::WriteBytes(pFile, m_pCode, m_nCodeLength);
    const size_t nText = std::strlen(m_pszFormula) + 1;
    CChunkWriter::WriteU16(pFile, (WORD)nText);
    CChunkWriter::WriteBytes(pFile, m_pszFormula, (UINT)nText);
    CChunkWriter::WriteF64(pFile, m_dValue);
    CChunkWriter::WriteU8(pFile, m_nResultState);
    chunk.EndChunk();
  }
  BOOL bBorders = FALSE;
  for (const tagCellBorder& b : m_border) bBorders |= !b.IsDefault();
  if (bBorders) {
    CChunkWriter chunk;
    // 40 matches the bytes written below: four borders of 4 + 4 + 2 bytes. A change to the record
    // must change it too.
    chunk.BeginChunk(pFile, CELL_CHUNK_BORDERS, 40);
    for (const tagCellBorder& b : m_border) {
      CChunkWriter::WriteU32(pFile, b.m_nDash);
      CChunkWriter::WriteU32(pFile, b.m_crColor);
      CChunkWriter::WriteU16(pFile, (WORD)b.m_nWidth);
    }
    chunk.EndChunk();
  }
  if (m_pBiasHead != nullptr) {
    CChunkWriter chunk;
    chunk.BeginChunk(pFile, CELL_CHUNK_BIAS_HEAD, 0);
    CChunkWriter::WriteU8(pFile, m_pBiasHead->m_nKind);
    for (const CString& s : m_pBiasHead->m_strText) WriteHeadText(pFile, s);
    m_pBiasHead->m_font.Write(pFile);
    m_pBiasHead->m_line.Write(pFile);
    chunk.EndChunk();
  }
  if (!m_fill.IsEqual(tagFillStyle())) {
    CChunkWriter chunk;
    chunk.BeginChunk(pFile, CELL_CHUNK_BACKGROUND, 0);
    m_fill.Write(pFile);
    chunk.EndChunk();
  }
  CChunkWriter::WriteEndTag(pFile);
}

void CTablePaibanArea::Load(CFile* pFile) {
  // Formula and head go first because their chunks may be absent, and the old ones would then
  // survive the load.
  ReleaseFormula();
  delete m_pBiasHead;
  m_pBiasHead = nullptr;
  CParaPaibanArea::Load(pFile);
  LoadCellChunks(pFile);
}

// Chunks are taken by tag, in whatever order they come, until NextChunk finds no more. A tag not
// known here only raises g_bUnknownContent; damaged formula or label data ends the load through
// ThrowChunkFileError.
void CTablePaibanArea::LoadCellChunks(CFile* pFile) {
  CChunkReader reader;
  WORD nTag = 0;
  DWORD nLength = 0;
  while (reader.NextChunk(pFile, nTag, nLength)) {
    switch (nTag) {
      case CELL_CHUNK_FORMULA: {
        const WORD nCode = CChunkReader::ReadU16(pFile);
        // The count is held against the buffer and the bytes left before code is filled.
        if (nCode == 0 || nCode > EXPR_CODE_BUFFER || CChunkReader::GetRemaining(pFile) < nCode)
          ThrowChunkFileError(FILE_ERROR_DAMAGED);
        BYTE code[EXPR_CODE_BUFFER];
        CChunkReader::ReadBytes(pFile, code, nCode);
        // Stored code runs only when it passes the language's check.
        if (!ValidateExpressionCode(code, nCode)) ThrowChunkFileError(FILE_ERROR_DAMAGED);
        const WORD nText = CChunkReader::ReadU16(pFile);
        if (nText == 0 || CChunkReader::GetRemaining(pFile) < nText) ThrowChunkFileError(FILE_ERROR_DAMAGED);
        std::string text(nText, '\0');
        CChunkReader::ReadBytes(pFile, text.data(), nText);
        if (text.find('\0') == std::string::npos) ThrowChunkFileError(FILE_ERROR_DAMAGED);
        const double dValue = CChunkReader::ReadF64(pFile);
        const BYTE nState = CChunkReader::ReadU8(pFile);
        SetFormula(text.c_str(), code, nCode);
        // Set after SetFormula, which would otherwise replace the stored state with
        // CELL_RESULT_NONE.
        m_dValue = dValue;
        m_nResultState = nState;
        break;
      }
      case CELL_CHUNK_BORDERS: {
        const bool bOldColors = IsOldColorVersion(g_nFileVersion);
        for (tagCellBorder& b : m_border) {
          b.m_nDash = CChunkReader::ReadU32(pFile);
          const DWORD cr = CChunkReader::ReadU32(pFile);
          b.m_crColor = bOldColors ? ConvertOldColor(cr) : cr;
          b.m_nWidth = CChunkReader::ReadU16(pFile);
        }
        break;
      }
      case CELL_CHUNK_BIAS_HEAD: {
        tagBiasHead* pHead = new tagBiasHead;
        delete m_pBiasHead;
        // The cell takes the head before its fields are read, so if a read throws, the destructor
        // still frees it. A second head chunk replaces the first.
        m_pBiasHead = pHead;
        pHead->m_nKind = CChunkReader::ReadU8(pFile);
        for (CString& s : pHead->m_strText) s = ReadHeadText(pFile);
        pHead->m_font.Read(pFile);
        pHead->m_line.Read(pFile);
        break;
      }
      case CELL_CHUNK_BACKGROUND:
        m_fill.Read(pFile);
        break;
      default:
        g_bUnknownContent = 1;
        break;
    }
  }
}

// ---- Height and alignment ----

int CTablePaibanArea::MeasureTextHeight() const {
  int nHeight = 0;
  for (int nLine = 0; nLine < GetLineCount(); ++nLine)
    nHeight += MeasureLine(nLine) + GetLineSpacing(nLine, nullptr, nullptr, nullptr);
  return nHeight;
}

int CTablePaibanArea::Remeasure() {
  const int nHeight = MeasureTextHeight();
  if (nHeight == m_nHeight) return 0;
  m_nHeight = nHeight;
  CTable* pRow = GetTable();
  if (pRow == nullptr) return 1;
  // The row that carries the height: the cell's own, or the last row of its span.
  CTable* pCarrier = m_nRowSpan > 0 ? pRow->GetRowAtLine(pRow->m_nAnchorLine + m_nRowSpan) : pRow;
  if (pCarrier == nullptr) pCarrier = pRow;
  pCarrier->m_nHeight = pCarrier->CalcRowHeight(TRUE);
  pCarrier->UpdateLineHeight();
  // The rows below it that merges starting in or reaching through it touch.
  int nLast = pCarrier->m_nAnchorLine;
  for (int i = 0; i < pCarrier->m_nCellCount; ++i) {
    const CTablePaibanArea* pCell = pCarrier->GetCell(i);
    if (pCell == nullptr) continue;
    if (pCell->m_nRowSpan > 0) nLast = std::max<int>(nLast, pCarrier->m_nAnchorLine + pCell->m_nRowSpan);
    if (pCell->m_nRowSpan < 0) {
      const CTablePaibanArea* pSpanning = pCarrier->FindSpanningCell(i, nullptr, nullptr);
      const CTable* pSpanningRow = pSpanning != nullptr ? pSpanning->GetTable() : nullptr;
      if (pSpanningRow != nullptr)
        nLast = std::max<int>(nLast, pSpanningRow->m_nAnchorLine + pSpanning->m_nRowSpan);
    }
  }
  for (int l = pCarrier->m_nAnchorLine + 1; l <= nLast; ++l) {
    CTable* pBelow = pCarrier->GetRowAtLine(l);
    if (pBelow == nullptr) break;
    pBelow->m_nHeight = pBelow->CalcRowHeight(TRUE);
    pBelow->UpdateLineHeight();
  }
  // The rows below the cell's own that changed height (a merge's lower rows) are laid out
  // here: the relayout that follows starts at the cell's own row and takes the rows below it
  // as they stand when that row ends where it ended.
  CParaPaibanArea* pArea = pRow->GetArea();
  // Needed only when the recalculation reached below the cell's own row and the area has a line
  // there.
  if (pArea != nullptr && nLast > pRow->m_nAnchorLine && pRow->m_nAnchorLine + 1 < pArea->GetLineCount())
    pArea->LayoutLines(static_cast<int>(pRow->m_nAnchorLine) + 1, -1);
  return 1;
}

int CTablePaibanArea::GetHorzAlignment() const {
  CParaDescr* pPara = nullptr;
  if (GetParagraphCount() == 0 || GetParaFormat(GetParaFormatWord(0), nullptr, &pPara) < 0 || pPara == nullptr) return 0;
  return pPara->m_nAlign;
}

void CTablePaibanArea::SetAlignment(int h, int v) {
  // A negative v is stored as 0. This comes before the checks below, so the vertical alignment
  // changes even when no paragraph can.
  m_nCellVAlign = (BYTE)std::max(0, v);
  const int nDescrs = GetParaDescrCount();
  if (GetParagraphCount() == 0 || GetParaFormatWord(0) >= nDescrs) return;
  CPagePaibanArea* pPages = dynamic_cast<CPagePaibanArea*>(FindHostEngine());
  for (int i = 0; i < GetParagraphCount(); ++i) {
    const WORD nWord = m_arrRunFormat[i];
    if (nWord >= nDescrs) continue;  // a numbered paragraph keeps its format
    const CParaDescr* pPara = GetParaDescr(nWord);
    if (pPara == nullptr || pPara->m_nAlign == h || pPages == nullptr) continue;
    // Paragraphs name their descriptor by its index in a table, so changing it in place would
    // realign others that use it. A changed copy is looked up or added instead, and this
    // paragraph's word is pointed at it.
    CParaDescr copy(*pPara);
    copy.m_nAlign = (BYTE)h;
    const int nIndex = pPages->FindOrAddParaDescr(copy);
    if (nIndex >= 0) m_arrRunFormat[i] = (WORD)nIndex;
  }
}

// ---- Mouse and keyboard (the table's mouse handling) ----

HCURSOR CTablePaibanArea::GetCursor(int x, int y) { return CTableMouse::GetCursor(*this, x, y); }
BOOL CTablePaibanArea::PassKeyToParent(UINT nKey, BOOL bShift) {
  return CTableMouse::PassKeyToParent(*this, nKey, bShift);
}
BOOL CTablePaibanArea::OnMouseMove(int x, int y) { return CTableMouse::OnMouseMove(*this, x, y); }
BOOL CTablePaibanArea::OnChar(UINT nChar) { return CTableMouse::OnChar(*this, nChar); }
