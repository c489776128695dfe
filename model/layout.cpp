// The line layout engine: CPaibanArea::LayoutLines breaks an area's text into lines that fit
// their band (the line's rectangle, its column and, beside text-wrapped objects, a free
// segment of the wrap block), gives each line its top, height and ascent, starts new
// columns and pages, anchors the inline objects and stops as soon as the layout below the
// edit is what it was.
#include "model/layout.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <unordered_set>
#include <utility>
#include <cstdio>
#include <cstring>
#include <vector>

#include "model/aroundblock.h"
#include "model/chararea.h"
#include "model/columnarea.h"
#include "model/descriptors.h"
#include "model/measure.h"
#include "model/numberingcounter.h"
#include "model/pagearea.h"
#include "model/paraarea.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"

long g_nLayoutMeasureCalls = 0;
long g_nNumberingSignaturesCounted = 0;
long g_nLayoutLinesPlaced = 0;
int g_nLayoutLineAttempts = 4096;
int g_nLayoutWholeRounds = 0;
long g_nLayoutAlternationStops = 0;
long g_nLayoutErrorStops = 0;

namespace {
PFN_FIND_LAYOUT_ENGINE_SERVICES g_pfnFindLayoutEngineServices = nullptr;
}  // namespace

PFN_FIND_LAYOUT_ENGINE_SERVICES SetLayoutEngineServicesFinder(PFN_FIND_LAYOUT_ENGINE_SERVICES pfn) {
  PFN_FIND_LAYOUT_ENGINE_SERVICES pfnOld = g_pfnFindLayoutEngineServices;
  g_pfnFindLayoutEngineServices = pfn;
  return pfnOld;
}

CLayoutEngineServices* GetLayoutEngineServices(const CDrawObject* pEngine) {
  if (pEngine == nullptr) return nullptr;
  CDrawObject* pObject = const_cast<CDrawObject*>(pEngine);
  if (g_pfnFindLayoutEngineServices != nullptr)
    if (CLayoutEngineServices* pServices = g_pfnFindLayoutEngineServices(pObject)) return pServices;
  return dynamic_cast<CLayoutEngineServices*>(pObject);
}

tagLayoutPageGeometry GetLayoutPageGeometry(const CPaibanArea* pArea) {
  tagLayoutPageGeometry page;
  const CPagePaibanArea* pPage = dynamic_cast<const CPagePaibanArea*>(pArea);
  if (pPage == nullptr && pArea != nullptr) pPage = dynamic_cast<const CPagePaibanArea*>(pArea->GetEngineArea());
  if (pPage == nullptr) return page;
  int nWidth = 0;
  int nHeight = 0;
  CRect rcMargins;
  pPage->GetPageGeometry(nWidth, nHeight, rcMargins);
  if (nWidth > 0) page.nWidth = nWidth;
  page.nHeight = pPage->GetPageHeight();
  page.nLeftMargin = rcMargins.left;
  page.nTopMargin = rcMargins.top;
  page.nRightMargin = rcMargins.right;
  page.nBottomMargin = rcMargins.bottom;
  return page;
}

int GetPageCountForLayout(const CPaibanArea* pArea) {
  const CPagePaibanArea* pPage = dynamic_cast<const CPagePaibanArea*>(pArea);
  return pPage != nullptr ? std::max(pPage->GetPageCount(), 1) : 1;
}

namespace {

enum : int {
  START_WHOLE_AREA = -1000000,
  START_WHOLE_AREA_NO_PARENT = -1000001,
};

enum LineEndKind { END_NONE = 0, END_PARAGRAPH = 1, END_PAGE = 2 };

// Bytes of a word looked at before the line breaker checks whether they fit at all (a word
// longer than this is measured character by character up to the line's end first).
constexpr int kLongUnitScan = 256;

struct tagBrokenLine {
  int nEnd = 0;     // exclusive end position
  int nHeight = 0;  // 0.01 mm
  int nAscent = 0;  // 0.01 mm
  int nKind = END_NONE;
};

// Width in device pixels of a text in a font of the document (the contents label).
int MeasureFontText(const CPaibanArea& area, WORD nFont, const CString& strText) {
  if (strText.IsEmpty()) return 0;
  const CFontDescr* pFont = area.GetFontDescr(nFont);
  CFontDescr fallback;
  if (pFont == nullptr) {
    CDrawObject* pEngine = area.FindHostEngine();
    pFont = pEngine != nullptr ? pEngine->GetFontDescr(nFont) : nullptr;
  }
  if (pFont == nullptr) pFont = &fallback;
  LOGFONTA lf;
  MakeDescrLogFont(*pFont, 1.0, lf);
  const SIZE size = MeasureFontExtent(lf, strText, strText.GetLength());
  ++g_nLayoutMeasureCalls;
  return size.cx;
}

// The first block of the area whose band (where it stands now) ends below y; blocks anchored
// on the lines from nSkipFirst to nSkipLast, which a layout may just have moved out of the
// blocks' top-to-bottom order, are passed over while halving (the caller looks at them
// itself). The block count when none does.
int FirstBlockEndingBelow(const CParaPaibanArea& para, int y, int nSkipFirst = 0, int nSkipLast = -1) {
  const int nBlocks = para.m_arrAroundBlocks.GetSize();
  auto skipped = [&](int b) {
    const LONG nAnchor = para.m_arrAroundBlocks[b].m_nAnchorLine;
    return nAnchor >= nSkipFirst && nAnchor <= nSkipLast;
  };
  int nLow = 0;
  int nHigh = nBlocks;
  while (nLow < nHigh) {
    int nMid = nLow + (nHigh - nLow) / 2;
    while (nMid < nHigh && skipped(nMid)) ++nMid;
    if (nMid == nHigh) {
      // Only skipped blocks from the middle on: the answer lies at or before it.
      nHigh = nLow + (nHigh - nLow) / 2;
      continue;
    }
    int nTop = 0;
    int nBottom = 0;
    para.m_arrAroundBlocks[nMid].GetExtent(&para, nTop, nBottom);
    if (nBottom <= y)
      nLow = nMid + 1;
    else
      nHigh = nMid;
  }
  return nLow;
}

// The bands lines were laid out in, by line: only the lines a layout visits have one, so the
// list starts at the first of them (a keystroke on page 3,000 keeps a handful).
class CLineBands {
 public:
  CRect& operator[](int n) {
    if (m_rects.empty()) m_nBase = n;
    if (n < m_nBase) {
      m_rects.insert(m_rects.begin(), static_cast<size_t>(m_nBase - n), CRect(0, 0, 0, 0));
      m_nBase = n;
    }
    if (n - m_nBase >= static_cast<int>(m_rects.size())) m_rects.resize(static_cast<size_t>(n - m_nBase + 1), CRect(0, 0, 0, 0));
    return m_rects[static_cast<size_t>(n - m_nBase)];
  }
  // The band of line n, empty when it has none.
  CRect Get(int n) const {
    if (n < m_nBase || n - m_nBase >= static_cast<int>(m_rects.size())) return CRect(0, 0, 0, 0);
    return m_rects[static_cast<size_t>(n - m_nBase)];
  }

 private:
  int m_nBase = 0;
  std::vector<CRect> m_rects;
};

// What the passes of one LayoutLines share: the bands lines were laid out in (by line), the
// running numbering counters, and whether a line without a place was reported.
struct tagLayoutBands {
  explicit tagLayoutBands(CPaibanArea& area) {
    if (const CParaPaibanArea* pPara = dynamic_cast<const CParaPaibanArea*>(&area))
      pCounter = std::make_unique<CNumberingCounter>(*pPara);
  }
  std::unique_ptr<CNumberingCounter> pCounter;
  CLineBands rects;
  int nFirst = 0x7FFFFFFF;
  int nLast = -1;
  // Whether a line without a place was reported (once per LayoutLines).
  bool* pGuardReported = nullptr;
  // The blocks the last run may have moved against their neighbours (indexes, inclusive);
  // the others stand in the order the last layout left them.
  int nFirstMovedBlock = 0;
  int nLastMovedBlock = 0x7FFFFFFF;
  // The first line a block was anchored on before the last run anchored it on a later line
  // (-1: none), and the lowest bottom of such blocks.
  int nLeftAnchorLine = -1;
  int nLeftAnchorBottom = 0;
  // Whether a run placed objects queued for the layout.
  bool bPlacedQueued = false;
  // The text positions of the lines a run broke beside a wrap block (their first byte).
  std::unordered_set<int> besideStarts;
  // The text before this position is what the last layout broke (-1 until the first run of a
  // relayout sets it, and 0 for a whole layout): see CLayoutRun::TakeOldBreak.
  int nUnchangedBefore = -1;
};

// The state of one LayoutLines run.
class CLayoutRun {
 public:
  CLayoutRun(CPaibanArea& area, tagLayoutBands& bands)
      : m_area(area),
        m_pPara(dynamic_cast<CParaPaibanArea*>(&area)),
        m_pPage(dynamic_cast<CPagePaibanArea*>(&area)),
        m_pColumn(dynamic_cast<CColumnPaibanArea*>(&area)),
        m_pEngine(area.GetEngineArea()),
        m_pServices(GetLayoutEngineServices(area.FindHostEngine())),
        m_page(GetLayoutPageGeometry(&area)),
        m_bands(bands.rects),
        m_nFirstBand(bands.nFirst),
        m_nLastBand(bands.nLast),
        m_bGuardReported(*bands.pGuardReported),
        m_nFirstMovedBlock(bands.nFirstMovedBlock),
        m_nLastMovedBlock(bands.nLastMovedBlock),
        m_nLeftAnchorLine(bands.nLeftAnchorLine),
        m_nLeftAnchorBottom(bands.nLeftAnchorBottom),
        m_bPlacedQueued(bands.bPlacedQueued),
        m_besideStarts(bands.besideStarts),
        m_nUnchangedBefore(bands.nUnchangedBefore),
        m_pCounter(bands.pCounter.get()) {
    m_bNeverBreak = dynamic_cast<CCharPaibanArea*>(&area) != nullptr ||
                    (area.m_pParent != nullptr && area.m_pParent->KeepsTextOnOnePage());
    if (m_page.nHeight <= 0) m_page.nHeight = PAGE_DEFAULT_HEIGHT;
    m_bQueuedAnchors = m_pPara != nullptr && m_pPara->HasQueuedAnchors();
    m_bFreshLines = m_bQueuedAnchors;
  }

  int Run(int nStartLine, int nStopY);

 private:
  // ---- Units ----
  int ToPixels(int n) const {
    return m_pEngine != nullptr ? m_pEngine->HimetricToPixels(n) : CDrawObject::DefaultHimetricToPixels(n);
  }
  int ToHimetric(int n) const {
    return m_pEngine != nullptr ? m_pEngine->PixelsToHimetric(n) : CDrawObject::DefaultPixelsToHimetric(n);
  }
  // By index: the text keeps a gap at the last edit, which reading it as one string would close.
  BYTE TextAt(int nPos) const { return static_cast<BYTE>(m_area.m_strText[nPos]); }
  int TextLength() const { return m_area.m_strText.GetLength(); }

  // ---- Geometry of a line ----
  int Above(int nLine) const {
    int nAbove = 0;
    m_area.GetLineSpacing(nLine, &nAbove, nullptr, nullptr);
    return nAbove;
  }
  int Below(int nLine) const {
    int nBelow = 0;
    m_area.GetLineSpacing(nLine, nullptr, nullptr, &nBelow);
    return nBelow;
  }
  bool EndsWithPageBreak(int nLine) const {
    const int nEnd = m_area.GetLineEnd(nLine);
    return nEnd >= 1 && nEnd <= TextLength() && TextAt(nEnd - 1) == 12;
  }
  bool IsTableRowLine(int nLine) const {
    const int nPos = m_area.GetLineStart(nLine);
    if (nPos < 0 || nPos >= m_area.m_arrAttr.GetSize() || m_area.m_arrAttr[nPos] < ATTR_OBJECT) return false;
    CDrawObject* pObject = m_area.GetObjectAt(nPos);
    return pObject != nullptr && AsTableRow(pObject) != nullptr;
  }
  // y within its page; a y on a page boundary counts as the bottom of the page above.
  int YInPage(int y) const {
    const int r = ((y % m_page.nHeight) + m_page.nHeight) % m_page.nHeight;
    return r == 0 ? m_page.nHeight : r;
  }
  int NextPageTextTop(int y) const {
    const int nPages = y <= 0 ? 1 : (y + m_page.nHeight - 1) / m_page.nHeight;
    return nPages * m_page.nHeight + m_page.nTopMargin;
  }
  int PageBottomOf(int y) const { return (std::max(y, 0) / m_page.nHeight + 1) * m_page.nHeight; }
  // A line whose top falls into a page's top margin (pushed below a block or past the end of
  // the page before) starts at that page's text top.
  void SkipTopMargin(int& y, int nLine) const {
    if (m_pPage == nullptr || y < 0) return;
    const int nInPage = y % m_page.nHeight;
    if (nInPage < m_page.nTopMargin) y = y - nInPage + m_page.nTopMargin + Above(nLine);
  }
  // Where a line that keeps its break goes from place.y: the same column when it fits above the
  // bottom margin, else the next column of its section or the next page (the column state in
  // place follows).
  struct tagColumnPlace {
    int y;
    int nColumn;
    int nColumnTop;
    int nColumnsBottom;
  };
  void PlaceInColumns(int n, int nHeight, tagColumnPlace& place) const;
  static bool HasEqualColumns(const CColumnAreaInfo& info);
  // Whether the last layout broke line n (from nStart) beside a block or in a band narrower than
  // the full width of its column: its break then stands for that band only. True too where the
  // break is not known (lines read from a file keep their ends, not the bands they were broken
  // in), so that such a line is broken again rather than trusted.
  bool WasBrokenNarrower(int n, int nStart) const {
    if (m_pPara == nullptr) return false;
    const int nBreak = m_pPara->GetLaidOutBreak(n);
    if (nBreak < 0) return true;
    if ((nBreak >> 15) & 1) return true;
    int nLeft = 0;
    int nRight = 0;
    GetBaseBand(n, nStart, nLeft, nRight);
    ApplyIndents(nStart, nLeft, nRight);
    return (nBreak & 0x7FFF) < BandPixels(nLeft, nRight);
  }
  // Whole pixels that stay inside a band once converted back (rounding up would let the text
  // reach into an object by a fraction of a pixel).
  int BandPixels(int nLeft, int nRight) const {
    int nWidthPx = ToPixels(nRight - nLeft);
    while (nWidthPx > 0 && ToHimetric(nWidthPx) > nRight - nLeft) --nWidthPx;
    return nWidthPx;
  }
  // The band of a line without wrap: the area, its column, the paragraph's indents.
  void GetBaseBand(int nLine, int nStart, int& nLeft, int& nRight) const;
  void ApplyIndents(int nStart, int& nLeft, int& nRight) const;

  // ---- Wrap blocks ----
  int BlockCount() const { return m_pPara != nullptr ? m_pPara->m_arrAroundBlocks.GetSize() : 0; }
  CAroundBlock& Block(int b) const { return m_pPara->m_arrAroundBlocks[b]; }
  // Top of a line: laid out lines have their new tops; later lines their stored tops moved
  // by the run's current shift.
  int EffectiveLineTop(int nLine) const {
    if (nLine == m_nFrozenLine) return m_nFrozenTop;
    if (nLine == m_nCurrentLine) return m_nCurrentY;
    const int nTop = m_area.GetLineTop(nLine);
    return nLine > m_nCurrentLine ? nTop + m_nPendingShift : nTop;
  }
  void BlockExtent(int b, int& nTop, int& nBottom) const {
    const CAroundBlock& block = Block(b);
    const int nAnchor = std::max(0, std::min<int>(block.m_nAnchorLine, m_area.GetLineCount() - 1));
    const int nLineTop = EffectiveLineTop(nAnchor);
    nTop = nLineTop + block.m_nTopOffset;
    nBottom = nLineTop + block.m_nBottomOffset;
  }
  // The first block whose band meets [nTop, nBottom), -1 when none. Blocks are kept top to
  // bottom without overlapping: the first band that ends below nTop is found by halving, and
  // only the bands from it on that start above nBottom can meet the range.
  int FindOverlappingBlock(int nTop, int nBottom) const {
    int nLow = 0;
    int nHigh = BlockCount();
    while (nLow < nHigh) {
      const int nMid = nLow + (nHigh - nLow) / 2;
      int t = 0;
      int u = 0;
      BlockExtent(nMid, t, u);
      if (u <= nTop)
        nLow = nMid + 1;
      else
        nHigh = nMid;
    }
    for (int b = nLow; b < BlockCount(); ++b) {
      int t = 0;
      int u = 0;
      BlockExtent(b, t, u);
      if (t >= nBottom) break;
      if (nTop < u) return b;
    }
    return -1;
  }
  void ActivateBlock(int b, int y);
  // The top of the block after the active one: where it stood when the active block was entered,
  // or where it stands now when it hangs on a line this run has laid out since (the line moved
  // it, and a whole layout finds it there).
  int NextBlockTop() const {
    if (m_nBlock < 0 || m_nBlock + 1 >= BlockCount()) return m_nNextBlockTop;
    const int nAnchor = static_cast<int>(Block(m_nBlock + 1).m_nAnchorLine);
    if (nAnchor < m_nActivatedLine || nAnchor >= m_nCurrentLine) return m_nNextBlockTop;
    int nTop = 0;
    int nBottom = 0;
    BlockExtent(m_nBlock + 1, nTop, nBottom);
    return nTop;
  }
  // Moves to the next segment of the active block (or out of it); y follows.
  void NextSegment(int& y, int nAbove);
  void MoveToNextSegment(int& y, int nAbove);
  // The band of the active segment, narrowed by the objects beside the line; FALSE when the
  // segment cannot take the line at y (too narrow, or the line would reach an object).
  bool GetSegmentBand(int y, int nHeight, int nBaseLeft, int nBaseRight, int& nLeft, int& nRight) const;

  // ---- Breaking ----
  // Breaks one line from nStart into a band nWidthPx wide whose first nIndentPx are taken by
  // a label. FALSE when bWrapped and the first unit does not fit (the line must move).
  bool BreakLine(int nLine, int nStart, int nIndentPx, int nWidthPx, bool bWrapped, WORD nFormatWord,
                 tagBrokenLine& out);
  // How a line was broken, as the area keeps it for the next layout (see
  // CParaPaibanArea::GetLaidOutBreak): its band's width in pixels, whether it was broken beside
  // a block, how it ended and its length in bytes; -1 when one of them is out of range.
  static int PackBreak(int nWidthPx, bool bWrapped, int nKind, int nLength) {
    if (nWidthPx < 0 || nWidthPx >= (1 << 15) || nLength <= 0 || nLength >= (1 << 13) || nKind < 0 || nKind > 3)
      return -1;
    return (((nLength << 2 | nKind) << 1 | (bWrapped ? 1 : 0)) << 15) | nWidthPx;
  }
  // The break BreakLine would give line n from nStart in a band nWidthPx wide with a label of
  // nLabelPx, when the last layout broke that line so and its text has not changed since: the
  // line lies before the first change of the text (a relayout starts at the line of its edit, or
  // at the line before it, which may take words from it; lines above it are laid out again only
  // to find where a wrap block's segments stand), starts and ends where it did (a change within
  // it moves its end), had the same label room and holds no object (whose size may have
  // changed). BreakLine, given the same text, band and label, breaks it as it did. FALSE when
  // the line is broken anew.
  bool TakeOldBreak(int n, int nStart, int nLabelPx, int nWidthPx, bool bWrapped, WORD nFormatWord,
                    tagBrokenLine& out) const;
  void AnchorInlineObject(CDrawObject* pObject, int nLine, int nPos);
  int ContentsLabelWidth(WORD nWord) const;
  void MeasureUnit(CSize& size, int nPos, int nLength, int* pAscent, CDrawObject** ppObject) const {
    ++g_nLayoutMeasureCalls;
    m_area.MeasureRange(size, nPos, nLength, pAscent, ppObject, FALSE);
  }

  // The line at y at the full width of its column, beside no block: the way out when no place
  // was found for it. Reported once per layout on standard error.
  void PlaceLineAnyway(int nLine, int nStart, int nLabelPx, WORD nFormatWord, int& y, tagBrokenLine& line,
                       int& nUsedLeft, int& nUsedRight);

  // The room line n's numbering label takes now (0 without a label).
  int LabelRoom(int n, CNumberingCounter& counter) const {
    if (m_area.GetNumberingWidth(n, nullptr, nullptr, FALSE) < PARA_FORMAT_ITEM_BASE) return 0;
    return m_pPara->GetNumberingLabelWidth(n, counter);
  }
  // Whether line n's label takes other room than the one its stored break was made with. A
  // label counts the paragraphs of its list above it, which an edit above may have changed
  // (the ninth item becoming the tenth has a wider label): such a line's old break does not
  // stand for itself. Where the numbering did not change since the last layout, no label did.
  bool LabelChanged(int n) {
    if (m_pPara == nullptr || m_pCounter == nullptr || !m_pPara->m_bNumberingChanged) return false;
    const int nRoom = LabelRoom(n, *m_pCounter);
    const int nLaidOut = m_pPara->GetLaidOutLabel(n);
    return nRoom > 0 ? nRoom != nLaidOut : nLaidOut > 0;
  }
  // Whether a line at or after line n has a label whose room changed: the stored lines from
  // there on are then no layout by themselves. The numbered paragraphs below are looked at
  // once for the run (their text stands; the run only passes them), with a counter of their own.
  bool LabelsMayChangeFrom(int n);
  int FindLabelChange(int nPos);
  std::unique_ptr<CNumberingCounter> m_pLabelCounter;
  int m_nLabelScanFrom = INT_MAX;
  int m_nLabelChangePos = INT_MAX;

  // ---- Storing ----
  void StoreLine(int n, const tagBrokenLine& line, WORD nWrap, WORD nColumn);
  void AddPage(int nEndLine);
  // Drops the last layout's pages behind those this run wrote.
  void CloseWrittenPages();
  // Moves the blocks anchored on the line (and their objects) by nDelta against the line.
  void KeepBlocksOfLine(int nLine, int nDelta);
  void KeepBlocksOfLine(int b, int nLine, int nDelta);
  // Ends the pages before the one that holds y at the line (which starts that page).
  void AddPagesUpTo(int nLine, int y);
  // Whether the stored tops from line m on form a layout (pages start at their text top where
  // the line before did not fit); pageStarts receives the lines that start pages.
  bool AcceptStoredTail(int m, std::vector<int>& pageStarts) const;
  void RelayoutObjectsOfLine(int nLine);
  // Places the objects queued for the layout whose paragraph starts line n (see
  // CParaPaibanArea::QueueParagraphAnchor), with the line's first place at nTop; the active
  // block keeps its index among the blocks added.
  void PlaceQueuedObjects(int n, int nLineStart, int nTop);
  // Anchors the block on the first line from nFirst on that meets its band, as the next
  // layout does when that line enters the block (the walk back from the anchor line is
  // bounded: a band is at most a page high).
  void AnchorOnFirstLineMeeting(int b, int nFirst);
  // A block whose band starts within two line pitches of the band above it hangs on the
  // anchor line of the block above. Anchored on a line beside that block or just below it,
  // it would move with the lines it places: which of them fit beside the block above (text
  // there never reaches into the next band) decides where the lines after them stand, and
  // with them the block; two layouts could then take turns for ever.
  void HangOnBlockAbove(int b);

  CPaibanArea& m_area;
  CParaPaibanArea* m_pPara;
  CPagePaibanArea* m_pPage;
  CColumnPaibanArea* m_pColumn;
  // Whether objects wait to be placed as the run reaches their paragraphs (every line then
  // records its band: an object may reach up beside lines laid out before it came).
  bool m_bQueuedAnchors = false;
  // Whether the lines below the first one laid out have no layout yet (their heights are not theirs).
  bool m_bFreshLines = false;
  CPaibanArea* m_pEngine;
  CLayoutEngineServices* m_pServices;
  tagLayoutPageGeometry m_page;
  bool m_bNeverBreak = false;

  // Line being laid out and the shift of the stored tops below it. None before the first line
  // (while the set-up looks for the line to start from, every line has its stored top: taken
  // as the line being laid out, line 0 stood at 0 and the blocks hanging on it with it).
  int m_nCurrentLine = -1;
  int m_nCurrentY = 0;
  int m_nPendingShift = 0;
  // Last line whose place this run decided (-1: down to the last line).
  int m_nLastTouched = -1;
  // Lines inserted minus lines removed so far (maps later lines to their old indexes).
  int m_nLineDelta = 0;
  // While a line is tried at several places, the blocks anchored on it stay where the line's
  // first place put them (a line pushed below its own block must not drag the block along).
  int m_nFrozenLine = -1;
  int m_nFrozenTop = 0;
  // The blocks anchored on the frozen line when it entered them.
  std::vector<int> m_adopted;
  // The blocks found anchored on some lines (kept to reuse its storage).
  std::vector<int> m_anchored;
  // How far the line just laid out moved from its last place, and whether the next line is
  // the last layout's line of that index (so that its old top, moved as much, is meaningful).
  int m_nTextShift = 0;
  bool m_bKeepsOldTop = false;
  // Where the text of the last layout's line at the current index starts (-1: the line is new
  // to this run). A relayout that meets new text before it (a paste, lines typed) inserts the
  // new lines before that line instead of writing over it, so that the line, and the floating
  // objects and wrap blocks anchored on it, stay with its text. A whole layout lays out
  // without it.
  bool m_bKeepLineIdentity = false;
  int m_nOldLineStart = -1;
  // Breaks line n from nStart at the full width of its column (its indents and label taken
  // off), beside no block; nLeft and nRight receive the band.
  void BreakAtFullWidth(int n, int nStart, int nLabelPx, WORD nFormatWord, tagBrokenLine& line, int& nLeft,
                        int& nRight);
  // Whether line n, about to be laid out from nStart, is a new line: even at the full width
  // of its band it ends before the text of the last layout's line at its index. It is then
  // inserted before that line. Lines of column sections keep to the way they were laid out.
  bool EndsBeforeOldLine(int n, int nStart, int nLabelPx, WORD nFormatWord);
  // The same for line n as broken in its band, which may be narrower than its column (beside
  // a block): when it ends where the text of the last layout's line at its index starts (or
  // before), it is inserted before that line, which keeps its text and what is anchored on it.
  bool EndsAtOldLine(int n, int nStart, int nOldTop, const tagBrokenLine& line);
  void InsertLineBeforeOld(int n, const tagBrokenLine& line);

 public:
  // The bands the lines were laid out in (area coordinates), for the check after the run;
  // kept over the passes of one LayoutLines.
  CLineBands& m_bands;
  int& m_nFirstBand;
  int& m_nLastBand;
  bool& m_bGuardReported;
  int& m_nFirstMovedBlock;
  int& m_nLastMovedBlock;
  int& m_nLeftAnchorLine;
  int& m_nLeftAnchorBottom;
  bool& m_bPlacedQueued;
  std::unordered_set<int>& m_besideStarts;
  int& m_nUnchangedBefore;
  CNumberingCounter* m_pCounter;
  // First line whose text lies on a wrapped object (the block moved after the line was laid
  // out), -1 when none.
  int FindLineOnObject(int* pObjectBottom) const;

 private:

  // Active wrap block: its index, segment, start y and running bottom.
  int m_nBlock = -1;
  int m_nSegment = 0;
  int m_nBlockStartY = 0;
  int m_nRunningBottom = 0;
  int m_nNextBlockTop = 0x7FFFFFFF;
  // The line at which the active block was entered.
  int m_nActivatedLine = -1;

  // Column section.
  int m_nSection = -1;
  CColumnAreaInfo* m_pInfo = nullptr;
  int m_nColumn = 0;
  int m_nColumnTop = 0;
  int m_nColumnsBottom = 0;

  // Pages: first line of the current page, the first page laid out again and the slide
  // settings of the pages from it on (a page laid out again keeps its setting).
  int m_nPageFirstLine = 0;
  int m_nCutPage = 0;
  // Pages written by this run (the page table's entries from there on are the last layout's),
  // the size of the table before the run, and the old ends written over.
  int m_nPages = 0;
  int m_nOldPages = 0;
  std::vector<LONG> m_overwrittenEnds;
  // Whether the line tables below the edit are the last layout's: no line was inserted or
  // removed by this run, and before it the page list closed at the line count (a line removed
  // by an edit without a layout leaves the list one entry behind).
  bool m_bLinesInsertedOrRemoved = false;
  bool m_bTablesWereLaidOut = false;

  // Restores the pages of the last layout after line n, whose top and index are unchanged.
  void RestoreOldPagesFrom(int n);
  // The top the last line had before the run: the line insertions and removals of the run move
  // the stored tops below them all by the same amount, which the last line's top shows.
  int m_nLastTopBefore = 0;
  // Where line n, which keeps its break and starts the page at y, also started a page in the
  // last layout with nothing carried over from the page before, the lines from n on are the
  // last layout's moved by whole pages: their tops move by one shift and the last layout's
  // pages from that page on follow the pages written. True when it did so.
  bool MoveStoredTailByPages(int n, int y, int nStoredTop, int nStopY);
  // Below what the caller changed, where line n (which keeps its break) and the next line
  // stood one below the other on one page of one single-column section in the last layout,
  // with no wrap block or waiting object about: the distance between their tops there, which
  // the layout gives them again (without asking the paragraphs for their spacing). False
  // elsewhere. m_nTailShift caches how far the run's line insertions and removals moved the
  // stored tops below (INT_MIN: not known).
  bool StoredPitch(int n, int nStoredTop, int nStopY, int& nPitch);
  int m_nTailShift = INT_MIN;
  // Below what the caller changed, where StoredPitch holds line after line: the lines from n on
  // that stood one below the other on one page of the last layout, and still fit on the page
  // being written where their distances put them, move together from y. They are placed
  // without the loop's checks of each line (which such a line passes: it keeps its break and
  // its place on the page, and starts neither a page nor a section). Returns the first line
  // not placed (n when none was), y becomes its top, and nLastOldTop receives the top the last
  // line placed had before.
  int MoveLinesOfStoredPage(int n, int& y, int nStopY, int& nLastOldTop);
};

bool CLayoutRun::HasEqualColumns(const CColumnAreaInfo& info) {
  for (int k = 1; k < info.GetColumnCount(); ++k)
    if (info.m_arrWidths[k] != info.m_arrWidths[0]) return false;
  return true;
}

void CLayoutRun::PlaceInColumns(int n, int nHeight, tagColumnPlace& place) const {
  const int nLimit = m_page.nHeight - m_page.nBottomMargin;
  // A line reaching the bottom margin goes to the next column, else to the next page, as a
  // line laid out there does; a line taller than a column stops at the top of a page.
  for (int nTry = 0; nTry < 2 + (m_pInfo != nullptr ? m_pInfo->GetColumnCount() : 0); ++nTry) {
    SkipTopMargin(place.y, n);
    if (YInPage(place.y) + nHeight < nLimit || n == m_nPageFirstLine) return;
    if (m_pInfo != nullptr && place.nColumn + 1 < m_pInfo->GetColumnCount()) {
      place.nColumnsBottom = std::max(place.nColumnsBottom, place.y);
      ++place.nColumn;
      place.y = place.nColumnTop + Above(n);
    } else {
      const int nAbove = Above(n);
      const bool bTopOfPage = YInPage(place.y) <= m_page.nTopMargin + nAbove;
      place.y = NextPageTextTop(place.y) + nAbove;
      place.nColumn = 0;
      place.nColumnTop = place.y - nAbove;
      place.nColumnsBottom = place.nColumnTop;
      if (bTopOfPage) return;
    }
  }
}

void CLayoutRun::ApplyIndents(int nStart, int& nLeft, int& nRight) const {
  const WORD nWord = m_area.GetParaFormatWord(m_area.ParagraphFromPosition(nStart));
  CParaDescr* pPara = nullptr;
  if (m_area.GetParaFormat(nWord, nullptr, &pPara) >= 0 && pPara != nullptr) {
    nLeft += pPara->m_nLeftIndent;
    nRight -= pPara->m_nRightIndent;
    const bool bFirst = m_area.StartsParagraphText(nStart) != FALSE;
    nLeft += bFirst ? pPara->m_nFirstIndent : pPara->m_nHangIndent;
  }
  nRight = std::max(nRight, nLeft + PARA_MIN_LINE_WIDTH);
}

void CLayoutRun::GetBaseBand(int, int, int& nLeft, int& nRight) const {
  CRect rcArea;
  m_area.GetRect(rcArea);
  nLeft = rcArea.left;
  nRight = rcArea.right;
  if (!m_area.LimitsObjectSize()) nRight = std::max<int>(nRight, m_page.nWidth - m_page.nLeftMargin);
  if (m_pInfo != nullptr && m_pInfo->GetColumnCount() > 0) {
    const int c = std::min(m_nColumn, m_pInfo->GetColumnCount() - 1);
    int x = rcArea.left;
    for (int k = 0; k <= c; ++k) {
      x += m_pInfo->m_arrGaps[k];
      if (k < c) x += m_pInfo->m_arrWidths[k];
    }
    nLeft = x;
    nRight = x + m_pInfo->m_arrWidths[c];
  }
}

void CLayoutRun::ActivateBlock(int b, int y) {
  CAroundBlock& block = Block(b);
  const int n = m_nCurrentLine;
  const int nAnchor = std::max(0, std::min<int>(block.m_nAnchorLine, m_area.GetLineCount() - 1));
  if (nAnchor > n) {
    // A block anchored on a line that flows beside it would move with the text laid out
    // around it, and that text with the block: it is anchored on the first line that meets
    // it instead, its band and objects staying where they are.
    const int nNewTop = EffectiveLineTop(n);
    for (int i = 0; i < block.GetObjectCount(); ++i) {
      CDrawObject* pObject = block.m_arrObjects[i];
      const int nObjectLine = std::max(0, std::min<int>(pObject->m_nAnchorLine, m_area.GetLineCount() - 1));
      pObject->m_y += EffectiveLineTop(nObjectLine) - nNewTop;
      pObject->m_nAnchorLine = n;
    }
    block.ShiftBy(EffectiveLineTop(nAnchor) - nNewTop);
    block.m_nAnchorLine = n;
    m_adopted.push_back(b);
  }
  m_nBlock = b;
  m_nActivatedLine = n;
  m_nSegment = 0;
  m_nBlockStartY = y;
  int nTop = 0;
  BlockExtent(b, nTop, m_nRunningBottom);
  // Text beside this block never reaches into the band of the next one (the two would push
  // each other's lines, and a line's rectangle would come from the wrong block).
  m_nNextBlockTop = 0x7FFFFFFF;
  if (b + 1 < BlockCount()) {
    int nNextBottom = 0;
    BlockExtent(b + 1, m_nNextBlockTop, nNextBottom);
  }
}

void CLayoutRun::NextSegment(int& y, int nAbove) {
  const int yBefore = y;
  MoveToNextSegment(y, nAbove);
  // A block whose band reaches over a page boundary has segments on the page above; a line
  // that came to this page (pushed past the bottom margin) does not go back up into them, or
  // it would be pushed down again, and so on for ever. It takes them at this page's text top.
  if (m_pPage != nullptr && m_nBlock >= 0 && y < yBefore) {
    const int nPage = std::max(yBefore, 0) / m_page.nHeight;
    if (std::max(y, 0) / m_page.nHeight < nPage) y = std::max(y, nPage * m_page.nHeight + m_page.nTopMargin + nAbove);
  }
}

void CLayoutRun::MoveToNextSegment(int& y, int nAbove) {
  const CAroundBlock& block = Block(m_nBlock);
  if (m_nSegment == 0 && y >= m_nRunningBottom) m_nRunningBottom = std::max(m_nRunningBottom, y - nAbove);
  ++m_nSegment;
  if (m_nSegment >= block.GetSegmentCount()) {
    // Out of the block: below it and below the text beside it.
    y = std::max(y, m_nRunningBottom + nAbove);
    m_nBlock = -1;
    m_nSegment = 0;
    return;
  }
  const CRect& seg = block.m_arrSegments[m_nSegment];
  const bool bTopOpen = seg.top <= block.m_nTopOffset;
  const bool bFirstTopOpen = block.m_arrSegments[0].top <= block.m_nTopOffset;
  if (bTopOpen && bFirstTopOpen) {
    y = m_nBlockStartY;
  } else {
    y = EffectiveLineTop(block.m_nAnchorLine) + seg.top + nAbove;
    // A band that reaches above its page's text top (a frame at the top margin, the band
    // anchored on the page's first line) takes no line above that top and the line's spacing:
    // placed against the band, the line would stay wherever it stood.
    if (m_pPage != nullptr) {
      const int nPage = std::max(y, 0) / m_page.nHeight;
      y = std::max(y, nPage * m_page.nHeight + m_page.nTopMargin + nAbove);
    }
  }
}

bool CLayoutRun::GetSegmentBand(int y, int nHeight, int nBaseLeft, int nBaseRight, int& nLeft, int& nRight) const {
  const CAroundBlock& block = Block(m_nBlock);
  if (m_nSegment >= block.GetSegmentCount()) return false;
  const CRect& seg = block.m_arrSegments[m_nSegment];
  const int nAnchorTop = EffectiveLineTop(std::max(0, std::min<int>(block.m_nAnchorLine, m_area.GetLineCount() - 1)));
  // Vertical room: a segment that ends at an object takes only lines that end above it; one
  // that reaches the band's bottom takes lines starting above the running bottom.
  if (seg.bottom >= block.m_nBottomOffset) {
    if (y >= m_nRunningBottom || y + nHeight > NextBlockTop()) return false;
  } else if (y + nHeight > nAnchorTop + seg.bottom) {
    return false;
  }
  if (seg.top > block.m_nTopOffset && y < nAnchorTop + seg.top) return false;
  // A segment before the block's last one ends at the page's bottom margin, as at an object:
  // its text goes on in the next segment, beside the block on this page, and only the last
  // segment's lines go on to the next page. (Were the margin met only after the line was
  // broken, a line as tall as it stood in the last layout could fail the segment and go on to
  // the next one, and a shorter one fit it, meet the margin and go to the next page: two
  // layouts would take turns.)
  if (m_pPage != nullptr && m_nSegment + 1 < block.GetSegmentCount() && m_nCurrentLine != m_nPageFirstLine &&
      YInPage(y) + nHeight >= m_page.nHeight - m_page.nBottomMargin)
    return false;
  CRect rcArea;
  m_area.GetRect(rcArea);
  nLeft = std::max<int>(nBaseLeft, rcArea.left + seg.left);
  nRight = std::min<int>(nBaseRight, rcArea.left + seg.right);
  // Objects that keep text off one side narrow the band in the rows they occupy.
  for (int i = 0; i < block.GetObjectCount(); ++i) {
    CDrawObject* pObject = block.m_arrObjects[i];
    CRect rc;
    pObject->GetDrawBounds(rc);
    // Where the block has it: at its anchor line's place while that line is laid out (see
    // EffectiveLineTop), not at the line's trial place, which moved the object with each trial
    // of its own line and gave the line another band than the block's (a line that stood on
    // the next page in the last layout then found the object above it and came back beside
    // the block, and the layout after that sent it to the next page again).
    const int nObjectLine = std::max(0, std::min<int>(pObject->m_nAnchorLine, m_area.GetLineCount() - 1));
    rc.OffsetRect(0, EffectiveLineTop(nObjectLine) - m_area.GetLineTop(nObjectLine));
    if (!(rc.top < y + nHeight && y < rc.bottom)) continue;
    if (m_pInfo != nullptr && !(rc.left < nBaseRight && nBaseLeft < rc.right)) continue;
    const BYTE nMode = pObject->GetLayoutMode();
    if (nMode == LAYOUT_WRAP_LEFT && rc.left < nRight) nRight = rc.left;
    if (nMode == LAYOUT_WRAP_RIGHT && rc.right > nLeft) nLeft = rc.right;
  }
  return nRight - nLeft > AROUND_MIN_GAP;
}

void CLayoutRun::PlaceLineAnyway(int nLine, int nStart, int nLabelPx, WORD nFormatWord, int& y, tagBrokenLine& line,
                                 int& nUsedLeft, int& nUsedRight) {
  if (!m_bGuardReported) {
    m_bGuardReported = true;
    std::fprintf(stderr, "layout: no place found for line %d after %d tries; it is placed at %d\n", nLine,
                 g_nLayoutLineAttempts, y);
  }
  m_nBlock = -1;
  m_nSegment = 0;
  SkipTopMargin(y, nLine);
  m_area.SetLineTop(nLine, y);
  m_nCurrentY = y;
  BreakAtFullWidth(nLine, nStart, nLabelPx, nFormatWord, line, nUsedLeft, nUsedRight);
  if (m_pPage != nullptr) AddPagesUpTo(nLine, y);
}

void CLayoutRun::BreakAtFullWidth(int n, int nStart, int nLabelPx, WORD nFormatWord, tagBrokenLine& line, int& nLeft,
                                  int& nRight) {
  GetBaseBand(n, nStart, nLeft, nRight);
  ApplyIndents(nStart, nLeft, nRight);
  const int nWidthPx = BandPixels(nLeft, nRight);
  const int nIndentPx = nLabelPx > 0 && nLabelPx < nWidthPx ? nLabelPx : 0;
  BreakLine(n, nStart, nIndentPx, nWidthPx, false, nFormatWord, line);
}

void CLayoutRun::AnchorInlineObject(CDrawObject* pObject, int nLine, int nPos) {
  // The x comes once the line is stored (PlaceLineInlineObjects): it depends on the line's
  // alignment, which depends on where the line ends.
  const int y = -pObject->GetBaselineOffset(m_area.GetFontIndexAt(nPos));
  if (pObject->m_nAnchorLine == nLine && pObject->m_y == y) return;
  const int dy = y - pObject->m_y;
  pObject->m_nAnchorLine = nLine;
  pObject->m_y = y;
  pObject->OnMoved(0, dy);
}

int CLayoutRun::ContentsLabelWidth(WORD nWord) const {
  if (m_pServices == nullptr) return -1;
  tagContentsPageLabel label;
  if (!m_pServices->GetContentsPageLabel(nWord, label) || !label.bShowPageNumber) return -1;
  CString strNumber;
  strNumber.Format("%d", label.nPageNumber);
  if (label.bAlignPageNumber) {
    const int nNumber = std::max(MeasureFontText(m_area, label.nFont, strNumber), ToPixels(label.nMinNumberWidth));
    CString strTexts;
    strTexts.Format("%s%s", label.strPrefix.IsEmpty() ? " " : static_cast<LPCSTR>(label.strPrefix),
                    static_cast<LPCSTR>(label.strSuffix));
    return nNumber + MeasureFontText(m_area, label.nFont, strTexts);
  }
  CString strText;
  strText.Format(" %s%d%s", static_cast<LPCSTR>(label.strPrefix), label.nPageNumber,
                 static_cast<LPCSTR>(label.strSuffix));
  return MeasureFontText(m_area, label.nFont, strText);
}

bool CLayoutRun::BreakLine(int nLine, int nStart, int nIndentPx, int nWidthPx, bool bWrapped, WORD nFormatWord,
                           tagBrokenLine& out) {
  const int nLength = TextLength();
  int nPos = nStart;
  int x = nIndentPx;
  int nMaxHeight = 0;
  int nMaxAscent = 0;
  int nMaxDescent = 0;
  int nUnits = 0;
  bool bCut = false;
  int nUnit = 0;
  while (nPos < nLength) {
    // A long word is looked at only as far as the line can hold it: its end is sought within
    // a bound that doubles while all of its bytes up to the bound fit, so a line that cuts a
    // word costs what the line holds, not the rest of the word.
    int nScan = m_bNeverBreak ? INT_MAX : kLongUnitScan;
    nUnit = m_area.GetJoinedUnitLength(nPos, nScan);
    if (nUnit <= 0) break;
    nUnit = std::min(nUnit, nLength - nPos);
    bool bOverLong = false;
    while (nUnit >= nScan && nPos + nUnit < nLength) {
      CSize fit;
      ++g_nLayoutMeasureCalls;
      if (m_area.FitRange(nPos, nPos + nUnit, std::max(nWidthPx - x, 0), fit) < nUnit) {
        bOverLong = true;
        break;
      }
      nScan = nScan <= INT_MAX / 2 ? nScan * 2 : INT_MAX;
      nUnit = std::min(m_area.GetJoinedUnitLength(nPos, nScan), nLength - nPos);
    }
    CSize size;
    int nAscent = 0;
    CDrawObject* pObject = nullptr;
    if (!bOverLong) MeasureUnit(size, nPos, nUnit, &nAscent, &pObject);
    if (!m_bNeverBreak && (bOverLong || x + size.cx > nWidthPx)) {
      if (nUnits > 0) break;
      if (bWrapped) return false;
      // A unit wider than the whole line is cut at its last character that fits; one
      // character is taken even when it does not fit, so a line is never empty.
      CSize fit;
      ++g_nLayoutMeasureCalls;
      int nTake = m_area.FitRange(nPos, nPos + nUnit, std::max(nWidthPx - x, 0), fit);
      if (nTake <= 0) nTake = m_area.IsLeadByteAt(nPos) ? 2 : 1;
      nTake = std::min(nTake, nUnit);
      pObject = nullptr;
      MeasureUnit(size, nPos, nTake, &nAscent, &pObject);
      nUnit = nTake;
      bCut = true;
    }
    if (pObject != nullptr) {
      for (int i = nPos; i < nPos + nUnit; ++i) {
        const WORD nWord = m_area.m_arrAttr[i];
        if (nWord >= ATTR_OBJECT) AnchorInlineObject(m_area.GetObjectAt(i), nLine, i);
      }
    }
    x += size.cx;
    nMaxHeight = std::max<int>(nMaxHeight, size.cy);
    nMaxAscent = std::max(nMaxAscent, nAscent);
    nMaxDescent = std::max<int>(nMaxDescent, size.cy - nAscent);
    nPos += nUnit;
    ++nUnits;
    if (bCut) break;
  }
  out.nKind = END_NONE;
  if (nPos < nLength && (nUnits == 0 || m_area.GetBreakUnitLength(nPos, 1) == 0)) {
    const BYTE b = TextAt(nPos);
    int nTake = 0;
    int nKind = END_NONE;
    if (b == '\r') {
      nTake = 1;
      nKind = END_PARAGRAPH;
      if (nPos + 1 < nLength && TextAt(nPos + 1) == 12) {
        nTake = 2;
        nKind = END_PAGE;
      }
    } else if (b == 12) {
      nTake = 1;
      nKind = END_PAGE;
    } else if (b == 0) {
      nTake = 1;
      nKind = END_PARAGRAPH;
    }
    // A contents entry keeps its paragraph end only when the page number fits beside it.
    if (nTake > 0 && nUnits > 0 && nFormatWord >= PARA_FORMAT_CONTENTS_BASE) {
      const int nLabel = ContentsLabelWidth(nFormatWord);
      if (nLabel >= 0 && x + nLabel > nWidthPx) nTake = 0;
    }
    if (nTake > 0) {
      nPos += nTake;
      out.nKind = nKind;
    }
  }
  if (nPos == nStart) nPos = std::min(nStart + 1, nLength);  // never an empty line
  if (nUnits == 0) {
    CSize size;
    int nAscent = 0;
    MeasureUnit(size, nStart, 0, &nAscent, nullptr);
    nMaxHeight = size.cy;
    nMaxAscent = nAscent;
    nMaxDescent = std::max<int>(0, size.cy - nAscent);
  }
  out.nEnd = nPos;
  out.nHeight = ToHimetric(nMaxHeight);
  out.nAscent = nMaxAscent > 0 ? ToHimetric(nMaxAscent) : out.nHeight;
  const int nDescent = ToHimetric(nMaxDescent);
  if (out.nAscent + nDescent > out.nHeight) out.nHeight = out.nAscent + nDescent;
  return true;
}

bool CLayoutRun::TakeOldBreak(int n, int nStart, int nLabelPx, int nWidthPx, bool bWrapped, WORD nFormatWord,
                              tagBrokenLine& out) const {
  // A contents entry's end depends on its page number, which moves without its text.
  if (m_pPara == nullptr || n >= m_area.GetLineCount() || nFormatWord >= PARA_FORMAT_CONTENTS_BASE) return false;
  const int nEnd = m_area.GetLineEnd(n);
  if (nEnd > m_nUnchangedBefore || nEnd <= nStart || m_area.GetLineStart(n) != nStart) return false;
  const int nBreak = m_pPara->GetLaidOutBreak(n);
  if (nBreak < 0 || m_pPara->GetLaidOutLabel(n) != nLabelPx) return false;
  const int nKind = (nBreak >> 16) & 3;
  if (nBreak != PackBreak(nWidthPx, bWrapped, nKind, nEnd - nStart)) return false;
  if (m_area.m_arrObjects.GetSize() > 0)
    for (int i = nStart; i < nEnd; ++i)
      if (m_area.m_arrAttr[i] >= ATTR_OBJECT) return false;
  out.nEnd = nEnd;
  out.nHeight = m_area.GetLineHeight(n);
  out.nAscent = m_area.GetLineAscent(n);
  out.nKind = nKind;
  return true;
}

void CLayoutRun::StoreLine(int n, const tagBrokenLine& line, WORD nWrap, WORD nColumn) {
  // Old lines that now lie inside this one go.
  int nAbsorbed = 0;
  while (n + 1 + nAbsorbed < m_area.GetLineCount() && m_area.GetLineEnd(n + 1 + nAbsorbed) <= line.nEnd) ++nAbsorbed;
  // The old line that comes next starts where the last old line this one takes ended.
  m_nOldLineStart = m_area.GetLineEnd(n + nAbsorbed);
  if (nAbsorbed > 0) {
    m_area.RemoveLines(n + 1, nAbsorbed);
    m_nLineDelta -= nAbsorbed;
    m_bLinesInsertedOrRemoved = true;
  }
  const int nOldEnd = m_area.GetLineEnd(n);
  // The last line of a section that ends before the old end (a paragraph set in narrower
  // columns): the rest stays in the section as a line of its own, or the next section's first
  // line would take it and lay it out there.
  const bool bEndsSection = m_pColumn != nullptr && n + 1 < m_area.GetLineCount() &&
                            m_area.GetColumnSection(n + 1) != m_area.GetColumnSection(n);
  if ((line.nKind != END_NONE || bEndsSection) && line.nEnd < nOldEnd) {
    // A paragraph or page break before the old end, or the section's end: the rest keeps its
    // old end as the next line.
    m_area.InsertLine(n, line.nEnd, line.nHeight, line.nAscent);
    ++m_nLineDelta;
    m_bLinesInsertedOrRemoved = true;
    m_nOldLineStart = line.nEnd;
  }
  m_area.SetLineEnd(n, line.nEnd);
  m_area.SetLineHeight(n, line.nHeight);
  m_area.SetLineAscent(n, line.nAscent);
  m_area.SetLineWrapWord(n, nWrap);
  m_area.SetLineColumn(n, nColumn);
}

bool CLayoutRun::EndsBeforeOldLine(int n, int nStart, int nLabelPx, WORD nFormatWord) {
  if (!m_bKeepLineIdentity || nStart >= m_nOldLineStart || n >= m_area.GetLineCount() || m_pInfo != nullptr ||
      m_area.GetColumnInfo(n) != nullptr)
    return false;
  int nLeft = 0;
  int nRight = 0;
  tagBrokenLine line;
  BreakAtFullWidth(n, nStart, nLabelPx, nFormatWord, line, nLeft, nRight);
  if (line.nEnd > m_nOldLineStart) return false;
  InsertLineBeforeOld(n, line);
  return true;
}

void CLayoutRun::InsertLineBeforeOld(int n, const tagBrokenLine& line) {
  // The new line goes before the old one; what is anchored on the old line goes with it.
  m_area.InsertLine(n, line.nEnd, line.nHeight, line.nAscent);
  m_area.ShiftAnchoredObjects(n, 1);
  m_area.ShiftAnchoredObjects(n + 2, -1);
  ++m_nLineDelta;
  m_bLinesInsertedOrRemoved = true;
}

bool CLayoutRun::EndsAtOldLine(int n, int nStart, int nOldTop, const tagBrokenLine& line) {
  if (!m_bKeepLineIdentity || nStart >= m_nOldLineStart || line.nEnd > m_nOldLineStart || n >= m_area.GetLineCount() ||
      m_pInfo != nullptr || m_area.GetColumnInfo(n) != nullptr)
    return false;
  // The old line keeps its stored top (moved by the new line's pitch, as the lines below it).
  m_area.SetLineTop(n, nOldTop);
  InsertLineBeforeOld(n, line);
  return true;
}

void CLayoutRun::AddPage(int nEndLine) {
  if (m_pPage == nullptr) return;
  // The page table is written over in place: the entries from m_nPages on are the last
  // layout's until the run ends (a page laid out again keeps its slide setting).
  CLineTable& ends = m_pPage->m_arrPageEnd;
  if (m_nPages < ends.GetSize()) {
    m_overwrittenEnds.push_back(ends[m_nPages]);
    ends[m_nPages] = nEndLine;
  } else {
    ends.Add(nEndLine);
  }
  if (m_nPages >= m_pPage->m_arrSlideInfo.GetSize()) {
    tagSlidePageInfo info;
    m_pPage->GetDefaultSlideSetting(info);
    while (m_pPage->m_arrSlideInfo.GetSize() <= m_nPages) m_pPage->m_arrSlideInfo.Add(info);
  }
  ++m_nPages;
  m_nPageFirstLine = nEndLine;
}

void CLayoutRun::CloseWrittenPages() {
  if (m_pPage != nullptr) m_pPage->RemovePagesFrom(m_nPages);
}

int CLayoutRun::FindLineOnObject(int* pObjectBottom) const {
  const int nLines = m_area.GetLineCount();
  // The recorded bands ordered by their tops, with the tallest band's height: the lines that
  // may meet an object are those whose top lies within that height above the object's top
  // and above its bottom.
  std::vector<std::pair<int, int>> tops;  // (top, line)
  int nTallest = 0;
  for (int n = std::max(m_nFirstBand, 0); n <= m_nLastBand && n < nLines; ++n) {
    const CRect band = m_bands.Get(n);
    if (band.IsRectEmpty()) continue;
    tops.emplace_back(band.top, n);
    nTallest = std::max<int>(nTallest, band.Height());
  }
  if (tops.empty()) return -1;
  std::sort(tops.begin(), tops.end());
  const int nTopMost = tops.front().first;
  const int nBottomMost = tops.back().first + nTallest;
  CRect rcArea;
  m_area.GetRect(rcArea);
  // Blocks stand top to bottom (the merge before this put them so): those from the first that
  // ends below the topmost line on, down to the lowest line.
  for (int b = BlockCount() > 0 ? FirstBlockEndingBelow(*m_pPara, nTopMost) : 0; b < BlockCount(); ++b) {
    const CAroundBlock& block = Block(b);
    // Objects stand inside their block's band: a band away from every recorded line is
    // skipped without asking its objects where they are.
    int nBandTop = 0;
    int nBandBottom = 0;
    block.GetExtent(&m_area, nBandTop, nBandBottom);
    if (nBandTop >= nBottomMost) break;
    if (nBandBottom <= nTopMost) continue;
    // A line laid out beside no block that reaches into the band: the block came onto it after
    // it was laid out (it moved with its anchor line). Laid out with the block there, the line
    // would enter the block, and the line after it would go on below the band.
    int nInBand = -1;
    for (auto it = std::lower_bound(tops.begin(), tops.end(), std::make_pair(nBandTop - nTallest, -1));
         it != tops.end() && it->first < nBandBottom; ++it) {
      const CRect band = m_bands.Get(it->second);
      if (band.top < nBandBottom && nBandTop < band.bottom && (nInBand < 0 || it->second < nInBand) &&
          m_besideStarts.count(m_area.GetLineStart(it->second)) == 0)
        nInBand = it->second;
    }
    for (int i = 0; i < block.GetObjectCount(); ++i) {
      CRect ro;
      block.m_arrObjects[i]->GetDrawBounds(ro);
      ro.OffsetRect(0, -rcArea.top);
      auto it = std::lower_bound(tops.begin(), tops.end(), std::make_pair(static_cast<int>(ro.top) - nTallest, -1));
      int nFound = -1;
      for (; it != tops.end() && it->first < ro.bottom; ++it) {
        const CRect band = m_bands.Get(it->second);
        if (band.top < ro.bottom && ro.top < band.bottom && band.left < ro.right && ro.left < band.right &&
            (nFound < 0 || it->second < nFound))
          nFound = it->second;
      }
      if (nFound >= 0) {
        int nTop = 0;
        BlockExtent(b, nTop, *pObjectBottom);
        return nInBand >= 0 ? std::min(nFound, nInBand) : nFound;
      }
    }
    if (nInBand >= 0) {
      int nTop = 0;
      BlockExtent(b, nTop, *pObjectBottom);
      return nInBand;
    }
  }
  return -1;
}

void CLayoutRun::KeepBlocksOfLine(int nLine, int nDelta) {
  if (BlockCount() == 0) return;
  m_anchored.clear();
  m_pPara->FindBlocksAnchoredOn(nLine, nLine, m_anchored);
  for (int b : m_anchored) KeepBlocksOfLine(b, nLine, nDelta);
}

void CLayoutRun::KeepBlocksOfLine(int b, int nLine, int nDelta) {
  CAroundBlock& block = Block(b);
  if (block.m_nAnchorLine != nLine) return;
  block.ShiftBy(nDelta);
  for (int i = 0; i < block.GetObjectCount(); ++i)
    if (block.m_arrObjects[i]->m_nAnchorLine == nLine) block.m_arrObjects[i]->m_y += nDelta;
}

bool CLayoutRun::LabelsMayChangeFrom(int n) {
  if (m_pPara == nullptr || m_pCounter == nullptr || !m_pPara->m_bNumberingChanged) return false;
  const int nPos = m_area.GetLineStart(n);
  // A change found before at or after nPos, or none found from a place before it, still holds.
  if (m_nLabelScanFrom <= nPos && m_nLabelChangePos >= nPos) return m_nLabelChangePos != INT_MAX;
  m_nLabelScanFrom = nPos;
  m_nLabelChangePos = FindLabelChange(nPos);
  return m_nLabelChangePos != INT_MAX;
}

int CLayoutRun::FindLabelChange(int nPos) {
  if (!m_pLabelCounter) m_pLabelCounter = std::make_unique<CNumberingCounter>(*m_pPara);
  const int nRuns = m_pPara->GetParagraphCount();
  const int nLength = m_area.m_strText.GetLength();
  for (int r = std::max(m_pPara->ParagraphFromPosition(nPos), 0); r < nRuns; ++r) {
    if (m_pPara->GetParaFormatWord(r) < PARA_FORMAT_ITEM_BASE) continue;
    const int nRunEnd = std::min(m_pPara->GetParagraphEnd(r), nLength);
    // The line at nPos (inside a paragraph too: continuation lines keep the label's room), then
    // the first line of each of the run's paragraphs after it.
    int s = std::max(m_pPara->GetParagraphStart(r), nPos);
    while (s < nRunEnd) {
      const int nLine = m_area.LineFromPosition(s);
      if (m_area.GetLineStart(nLine) != s || LabelRoom(nLine, *m_pLabelCounter) != m_pPara->GetLaidOutLabel(nLine))
        return s;
      while (s < nRunEnd && TextAt(s) != '\r') ++s;
      ++s;
    }
  }
  return INT_MAX;
}

void CLayoutRun::RestoreOldPagesFrom(int n) {
  if (m_pPage == nullptr) return;
  AddPagesUpTo(n, m_area.GetLineTop(n));
  // The last layout's pages that end after line n (and after the last page written) follow.
  CLineTable& ends = m_pPage->m_arrPageEnd;
  const LONG nAfter = std::max<LONG>(n, m_nPages > 0 ? ends[m_nPages - 1] : 0);
  auto oldEnd = [&](int k) { return k < m_nPages ? m_overwrittenEnds[k - m_nCutPage] : ends[k]; };
  int k = m_nCutPage;
  while (k < m_nOldPages && oldEnd(k) <= nAfter) ++k;
  if (k >= m_nPages) {
    // They stand where they stood, behind the pages written: the ones between go (their slide
    // settings stay with the page indexes, as for pages laid out again).
    if (k > m_nPages) {
      ends.RemoveAt(m_nPages, k - m_nPages);
      const int nSlides = m_pPage->m_arrSlideInfo.GetSize();
      const int nDrop = std::min(k - m_nPages, std::max(nSlides - m_nPages, 0));
      if (nDrop > 0) m_pPage->m_arrSlideInfo.RemoveAt(nSlides - nDrop, nDrop);
      m_nOldPages -= k - m_nPages;
    }
    m_nPages = std::max(m_nPages, m_nOldPages);
    if (m_nPages > 0) m_nPageFirstLine = ends[m_nPages - 1];
    return;
  }
  // Some of them were written over already: they are appended again.
  std::vector<LONG> rest;
  for (int j = k; j < m_nOldPages; ++j) rest.push_back(oldEnd(j));
  for (LONG nEnd : rest)
    if (nEnd > n && (m_nPages == 0 || nEnd > ends[m_nPages - 1])) AddPage(nEnd);
}

bool CLayoutRun::MoveStoredTailByPages(int n, int y, int nStoredTop, int nStopY) {
  // Only below what the caller changed (a stop given), with the page list of the last layout
  // whole, and where what a page's first line starts from is the line itself: one column,
  // no wrap block anywhere (a block anchored above could reach down into the page) and no
  // object waiting for its paragraph.
  if (nStopY <= 0 || m_pPage == nullptr || !m_bTablesWereLaidOut || m_pInfo != nullptr || m_nBlock >= 0 ||
      BlockCount() > 0 || m_bQueuedAnchors || m_bFreshLines || LabelsMayChangeFrom(n))
    return false;
  const int nLast = m_area.GetLineCount() - 1;
  const int h = m_page.nHeight;
  if (n >= nLast || m_nPageFirstLine != n || y < 0) return false;
  const int p = y / h;
  const int nTopInPage = y - p * h;
  if (m_nPages != p) return false;
  // The top line n had in the last layout, and the page it started there.
  const int nOldTop = nStoredTop - (m_area.GetLineTop(nLast) - m_nLastTopBefore);
  if (nOldTop < nTopInPage || (nOldTop - nTopInPage) % h != 0) return false;
  // At the page's text top both times (asked last: it takes the paragraph's spacing).
  if (nTopInPage != m_page.nTopMargin + Above(n)) return false;
  const int q = (nOldTop - nTopInPage) / h;
  if (q < 1 || q < m_nCutPage + 1 || q >= m_nOldPages) return false;
  CLineTable& ends = m_pPage->m_arrPageEnd;
  auto oldEnd = [&](int k) -> LONG {
    return k >= m_nCutPage && k < m_nPages ? m_overwrittenEnds[static_cast<size_t>(k - m_nCutPage)] : ends[k];
  };
  if (oldEnd(q - 1) != n - m_nLineDelta) return false;

  m_pPage->m_arrLineTop.ShiftFrom(n, y - nStoredTop);
  // The pages written end with the one before n; the last layout's from its page q on follow,
  // their ends moved by the lines the run inserted or removed.
  if (q >= p) {
    if (q > p) ends.RemoveAt(p, q - p);
  } else {
    const int nInsert = std::min(p, m_nOldPages) - q;
    for (int k = 0; k < nInsert; ++k) ends.InsertAt(p + k, oldEnd(q + k));
  }
  ends.ShiftFrom(p, m_nLineDelta);
  m_nPages = p + (m_nOldPages - q);
  m_nPageFirstLine = m_nPages >= 2 ? static_cast<int>(ends[m_nPages - 2]) : 0;
  // Settings of pages added at the end, as AddPage gives them.
  if (m_nPages > m_pPage->m_arrSlideInfo.GetSize()) {
    tagSlidePageInfo info;
    m_pPage->GetDefaultSlideSetting(info);
    while (m_pPage->m_arrSlideInfo.GetSize() < m_nPages) m_pPage->m_arrSlideInfo.Add(info);
  }
  return true;
}

bool CLayoutRun::StoredPitch(int n, int nStoredTop, int nStopY, int& nPitch) {
  if (nStopY <= 0 || m_pPage == nullptr || !m_bTablesWereLaidOut || m_pInfo != nullptr || BlockCount() > 0 ||
      m_bQueuedAnchors || m_bFreshLines)
    return false;
  const int nLast = m_area.GetLineCount() - 1;
  if (n + 1 >= nLast) return false;
  if (m_pColumn != nullptr && m_nSection < m_pColumn->GetSectionCount() - 1 &&
      n + 1 >= m_pColumn->GetSectionEnd(m_nSection))
    return false;
  if (m_nTailShift == INT_MIN) m_nTailShift = m_area.GetLineTop(nLast) - m_nLastTopBefore;
  const int nOldTop = nStoredTop - m_nTailShift;
  const int nNextOldTop = m_area.GetLineTop(n + 1) - m_nTailShift;
  if (nOldTop < 0 || nNextOldTop <= nOldTop || nOldTop / m_page.nHeight != nNextOldTop / m_page.nHeight) return false;
  nPitch = nNextOldTop - nOldTop;
  return true;
}

int CLayoutRun::MoveLinesOfStoredPage(int n, int& y, int nStopY, int& nLastOldTop) {
  // In a section of columns as wide (whose lines keep their breaks in any column) as in one
  // column: the lines of one column of one page.
  if (nStopY <= 0 || m_pPage == nullptr || !m_bTablesWereLaidOut || (m_pInfo != nullptr && !HasEqualColumns(*m_pInfo)) ||
      m_nBlock >= 0 || BlockCount() > 0 || m_bQueuedAnchors || m_bFreshLines)
    return n;
  const int nCount = m_area.GetLineCount();
  // Up to the line before the section's last one and before the document's last two (as
  // StoredPitch): the loop takes the lines that end a section or the text.
  int nEnd = nCount - 2;
  if (m_pColumn != nullptr && m_nSection < m_pColumn->GetSectionCount() - 1)
    nEnd = std::min(nEnd, m_pColumn->GetSectionEnd(m_nSection) - 1);
  if (n >= nEnd || y < 0) return n;
  if (m_nTailShift == INT_MIN) m_nTailShift = m_area.GetLineTop(nCount - 1) - m_nLastTopBefore;
  CLineTable& tops = m_pPage->m_arrLineTop;
  const CLineTable& heights = m_pPage->m_arrLineHeight;
  const int h = m_page.nHeight;
  // The page being written, from below its top margin to its bottom margin: where the loop
  // leaves a line that keeps its place.
  const int nPageTop = m_nPages * h;
  const int nTextTop = nPageTop + m_page.nTopMargin;
  const int nTextLimit = nPageTop + h - m_page.nBottomMargin;
  int i = n;
  int nTop = y;
  int nStored = tops[i];
  // The page line n stood on in the last layout (the run ends at its end).
  const int nOldFirst = nStored - m_nTailShift;
  if (nOldFirst < 0) return n;
  const int nOldPageEnd = (nOldFirst / h + 1) * h;
  // The per-line words, read and written directly (a line of the run keeps its wrap word, 0,
  // and takes the column being filled).
  const CGapWordArray* pWrap = m_pPara != nullptr ? &m_pPara->m_arrWrapSegment : nullptr;
  CGapWordArray* pColumns = m_pColumn != nullptr ? &m_pColumn->m_arrLineColumn : nullptr;
  const WORD nColumn = static_cast<WORD>(m_pInfo != nullptr ? m_nColumn : 0);
  const bool bObjects = m_area.m_arrObjects.GetSize() > 0;
  for (; i < nEnd; ++i) {
    if (nTop < nTextTop || nTop + heights[i] >= nTextLimit) break;
    if (pWrap != nullptr && (*pWrap)[i] != 0) break;
    if (LabelChanged(i)) break;
    // The next line stood below this one on the same page (not on the next page, where a line
    // ending with a page break also put it) and in the same column: a line that went on to
    // the next column stands at the column's top, mostly above this one, but below it when
    // this one stood alone at its column's top with less spacing above.
    const int nOld = nStored - m_nTailShift;
    const int nNextStored = tops[i + 1];
    const int nNextOld = nNextStored - m_nTailShift;
    if (nNextOld <= nOld || nNextOld >= nOldPageEnd) break;
    if (pColumns != nullptr) {
      if ((*pColumns)[i + 1] != (*pColumns)[i]) break;
      (*pColumns)[i] = nColumn;
    }
    if (m_pInfo != nullptr) m_nColumnsBottom = std::max(m_nColumnsBottom, nTop + heights[i] + Below(i));
    tops.SetAt(i, nTop);
    if (bObjects) RelayoutObjectsOfLine(i);
    nLastOldTop = nStored;
    nTop += nNextOld - nOld;
    nStored = nNextStored;
  }
  y = nTop;
  return i;
}

void CLayoutRun::AddPagesUpTo(int nLine, int y) {
  if (m_pPage == nullptr) return;
  const int nPage = std::max(y, 0) / m_page.nHeight;
  while (m_nPages < nPage) AddPage(nLine);
}

bool CLayoutRun::AcceptStoredTail(int m, std::vector<int>& pageStarts) const {
  if (m_pPage == nullptr) return true;
  const int nCount = m_area.GetLineCount();
  const int nLimit = m_page.nHeight - m_page.nBottomMargin;
  int y = m_area.GetLineTop(m);
  if (YInPage(y) + m_area.GetLineHeight(m) >= nLimit && m != m_nPageFirstLine) return false;
  int nPage = std::max(y, 0) / m_page.nHeight;
  pageStarts.push_back(m);
  for (int i = m + 1; i < nCount; ++i) {
    const int nTop = m_area.GetLineTop(i);
    const int nTopPage = std::max(nTop, 0) / m_page.nHeight;
    if (nTopPage < nPage) return false;
    // A line within the page stays above its bottom margin (a line inserted or removed above
    // moves the stored tops below it by its pitch, and can push one onto the margin).
    if (nTopPage == nPage) {
      if (YInPage(nTop) + m_area.GetLineHeight(i) >= nLimit) return false;
      continue;
    }
    // Line i starts a page: at that page's text top, and it would not have fitted the page
    // before (unless the line before ends with a page break). Only plain lines are checked:
    // lines of column sections and lines beside wrap blocks start where their column or block
    // puts them.
    const int p = i - 1;
    const bool bPlain = m_area.GetColumnInfo(i) == nullptr && m_area.GetColumnInfo(p) == nullptr &&
                        m_area.GetLineWrapWord(i) == 0 && m_area.GetLineWrapWord(p) == 0 &&
                        (BlockCount() == 0 || (FindOverlappingBlock(nTop, nTop + m_area.GetLineHeight(i)) < 0 &&
                                               FindOverlappingBlock(m_area.GetLineTop(p), nTop) < 0));
    if (!bPlain) {
      // A line of one column, not beside a block, below its page's text top stands below a
      // block that reaches there; with none there, a line inserted or removed above moved it
      // off the top (its stored top is no layout).
      const int nTextTop = nTopPage * m_page.nHeight + m_page.nTopMargin + Above(i);
      if (m_area.GetColumnInfo(i) == nullptr && m_area.GetLineWrapWord(i) == 0 && nTop != nTextTop &&
          (BlockCount() == 0 || FindOverlappingBlock(nTextTop, nTop) < 0))
        return false;
      pageStarts.push_back(i);
      nPage = nTopPage;
      continue;
    }
    if (nTop != nTopPage * m_page.nHeight + m_page.nTopMargin + Above(i)) return false;
    const int nPrevEnd = m_area.GetLineEnd(p);
    const bool bBreak = nPrevEnd >= 1 && TextAt(nPrevEnd - 1) == 12;
    if (!bBreak && nTopPage == nPage + 1 && m_area.GetLineColumn(p) == 0 && m_area.GetLineColumn(i) == 0) {
      int nAbove = 0;
      int nPrevBelow = 0;
      m_area.GetLineSpacing(i, &nAbove, &nPrevBelow, nullptr);
      const int yFit = m_area.GetLineTop(p) + m_area.GetLineHeight(p) + nPrevBelow + nAbove;
      if (YInPage(yFit) + m_area.GetLineHeight(i) < nLimit && yFit / m_page.nHeight == nPage) return false;
    }
    pageStarts.push_back(i);
    nPage = nTopPage;
  }
  return true;
}

void CLayoutRun::RelayoutObjectsOfLine(int nLine) {
  if (m_area.m_arrObjects.GetSize() == 0) return;
  const int nStart = m_area.GetLineStart(nLine);
  const int nEnd = std::min(m_area.GetLineEnd(nLine), static_cast<int>(m_area.m_arrAttr.GetSize()));
  for (int i = nStart; i < nEnd; ++i) {
    if (m_area.m_arrAttr[i] < ATTR_OBJECT) continue;
    if (CDrawObject* pObject = m_area.GetObjectAt(i)) {
      pObject->m_nAnchorLine = nLine;
      pObject->LayoutChildren();
    }
  }
}

void CLayoutRun::AnchorOnFirstLineMeeting(int b, int nFirst) {
  CAroundBlock& block = Block(b);
  const int nCount = m_area.GetLineCount();
  const int nAnchor = static_cast<int>(block.m_nAnchorLine);
  if (nAnchor <= nFirst || nAnchor >= nCount) return;
  int nTop = 0;
  int nBottom = 0;
  block.GetExtent(&m_area, nTop, nBottom);
  // Back from the anchor line: lines of a column section stand side by side, so the walk ends
  // only at a plain line wholly above the band (the lines before it are above it too).
  enum { MAX_WALK = 256 };
  int nMeeting = -1;
  for (int k = nAnchor - 1; k >= nFirst && k >= nAnchor - MAX_WALK; --k) {
    const int t = m_area.GetLineTop(k);
    const int h = std::max(m_area.GetLineHeight(k), 1);
    if (t < nBottom && nTop < t + h) nMeeting = k;
    if (t + h <= nTop && m_area.GetColumnInfo(k) == nullptr) break;
  }
  if (nMeeting < 0) return;
  const int nNewTop = m_area.GetLineTop(nMeeting);
  for (int i = 0; i < block.GetObjectCount(); ++i) {
    CDrawObject* pObject = block.m_arrObjects[i];
    const int nObjectLine = std::max(0, std::min<int>(pObject->m_nAnchorLine, nCount - 1));
    pObject->m_y += m_area.GetLineTop(nObjectLine) - nNewTop;
    pObject->m_nAnchorLine = nMeeting;
  }
  block.ShiftBy(m_area.GetLineTop(nAnchor) - nNewTop);
  block.m_nAnchorLine = nMeeting;
}

void CLayoutRun::HangOnBlockAbove(int b) {
  CAroundBlock& block = Block(b);
  const CAroundBlock& above = Block(b - 1);
  const int nAnchor = static_cast<int>(block.m_nAnchorLine);
  const int nAboveAnchor = static_cast<int>(above.m_nAnchorLine);
  if (nAboveAnchor < 0 || nAnchor <= nAboveAnchor || nAnchor >= m_area.GetLineCount()) return;
  int nTop = 0;
  int nBottom = 0;
  block.GetExtent(&m_area, nTop, nBottom);
  int nAboveTop = 0;
  int nAboveBottom = 0;
  above.GetExtent(&m_area, nAboveTop, nAboveBottom);
  // The lines beside the block above, and those just below it, are placed against this
  // block's top; two line pitches below its band, no line of it reaches this one.
  enum { MAX_PITCH_WALK = 256 };
  // A block far below (pages, mostly) is told first by a bound of the pitches: the tallest line
  // and the most spacing a paragraph of these lines gives a line (see
  // CLinePaibanArea::GetLineSpacing: half the line spacing above and below, the space before a
  // paragraph's first line and after its last; table rows touch). Only within twice that does
  // each line's spacing count.
  const int nWalkEnd = std::min(nAnchor, nAboveAnchor + MAX_PITCH_WALK - 1);
  int nTallest = 0;
  for (int k = nAboveAnchor; k <= nWalkEnd; ++k) nTallest = std::max(nTallest, m_area.GetLineHeight(k));
  int nMostSpacing = 0;
  const int nLastRun = m_area.ParagraphFromPosition(std::max(m_area.GetLineEnd(nWalkEnd) - 1, 0));
  const int nFirstByte = std::min(m_area.GetLineStart(nAboveAnchor), std::max(m_area.GetLineEnd(nAboveAnchor) - 1, 0));
  for (int r = std::max(m_area.ParagraphFromPosition(nFirstByte), 0); r <= nLastRun; ++r) {
    CParaDescr* pPara = nullptr;
    if (m_area.GetParaFormat(m_area.GetParaFormatWord(r), nullptr, &pPara) < 0 || pPara == nullptr) continue;
    nMostSpacing = std::max(nMostSpacing, 2 * std::max(pPara->m_nLineSpacing / 2, 0) +
                                              std::max<int>(pPara->m_nSpaceBefore, 0) +
                                              std::max<int>(pPara->m_nSpaceAfter, 0));
  }
  if (nTop >= nAboveBottom + 2 * (nTallest + nMostSpacing)) return;
  int nPitch = 0;
  for (int k = nAboveAnchor; k <= nAnchor && k - nAboveAnchor < MAX_PITCH_WALK; ++k) {
    int nAbove = 0;
    int nBelow = 0;
    m_area.GetLineSpacing(k, &nAbove, nullptr, &nBelow);
    nPitch = std::max(nPitch, m_area.GetLineHeight(k) + nAbove + nBelow);
  }
  if (nTop >= nAboveBottom + 2 * nPitch) return;
  block.AnchorOn(&m_area, nAboveAnchor);
}

void CLayoutRun::PlaceQueuedObjects(int n, int nLineStart, int nTop) {
  CDrawObject* pActive =
      m_nBlock >= 0 && Block(m_nBlock).GetObjectCount() > 0 ? Block(m_nBlock).m_arrObjects[0] : nullptr;
  if (!m_pPara->PlaceQueuedAnchors(n, nLineStart, nTop)) return;
  m_bPlacedQueued = true;
  m_bQueuedAnchors = m_pPara->HasQueuedAnchors();
  if (m_nBlock < 0) return;
  // Blocks added before the active one move it along the list; one that joined it widens it.
  m_nBlock = -1;
  for (int b = 0; b < BlockCount() && pActive != nullptr; ++b)
    if (Block(b).FindObject(pActive) >= 0) {
      m_nBlock = b;
      break;
    }
  if (m_nBlock < 0) return;
  int nTopOfBlock = 0;
  int nBottom = 0;
  BlockExtent(m_nBlock, nTopOfBlock, nBottom);
  m_nRunningBottom = std::max(m_nRunningBottom, nBottom);
  m_nNextBlockTop = 0x7FFFFFFF;
  if (m_nBlock + 1 < BlockCount()) BlockExtent(m_nBlock + 1, m_nNextBlockTop, nBottom);
}

int CLayoutRun::Run(int nStartLine, int nStopY) {
  const int nLinesBefore = m_area.GetLineCount();
  if (nLinesBefore <= 0) return 0;
  const bool bWhole = nStartLine == START_WHOLE_AREA || nStartLine == START_WHOLE_AREA_NO_PARENT;
  const int nStart = nStartLine >= 0 ? nStartLine : 0;
  if (nStart >= nLinesBefore) return nLinesBefore;
  const int nLength = TextLength();
  m_nLastTopBefore = m_area.GetLineTop(nLinesBefore - 1);

  // ---- Set-up ----
  int e = nStart;
  if (e > 0 && !m_area.LineEndsParagraph(e - 1)) --e;
  // A page break just after a paragraph's end stands on that paragraph's last line: a line that
  // now starts with one (the text between them was deleted) goes back onto the line above.
  if (e > 0 && m_area.GetLineStart(e) >= 0 && m_area.GetLineStart(e) < nLength &&
      TextAt(m_area.GetLineStart(e)) == 12)
    --e;
  // A line that the last layout put at the top of a page because it did not fit below the line
  // before (not after a page break) may come back onto that page now (it, or a table row in it,
  // got shorter): the layout starts at the line before it, which places it again.
  if (m_pPage != nullptr && e > 0 && m_page.nHeight > 0 &&
      std::max<int>(m_area.GetLineTop(e - 1), 0) / m_page.nHeight !=
          std::max<int>(m_area.GetLineTop(e), 0) / m_page.nHeight &&
      !EndsWithPageBreak(e - 1))
    --e;
  if (m_nUnchangedBefore < 0) m_nUnchangedBefore = bWhole ? 0 : m_area.GetLineStart(e);
  // Where a line stands follows from the line above it: that line's top, height and spacing
  // below, and its own spacing above, which comes from its paragraph's format, from whether it
  // starts its paragraph and from whether it and the line above hold table rows. An edit on
  // line nStart can change every one of those for that line (a paragraph format given to it, a
  // paragraph begun or a row put at its start), so its stored top is no place to start from:
  // the run starts at the line above, which the edit did not reach and whose stored top is a
  // layout's, and places line nStart below it. (The lines above a change stand where the last
  // layout put them; a run that started above nStart already places it so.)
  if (!bWhole && e == nStart && e > 0) --e;
  for (int nPass = 0; nPass < 8; ++nPass) {
    const int e0 = e;
    if (m_area.GetColumnInfo(e) != nullptr && m_pColumn != nullptr) {
      e = m_pColumn->GetSectionStart(m_area.GetColumnSection(e));
      // From the line before the section when it stands in one column: the section's columns
      // start where that line leaves off, not at the first line's top, which a wrap block may
      // have pushed down (the lines of the next column start beside the block).
      if (e > 0 && m_area.GetColumnInfo(e - 1) == nullptr) --e;
    }
    // A line beside a wrap block: from the first line that meets the block.
    while (e > 0) {
      const int t = m_area.GetLineTop(e);
      const bool bBeside = m_area.GetLineWrapWord(e) != 0 ||
                           (BlockCount() > 0 && FindOverlappingBlock(t, t + m_area.GetLineHeight(e)) >= 0);
      if (!bBeside) break;
      --e;
    }
    if (e == e0) break;
  }
  int nStopLine = m_area.GetLineCount();
  if (nStopY > 0) {
    for (int m = nStart; m < m_area.GetLineCount(); ++m)
      if (m_area.GetLineTop(m) > nStopY) {
        nStopLine = m;
        break;
      }
  }

  int y = 0;
  if (e == 0) {
    y = m_pPage != nullptr ? m_page.nTopMargin : 0;
    if (!IsTableRowLine(0)) y += Above(0);
  } else {
    y = m_area.GetLineTop(e);
  }
  if (m_pColumn != nullptr) {
    m_nSection = m_area.GetColumnSection(e);
    m_pInfo = m_area.GetColumnInfo(e);
    m_nColumn = 0;
    m_nColumnTop = e == 0 ? m_page.nTopMargin : y - Above(e);
    m_nColumnsBottom = m_nColumnTop;
  }
  if (m_pPage != nullptr) {
    int p = std::max(0, std::min(y / m_page.nHeight, m_pPage->GetPageCount() - 1));
    while (p > 0 && m_pPage->GetPageEnd(p - 1) > e) --p;
    m_nCutPage = p;
    const int nPages = m_pPage->GetPageCount();
    m_bTablesWereLaidOut = nPages > 0 && m_pPage->GetPageEnd(nPages - 1) == nLinesBefore;
    // The pages from p on are written again over the old ones (see AddPage).
    m_nOldPages = nPages;
    m_nPages = p;
    m_nPageFirstLine = p > 0 ? m_pPage->GetPageEnd(p - 1) : 0;
  }

  // ---- Lines ----
  bool bShiftOnly = false;  // after the early stop: the breaks stand, only tops move
  bool bTailChecked = false;
  // The line laid out last, its top before this run and its top now.
  int nPrevLine = -1;
  int nPrevOldTop = 0;
  int nPrevTop = 0;
  // How much taller the line laid out last came out than it was (0 when it was only moved or
  // is new to this run).
  int nPrevGrowth = 0;
  int n = e;
  int nPos = m_area.GetLineStart(e);
  m_bKeepLineIdentity = !bWhole;
  m_nOldLineStart = nPos;
  // The first line's blocks stand where the last layout left them too, as those of every line
  // after it do: at its stored top. A page's first line that its own block sent below it
  // (a frame placed over the top of the page) is stored below the block, with the block
  // hanging on it from above; taken at the line's first place instead, the block came up by
  // the push, and the file opened again showed the frame in the top margin and the line
  // beside it. Lines that never were laid out have no stored top to keep.
  m_bKeepsOldTop = !m_bFreshLines;
  m_nTextShift = 0;
  for (;;) {
    ++g_nLayoutLinesPlaced;
    m_nCurrentLine = n;
    m_nCurrentY = y;
    const int nOldTop = m_area.GetLineTop(n);
    m_nPendingShift = y - nOldTop;
    // Where the line stood in the last layout, moved as the line before it moved: the place of
    // the blocks anchored on it while it is laid out. (Its new first place would not do: a
    // line pushed below or beside its own block would pull the block up by the push on every
    // layout, and a layout would never settle.)
    const int nKeptTop = m_bKeepsOldTop ? nOldTop + m_nTextShift : y;
    if (m_bQueuedAnchors) PlaceQueuedObjects(n, nPos, nKeptTop);
    tagBrokenLine line;
    WORD nWrap = 0;
    int nOldEnd = -1;
    bool bNewLine = false;  // inserted before the last layout's line at this index
    int nGrowth = 0;        // how much taller the line came out when broken again
    const int nDeltaBefore = m_nLineDelta;
    tagColumnPlace place{y, m_nColumn, m_nColumnTop, m_nColumnsBottom};
    if (bShiftOnly) {
      const int h = m_area.GetLineHeight(n);
      // A line further below the line before than the plain distance (which y keeps here, less
      // what the line before grew by when it was broken again) was pushed down in the last
      // layout: by the page's end, or by a block it then stood below or beside (broken
      // narrower). In the second case its old break does not stand for itself. Nor does the
      // break of a line that stood beside a block where it stood before: the block may have
      // moved by another amount than the line, which then keeps its distance to the line
      // before but no longer meets the block at its new top.
      bool bPushedByBlock = false;
      if (n > 0 && n == nPrevLine + 1 && nOldTop - nPrevOldTop != y - nPrevTop - nPrevGrowth) {
        const int nPlain = nPrevOldTop + (y - nPrevTop);
        const bool bPageEnd = m_pPage != nullptr && YInPage(nPlain) + h >= m_page.nHeight - m_page.nBottomMargin;
        bPushedByBlock = !bPageEnd;
      }
      // Where the line goes: its column, or the next column or page when it no longer fits.
      if (m_pPage != nullptr) PlaceInColumns(n, h, place);
      // A line of a column section whose columns are all as wide keeps its break in whichever
      // column it comes to; only its place moves.
      const CColumnAreaInfo* pInfo = m_area.GetColumnInfo(n);
      const bool bKeepsBreak = pInfo == nullptr || (pInfo == m_pInfo && HasEqualColumns(*pInfo));
      // Whether the line standing at yLine meets a block, the blocks anchored on it and on the
      // lines below standing as they do with the line there: moved as far as the line moved
      // from its old top. (At the next page's top, where the line stood before, they stand
      // where they stood; with the shift to the line's place on the page before, a block
      // anchored a few lines down the next page came up onto the line.)
      auto meetsBlockAt = [&](int yLine) {
        const int nCurrentY = m_nCurrentY;
        const int nPendingShift = m_nPendingShift;
        m_nCurrentY = yLine;
        m_nPendingShift = yLine - nOldTop;
        const bool bMeets = FindOverlappingBlock(yLine, yLine + h) >= 0;
        m_nCurrentY = nCurrentY;
        m_nPendingShift = nPendingShift;
        return bMeets;
      };
      // A line moved onto a block (at the top of a column or page too) is broken there as a
      // new line, and so is a line that an earlier pass of this layout broke beside a block
      // (in its first segment, whose lines have the wrap word of lines beside no block): the
      // block has moved since, and the line moved only, keeping a break narrower than its
      // band, which the next layout would break again.
      // And a line the last layout broke in a band narrower than its column (beside a block
      // whose first segment gives its lines no wrap word): wherever it stands now, its break
      // was the narrow band's, and a line that has come off the block is broken at full width.
      const bool bNeedsLayout =
          !bKeepsBreak || m_area.GetLineWrapWord(n) != 0 || LabelChanged(n) ||
          (BlockCount() > 0 && WasBrokenNarrower(n, nPos)) ||
          (BlockCount() > 0 && (bPushedByBlock || m_besideStarts.count(nPos) != 0 || meetsBlockAt(y) ||
                                (place.y != y && meetsBlockAt(place.y)) || meetsBlockAt(nOldTop)));
      if (bNeedsLayout) bShiftOnly = false;
    }
    if (bShiftOnly) {
      const int h = m_area.GetLineHeight(n);
      if (m_pPage != nullptr) {
        y = place.y;
        m_nColumn = place.nColumn;
        m_nColumnTop = place.nColumnTop;
        m_nColumnsBottom = place.nColumnsBottom;
        AddPagesUpTo(n, y);
        if (m_nPageFirstLine == n && MoveStoredTailByPages(n, y, nOldTop, nStopY)) {
          m_nLastTouched = n - 1;
          break;
        }
      }
      m_area.SetLineColumn(n, static_cast<WORD>(m_pInfo != nullptr ? m_nColumn : 0));
      if (m_pInfo != nullptr) m_nColumnsBottom = std::max(m_nColumnsBottom, y + h + Below(n));
      m_area.SetLineTop(n, y);
      m_nCurrentY = y;
      if (BlockCount() > 0 || m_bQueuedAnchors) {
        // Recorded too: a line moved onto an object is laid out again by the next pass.
        CRect rcArea;
        m_area.GetRect(rcArea);
        m_bands[n] = CRect(rcArea.left, y, rcArea.right, y + h);
        m_nFirstBand = std::min(m_nFirstBand, n);
        m_nLastBand = std::max(m_nLastBand, n);
      }
      line.nEnd = m_area.GetLineEnd(n);
      line.nHeight = h;
      line.nAscent = m_area.GetLineAscent(n);
      line.nKind = line.nEnd >= 1 && line.nEnd <= nLength && TextAt(line.nEnd - 1) == 12 ? END_PAGE : END_NONE;
      RelayoutObjectsOfLine(n);
      m_nOldLineStart = line.nEnd;
    } else {
      // ---- Lay out line n at y ----
      const int nLineStart = nPos;
      int nIndentPx = 0;
      int nLabelPx = 0;
      // The paragraph's format word (-1: no paragraph format) and its label's room.
      const int nWord = m_area.GetNumberingWidth(n, nullptr, nullptr, FALSE);
      const WORD nFormatWord = static_cast<WORD>(std::max(nWord, 0));
      if (nWord >= PARA_FORMAT_ITEM_BASE) {
        if (m_pPara != nullptr && m_pCounter != nullptr)
          nLabelPx = m_pPara->GetNumberingLabelWidth(n, *m_pCounter);
        else
          m_area.GetNumberingWidth(n, &nLabelPx, nullptr, TRUE);
      }
      bNewLine = EndsBeforeOldLine(n, nLineStart, nLabelPx, nFormatWord);
      int nAttempt = 0;
      int nUsedLeft = 0;
      int nUsedRight = 0;
      // The width of the band the line was broken in (-1: broken where no place was found).
      int nBrokenWidthPx = -1;
      // A line's height from the last layout tells whether it meets a block before it is broken;
      // lines that never were laid out (a text read with its objects) have none, and a line that
      // starts elsewhere than the last layout's line of its index (the lines before it broke
      // otherwise) has another line's: those are broken first. (Tried as tall as the other
      // line, a short line met the block below it, found no room beside it and was put below
      // it; the next layout, trying the line as tall as it is, left it above the block.)
      int nTrialHeight = m_bFreshLines || !m_bKeepsOldTop ? 0 : m_area.GetLineHeight(n);
      bool bLeftBlockOnce = false;
      bool bMovedIntoBand = false;
      // Whether a block anchored on this line sent it on below its band.
      bool bPushedByOwnBlock = false;
      // Whether the line was last broken beside a block (it may stay so above the block).
      bool bBrokenBeside = false;
      // The column and page where that block first sent it on, to know whether the line went
      // on to another one.
      int nPushedColumn = 0;
      int nPushedPage = 0;
      const auto pushedByOwnBlock = [&] {
        if (!bPushedByOwnBlock) {
          nPushedColumn = m_nColumn;
          nPushedPage = std::max(y, 0) / m_page.nHeight;
        }
        bPushedByOwnBlock = true;
      };
      m_nFrozenLine = n;
      m_nFrozenTop = nKeptTop;
      m_adopted.clear();
      // Whether the line went on to another column or page.
      bool bMovedOn = false;
      // On to the next column of the section, or the next page (the line reached the bottom
      // margin).
      const auto moveToNextColumnOrPage = [&] {
        m_nBlock = -1;
        if (m_pInfo != nullptr && m_nColumn + 1 < m_pInfo->GetColumnCount()) {
          m_nColumnsBottom = std::max(m_nColumnsBottom, y);
          ++m_nColumn;
          y = m_nColumnTop + Above(n);
        } else {
          y = NextPageTextTop(y) + Above(n);
          AddPagesUpTo(n, y);
          m_nColumn = 0;
          m_nColumnTop = y - Above(n);
          m_nColumnsBottom = m_nColumnTop;
        }
        // Blocks that this line only met on its way (anchored on a later line, adopted when
        // the line entered them) go back to their lines: they stand where those lines put
        // them, as a layout that finds this line on the next page from the start has them.
        for (int b : m_adopted) KeepBlocksOfLine(b, n, m_nFrozenTop - y);
        // The blocks anchored on the line go with it to its new column or page, and so do
        // the lines below it (and the blocks anchored on them) as far as this line knows.
        // A block of its own that sent the line below its band stays: taken along, it would
        // no longer stand in the line's way, and the next layout would find the line room
        // where it came from (a line whose column move brought its block onto it).
        if (!bPushedByOwnBlock) m_nFrozenTop = y;
        m_nPendingShift = y - nOldTop;
        bMovedOn = true;
      };
      // Where the line starts, to try it again from there (see below).
      const int yFirst = y;
      const int nFirstBlock = m_nBlock;
      const int nFirstSegment = m_nSegment;
      const int nFirstBlockStartY = m_nBlockStartY;
      const int nFirstRunningBottom = m_nRunningBottom;
      const int nFirstNextBlockTop = m_nNextBlockTop;
      const int nFirstActivatedLine = m_nActivatedLine;
      int nFirstTrialHeight = nTrialHeight;
      int nRetries = 0;
      bool bMetBlock = false;
      for (;; ++nAttempt) {
        if (nAttempt >= g_nLayoutLineAttempts) {
          // No place was found in all these tries (a sound layout never gets here): the line is
          // laid out at the full width of its column where it stands, beside no block, and the
          // layout goes on.
          PlaceLineAnyway(n, nLineStart, nLabelPx, nFormatWord, y, line, nUsedLeft, nUsedRight);
          bBrokenBeside = false;
          nBrokenWidthPx = -1;
          break;
        }
        SkipTopMargin(y, n);
        // A line whose top is already at the bottom margin goes on whatever its height, before
        // it meets a block there: tried there, it would find the blocks anchored on the lines
        // below moved up with it from where they stand (the lines below move with the line
        // tried) and take one of them along to the next page.
        if (m_pPage != nullptr && m_nBlock < 0 && n != m_nPageFirstLine &&
            YInPage(y) >= m_page.nHeight - m_page.nBottomMargin) {
          moveToNextColumnOrPage();
          continue;
        }
        if (m_nBlock < 0 && BlockCount() > 0) {
          const int b = FindOverlappingBlock(y, y + std::max(nTrialHeight, 1));
          if (b >= 0) ActivateBlock(b, y);
        }
        if (m_nBlock >= 0) bMetBlock = true;
        m_area.SetLineTop(n, y);
        m_nCurrentY = y;
        int nLeft = 0;
        int nRight = 0;
        GetBaseBand(n, nLineStart, nLeft, nRight);
        const int nBaseLeft = nLeft;
        const int nBaseRight = nRight;
        bool bWrapped = false;
        if (m_nBlock >= 0) {
          if (Block(m_nBlock).GetSegmentCount() == 0 ||
              !GetSegmentBand(y, nTrialHeight, nBaseLeft, nBaseRight, nLeft, nRight)) {
            if (Block(m_nBlock).m_nAnchorLine == n) pushedByOwnBlock();
            NextSegment(y, Above(n));
            continue;
          }
          bWrapped = true;
        }
        ApplyIndents(nLineStart, nLeft, nRight);
        if (bWrapped) {
          nLeft = std::max(nLeft, std::min(nBaseLeft, nRight));
          nRight = std::min(nRight, nBaseRight);
        }
        const int nWidthPx = BandPixels(nLeft, nRight);
        nUsedLeft = nLeft;
        nUsedRight = nRight;
        nIndentPx = nLabelPx > 0 && nLabelPx < nWidthPx ? nLabelPx : 0;
        const bool bFits = TakeOldBreak(n, nLineStart, nLabelPx, nWidthPx, bWrapped, nFormatWord, line) ||
                           BreakLine(n, nLineStart, nIndentPx, nWidthPx, bWrapped, nFormatWord, line);
        bBrokenBeside = bWrapped;
        nBrokenWidthPx = nWidthPx;
        if (!bFits) {
          if (m_nBlock >= 0 && Block(m_nBlock).m_nAnchorLine == n) pushedByOwnBlock();
          NextSegment(y, Above(n));
          continue;
        }
        // The measured line may reach into a wrap block, or out of its segment.
        if (m_nBlock < 0 && BlockCount() > 0 && FindOverlappingBlock(y, y + line.nHeight) >= 0) {
          nTrialHeight = line.nHeight;
          continue;
        }
        if (m_nBlock >= 0 && m_nActivatedLine == n && y == m_nBlockStartY) {
          // The block was entered on the line's height before it was broken; broken beside
          // it, the line ends above the band: it is a line above the block (the block's
          // later segments start at the line that first meets the band), laid out again at
          // full width. When at full width it reaches into the band (a taller word came on
          // it), it stays as broken beside the block, still above it.
          int nTop = 0;
          int nBottom = 0;
          BlockExtent(m_nBlock, nTop, nBottom);
          if (!(y < nBottom && nTop < y + line.nHeight)) {
            m_nBlock = -1;
            if (!bLeftBlockOnce) {
              bLeftBlockOnce = true;
              nTrialHeight = line.nHeight;
              continue;
            }
          }
        }
        if (m_nBlock >= 0 && m_nSegment > 0 && !bMovedIntoBand) {
          // A segment that starts again at the block's first line takes a line lower than
          // that one: so that the line meets the band (and belongs to the block for its
          // rectangle), it comes down to reach into the band's top.
          int nTop = 0;
          int nBottom = 0;
          BlockExtent(m_nBlock, nTop, nBottom);
          if (y + line.nHeight <= nTop) {
            bMovedIntoBand = true;
            y = nTop - line.nHeight + 1;
            nTrialHeight = line.nHeight;
            continue;
          }
        }
        if (m_nBlock >= 0 && line.nHeight != nTrialHeight) {
          int l2 = 0;
          int r2 = 0;
          if (!GetSegmentBand(y, line.nHeight, nBaseLeft, nBaseRight, l2, r2)) {
            nTrialHeight = line.nHeight;
            continue;
          }
        }
        nWrap = m_nBlock >= 0 ? static_cast<WORD>(m_nSegment) : 0;
        // Page check: a line reaching the bottom margin starts the next column or page.
        if (m_pPage != nullptr && YInPage(y) + line.nHeight >= m_page.nHeight - m_page.nBottomMargin &&
            n != m_nPageFirstLine) {
          moveToNextColumnOrPage();
          nTrialHeight = line.nHeight;
          continue;
        }
        // Tried against a block with another height than it came out with (the last layout's),
        // the line may have been kept from room the block leaves it, or given room it does not
        // have: the next layout tries it from the same place with the height it has now. So
        // that this layout is that one, the line is tried again from its first place with that
        // height (twice at most: a line whose height depends on its band may not come out as
        // tall again). A line broken before it was tried met the block with its height at full
        // width already.
        if (bMetBlock && !bMovedOn && nFirstTrialHeight > 0 && line.nHeight != nFirstTrialHeight && nRetries < 2 &&
            std::max(y, 0) / m_page.nHeight == std::max(yFirst, 0) / m_page.nHeight) {
          ++nRetries;
          nFirstTrialHeight = nTrialHeight = line.nHeight;
          y = yFirst;
          m_nBlock = nFirstBlock;
          m_nSegment = nFirstSegment;
          m_nBlockStartY = nFirstBlockStartY;
          m_nRunningBottom = nFirstRunningBottom;
          m_nNextBlockTop = nFirstNextBlockTop;
          m_nActivatedLine = nFirstActivatedLine;
          bPushedByOwnBlock = false;
          bLeftBlockOnce = false;
          bMovedIntoBand = false;
          bMetBlock = false;
          continue;
        }
        // A line below the current page (after a line taller than a page) starts the page it
        // stands on.
        if (m_pPage != nullptr) {
          // A line of a column section that came onto a later page than its column's top
          // (pushed below a block that reaches past the page's end) starts that page's first
          // column: the next column starts beside it, not on the page before.
          if (m_pInfo != nullptr &&
              std::max(y - Above(n), 0) / m_page.nHeight > std::max(m_nColumnTop, 0) / m_page.nHeight) {
            m_nColumn = 0;
            m_nColumnTop = y - Above(n);
            m_nColumnsBottom = m_nColumnTop;
          }
          AddPagesUpTo(n, y);
        }
        break;
      }
      if (!bNewLine) bNewLine = EndsAtOldLine(n, nLineStart, nOldTop, line);
      nOldEnd = m_area.GetLineEnd(n);
      nGrowth = bNewLine || m_bFreshLines ? 0 : line.nHeight - m_area.GetLineHeight(n);
      const int nOldLineStart = m_nOldLineStart;
      StoreLine(n, line, nWrap, static_cast<WORD>(m_pInfo != nullptr ? m_nColumn : 0));
      // After a new line the last layout's line stands at the next index.
      if (bNewLine) m_nOldLineStart = nOldLineStart;
      if (bBrokenBeside)
        m_besideStarts.insert(nLineStart);
      else if (!m_besideStarts.empty())
        m_besideStarts.erase(nLineStart);
      if (BlockCount() > 0 || m_bQueuedAnchors) {
        m_bands[n] = CRect(nUsedLeft, y, nUsedRight, y + line.nHeight);
        m_nFirstBand = std::min(m_nFirstBand, n);
        m_nLastBand = std::max(m_nLastBand, n);
      }
      m_area.SetLineTop(n, y);
      if (m_pPara != nullptr) {
        m_pPara->SetLaidOutLabel(n, nLabelPx);
        m_pPara->SetLaidOutBreak(
            n, nBrokenWidthPx < 0 ? -1 : PackBreak(nBrokenWidthPx, bBrokenBeside, line.nKind, line.nEnd - nLineStart));
      }
      // Its band and its end known, the line places its inline objects after its alignment.
      if (m_area.m_arrObjects.GetSize() > 0) PlaceLineInlineObjects(m_area, n);
      if (y != m_nFrozenTop) KeepBlocksOfLine(n, m_nFrozenTop - y);
      m_nFrozenLine = -1;
      // A block anchored on the line that sent it on to the next column or page stays where the
      // line met it, and hangs on the line before, which stands above it in that column: left
      // on the line, it would be anchored at the end of the run on a line of the new column or
      // page, whose place moves with the lines of that column, and the next layout would find
      // it elsewhere and lay the line out beside or above it.
      if (bPushedByOwnBlock && n > 0 && BlockCount() > 0 &&
          (m_nColumn != nPushedColumn || std::max(y, 0) / m_page.nHeight != nPushedPage) &&
          m_area.GetLineColumn(n - 1) == nPushedColumn &&
          std::max(m_area.GetLineTop(n - 1), 0) / m_page.nHeight == nPushedPage) {
        m_anchored.clear();
        m_pPara->FindBlocksAnchoredOn(n, n, m_anchored);
        for (int b : m_anchored) Block(b).AnchorOn(&m_area, n - 1);
      }
      if (m_pInfo != nullptr) m_nColumnsBottom = std::max(m_nColumnsBottom, y + line.nHeight + Below(n));
    }
    nPrevLine = n;
    nPrevOldTop = nOldTop;
    nPrevTop = m_area.GetLineTop(n);
    nPrevGrowth = nGrowth;
    const int nEnd = line.nEnd;
    // The next line is the one that stood there in the last layout when this line ends where it
    // ended and no line came or went here.
    m_nTextShift = y - nOldTop;
    m_bKeepsOldTop =
        bShiftOnly || (!bNewLine && nEnd == nOldEnd && m_nLineDelta == nDeltaBefore && n + 1 < m_area.GetLineCount());
    if (nEnd >= nLength) {
      // The text ends here: lines after it have no text left.
      if (n + 1 < m_area.GetLineCount()) {
        const int nExtra = m_area.GetLineCount() - n - 1;
        m_area.RemoveLines(n + 1, nExtra);
        m_nLineDelta -= nExtra;
      }
      break;
    }
    // ---- Next line ----
    if (n + 1 >= m_area.GetLineCount()) {
      m_area.InsertLine(n + 1, nLength, line.nHeight, line.nAscent);
      m_area.SetLineWrapWord(n + 1, m_area.GetLineWrapWord(n));
      m_area.SetLineColumn(n + 1, m_area.GetLineColumn(n));
      ++m_nLineDelta;
      m_bLinesInsertedOrRemoved = true;
      m_nOldLineStart = -1;
    }
    int nAboveNext = 0;
    int nPrevBelow = 0;
    int yNext = 0;
    int nPitch = 0;
    if (bShiftOnly && StoredPitch(n, nOldTop, nStopY, nPitch)) {
      yNext = y + nPitch;
    } else {
      m_area.GetLineSpacing(n + 1, &nAboveNext, &nPrevBelow, nullptr);
      yNext = y + line.nHeight + nPrevBelow + nAboveNext;
    }
    if (line.nKind == END_PAGE && m_pPage != nullptr) {
      // The next line starts a new page (or, in columns, after the last column).
      yNext = PageBottomOf(y);
      if (m_pInfo != nullptr) m_nColumn = std::max(m_pInfo->GetColumnCount() - 1, 0);
    }
    // Whether line n stood in a multi-column section (the next line may start another one).
    const bool bLineInColumns = m_pInfo != nullptr;
    if (m_pColumn != nullptr) {
      const int nSection = m_area.GetColumnSection(n + 1);
      if (nSection != m_nSection) {
        // Leaving a multi-column section: below its longest column.
        if (m_pInfo != nullptr && line.nKind != END_PAGE) yNext = std::max(yNext, m_nColumnsBottom + nAboveNext);
        m_nSection = nSection;
        m_pInfo = m_area.GetColumnInfo(n + 1);
        m_nColumn = 0;
        m_nColumnTop = yNext - nAboveNext;
        m_nColumnsBottom = m_nColumnTop;
        m_nBlock = -1;
      }
    }
    // Early stop: from the first line at or after the start that ends where it ended before,
    // outside wrap blocks and column sections, the breaks below stand; only tops may move.
    if (!bShiftOnly && !bWhole && m_nBlock < 0 && m_pInfo == nullptr && !bLineInColumns && n >= nStart) {
      const bool bSameEnd = !bNewLine && (line.nKind != END_NONE ? nEnd >= nOldEnd : nEnd == nOldEnd);
      bool bStopAllowed = nStopY <= 0;
      if (nStopY > 0) bStopAllowed = y + line.nHeight > nStopY && n + 1 >= nStopLine + m_nLineDelta;
      if (bSameEnd && bStopAllowed) {
        bShiftOnly = true;
        m_nTailShift = INT_MIN;
      }
    }
    n = n + 1;
    nPos = nEnd;
    y = yNext;
    if (bShiftOnly) {
      int nLastOldTop = 0;
      const int k = MoveLinesOfStoredPage(n, y, nStopY, nLastOldTop);
      if (k > n) {
        // As the loop leaves a line it only moved.
        nPrevLine = k - 1;
        nPrevOldTop = nLastOldTop;
        nPrevTop = m_area.GetLineTop(k - 1);
        nPrevGrowth = 0;
        m_nTextShift = nPrevTop - nLastOldTop;
        m_bKeepsOldTop = true;
        nPos = m_area.GetLineEnd(k - 1);
        m_nOldLineStart = nPos;
        n = k;
      }
    }
    if (bShiftOnly && !bTailChecked && m_area.GetLineTop(n) == y && m_area.GetColumnInfo(n) == nullptr &&
        m_area.GetLineWrapWord(n) == 0 &&
        (BlockCount() == 0 ||
         (FindOverlappingBlock(y, y + m_area.GetLineHeight(n)) < 0 && !WasBrokenNarrower(n, m_area.GetLineStart(n)))) &&
        !LabelsMayChangeFrom(n)) {
      // Where the next line stands where it stood, the lines below stand too, provided their
      // stored tops are a layout (line insertions and removals move the tops below them by
      // one line's pitch, which can leave a page break in the wrong place). Where no line was
      // inserted or removed, they are the last layout's, and so are its pages below.
      bTailChecked = true;
      if (!m_bLinesInsertedOrRemoved && m_bTablesWereLaidOut && m_nLineDelta == 0 &&
          m_area.GetLineCount() == nLinesBefore) {
        RestoreOldPagesFrom(n);
        m_nLastTouched = n - 1;
        break;
      }
      std::vector<int> pageStarts;
      if (AcceptStoredTail(n, pageStarts)) {
        for (int nLine : pageStarts) AddPagesUpTo(nLine, m_area.GetLineTop(nLine));
        m_nLastTouched = n - 1;
        break;
      }
    }
  }

  // ---- Finish ----
  if (m_pPage != nullptr) {
    const int nCount = m_area.GetLineCount();
    if (m_nPages == 0 || m_pPage->GetPageEnd(m_nPages - 1) != nCount) AddPage(nCount);
    CloseWrittenPages();
  }
  // Blocks anchored among the lines this run placed may now lie nearer another line; blocks
  // below the accepted tail are where the last layout left them.
  const int nCount = m_area.GetLineCount();
  const int nLastTouched = m_nLastTouched < 0 ? nCount - 1 : std::min(m_nLastTouched, nCount - 1);
  const int nFirstTouched = std::max(std::min(e, nCount - 1) - 1, 0);
  const int nTouchedTop = m_area.GetLineTop(nFirstTouched);
  const int nTouchedBottom = m_area.GetLineTop(nLastTouched) + m_area.GetLineHeight(nLastTouched);
  // The blocks whose bands meet the lines placed follow one another among the blocks not
  // anchored on those lines (which stand in their order); those anchored on them are looked
  // at one by one.
  const int nBlocks = BlockCount();
  const int nBandFirst =
      nBlocks > 0 ? FirstBlockEndingBelow(*m_pPara, nTouchedTop, nFirstTouched, nLastTouched + 1) : 0;
  int nFirstMoved = nBandFirst;
  int nLastMoved = nBandFirst - 1;
  // The blocks re-anchored, each with its anchor line before Reanchor.
  std::vector<std::pair<int, LONG>> reanchored;
  auto reanchor = [&](int b) {
    int nTop = 0;
    int nBottom = 0;
    Block(b).GetExtent(&m_area, nTop, nBottom);
    const int nAnchor = Block(b).m_nAnchorLine;
    if ((nAnchor >= nFirstTouched && nAnchor <= nLastTouched + 1) || (nTop < nTouchedBottom && nTouchedTop < nBottom)) {
      // First where the next layout's line entering the block would anchor it, then on the
      // line at its top: the next layout then finds the blocks where it leaves them.
      AnchorOnFirstLineMeeting(b, nFirstTouched);
      reanchored.emplace_back(b, Block(b).m_nAnchorLine);
      Block(b).Reanchor(&m_area);
      nFirstMoved = std::min(nFirstMoved, b);
      nLastMoved = std::max(nLastMoved, b);
    }
  };
  int nBandEnd = nBandFirst;
  for (; nBandEnd < nBlocks; ++nBandEnd) {
    int nTop = 0;
    int nBottom = 0;
    Block(nBandEnd).GetExtent(&m_area, nTop, nBottom);
    const LONG nAnchor = Block(nBandEnd).m_nAnchorLine;
    if (nTop >= nTouchedBottom && !(nAnchor >= nFirstTouched && nAnchor <= nLastTouched + 1)) break;
    reanchor(nBandEnd);
  }
  // The others anchored on those lines, found by anchor line (a re-anchoring moves only its
  // own block).
  if (nBlocks > 0) {
    m_anchored.clear();
    m_pPara->FindBlocksAnchoredOn(nFirstTouched, nLastTouched + 1, m_anchored);
    for (int b : m_anchored)
      if (b < nBandFirst || b >= nBandEnd) reanchor(b);
  }
  // A block re-anchored above, or whose neighbour above was, hangs on that neighbour's line
  // when it stands just below it.
  for (int b = std::max(nFirstMoved, 1); b <= nLastMoved + 1 && b < nBlocks; ++b) HangOnBlockAbove(b);
  // A block that ended on a later line than before is met by other lines in the next layout
  // (see RunLayoutPasses). One that only went to its neighbour's line and back has not moved.
  for (const auto& [b, nBefore] : reanchored) {
    if (Block(b).m_nAnchorLine <= nBefore) continue;
    int nNewTop = 0;
    int nNewBottom = 0;
    Block(b).GetExtent(&m_area, nNewTop, nNewBottom);
    m_nLeftAnchorLine = m_nLeftAnchorLine < 0 ? static_cast<int>(nBefore) : std::min<int>(m_nLeftAnchorLine, nBefore);
    m_nLeftAnchorBottom = std::max(m_nLeftAnchorBottom, nNewBottom);
  }
  // The neighbours of the moved blocks, and of the lines placed, may now meet them.
  m_nFirstMovedBlock = std::min(nFirstMoved, nBandFirst) - 1;
  m_nLastMovedBlock = std::max(nLastMoved, nBandEnd) + 1;
  return m_area.GetLineCount();
}

// Blocks move with their anchor lines, so two neighbouring blocks can come to overlap (or
// change order) when the text between them is laid out again. Objects whose bands overlap
// belong in one block: the later block's objects join the earlier one (through the wrap
// list's own add and remove). Returns true when blocks were merged, with the first anchor
// line and the lowest bottom of the blocks concerned.
bool MergeCollidingBlocks(CPaibanArea& area, int nFirstBlock, int nLastBlock, int& nFirstLine, int& nBottom) {
  CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(&area);
  if (pPara == nullptr) return false;
  bool bMerged = false;
  for (int nRound = 0; nRound < pPara->m_arrAroundBlocks.GetSize() + 1; ++nRound) {
    int nFound = -1;
    // Only pairs among the blocks the run may have moved can have come to meet; after a merge
    // (which makes the blocks again) every pair is looked at.
    const int nFrom = bMerged ? 0 : std::max(nFirstBlock, 0);
    const int nTo = bMerged ? 0x7FFFFFFF : nLastBlock;
    for (int b = nFrom; b + 1 < pPara->m_arrAroundBlocks.GetSize() && b < nTo && nFound < 0; ++b) {
      int nTop = 0;
      int nEnd = 0;
      pPara->m_arrAroundBlocks[b].GetExtent(&area, nTop, nEnd);
      int nNextTop = 0;
      int nNextEnd = 0;
      pPara->m_arrAroundBlocks[b + 1].GetExtent(&area, nNextTop, nNextEnd);
      if (nNextTop < nEnd) {
        nFound = b + 1;
        nFirstLine = bMerged ? std::min<int>(nFirstLine, pPara->m_arrAroundBlocks[b].m_nAnchorLine)
                             : pPara->m_arrAroundBlocks[b].m_nAnchorLine;
        nFirstLine = std::min<int>(nFirstLine, pPara->m_arrAroundBlocks[b + 1].m_nAnchorLine);
        nBottom = bMerged ? std::max({nBottom, nEnd, nNextEnd}) : std::max(nEnd, nNextEnd);
      }
    }
    if (nFound < 0) break;
    bMerged = true;
    const CAroundBlock moved(pPara->m_arrAroundBlocks[nFound]);
    for (int i = 0; i < moved.GetObjectCount(); ++i) pPara->UpdateAroundBlocks(moved.m_arrObjects[i], 2);
  }
  return bMerged;
}


// The passes of one layout: a run from the start line, then again from where a merge of
// blocks or a line left on a wrapped object needs it.
int RunLayoutPasses(CPaibanArea& area, int nStart, int nStop, bool& bGuardReported, bool bWhole) {
  // A block anchored below the lines beside it moves when its anchor line is laid out;
  // lines laid out before that against its old place are laid out again (the blocks are
  // re-anchored on the line at their top after each run, so this settles).
  tagLayoutBands bands(area);
  bands.pGuardReported = &bGuardReported;
  std::vector<int> conflicts;
  std::vector<int> leftAnchors;
  int nLines = 0;
  for (int nPass = 0; nPass < 16; ++nPass) {
    CLayoutRun run(area, bands);
    bands.nLeftAnchorLine = -1;
    bands.nLeftAnchorBottom = 0;
    nLines = run.Run(nStart, nStop);
    // After an edit: a block the run anchored on a later line (its line went on to the next
    // page and took it along) is met differently by the next layout, which lays the lines
    // around it out against the block's new anchor. So that the edit's layout is what a whole
    // layout of the edited document gives, those lines are laid out again now (once for each
    // such line).
    // A first run from the first line that placed queued objects laid the text out as a whole
    // layout does, the objects coming in as their paragraphs did: their blocks, re-anchored on
    // the line at their top, are where a whole layout finds them.
    const bool bAsWhole = bWhole || (nPass == 0 && nStart <= 0 && bands.bPlacedQueued);
    if (!bAsWhole && bands.nLeftAnchorLine >= 0 &&
        std::count(leftAnchors.begin(), leftAnchors.end(), bands.nLeftAnchorLine) == 0) {
      leftAnchors.push_back(bands.nLeftAnchorLine);
      nStart = std::max(bands.nLeftAnchorLine - 1, 0);
      nStop = std::max(bands.nLeftAnchorBottom, 1);
      continue;
    }
    int nBottom = -1;
    int nMergedLine = 0;
    if (MergeCollidingBlocks(area, bands.nFirstMovedBlock, bands.nLastMovedBlock, nMergedLine, nBottom)) {
      // Again from the merged block, down past it.
      nStart = std::max(nMergedLine - 1, 0);
      nStop = std::max(nBottom, 1);
      continue;
    }
    const int nLine = run.FindLineOnObject(&nBottom);
    // Settled, or a line met for the third time (two blocks that push each other's lines):
    // the layout stands.
    if (nLine < 0 || std::count(conflicts.begin(), conflicts.end(), nLine) >= 2) break;
    conflicts.push_back(nLine);
    // Again from that line, at least down past the block.
    nStart = std::max(nLine - 1, 0);
    nStop = std::max(nBottom, 1);
  }
  return nLines;
}

// Everything a layout decides, as one list of numbers: the lines (end, top, height, ascent,
// wrap word, column), the page ends, the wrapped objects' anchors and places and the blocks'
// anchors and bands. Two equal lists are the same layout.
std::vector<LONG> LayoutState(const CPaibanArea& area) {
  std::vector<LONG> v;
  const int nLines = area.GetLineCount();
  v.reserve(static_cast<size_t>(nLines) * 6 + 16);
  v.push_back(nLines);
  for (int i = 0; i < nLines; ++i) {
    v.push_back(area.GetLineEnd(i));
    v.push_back(area.GetLineTop(i));
    v.push_back(area.GetLineHeight(i));
    v.push_back(area.GetLineAscent(i));
    v.push_back(area.GetLineWrapWord(i));
    v.push_back(area.GetLineColumn(i));
  }
  if (const CPagePaibanArea* pPage = dynamic_cast<const CPagePaibanArea*>(&area)) {
    v.push_back(pPage->GetPageCount());
    for (int i = 0; i < pPage->GetPageCount(); ++i) v.push_back(pPage->GetPageEnd(i));
  }
  if (const CParaPaibanArea* pPara = dynamic_cast<const CParaPaibanArea*>(&area)) {
    for (int i = 0; i < pPara->m_arrWrapObjects.GetSize(); ++i) {
      const CDrawObject* pObject = static_cast<const CDrawObject*>(pPara->m_arrWrapObjects[i]);
      v.insert(v.end(), {pObject->m_nAnchorLine, pObject->m_x, pObject->m_y});
    }
    for (int b = 0; b < pPara->m_arrAroundBlocks.GetSize(); ++b) {
      const CAroundBlock& block = pPara->m_arrAroundBlocks[b];
      v.insert(v.end(), {block.m_nAnchorLine, block.m_nTopOffset, block.m_nBottomOffset, block.GetSegmentCount()});
    }
  }
  return v;
}

// A whole layout: the passes again until a layout of the result changes nothing. A first round
// is final for plain text; beside wrapped objects a line that meets a block the layout moved
// can still break differently in a second round (some generated test documents take it). A
// document that is already laid out takes one round, which changes nothing.
// A block that moved with the lines it placed (see HangOnBlockAbove) made two layouts take
// turns for ever, each round undoing the last. Should two layouts still take turns, a round
// that gives the layout of the round before last stops there (counted in
// g_nLayoutAlternationStops): the layout stands, and a layout of it takes two rounds (there and
// back) to end where it was.
int RunWholeLayout(CPaibanArea& area, int nStartLine, bool& bGuardReported) {
  enum { MAX_ROUNDS = 32 };
  int nLines = 0;
  std::vector<LONG> before = LayoutState(area);
  std::vector<LONG> beforeLast;
  g_nLayoutWholeRounds = 0;
  for (int nRound = 0; nRound < MAX_ROUNDS; ++nRound) {
    nLines = RunLayoutPasses(area, nStartLine, 0, bGuardReported, true);
    std::vector<LONG> after = LayoutState(area);
    if (after == before) break;
    ++g_nLayoutWholeRounds;
    if (after == beforeLast) {
      ++g_nLayoutAlternationStops;
      break;
    }
    beforeLast.swap(before);
    before.swap(after);
  }
  return nLines;
}

// After a layout stopped by an error: the page list closes at the line count.
void CloseLayoutTables(CPaibanArea& area) {
  CPagePaibanArea* pPage = dynamic_cast<CPagePaibanArea*>(&area);
  if (pPage == nullptr) return;
  const int nCount = area.GetLineCount();
  // The pages written before the error, up to the first that does not follow them (the last
  // layout's pages behind them, or a page past the lines).
  int nKeep = 0;
  LONG nPrevious = 0;
  while (nKeep < pPage->GetPageCount() && pPage->GetPageEnd(nKeep) >= nPrevious && pPage->GetPageEnd(nKeep) <= nCount)
    nPrevious = pPage->GetPageEnd(nKeep++);
  pPage->RemovePagesFrom(nKeep);
  if (pPage->GetPageCount() == 0 || pPage->GetPageEnd(pPage->GetPageCount() - 1) != nCount) pPage->AddPage(nCount);
}

// The line of the parent area that holds the area: the line of the object in the parent's
// lists that the area stands in (a table row over its cell, a formula over its slot, a box over
// its text), through any objects between them. The caret's line of the parent when the area
// hangs in no object of the parent (the parent's caret need not stand on that object: the user
// clicked into the cell).
int LineHoldingArea(const CPaibanArea& area, const CPaibanArea& parent) {
  const CDrawObject* pHolder = &area;
  for (int nDepth = 0; pHolder->m_pParent != nullptr && pHolder->m_pParent != &parent && nDepth < 100000; ++nDepth)
    pHolder = pHolder->m_pParent;
  const int nLines = parent.GetLineCount();
  if (pHolder->m_pParent == &parent && pHolder->m_nAnchorLine >= 0 && pHolder->m_nAnchorLine < nLines)
    return static_cast<int>(pHolder->m_nAnchorLine);
  return parent.LineFromPosition(parent.m_nCaret);
}

}  // namespace

int LayoutAreaLines(CPaibanArea& area, int nStartLine, int nStopY) {
  int nLines = 0;
  // The reference line of the object that holds this area (a template over its slot): a slot
  // whose first line rises or sinks moves it without changing its size.
  const bool bToParent = nStartLine != START_WHOLE_AREA_NO_PARENT && area.m_pParent != nullptr;
  const auto ownerBaseline = [&area] {
    int nKind = 0;
    const int nBaseline = area.m_pParent->GetBaseline(&nKind);
    return std::make_pair(nBaseline, nKind);
  };
  const std::pair<int, int> ownerBefore = bToParent ? ownerBaseline() : std::make_pair(0, 0);
  {
    CZoomAtFull zoom(area.GetEngineArea());
    // Every distinct word is measured once for the whole run (the widths do not change).
    CMeasureCacheScope measureCache;
    try {
      const bool bWhole = nStartLine == START_WHOLE_AREA || nStartLine == START_WHOLE_AREA_NO_PARENT;
      bool bGuardReported = false;
      unsigned long long nSignature = ~0ULL;
      if (const CParaPaibanArea* pPara = dynamic_cast<const CParaPaibanArea*>(&area)) {
        // The numbering counters kept from the last layout stand up to the paragraph before
        // the first line laid out (a change of the text or of a paragraph's format there is
        // laid out from its own line).
        const int nFirst = std::min(std::max(nStartLine, 0), area.GetLineCount() - 1) - 1;
        pPara->ForgetNumberingCounters(bWhole || nFirst < 0 ? 0
                                                            : pPara->ParagraphFromPosition(area.GetLineStart(nFirst)));
        nSignature = pPara->NumberingSignature();
        pPara->m_bNumberingChanged = nSignature != pPara->m_nLaidOutNumbering;
        // Unknown until the layout is through (an error leaves it so).
        pPara->m_nLaidOutNumbering = ~0ULL;
      }
      nLines = bWhole ? RunWholeLayout(area, nStartLine, bGuardReported)
                      : RunLayoutPasses(area, nStartLine, nStopY, bGuardReported, false);
      if (const CParaPaibanArea* pPara = dynamic_cast<const CParaPaibanArea*>(&area))
        pPara->m_nLaidOutNumbering = nSignature;
    } catch (CException* e) {
      // Nothing in a layout throws by design; should something still do, the program goes on
      // with the lines as far as they were laid out and a page list that closes at the end.
      char szMessage[256] = "";
      e->GetErrorMessage(szMessage, sizeof(szMessage));
      e->Delete();
      std::fprintf(stderr, "layout: stopped by an error (%s)\n", szMessage);
      ++g_nLayoutErrorStops;
      CloseLayoutTables(area);
      nLines = area.GetLineCount();
    }
    // Objects queued for paragraphs the layout did not reach (it stopped above them, or at an
    // error) go on the lines that hold their paragraphs.
    if (CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(&area); pPara != nullptr && pPara->HasQueuedAnchors())
      pPara->PlaceRemainingAnchors();
  }
  CLayoutEngineServices* pServices = GetLayoutEngineServices(area.FindHostEngine());
  if (pServices != nullptr) pServices->SetDocumentModified();
  if (nStartLine != START_WHOLE_AREA_NO_PARENT) {
    CPaibanArea* pParent = area.GetParentArea();
    if (pParent != nullptr && pParent != &area) {
      // The parent's line is laid out again when the holder changed its size or its reference
      // line: the holder stands on that line by both.
      const bool bResized = area.Remeasure() != 0;
      if (bResized || (bToParent && ownerBaseline() != ownerBefore))
        pParent->LayoutLines(LineHoldingArea(area, *pParent), -1);
    }
  }
  if (pServices != nullptr) pServices->OnLayoutFinished(GetPageCountForLayout(&area));
  return nLines;
}
