// CColumnPaibanArea: column sections with their layouts and the column word of each line,
// their persistence (chunks 1023 and 1026), line rectangles within columns, keeping the
// sections in step with inserted and removed lines, the column command (ApplyColumns) and
// the column guides drawn on the screen.
#include "model/columnarea.h"

#include <algorithm>
#include <memory>

#include "model/chunk.h"
#include "model/descriptors.h"
#include "model/drawcontext.h"
#include "model/layout.h"
#include "platform/app/wnd.h"
#include "platform/core/exceptions.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CColumnPaibanArea, CPagePaibanArea)

namespace {

constexpr int LAYOUT_WHOLE_AREA_ALONE = -1000001;
constexpr int LAYOUT_UNTIL_STABLE = -1;

CColumnAreaInfo* CopyLayout(const CColumnAreaInfo* pLayout) {
  if (pLayout == nullptr) return nullptr;
  auto* pCopy = new CColumnAreaInfo;
  pCopy->CopyFrom(*pLayout);
  return pCopy;
}

// Whether the object is a header or footer box (they stay on their page).
bool IsHeaderFooterBox(const CObject* pObject) {
  const CDrawObject* pDraw = dynamic_cast<const CDrawObject*>(pObject);
  return pDraw != nullptr && pDraw->IsPageDecoration();
}

}  // namespace

// ---- CColumnAreaInfo ----

void CColumnAreaInfo::CopyFrom(const CColumnAreaInfo& other) {
  if (&other == this) return;
  m_arrGaps.Copy(other.m_arrGaps);
  m_arrWidths.Copy(other.m_arrWidths);
}

void CColumnAreaInfo::AddColumn(WORD nWidth, WORD nGap) {
  m_arrWidths.Add(nWidth);
  m_arrGaps.Add(nGap);
}

BOOL CColumnAreaInfo::IsEqual(const CColumnAreaInfo& other) const {
  if (GetColumnCount() != other.GetColumnCount() || m_arrGaps.GetSize() != other.m_arrGaps.GetSize()) return FALSE;
  for (int i = 0; i < GetColumnCount(); ++i)
    if (m_arrWidths[i] != other.m_arrWidths[i]) return FALSE;
  for (int i = 0; i < m_arrGaps.GetSize(); ++i)
    if (m_arrGaps[i] != other.m_arrGaps[i]) return FALSE;
  return TRUE;
}

// ---- Construction ----

CColumnPaibanArea::CColumnPaibanArea(CDrawObject* pParent) : CPagePaibanArea(pParent) {}

CColumnPaibanArea::~CColumnPaibanArea() {
  m_arrLineColumn.RemoveAll();
  DeleteSections();
}

int CColumnPaibanArea::GetObjectType() const { return COLUMN_AREA_TYPE_ID; }

BOOL CColumnPaibanArea::IsDocumentFlow() const { return TRUE; }

// ---- Section tables ----

void CColumnPaibanArea::DeleteSections() {
  for (int i = 0; i < m_arrSectionLayout.GetSize(); ++i) delete m_arrSectionLayout[i];
  m_arrSectionLayout.RemoveAll();
  m_arrSectionEnd.RemoveAll();
}

void CColumnPaibanArea::InsertSection(int nIndex, int nEnd, CColumnAreaInfo* pLayout) {
  std::unique_ptr<CColumnAreaInfo> owned(pLayout);
  if (nIndex < 0 || nIndex > m_arrSectionEnd.GetSize() || nIndex > m_arrSectionLayout.GetSize())
    AfxThrowInvalidArgException();
  m_arrSectionEnd.InsertAt(nIndex, nEnd);
  m_arrSectionLayout.InsertAt(nIndex, owned.release());
}

void CColumnPaibanArea::RemoveSections(int nIndex, int nCount) {
  if (nCount <= 0) return;
  for (int i = nIndex; i < nIndex + nCount && i < m_arrSectionLayout.GetSize(); ++i) delete m_arrSectionLayout[i];
  m_arrSectionLayout.RemoveAt(nIndex, nCount);
  m_arrSectionEnd.RemoveAt(nIndex, nCount);
}

int CColumnPaibanArea::GetSectionStart(int nSection) const {
  if (nSection < 0 || nSection >= GetSectionCount()) AfxThrowInvalidArgException();
  return nSection == 0 ? 0 : m_arrSectionEnd[nSection - 1];
}

int CColumnPaibanArea::GetSectionEnd(int nSection) const { return m_arrSectionEnd[nSection]; }

CColumnAreaInfo* CColumnPaibanArea::GetSectionLayout(int nSection) const { return m_arrSectionLayout[nSection]; }

int CColumnPaibanArea::GetColumnSection(int nLine) const {
  // The section ends rise, so the first section ending after the line is found by halving
  // (the layout asks for every line it places, and a long document has many sections).
  const int nSections = GetSectionCount();
  if (nSections <= 1) return 0;
  // Mostly the section of the last question or the one after it (the layout walks the lines
  // in order): those are tried first, their ends telling whether the line lies in them.
  auto holds = [&](int i) {
    return i >= 0 && i < nSections && (i == nSections - 1 || m_arrSectionEnd[i] > nLine) &&
           (i == 0 || m_arrSectionEnd[i - 1] <= nLine);
  };
  if (holds(m_nLastSection)) return m_nLastSection;
  if (holds(m_nLastSection + 1)) return ++m_nLastSection;
  return m_nLastSection = std::min(m_arrSectionEnd.UpperBound(static_cast<LONG>(nLine)), nSections - 1);
}

CColumnAreaInfo* CColumnPaibanArea::GetColumnInfo(int nLine) const {
  if (m_arrSectionLayout.GetSize() == 0) return nullptr;
  return m_arrSectionLayout[GetColumnSection(nLine)];
}

WORD CColumnPaibanArea::GetLineColumn(int nLine) const { return m_arrLineColumn[nLine]; }

void CColumnPaibanArea::SetLineColumn(int nLine, WORD nColumn) { m_arrLineColumn[nLine] = nColumn; }

// ---- Line rectangles ----

CRect& CColumnPaibanArea::GetLineRect(int nLine, CRect& rc) const {
  const int nLines = GetLineCount();
  if (nLine >= nLines) nLine = nLines - 1;
  CRect rcArea;
  GetRect(rcArea);
  rc = rcArea;
  rc.top = rcArea.top + GetLineTop(nLine);
  rc.bottom = rc.top + GetLineHeight(nLine);
  // The line's column.
  if (const CColumnAreaInfo* pLayout = GetColumnInfo(nLine)) {
    if (pLayout->GetColumnCount() > 0) {
      const int nColumn = GetLineColumn(nLine);
      rc.left = rcArea.left + pLayout->m_arrGaps[0];
      rc.right = rc.left + pLayout->m_arrWidths[0];
      for (int k = 1; k <= nColumn; ++k) {
        rc.left = rc.right + pLayout->m_arrGaps[k];
        rc.right = rc.left + pLayout->m_arrWidths[k];
      }
    }
  }
  // The free segment of the line's wrap block clips the column: segments span the whole
  // area, and the line must not leave its column for the one beside it.
  if (const CAroundBlock* pBlock = GetLineAroundBlock(nLine)) {
    const int nSegment = GetLineWrapWord(nLine);
    if (pBlock->GetSegmentCount() > 0 && nSegment < pBlock->GetSegmentCount()) {
      const CRect& seg = pBlock->m_arrSegments[nSegment];
      rc.left = std::max<LONG>(rc.left, rcArea.left + seg.left);
      rc.right = std::max<LONG>(rc.left, std::min<LONG>(rc.right, rcArea.left + seg.right));
    }
  }
  // The paragraph's indents, and the smallest width.
  CParaDescr* pPara = nullptr;
  GetParaFormat(nLine, &pPara, nullptr, nullptr);
  if (pPara != nullptr) {
    rc.left += pPara->m_nLeftIndent;
    rc.right -= pPara->m_nRightIndent;
    rc.left += IsParagraphStartLine(nLine) ? pPara->m_nFirstIndent : pPara->m_nHangIndent;
  }
  if (rc.right < rc.left + PARA_MIN_LINE_WIDTH) rc.right = rc.left + PARA_MIN_LINE_WIDTH;
  return rc;
}

BOOL CColumnPaibanArea::HitTest(int, int y) const {
  CRect rc;
  GetRect(rc);
  if (const CDrawObject* pEngine = FindHostEngine()) pEngine->DocRectToCanvas(rc);
  return y >= std::min(rc.top, rc.bottom) && y < std::max(rc.top, rc.bottom);
}

// ---- Line-table edits ----

void CColumnPaibanArea::InsertLine(int nIndex, int nEnd, int nHeight, int nAscent) {
  CPagePaibanArea::InsertLine(nIndex, nEnd, nHeight, nAscent);
  if (nIndex <= m_arrLineColumn.GetSize())
    m_arrLineColumn.InsertAt(nIndex, static_cast<WORD>(0));
  else
    m_arrLineColumn.SetSize(nIndex + 1);
  // Ends above the index move down with the lines; an end equal to it only for the last
  // section, so that a line inserted at a boundary opens the following section.
  const int nLast = GetSectionCount() - 1;
  for (int i = nLast; i >= 0; --i) {
    const LONG nSectionEnd = m_arrSectionEnd[i];
    if (nSectionEnd > nIndex || (nSectionEnd == nIndex && i == nLast))
      m_arrSectionEnd[i] = nSectionEnd + 1;
    else
      break;
  }
}

BOOL CColumnPaibanArea::RemoveLines(int nFirst, int nCount) {
  if (!CPagePaibanArea::RemoveLines(nFirst, nCount)) return FALSE;
  if (nFirst < m_arrLineColumn.GetSize())
    m_arrLineColumn.RemoveAt(nFirst, std::min(nCount, static_cast<int>(m_arrLineColumn.GetSize()) - nFirst));
  // A section whose lines all went goes with its layout. A section that loses only its last
  // lines keeps the lines before them (and its layout); later sections move up.
  const int nRemovedEnd = nFirst + nCount;
  for (int i = 0; i < GetSectionCount();) {
    const LONG nStart = i == 0 ? 0 : m_arrSectionEnd[i - 1];
    const LONG nEnd = m_arrSectionEnd[i];
    if (nEnd <= nFirst) {
      ++i;
    } else if (nEnd <= nRemovedEnd) {
      if (nStart >= nFirst && GetSectionCount() > 1) {
        RemoveSections(i, 1);
      } else {
        m_arrSectionEnd[i] = nFirst;
        ++i;
      }
    } else {
      m_arrSectionEnd[i] = nEnd - nCount;
      ++i;
    }
  }
  // Sections left without lines (the whole text before them removed) are dropped, but one
  // section always stays.
  for (int i = 0; i < GetSectionCount() && GetSectionCount() > 1;) {
    const LONG nStart = i == 0 ? 0 : m_arrSectionEnd[i - 1];
    if (m_arrSectionEnd[i] <= nStart)
      RemoveSections(i, 1);
    else
      ++i;
  }
  return TRUE;
}

// ---- Content operations ----

void CColumnPaibanArea::CopyFrom(const CDrawObject* pSource) {
  CPagePaibanArea::CopyFrom(pSource);
  const CColumnPaibanArea* pSrc = dynamic_cast<const CColumnPaibanArea*>(pSource);
  if (pSrc == nullptr || pSrc == this) return;
  DeleteSections();
  for (int i = 0; i < pSrc->GetSectionCount(); ++i) {
    const CColumnAreaInfo* pLayout = i < pSrc->m_arrSectionLayout.GetSize() ? pSrc->m_arrSectionLayout[i] : nullptr;
    InsertSection(i, pSrc->m_arrSectionEnd[i], CopyLayout(pLayout));
  }
  m_arrLineColumn.Copy(pSrc->m_arrLineColumn);
}

void CColumnPaibanArea::ClearContent() {
  CPagePaibanArea::ClearContent();
  // One line is left: it stays in the first section, which keeps its layout.
  CColumnAreaInfo* pFirst = m_arrSectionLayout.GetSize() > 0 ? m_arrSectionLayout[0] : nullptr;
  if (m_arrSectionLayout.GetSize() > 0) m_arrSectionLayout[0] = nullptr;
  DeleteSections();
  InsertSection(0, GetLineCount(), pFirst);
  m_arrLineColumn.RemoveAll();
  m_arrLineColumn.SetSize(GetLineCount());
}

BOOL CColumnPaibanArea::InitAfterInsert(const int* pFontSize) {
  if (!CPagePaibanArea::InitAfterInsert(pFontSize)) return FALSE;
  DeleteSections();
  InsertSection(0, 1, nullptr);
  m_arrLineColumn.RemoveAll();
  m_arrLineColumn.Add(0);
  return TRUE;
}

// ---- Persistence ----

void CColumnPaibanArea::Load(CFile* pFile) {
  DeleteSections();
  m_arrLineColumn.RemoveAll();
  CPagePaibanArea::Load(pFile);
}

int CColumnPaibanArea::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (CPagePaibanArea::LoadProperty(pFile, nTag, nLength) != 0) return 1;
  if (nTag == COLUMN_CHUNK_SECTIONS) {
    const DWORD nSections = CChunkReader::ReadU32(pFile);
    for (DWORD i = 0; i < nSections; ++i) {
      const LONG nEnd = CChunkReader::ReadI32(pFile);
      const WORD nColumns = CChunkReader::ReadU16(pFile);
      std::unique_ptr<CColumnAreaInfo> pLayout;
      if (nColumns != 0) {
        pLayout = std::make_unique<CColumnAreaInfo>();
        for (WORD k = 0; k < nColumns; ++k) {
          const WORD nWidth = CChunkReader::ReadU16(pFile);
          const WORD nGap = CChunkReader::ReadU16(pFile);
          pLayout->AddColumn(nWidth, nGap);
        }
      }
      m_arrSectionEnd.Add(nEnd);
      m_arrSectionLayout.Add(pLayout.release());
    }
    return 1;
  }
  if (nTag == COLUMN_CHUNK_LINE_COLUMNS) {
    const DWORD nWords = nLength / 2;
    for (DWORD i = 0; i < nWords; ++i) m_arrLineColumn.Add(CChunkReader::ReadU16(pFile));
    return 1;
  }
  return 0;
}

void CColumnPaibanArea::SaveProperties(CFile* pFile) const {
  CPagePaibanArea::SaveProperties(pFile);
  const int nSections = GetSectionCount();
  DWORD nLength = 4;
  for (int i = 0; i < nSections; ++i) {
    const CColumnAreaInfo* pLayout = i < m_arrSectionLayout.GetSize() ? m_arrSectionLayout[i] : nullptr;
    nLength += 6 + (pLayout != nullptr ? 4 * pLayout->GetColumnCount() : 0);
  }
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, COLUMN_CHUNK_SECTIONS, nLength);
  CChunkWriter::WriteU32(pFile, static_cast<DWORD>(nSections));
  for (int i = 0; i < nSections; ++i) {
    const CColumnAreaInfo* pLayout = i < m_arrSectionLayout.GetSize() ? m_arrSectionLayout[i] : nullptr;
    const int nColumns = pLayout != nullptr ? pLayout->GetColumnCount() : 0;
    CChunkWriter::WriteI32(pFile, m_arrSectionEnd[i]);
    CChunkWriter::WriteU16(pFile, static_cast<WORD>(nColumns));
    for (int k = 0; k < nColumns; ++k) {
      CChunkWriter::WriteU16(pFile, pLayout->m_arrWidths[k]);
      CChunkWriter::WriteU16(pFile, k < pLayout->m_arrGaps.GetSize() ? pLayout->m_arrGaps[k] : 0);
    }
  }
  chunk.EndChunk();

  const int nLines = std::min<int>(GetLineCount(), m_arrLineColumn.GetSize());
  bool bAnyColumn = false;
  for (int i = 0; i < nLines && !bAnyColumn; ++i) bAnyColumn = m_arrLineColumn[i] != 0;
  if (!bAnyColumn) return;
  chunk.BeginChunk(pFile, COLUMN_CHUNK_LINE_COLUMNS, static_cast<DWORD>(2 * nLines));
  for (int i = 0; i < nLines; ++i) CChunkWriter::WriteU16(pFile, m_arrLineColumn[i]);
  chunk.EndChunk();
}

BOOL CColumnPaibanArea::RepairLoadedTables() {
  BOOL bRelayout = CPagePaibanArea::RepairLoadedTables();
  const int nLines = GetLineCount();
  if (m_arrSectionLayout.GetSize() == 0) m_arrSectionLayout.Add(nullptr);
  if (m_arrSectionEnd.GetSize() == 0) m_arrSectionEnd.Add(nLines);

  // Sections must follow one another within the lines: one layout per end, ends rising from
  // 1, every section but the last ending before the last line. The last section is
  // open-ended, so its own end is simply set to the line count.
  const int nSections = m_arrSectionEnd.GetSize();
  BOOL bSound = m_arrSectionLayout.GetSize() == nSections;
  LONG nPrevious = 0;
  for (int i = 0; i < nSections - 1 && bSound; ++i) {
    if (m_arrSectionEnd[i] <= nPrevious || m_arrSectionEnd[i] >= nLines) bSound = FALSE;
    nPrevious = m_arrSectionEnd[i];
  }
  if (bSound) {
    m_arrSectionEnd[nSections - 1] = nLines;
  } else {
    // Which lines the layouts belonged to cannot be told: one single-column section.
    DeleteSections();
    InsertSection(0, nLines, nullptr);
    bRelayout = TRUE;
  }

  // One column word per line, each naming a column of its section's layout.
  if (m_arrLineColumn.GetSize() > nLines) m_arrLineColumn.RemoveAt(nLines, m_arrLineColumn.GetSize() - nLines);
  while (m_arrLineColumn.GetSize() < nLines) m_arrLineColumn.Add(0);
  for (int i = 0; i < nLines; ++i) {
    const CColumnAreaInfo* pLayout = GetColumnInfo(i);
    const int nColumns = pLayout != nullptr ? std::max(pLayout->GetColumnCount(), 1) : 1;
    if (m_arrLineColumn[i] >= nColumns) {
      m_arrLineColumn[i] = 0;
      bRelayout = TRUE;
    }
  }
  return bRelayout;
}

// ---- The column command ----

int CColumnPaibanArea::InsertColumnSection(const CColumnAreaInfo* pLayout) {
  std::unique_ptr<CColumnAreaInfo> pNew(CopyLayout(pLayout));
  const int nCaret = std::max(0, std::min<int>(m_nCaret, m_strText.GetLength() - 1));
  const int nLine = LineFromPosition(nCaret);
  const int nHeight = GetLineHeight(nLine);
  const int nAscent = GetLineAscent(nLine);

  // Two paragraph ends at the caret: the empty paragraph between them is the new section.
  m_strText.Insert(nCaret, "\r\r");
  m_arrAttr.InsertAt(nCaret, static_cast<WORD>(0), 2);
  ShiftPositions(2, nCaret);
  // The new empty paragraphs are no headings and no list items, so that the heading or list
  // paragraph the caret stood in keeps its number: they take its plain paragraph format. At a
  // paragraph's start the paragraph follows both; at its end its mark closes a third one.
  const bool bAtParagraphStart = nCaret == 0 || m_strText[nCaret - 1] == '\r';
  const bool bAtParagraphEnd = !bAtParagraphStart && m_strText[nCaret + 2] == '\r';
  RemoveNumberingOf(bAtParagraphStart ? nCaret : nCaret + 1, bAtParagraphEnd ? nCaret + 3 : nCaret + 2);
  InsertLine(nLine, nCaret + 1, nHeight, nAscent);
  m_nCaret = nCaret + 1;
  InsertLine(nLine + 1, nCaret + 2, nHeight, nAscent);

  // Split the caret's section around the new paragraph: the lines before keep a copy of the
  // old layout, the paragraph takes the new one, the lines after keep the old layout.
  int i = 0;
  while (i < GetSectionCount() - 1 && m_arrSectionEnd[i] <= nLine + 1) ++i;
  CColumnAreaInfo* pOld = m_arrSectionLayout[i];
  InsertSection(i, nLine + 2, pNew.release());
  InsertSection(i, nLine + 1, CopyLayout(pOld));

  // Floating objects kept in the base array below the caret move down with their lines.
  for (int k = 0; k < m_arrObjects.GetSize(); ++k) {
    CDrawObject* pObject = static_cast<CDrawObject*>(m_arrObjects[k]);
    if (pObject == nullptr || pObject->IsInline() || IsHeaderFooterBox(pObject)) continue;
    if (pObject->m_nAnchorLine >= nLine) pObject->m_nAnchorLine += 2;
  }
  return nLine;
}

int CColumnPaibanArea::SelectionToSection(LONG nAnchor) {
  const int nLength = m_strText.GetLength();
  int nStart = std::max(0, std::min<int>(std::min<LONG>(m_nCaret, nAnchor), nLength));
  int nEnd = std::max(0, std::min<int>(std::max<LONG>(m_nCaret, nAnchor), nLength));
  // Whole paragraphs.
  while (nStart > 0 && m_strText[nStart - 1] != '\r') --nStart;
  if (!(nEnd > 0 && m_strText[nEnd - 1] == '\r')) {
    while (nEnd < nLength && m_strText[nEnd] != '\r') ++nEnd;
    nEnd = std::min(nEnd + 1, nLength);
  }
  const int e = LineFromPosition(nStart);
  const int f = LineFromPosition(nEnd);
  int b = GetColumnSection(e);
  int l = GetColumnSection(f);
  if (e != GetSectionStart(b)) {
    if (b == l) {
      InsertSection(b, e, CopyLayout(m_arrSectionLayout[b]));
    } else {
      CColumnAreaInfo* pMoved = m_arrSectionLayout[b];
      m_arrSectionLayout[b] = nullptr;
      InsertSection(b, e, pMoved);
    }
    ++b;
    ++l;
  }
  // Line f is the first line after the selection, unless the selection reaches the end of the
  // text: the lines from f on keep their section (a section ending at f goes before it, which
  // the sections from b on then replace).
  if (nEnd < nLength) InsertSection(l, f, nullptr);
  RemoveSections(b, l - b);
  return b;
}

void CColumnPaibanArea::ApplyColumns(int nMode, const CColumnAreaInfo* pLayout) {
  if (GetSectionCount() == 0) {
    InsertSection(0, GetLineCount(), nullptr);
    m_arrLineColumn.SetSize(GetLineCount());
  }
  const LONG nAnchor = GetSelectionAnchor();
  if (nMode == COLUMNS_SELECTION && nAnchor < 0) nMode = COLUMNS_CARET_SECTION;

  int nRelayoutLine = 0;
  int nChanged = 0;  // the section whose layout changed
  if (nMode == COLUMNS_NEW_SECTION) {
    nRelayoutLine = InsertColumnSection(pLayout);
    nChanged = GetColumnSection(nRelayoutLine + 1);
  } else {
    const int nTarget = nMode == COLUMNS_SELECTION ? SelectionToSection(nAnchor)
                                                   : GetColumnSection(LineFromPosition(m_nCaret));
    if (pLayout == nullptr) {
      delete m_arrSectionLayout[nTarget];
      m_arrSectionLayout[nTarget] = nullptr;
    } else {
      if (m_arrSectionLayout[nTarget] == nullptr) m_arrSectionLayout[nTarget] = new CColumnAreaInfo;
      m_arrSectionLayout[nTarget]->CopyFrom(*pLayout);
    }
    nRelayoutLine = GetSectionStart(nTarget);
    nChanged = nTarget;
  }
  // The lines of that section were broken for its old layout, and a line that ends where it
  // ended does not show that the lines after it stand: the layout goes down past the section's
  // lowest line before it stops where the lines below stand as they stood.
  int nStopY = LAYOUT_UNTIL_STABLE;
  const int nSectionEnd = nChanged == GetSectionCount() - 1 ? GetLineCount() : GetSectionEnd(nChanged);
  for (int i = GetSectionStart(nChanged); i < nSectionEnd; ++i)
    nStopY = std::max(nStopY, GetLineTop(i) + GetLineHeight(i));
  // From the line before the section: when it stands in columns, from the start of its section,
  // whose longest column (the lines of the section split off it may have been beside it) puts
  // the changed section's top.
  LayoutLines(std::max(nRelayoutLine - 1, 0), nStopY);

  if (CLayoutEngineServices* pServices = GetLayoutEngineServices(FindHostEngine())) pServices->InvalidateView();
  // The change is not recorded piece by piece: the history is cleared instead.
  tagUndoRequest request;
  request.nKind = UNDO_REQUEST_EMPTY;
  request.pArea = this;
  request.nCaret = m_nCaret;
  PushUndoRecord(request);
}

// ---- Drawing ----

void CColumnPaibanArea::Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) {
  CPagePaibanArea::Draw(pGraphics, nFlags);
  DrawColumnGuides(pGraphics);
}

void CColumnPaibanArea::DrawColumnGuides(Gdiplus::Graphics* pGraphics) {
  if (pGraphics == nullptr || IsPageLocalDrawing()) return;
  CDrawObject* pEngine = FindHostEngine();
  CDrawEngineServices* pServices = GetDrawEngineServices(pEngine);
  if (pServices == nullptr || pServices->GetOwnerWindow() == nullptr) return;
  // The visible part of the canvas.
  CRect rcVisible;
  pServices->GetOwnerWindow()->GetClientRect(&rcVisible);
  const CPoint ptOrigin = pServices->GetWindowOrigin();
  rcVisible.OffsetRect(-ptOrigin.x, -ptOrigin.y);

  auto canvasY = [pEngine](int y) {
    CRect rc(0, y, 0, y);
    pEngine->DocRectToCanvas(rc);
    return static_cast<int>(rc.top);
  };
  auto canvasX = [pEngine](int x) {
    CRect rc(x, 0, x, 0);
    pEngine->DocRectToCanvas(rc);
    return static_cast<int>(rc.left);
  };

  int nPageWidth = 0;
  int nPageHeight = 0;
  CRect rcMargins;
  GetPageGeometry(nPageWidth, nPageHeight, rcMargins);
  nPageHeight = GetPageHeight();
  CRect rcArea;
  GetRect(rcArea);
  const int nAreaTop = rcArea.top;
  const int nLines = GetLineCount();

  Gdiplus::Pen pen(Gdiplus::Color(COLUMN_GUIDE_COLOR), 1.0f);
  pen.SetDashStyle(Gdiplus::DashStyleDash);

  for (int s = 0; s < GetSectionCount(); ++s) {
    const int nFirst = GetSectionStart(s);
    const int nEnd = std::min<int>(s == GetSectionCount() - 1 ? nLines : m_arrSectionEnd[s], nLines);
    if (nFirst > 0 && canvasY(nAreaTop + GetLineTop(nFirst)) > rcVisible.bottom) break;  // below the window
    if (nEnd <= nFirst) continue;
    const CColumnAreaInfo* pLayout = m_arrSectionLayout[s];
    if (pLayout == nullptr || pLayout->GetColumnCount() == 0) continue;
    if (canvasY(nAreaTop + GetLineTop(nEnd)) < rcVisible.top) continue;  // above the window

    const int nLastLine = nEnd - 1;
    const int nFirstPage = GetPageOfLine(nFirst);
    const int nLastPage = GetPageOfLine(nLastLine);
    for (int nPage = nFirstPage; nPage <= nLastPage; ++nPage) {
      int nPageFirst = 0;
      int nPageEnd = nLines;
      if (nPage < GetPageCount()) GetPageLineRange(nPage, nPageFirst, nPageEnd);
      const int m = nPage == nFirstPage ? nFirst : std::max(nPageFirst, nFirst);
      const int w = nPage == nLastPage ? nLastLine : std::min(nPageEnd, nEnd) - 1;
      if (w < m) continue;
      int nTop = 0;
      if (m == nPageFirst) {
        nTop = nPage * nPageHeight + rcMargins.top;
      } else {
        int nAbove = 0;
        GetLineSpacing(m, &nAbove, nullptr, nullptr);
        nTop = GetLineTop(m) + nAreaTop - nAbove;
      }
      int nBottom = INT32_MIN;
      for (int j = m; j <= w; ++j) {
        const bool bColumnEnd = j == w || GetLineColumn(j) != GetLineColumn(j + 1);
        if (!bColumnEnd) continue;
        int nBelow = 0;
        GetLineSpacing(j, nullptr, nullptr, &nBelow);
        nBottom = std::max(nBottom, GetLineTop(j) + GetLineHeight(j) + nBelow + nAreaTop);
      }
      const int yTop = canvasY(nTop);
      const int yBottom = canvasY(nBottom);
      int nSum = 0;
      for (int k = 0; k < pLayout->GetColumnCount(); ++k) {
        nSum += k < pLayout->m_arrGaps.GetSize() ? pLayout->m_arrGaps[k] : 0;
        pGraphics->DrawLine(&pen, canvasX(nSum), yTop, canvasX(nSum), yBottom);
        nSum += pLayout->m_arrWidths[k];
        pGraphics->DrawLine(&pen, canvasX(nSum), yTop, canvasX(nSum), yBottom);
      }
      const int xLeft = canvasX(pLayout->m_arrGaps.GetSize() > 0 ? pLayout->m_arrGaps[0] : 0);
      const int xRight = canvasX(nSum);
      pGraphics->DrawLine(&pen, xLeft, yTop, xRight, yTop);
      pGraphics->DrawLine(&pen, xLeft, yBottom, xRight, yBottom);
    }
  }
}
