// Paragraph geometry of CParaPaibanArea: line rectangles with indents, alignment and
// justification of a line, numbering labels; giving paragraphs a new format word is
// CParaFormatEditor's.
#include <algorithm>
#include <string>
#include <vector>

#include "model/descriptors.h"
#include "model/layout.h"
#include "model/measure.h"
#include "model/numberingcounter.h"
#include "model/paraarea.h"
#include "model/paraformateditor.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"

namespace {

// The unit converter of the area: its engine, or the area itself.
const CDrawObject* Converter(const CParaPaibanArea* pArea) {
  const CDrawObject* pEngine = pArea->FindHostEngine();
  return pEngine != nullptr ? pEngine : pArea;
}

// Extent in pixels of a label text in a font of the document (empty text: 0 x 0).
CSize MeasureLabel(const CParaPaibanArea* pArea, const CString& strText, WORD nFont) {
  if (strText.IsEmpty()) return CSize(0, 0);
  const CDrawObject* pEngine = pArea->FindHostEngine();
  const CFontDescr* pFont = pEngine != nullptr ? pEngine->GetFontDescr(nFont) : nullptr;
  CFontDescr fallback;
  if (pFont == nullptr) pFont = &fallback;
  const CPaibanArea* pEngineArea = pArea->GetEngineArea();
  const double dZoom = pEngineArea != nullptr ? pEngineArea->GetZoom() : pArea->GetZoom();
  LOGFONTA lf;
  MakeDescrLogFont(*pFont, dZoom, lf);
  // From the layout's measuring cache while one is active.
  const SIZE ext = MeasureFontExtent(lf, strText.GetString(), strText.GetLength());
  return CSize(ext.cx, ext.cy);
}

}  // namespace

// ---- Line rectangles ----

CRect& CParaPaibanArea::GetLineRect(int nLine, CRect& rc) const {
  const int nLines = GetLineCount();
  if (nLine >= nLines) nLine = nLines - 1;
  CRect rcArea;
  GetRect(rcArea);
  rc = rcArea;
  rc.top = rcArea.top + GetLineTop(nLine);
  rc.bottom = rc.top + GetLineHeight(nLine);
  if (const CAroundBlock* pBlock = GetLineAroundBlock(nLine)) {
    const int nSegment = nLine < m_arrWrapSegment.GetSize() ? m_arrWrapSegment[nLine] : 0;
    if (nSegment >= 0 && nSegment < pBlock->m_arrSegments.GetSize()) {
      const CRect& seg = pBlock->m_arrSegments[nSegment];
      rc.left = rcArea.left + seg.left;
      rc.right = rcArea.left + seg.right;
    }
  }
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

int CParaPaibanArea::GetLineContentWidth(int nLine) const {
  CRect rc;
  GetLineRect(nLine, rc);
  int nWidth = rc.Width();
  CParaDescr* pPara = nullptr;
  tagNumberingRecord record;
  const int nWord = GetParaFormat(nLine, &pPara, &record, nullptr);
  if (pPara != nullptr) {
    // The indents count again although the rectangle excludes them: the value only
    // decides whether an object fits on a line, and errs on the safe side.
    nWidth -= pPara->m_nLeftIndent + pPara->m_nRightIndent;
    nWidth -= IsParagraphStartLine(nLine) ? pPara->m_nFirstIndent : pPara->m_nHangIndent;
  }
  if (nWord >= PARA_FORMAT_ITEM_BASE) {
    int nLabelWidth = 0;
    GetNumberingWidth(nLine, &nLabelWidth, nullptr, TRUE);
    // The label is measured in pixels; the width is in 0.01 mm.
    nWidth -= Converter(this)->PixelsToHimetric(nLabelWidth);
  }
  return nWidth;
}

// ---- Numbering labels ----

BOOL CParaPaibanArea::BuildNumberingLabel(int nLine, CString& strText, int& nOffset, CSize& size) const {
  // Outside a layout (drawing, printing) a numbered label's counter starts from the states the
  // layouts kept: a heading's levels reach back to the document's start, and an item's list
  // back to the heading before it, which may be thousands of paragraphs up; so a label costs
  // the same on page 3,000 as on page 3, however long its list. A continuation line that
  // keeps no room for its label, and a label without a number, count nothing.
  tagNumberingRecord record;
  const int nWord = GetParaFormat(nLine, nullptr, &record, nullptr);
  if (nWord >= PARA_FORMAT_HEADING_BASE || (nWord >= PARA_FORMAT_ITEM_BASE && record.nKind == 1 &&
                                            (IsParagraphStartLine(nLine) || record.nContinuation != 0))) {
    CNumberingCounter counter(*this);
    return BuildNumberingLabel(nLine, strText, nOffset, size, &counter);
  }
  return BuildNumberingLabel(nLine, strText, nOffset, size, nullptr);
}

BOOL CParaPaibanArea::BuildNumberingLabel(int nLine, CString& strText, int& nOffset, CSize& size,
                                          CNumberingCounter* pCounter) const {
  tagNumberingRecord record;
  int nParagraph = 0;
  const int nWord = GetParaFormat(nLine, nullptr, &record, &nParagraph);
  if (nWord < PARA_FORMAT_ITEM_BASE) return FALSE;
  const bool bFirstLine = IsParagraphStartLine(nLine) != FALSE;
  // A continuation line that keeps no room for the label needs neither its text nor its count
  // (a layout's counter still moves over every line).
  if (!bFirstLine && record.nContinuation == 0 && pCounter == nullptr) {
    strText.Empty();
    nOffset = 0;
    size = CSize(0, 0);
    return TRUE;
  }

  // The label text (its width also keeps the room on continuation lines).
  CString strLabel;
  if (record.nKind == 0) {
    strLabel = record.strText;
  } else if (record.nKind == 1) {
    const WORD c = (WORD)nWord;
    const int L = c % 100;
    int m = PARA_FORMAT_LEVEL_COUNT;
    bool bStop = false;
    int levels[PARA_FORMAT_LEVEL_COUNT];
    std::fill(levels, levels + PARA_FORMAT_LEVEL_COUNT, -1);
    int nCounter = record.nStart;
    // The paragraphs of the label's own run before its line count: their marks lie before the
    // line's first byte. (Not before the line's end: while the layout breaks the line, its end
    // is still the last layout's, which may lie past the paragraph's own mark.)
    const int nLineStart = GetLineStart(std::min(nLine, GetLineCount() - 1));
    // A layout keeps the counters running; elsewhere the paragraphs before are counted back
    // to where the list restarts.
    if (pCounter != nullptr) nCounter += pCounter->Count(nParagraph, c, nLineStart, levels);
    for (int r = nParagraph; r >= 0 && pCounter == nullptr; --r) {
      const WORD w = m_arrRunFormat[r];
      if (w >= PARA_FORMAT_HEADING_BASE) {
        // An item list restarts after each heading.
        if (c < PARA_FORMAT_HEADING_BASE) break;
        // Headings and contents entries number apart: the entries restart at the first.
        if (LevelFamily(w) != LevelFamily(c)) continue;
        const int f = w % 100;
        if (f < PARA_FORMAT_LEVEL_COUNT) {
          // Every paragraph of the run counts (one level's headings in a row share a run);
          // of the label's own run those up to its own.
          const int nRunStart = r == 0 ? 0 : m_arrRunEnd[r - 1];
          const int nParas = r == nParagraph ? CountParagraphMarks(nRunStart, nLineStart) + 1
                                             : std::max(1, CountParagraphMarks(nRunStart, m_arrRunEnd[r]));
          if (levels[f] == -1) {
            tagNumberingRecord level;
            const WORD nBase = LevelFamily(c) == 1 ? PARA_FORMAT_CONTENTS_BASE : PARA_FORMAT_HEADING_BASE;
            // A deeper level met only above a higher one has restarted since: its start.
            levels[f] = (GetNumberingRecord((WORD)(nBase + f), &level) ? level.nStart : 1) + (f <= m ? nParas - 1 : 0);
          } else if (f <= m) {
            levels[f] += nParas;
          }
          m = std::min(m, f);
          if (f < L) {
            bStop = true;
            continue;
          }
        }
      }
      if (w == c && !bStop) {
        const int nRunStart = r == 0 ? 0 : m_arrRunEnd[r - 1];
        nCounter += CountParagraphMarks(nRunStart, std::min<int>(m_arrRunEnd[r], nLineStart));
      }
    }
    const int nLevel = c > PARA_FORMAT_HEADING_BASE ? L : -1;
    FormatNumberingLabel(c, record, nCounter, nLevel, levels, strLabel);
  }
  if (!strLabel.IsEmpty() || record.nKind <= 1) {
    if (record.nSeparator == 0)
      strLabel += "　";
    else if (record.nSeparator == 1)
      strLabel += " ";
  }

  strText.Empty();
  if (!bFirstLine && record.nContinuation == 0) {
    nOffset = 0;
    size = CSize(0, 0);
    return TRUE;
  }
  const CSize text = pCounter != nullptr ? pCounter->MeasureLabel(strLabel, record.nFont, [&] {
    return MeasureLabel(this, strLabel, record.nFont);
  })
                                          : MeasureLabel(this, strLabel, record.nFont);
  size = text;
  const CDrawObject* pConv = Converter(this);
  // The label's distance from the line's edge is kept in 0.01 mm, as the dialogs set it; the
  // label is measured in pixels.
  const int nLabelOffset = pConv->HimetricToPixels(record.nLabelOffset);
  nOffset = nLabelOffset;
  if (record.nSeparator == 3) {
    size.cx += pConv->HimetricToPixels(record.nSeparatorWidth);
  } else if (record.nSeparator >= 4 && record.nSeparator <= 6) {
    const int w = pConv->HimetricToPixels(record.nSeparatorWidth);
    if (size.cx < w) {
      const int nSpare = w - text.cx;
      size.cx = w;
      if (record.nSeparator == 5) nOffset += nSpare;
      if (record.nSeparator == 6) nOffset += nSpare / 2;
    }
  }
  size.cx += nLabelOffset;
  if (bFirstLine) strText = strLabel;
  return TRUE;
}

int CParaPaibanArea::CountParagraphMarks(int nFrom, int nTo) const {
  // Without objects in the text no line holds a table row.
  if (m_arrObjects.GetSize() == 0) return m_strText.Count('\r', nFrom, nTo);
  return m_strText.CountIf('\r', nFrom, nTo, [this](int nPos) {
    const CDrawObject* pObject = nPos > 0 ? GetObjectAt(nPos - 1) : nullptr;
    return pObject == nullptr || pObject->GetObjectType() != ObjectTypeId::Table;
  });
}

int CParaPaibanArea::GetNumberingLabelWidth(int nLine, CNumberingCounter& counter) const {
  CString strText;
  int nOffset = 0;
  CSize size(0, 0);
  return BuildNumberingLabel(nLine, strText, nOffset, size, &counter) ? static_cast<int>(size.cx) : 0;
}

CNumberingCheckpoints& CParaPaibanArea::GetNumberingCheckpoints() const {
  if (!m_pNumberingCheckpoints) m_pNumberingCheckpoints = std::make_unique<CNumberingCheckpoints>();
  return *m_pNumberingCheckpoints;
}

void CParaPaibanArea::ForgetNumberingCounters(int nFromRun) const {
  if (m_pNumberingCheckpoints) m_pNumberingCheckpoints->ForgetFrom(nFromRun);
}

unsigned long long CParaPaibanArea::NumberingSignature() const {
  tagNumberingSignatureCache& cache = m_numberingSignatureCache;
  if (cache.bValid && cache.nMarkEdits == m_strText.GetMarkEdits() &&
      cache.nRunEndEdits == m_arrRunEnd.GetEditCount() && cache.nFormatEdits == m_arrRunFormat.GetEditCount()) {
    return cache.nValue;
  }
  cache.bValid = true;
  cache.nMarkEdits = m_strText.GetMarkEdits();
  cache.nRunEndEdits = m_arrRunEnd.GetEditCount();
  cache.nFormatEdits = m_arrRunFormat.GetEditCount();
  ++g_nNumberingSignaturesCounted;
  cache.nValue = CountNumberingSignature();
  return cache.nValue;
}

unsigned long long CParaPaibanArea::CountNumberingSignature() const {
  const int nRuns = GetParagraphCount();
  bool bNumbered = false;
  for (int r = 0; r < nRuns && !bNumbered; ++r) bNumbered = m_arrRunFormat[r] >= PARA_FORMAT_ITEM_BASE;
  if (!bNumbered) return 0;
  unsigned long long h = 14695981039346656037ULL;
  auto mix = [&h](unsigned long long v) { h = (h ^ v) * 1099511628211ULL; };
  for (int r = 0; r < nRuns; ++r) {
    mix(m_arrRunFormat[r]);
    mix(static_cast<unsigned long long>(m_strText.Count('\r', GetParagraphStart(r), GetParagraphEnd(r))));
  }
  return h == ~0ULL ? 1 : h;
}

int CParaPaibanArea::GetNumberingWidth(int nLine, int* pWidth, int* pLabelOffset, BOOL bBuild) const {
  if (pWidth != nullptr) *pWidth = 0;
  if (pLabelOffset != nullptr) *pLabelOffset = 0;
  const int nWord = GetParaFormat(nLine, nullptr, nullptr, nullptr);
  if (bBuild && nWord >= PARA_FORMAT_ITEM_BASE) {
    CString strText;
    int nOffset = 0;
    CSize size(0, 0);
    if (BuildNumberingLabel(nLine, strText, nOffset, size)) {
      if (pWidth != nullptr) *pWidth = size.cx;
      if (pLabelOffset != nullptr) *pLabelOffset = nOffset;
    }
  }
  return nWord;
}

// ---- Alignment ----

int CParaPaibanArea::ComputeLineAlignment(int nLine, int* pTextOffset, int* pLabelOffset, int* pLabelX,
                                          double* pGapExtra, CString* pLabel) const {
  int nTextOffset = 0;
  int nLabelOffset = 0;
  int nLabelX = -1;
  double dGapExtra = 0.0;
  CString strLabel;
  CParaDescr* pPara = nullptr;
  const int nWord = GetParaFormat(nLine, &pPara, nullptr, nullptr);
  if (pPara != nullptr) {
    // The text starts after the label.
    if (nWord >= PARA_FORMAT_ITEM_BASE) {
      CSize size(0, 0);
      if (BuildNumberingLabel(nLine, strLabel, nLabelOffset, size)) {
        nTextOffset = size.cx;
        nLabelX = nLabelOffset;
      }
    }
    const BYTE nAlign = pPara->m_nAlign;
    if (nAlign >= PARA_ALIGN_CENTER && nAlign <= PARA_ALIGN_JUSTIFY_ALL) {
      int nStart = 0;
      int nEnd = 0;
      // A line ending "\r\f" (a paragraph end followed by a page break) is the last line of
      // its paragraph even though its last byte is the page break: it is not spread.
      const BOOL bParagraphEnd = GetLineTextRange(nLine, nStart, nEnd) || LineEndsParagraph(nLine);
      const bool bShift = nAlign == PARA_ALIGN_CENTER || nAlign == PARA_ALIGN_RIGHT;
      const bool bSpread = !bShift && (nAlign == PARA_ALIGN_JUSTIFY_ALL || !bParagraphEnd);
      // A spread line is spread up to its last visible character: the blanks after it stand
      // past the band's edge.
      const int nMeasuredEnd = bSpread ? SpreadTextEnd(*this, nStart, nEnd) : nEnd;
      // The last line of a justified paragraph stays as it is: it is not measured.
      CSize measured(0, 0);
      if ((bShift || bSpread) && nMeasuredEnd > nStart)
        MeasureRange(measured, nStart, nMeasuredEnd - nStart, nullptr, nullptr, FALSE);
      const int nFree = Converter(this)->HimetricToPixels(GetLineWidth(nLine)) - nTextOffset - measured.cx;
      if (nFree >= 0) {
        if (bShift) {
          const int nShift = nAlign == PARA_ALIGN_CENTER ? nFree / 2 : nFree;
          nTextOffset += nShift;
          if (nLabelX >= 0) nLabelX += nShift;
        } else if (bSpread && nMeasuredEnd > nStart) {
          int nUnits = 0;
          for (int p = nStart; p < nMeasuredEnd;) {
            const int nUnit = GetJoinedUnitLength(p, nMeasuredEnd - p);
            if (nUnit <= 0) break;
            ++nUnits;
            p += nUnit;
          }
          const int nGaps = nUnits > 2 ? nUnits - 1 : 1;
          // The whole free space, fractions of a pixel included: a line with more gaps than
          // free pixels (a Chinese line has a gap after every character) is spread too.
          dGapExtra = (double)nFree / nGaps;
        }
      }
    }
  }
  if (pTextOffset != nullptr) *pTextOffset = nTextOffset;
  if (pLabelOffset != nullptr) *pLabelOffset = nLabelOffset;
  if (pLabelX != nullptr) *pLabelX = nLabelX;
  if (pGapExtra != nullptr) *pGapExtra = dGapExtra;
  if (pLabel != nullptr) *pLabel = strLabel;
  return nWord;
}

// ---- Applying a paragraph format ----

void CParaPaibanArea::ApplyParaFormat(int nWord, BOOL bKeepList) { CParaFormatEditor(*this).Apply(nWord, bKeepList); }

void CParaPaibanArea::ApplyParaFormatEach(const std::function<WORD(WORD)>& newWord) {
  CParaFormatEditor(*this).ApplyEach(newWord);
}

void CParaPaibanArea::RemoveNumberingOf(int nStart, int nEnd) {
  if (nStart >= nEnd) return;
  CParaFormatEditor(*this).SetRangeWords(nStart, nEnd, [this](WORD w) -> WORD {
    if (w < PARA_FORMAT_ITEM_BASE) return w;
    tagNumberingRecord record;
    return GetNumberingRecord(w, &record) ? record.nParaDescr : 0;
  });
}
