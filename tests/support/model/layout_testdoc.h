// A small document for the layout and text-wrap tests: a column area that answers the
// engine's services itself (font and paragraph tables, numbering and contents records, page
// geometry, units at a zoom, the view), with helpers to set its text, type into it and
// compare layouts.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "model/areaedit.h"
#include "model/columnarea.h"
#include "model/descriptors.h"
#include "model/layout.h"
#include "model/measure.h"

namespace layout_testing {

// Fonts of the test document.
enum : WORD { FONT_SONG = 0, FONT_TIMES = 1, FONT_BIG = 2 };
// Paragraph descriptors: 0 no spacing, 1 line spacing 51, 2 line spacing 300, 3 indents.
enum : WORD { PARA_TIGHT = 0, PARA_ODD = 1, PARA_NORMAL = 2, PARA_INDENTED = 3 };

inline CFontDescr MakeFont(const char* pszFace, BYTE nCharSet, WORD nSize) {
  CFontDescr f;
  std::memset(f.m_lf.lfFaceName, 0, sizeof(f.m_lf.lfFaceName));
  std::strncpy(f.m_lf.lfFaceName, pszFace, LF_FACESIZE - 1);
  f.m_lf.lfCharSet = nCharSet;
  f.m_nSize = nSize;
  return f;
}

// A plain object of a fixed size (inline or floating by its layout mode).
class CBox : public CDrawObject {
 public:
  CBox(int w, int h, BYTE nMode = LAYOUT_INLINE) : CDrawObject(w, h), m_nMode(nMode) {}
  int GetObjectType() const override { return 1; }
  BYTE GetLayoutMode() const override { return m_nMode; }
  void SetLayoutMode(BYTE nMode) override { m_nMode = nMode; }
  BOOL HitTest(int x, int y) const override {
    CRect rc;
    GetRect(rc);
    return rc.PtInRect(CPoint(x, y));
  }
  BYTE m_nMode;
};

class CTestDoc : public CColumnPaibanArea, public CLayoutEngineServices {
 public:
  CTestDoc() {
    m_fonts.push_back(MakeFont("宋体", 134, 210));
    m_fonts.push_back(MakeFont("Times New Roman", 0, 210));
    m_fonts.push_back(MakeFont("宋体", 134, 480));
    m_paras.resize(4);
    m_paras[PARA_TIGHT].m_nLineSpacing = 0;
    m_paras[PARA_TIGHT].m_nAlign = 0;
    m_paras[PARA_ODD].m_nLineSpacing = 51;
    m_paras[PARA_NORMAL].m_nLineSpacing = 300;
    m_paras[PARA_INDENTED].m_nLineSpacing = 0;
    m_paras[PARA_INDENTED].m_nLeftIndent = 400;
    m_paras[PARA_INDENTED].m_nRightIndent = 300;
    m_paras[PARA_INDENTED].m_nFirstIndent = 500;
    InitAfterInsert(nullptr);
    SetTextWidth(21000 - 2 * 3170);
  }

  // ---- Engine services of the area ladder ----
  BOOL IsDocumentEngine() const override { return TRUE; }
  const CFontDescr* GetFontDescr(int i) const override {
    return i >= 0 && i < static_cast<int>(m_fonts.size()) ? &m_fonts[i] : nullptr;
  }
  int HimetricToPixels(int n) const override { return static_cast<int>(n * m_dZoom * 96.0 / 2540.0 + 0.5); }
  int PixelsToHimetric(int n) const override { return static_cast<int>(n * 2540.0 / (96.0 * m_dZoom) + 0.5); }
  double GetZoom() const override { return m_dZoom; }
  void SetZoom(double d) override { m_dZoom = d; }
  int GetParaDescrCount() const override { return static_cast<int>(m_paras.size()); }
  CParaDescr* GetParaDescr(int i) const override {
    return i >= 0 && i < static_cast<int>(m_paras.size()) ? const_cast<CParaDescr*>(&m_paras[i]) : nullptr;
  }
  int FindOrAddParaDescr(const CParaDescr& descr) override {
    for (size_t i = 0; i < m_paras.size(); ++i)
      if (m_paras[i].IsEqual(descr)) return static_cast<int>(i);
    m_paras.push_back(descr);
    return static_cast<int>(m_paras.size()) - 1;
  }
  BOOL GetNumberingRecord(WORD nWord, tagNumberingRecord* pRecord) const override {
    tagNumberingRecord r;
    if (nWord >= PARA_FORMAT_CONTENTS_BASE) {
      r.nKind = 2;  // contents entries carry no label of their own here
      r.nParaDescr = PARA_TIGHT;
    } else if (nWord >= PARA_FORMAT_ITEM_BASE && nWord < PARA_FORMAT_HEADING_BASE) {
      r.nKind = 1;
      r.strText = "%0%.";
      r.nSeparator = 1;
      r.nParaDescr = PARA_TIGHT;
      r.nContinuation = 1;
    } else {
      return FALSE;
    }
    if (pRecord != nullptr) *pRecord = r;
    return TRUE;
  }
  void GetPageGeometry(int& nWidth, int& nHeight, CRect& rcMargins) const override {
    nWidth = 21000;
    nHeight = m_nPageHeight;
    rcMargins.SetRect(3170, m_nTopMargin, 3170, m_nBottomMargin);
  }
  void GetDefaultSlideSetting(tagSlidePageInfo& info) const override { info = tagSlidePageInfo{}; }
  LONG GetSelectionAnchor() const override { return m_nAnchor; }

  // ---- Layout services ----
  void SetDocumentModified() override { ++m_nModified; }
  void OnLayoutFinished(int nPageCount) override { m_nLastPageCount = nPageCount; }
  CPoint WindowToDocument(CPoint pt) const override { return CPoint(pt.x * 2540 / 96, pt.y * 2540 / 96 + m_nScrollY); }
  void SetSelectedObject(CDrawObject* pObject) override { m_pSelected = pObject; }
  CDrawObject* GetSelectedObject() const override { return m_pSelected; }
  void InvalidateView() override { ++m_nInvalidated; }
  BOOL IsTextOnlyHitTest() const override { return FALSE; }
  BOOL GetContentsPageLabel(WORD nWord, tagContentsPageLabel& label) const override {
    if (nWord < PARA_FORMAT_CONTENTS_BASE) return FALSE;
    label.bShowPageNumber = TRUE;
    label.bAlignPageNumber = FALSE;
    label.nFont = FONT_SONG;
    label.nPageNumber = 123;
    return TRUE;
  }

  // ---- Helpers ----
  void SetTextWidth(int nWidth) {
    m_x = 0;
    m_y = 0;
    m_nWidth = nWidth;
    m_nHeight = 100000;
  }

  // Replaces the content: pieces of text in fonts; each paragraph takes the next format word
  // of the list (the last one repeats; word 0 when the list is empty). GBK pairs are marked.
  struct Piece {
    std::string text;
    WORD nFont;
  };
  void SetContent(const std::vector<Piece>& pieces, const std::vector<WORD>& paraWords = {}) {
    std::string s;
    std::vector<WORD> words;
    for (const Piece& p : pieces) {
      for (size_t i = 0; i < p.text.size(); ++i) {
        const BYTE b = static_cast<BYTE>(p.text[i]);
        s.push_back(p.text[i]);
        words.push_back(p.nFont);
        if (IsGbkLeadByte(b) && i + 1 < p.text.size() && IsGbkTrailByte(static_cast<BYTE>(p.text[i + 1]))) {
          s.push_back(p.text[++i]);
          words.push_back(ATTR_TRAIL_BYTE);
        }
      }
    }
    if (s.empty() || s.back() != '\r') {
      s.push_back('\r');
      words.push_back(FONT_SONG);
    }
    SetRawContent(s, words, paraWords);
  }
  void SetText(const std::string& text, WORD nFont = FONT_SONG, const std::vector<WORD>& paraWords = {}) {
    SetContent({{text, nFont}}, paraWords);
  }
  // Text and words as they are (objects are placed by the caller into m_arrObjects).
  void SetRawContent(const std::string& s, const std::vector<WORD>& words, const std::vector<WORD>& paraWords) {
    m_strText = CString(s.c_str(), static_cast<int>(s.size()));
    m_arrAttr.RemoveAll();
    for (WORD w : words) m_arrAttr.Add(w);
    m_arrRunFormat.RemoveAll();
    m_arrRunEnd.RemoveAll();
    size_t nPara = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] != '\r') continue;
      const WORD w = paraWords.empty() ? 0 : paraWords[std::min(nPara, paraWords.size() - 1)];
      m_arrRunFormat.Add(w);
      m_arrRunEnd.Add(static_cast<LONG>(i + 1));
      ++nPara;
    }
    ResetLines();
  }
  // One line holding the whole text, one section, one page: the state before a first layout.
  void ResetLines() {
    const int n = m_strText.GetLength();
    for (CLineTable* t : {&m_arrLineEnd, &m_arrLineTop, &m_arrLineHeight, &m_arrLineAscent}) t->RemoveAll();
    m_arrLineEnd.Add(n);
    m_arrLineTop.Add(0);
    m_arrLineHeight.Add(0);
    m_arrLineAscent.Add(0);
    m_arrWrapSegment.RemoveAll();
    m_arrWrapSegment.Add(0);
    m_arrLineColumn.RemoveAll();
    m_arrLineColumn.Add(0);
    for (int i = 1; i < m_arrSectionEnd.GetSize(); ++i) m_arrSectionEnd[i] = 1;
    if (m_arrSectionEnd.GetSize() > 0) m_arrSectionEnd[0] = 1;
    m_arrPageEnd.RemoveAll();
    m_arrSlideInfo.RemoveAll();
    AddPage(1);
  }
  // Inserts bytes at a position in one font, as typing does, and lays out from the line.
  void Type(int nPos, const std::string& bytes, WORD nFont = FONT_SONG) {
    AreaInsertBytes(this, nPos, bytes, std::vector<WORD>(bytes.size(), nFont));
    MarkTrailBytes(nPos, nPos + static_cast<int>(bytes.size()));
    // The caret keeps its character, as after an edit elsewhere.
    if (m_nCaret >= nPos) m_nCaret += static_cast<LONG>(bytes.size());
    const int nLine = LineFromPosition(nPos);
    ShiftPositions(static_cast<int>(bytes.size()), nPos);
    LayoutLines(nLine, 0);
  }

  // Removes bytes at a position, as deleting does, and lays out from the line.
  void Erase(int nPos, int nCount) {
    AreaRemoveBytes(this, nPos, nCount);
    if (m_nCaret > nPos) m_nCaret = std::max<LONG>(nPos, m_nCaret - nCount);
    const int nLine = LineFromPosition(nPos);
    ShiftPositions(-nCount, nPos);
    LayoutLines(nLine, 0);
  }

  struct LineState {
    LONG end, top, height, ascent;
    WORD wrap, column;
    bool operator==(const LineState& o) const {
      return end == o.end && top == o.top && height == o.height && ascent == o.ascent && wrap == o.wrap &&
             column == o.column;
    }
    friend void PrintTo(const LineState& l, std::ostream* os) {
      *os << "{end " << l.end << " top " << l.top << " h " << l.height << " a " << l.ascent << " w " << l.wrap
          << " c " << l.column << "}";
    }
  };
  std::vector<LineState> Lines() const {
    std::vector<LineState> v;
    for (int i = 0; i < GetLineCount(); ++i)
      v.push_back({GetLineEnd(i), GetLineTop(i), GetLineHeight(i), GetLineAscent(i), GetLineWrapWord(i),
                   GetLineColumn(i)});
    return v;
  }
  std::vector<LONG> Pages() const {
    std::vector<LONG> v;
    for (int i = 0; i < GetPageCount(); ++i) v.push_back(GetPageEnd(i));
    return v;
  }
  // Width in 0.01 mm of a line's text without its end bytes.
  int LineTextWidth(int nLine) const {
    int s = 0;
    int e = 0;
    GetLineTextRange(nLine, s, e);
    CSize size;
    MeasureRange(size, s, std::max(e - s, 0), nullptr, nullptr, FALSE);
    return size.cx;
  }

  std::vector<CFontDescr> m_fonts;
  std::vector<CParaDescr> m_paras;
  double m_dZoom = 1.0;
  int m_nPageHeight = 29700;
  int m_nTopMargin = 2540;
  int m_nBottomMargin = 2540;
  int m_nModified = 0;
  int m_nLastPageCount = 0;
  int m_nInvalidated = 0;
  int m_nScrollY = 0;
  CDrawObject* m_pSelected = nullptr;
  LONG m_nAnchor = -1;
};

// ---- Generated documents ----

struct Lcg {
  uint32_t s;
  explicit Lcg(uint32_t seed) : s(seed) {}
  uint32_t Next() { return s = s * 1664525u + 1013904223u; }
  int Range(int lo, int hi) { return lo + static_cast<int>((Next() >> 8) % static_cast<uint32_t>(hi - lo + 1)); }
};

// Mixed Chinese and Latin paragraphs, about 40 lines per page: plain, spaced and numbered
// paragraphs, a two-column section every few pages and wrapped objects (text on the left, on
// the right and on both sides) spread over the pages (none when bWrapped is false). Laid out
// once as a whole.
inline void BuildGeneratedDocument(CTestDoc& doc, int nPages, uint32_t nSeed, bool bWrapped = true) {
  static const char* const kChinese[] = {"教师", "排版", "试卷", "教案", "论文", "数学公式", "化学方程式",
                                         "物理实验", "几何作图", "语文阅读", "习题", "答案", "第一章"};
  static const char* const kLatin[] = {"layout", "typesetting", "GBK", "paragraph", "x", "formula",
                                       "a-very-long-unbreakable-identifier-for-testing", "page", "wrap"};
  Lcg rng(nSeed);
  std::vector<CTestDoc::Piece> pieces;
  std::vector<WORD> paraWords;
  const int nParagraphs = nPages * 9;
  for (int p = 0; p < nParagraphs; ++p) {
    const int nWords = rng.Range(3, 60);
    for (int w = 0; w < nWords; ++w) {
      if (rng.Range(0, 2) == 0) {
        pieces.push_back({std::string(kLatin[rng.Range(0, 8)]) + " ", FONT_TIMES});
      } else {
        pieces.push_back({kChinese[rng.Range(0, 12)], rng.Range(0, 15) == 0 ? FONT_BIG : FONT_SONG});
      }
    }
    pieces.push_back({"\r", FONT_SONG});
    const int k = rng.Range(0, 9);
    const WORD nWord = k < 2   ? static_cast<WORD>(PARA_FORMAT_ITEM_BASE)
                       : k < 4 ? static_cast<WORD>(PARA_INDENTED)
                       : k < 8 ? static_cast<WORD>(PARA_NORMAL)
                               : static_cast<WORD>(PARA_ODD);
    paraWords.push_back(nWord);
  }
  doc.SetContent(pieces, paraWords);
  doc.LayoutLines(-1000000, 0);
  // Two-column sections: a few paragraphs every fourth page.
  CColumnAreaInfo info;
  info.AddColumn(7000, 0);
  info.AddColumn(7000, 660);
  for (int nPage = 2; nPage + 1 < doc.GetPageCount(); nPage += 4) {
    int nFirst = 0;
    int nEnd = 0;
    doc.GetPageLineRange(nPage, nFirst, nEnd);
    const int nStart = doc.GetLineStart(nFirst);
    const int nStop = doc.GetLineEnd(std::min(nFirst + 12, doc.GetLineCount() - 1)) - 1;
    doc.m_nCaret = nStart;
    doc.m_nAnchor = nStop;
    doc.ApplyColumns(COLUMNS_SELECTION, &info);
    doc.m_nAnchor = -1;
  }
  // Wrapped objects on most pages.
  for (int nPage = 0; bWrapped && nPage < doc.GetPageCount(); ++nPage) {
    if (rng.Range(0, 3) == 0) continue;
    static const BYTE kModes[] = {LAYOUT_WRAP_LEFT, LAYOUT_WRAP_RIGHT, LAYOUT_WRAP_BOTH};
    const int w = rng.Range(1500, 5000);
    const int h = rng.Range(1000, 5000);
    const int x = rng.Range(0, doc.m_nWidth - w);
    const int y = nPage * doc.m_nPageHeight + rng.Range(doc.m_nTopMargin, doc.m_nPageHeight - doc.m_nBottomMargin - h - 2000);
    CBox* pBox = new CBox(w, h, kModes[rng.Range(0, 2)]);
    pBox->m_pParent = &doc;
    doc.AddFloatingObject(pBox);
    doc.AnchorObjectAt(x, y, pBox);
    doc.UpdateAroundBlocks(pBox, 0);
  }
  doc.LayoutLines(-1000000, 0);
}

}  // namespace layout_testing
