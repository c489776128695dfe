// The whole-area rule check; see areainvariants.h for the rules.
#include "model/areainvariants.h"

#include <cstdarg>
#include <set>
#include <string>
#include <vector>

#include "model/columnarea.h"
#include "model/geometry.h"
#include "model/linearea.h"
#include "model/pagearea.h"
#include "model/paibanarea.h"
#include "model/paraarea.h"

namespace {

// Collects the first broken rule; every later one is ignored.
class CInvariantReport {
 public:
  bool Failed() const { return m_bFailed; }
  const std::string& Text() const { return m_strText; }
  // Records a broken rule of the area at the path; answers false so that callers can stop.
  bool Fail(const std::string& strPath, const char* pszFormat, ...) __attribute__((format(printf, 3, 4))) {
    if (m_bFailed) return false;
    m_bFailed = true;
    CString strRule;
    va_list args;
    va_start(args, pszFormat);
    strRule.FormatV(pszFormat, args);
    va_end(args);
    // The path names every step of the descent before the rule, for example "area > front object 2
    // > text: no line".
    m_strText = strPath + ": " + strRule.str();
    return false;
  }

 private:
  bool m_bFailed = false;
  std::string m_strText;
};

// Declared ahead because the checks recurse: an area checks its objects, and CheckChildAreas calls
// back here for the areas those objects own.
bool CheckArea(const CPaibanArea& area, const std::string& strPath, CInvariantReport& report,
               std::set<const CDrawObject*>& owned);

// The list an object of the layout mode belongs in, as the paragraph area files it.
const char* ListNameForObject(const CDrawObject* pObject) {
  // A figure group stands in front of the text whatever mode it took from its first member.
  if (IsFigureGroup(pObject)) return "front";
  // The tests run from the most specific to the rest, and the first match decides.
  if (pObject->IsInline()) return "inline";
  if (pObject->IsTextWrapped()) return "wrap";
  // Only mode 64 counts as front. Any other mode that is neither inline nor wrapped falls through
  // to behind, so a newly added mode lands there unless it gets a test of its own.
  if (pObject->GetLayoutMode() == 64) return "front";
  return "behind";
}

// The areas an object owns: the object itself when it is an area, the text of a box, and
// the slots of templates.
bool CheckChildAreas(const CDrawObject* pObject, const std::string& strPath, CInvariantReport& report,
                     std::set<const CDrawObject*>& owned) {
  // AsPaibanArea is called through a non-const pointer. The object is not changed, and the area
  // found is held as const again.
  CDrawObject* pMutable = const_cast<CDrawObject*>(pObject);
  // An object that is itself an area ends the matter here under the same path. Its own objects are
  // reached through the lists that CheckArea walks.
  if (const CPaibanArea* pArea = pMutable->AsPaibanArea()) return CheckArea(*pArea, strPath, report, owned);
  const CDrawObject* pText = nullptr;
  if (const CGeometryObject* pGeometry = dynamic_cast<const CGeometryObject*>(pObject)) {
    if ((pText = pGeometry->GetTextArea()) != nullptr) {
      // The text comes as a plain drawing object, so it goes through this function again, which
      // finds out whether it is an area.
      if (!CheckChildAreas(pText, strPath + " > text", report, owned)) return false;
    }
  }
  // There is no count to ask for: the index rises until GetChildArea answers null, so child areas
  // must be numbered without gaps to be reached.
  for (int i = 0;; ++i) {
    const CPaibanArea* pChild = pObject->GetChildArea(i);
    if (pChild == nullptr) break;
    // A box whose text is also its first child area (a chemical equation) is checked once.
    if (pText != nullptr && pChild == pText) continue;
    // The number in the path is the GetChildArea index, with a skipped text area still counted: if
    // the text is child 0, the next one is reported as "area 1".
    if (!CheckArea(*pChild, strPath + " > area " + std::to_string(i), report, owned)) return false;
  }
  return true;
}

// Checks each object's ownership, parent and filing before descending into the areas it owns. The
// owned set is shared by the whole recursion, so an object met again in another list or a nested
// area fails before its children are entered a second time, which also ends a loop of areas that
// contain each other through their lists.
bool CheckObjectList(const CPaibanArea& area, const CObArray& list, const char* pszList, const std::string& strPath,
                     CInvariantReport& report, std::set<const CDrawObject*>& owned) {
  for (int i = 0; i < list.GetSize(); ++i) {
    // The cast gives null both for an empty slot and for an entry of a foreign class, so one test
    // covers the two.
    const CDrawObject* pObject = dynamic_cast<const CDrawObject*>(list[i]);
    if (pObject == nullptr) return report.Fail(strPath, "%s object %d is null or no drawing object", pszList, i);
    if (!owned.insert(pObject).second)
      return report.Fail(strPath, "%s object %d is owned twice (here or by another list)", pszList, i);
    if (pObject->m_pParent != &area)
      return report.Fail(strPath, "%s object %d has another parent than the area that owns it", pszList, i);
    const char* pszExpected = ListNameForObject(pObject);
    // Both names are char pointers. Turning one into a string compares the characters; a plain
    // comparison would compare addresses.
    if (std::string(pszExpected) != pszList)
      return report.Fail(strPath, "%s object %d (layout mode %d) belongs in the %s list", pszList, i,
                         (int)pObject->GetLayoutMode(), pszExpected);
    if (!CheckChildAreas(pObject, strPath + " > " + pszList + " object " + std::to_string(i), report, owned))
      return false;
  }
  return true;
}

// Text, attribute words, placeholders, caret and selection.
bool CheckContent(const CPaibanArea& area, const std::string& strPath, CInvariantReport& report) {
  const int nLength = area.m_strText.GetLength();
  const std::string& s = area.m_strText.str();
  // The tests up to the attribute count come first because everything below indexes by the text
  // length: a length of at least 1 makes the last byte readable, and equal sizes make m_arrAttr[i]
  // valid for every text byte.
  if (nLength < 1) return report.Fail(strPath, "the text is empty (it always ends with a paragraph mark)");
  if (s[(size_t)nLength - 1] != '\r') return report.Fail(strPath, "the text does not end with a paragraph mark");
  if (area.m_arrAttr.GetSize() != nLength)
    return report.Fail(strPath, "%d attribute words for %d text bytes", area.m_arrAttr.GetSize(), nLength);

  // A count of zero or less means there is no font table to measure against, and the font index
  // test below is then left out.
  const int nFonts = area.GetFontCount();
  const int nObjects = area.m_arrObjects.GetSize();
  // One counter per inline object. The loop over the text refuses a second placeholder, and the
  // loop after it refuses a count of zero, so together they prove that placeholders and
  // m_arrObjects match one to one.
  std::vector<int> placeholders((size_t)nObjects, 0);
  for (int i = 0; i < nLength; ++i) {
    const BYTE c = (BYTE)s[(size_t)i];
    const WORD w = area.m_arrAttr[i];
    if (c == 0) return report.Fail(strPath, "NUL byte at %d", i);
    // The attribute word decides what a byte is: from ATTR_OBJECT up it is a placeholder, at
    // ATTR_TRAIL_BYTE the second byte of a character, otherwise a font index. With 3 objects,
    // ATTR_OBJECT + 2 names the last one and ATTR_OBJECT + 3 fails.
    if (w >= ATTR_OBJECT) {
      const int nIndex = w - ATTR_OBJECT;
      if (nIndex >= nObjects)
        return report.Fail(strPath, "placeholder at %d names object %d of %d", i, nIndex, nObjects);
      if (++placeholders[(size_t)nIndex] > 1)
        return report.Fail(strPath, "object %d has a second placeholder at %d", nIndex, i);
      // The line check counts a paragraph mark or page break only when its word is below
      // ATTR_TRAIL_BYTE, so an object word on such a byte would hide the break from it.
      if (c == '\r' || c == 12) return report.Fail(strPath, "placeholder at %d stands on a control byte %d", i, c);
    } else if (w == ATTR_TRAIL_BYTE) {
      // Must come before the word and byte at i - 1 are read.
      if (i == 0) return report.Fail(strPath, "trail mark on the first byte");
      const WORD wLead = area.m_arrAttr[i - 1];
      // The lead byte has to carry an ordinary font word, so two trail marks in a row or a trail
      // mark behind an object fail.
      if (wLead >= ATTR_TRAIL_BYTE)
        return report.Fail(strPath, "trail mark at %d follows %s", i,
                           wLead == ATTR_TRAIL_BYTE ? "another trail mark" : "an object placeholder");
      // The bytes D6 D0 with a font word and a trail mark pass as one GBK character. The rule runs
      // one way only: a byte in the lead range with no trail mark after it is accepted as a
      // character of its own.
      if (!IsGbkLeadByte((BYTE)s[(size_t)i - 1]))
        return report.Fail(strPath, "trail mark at %d follows byte 0x%02X, which leads no character", i,
                           (BYTE)s[(size_t)i - 1]);
      if (!IsGbkTrailByte(c))
        return report.Fail(strPath, "trail mark at %d on byte 0x%02X, which ends no character", i, c);
    } else if (nFonts > 0 && w >= nFonts) {
      return report.Fail(strPath, "font index %d at %d outside the font table of %d", (int)w, i, nFonts);
    }
  }
  for (int i = 0; i < nObjects; ++i)
    if (placeholders[(size_t)i] == 0) return report.Fail(strPath, "object %d has no placeholder in the text", i);

  // Shared by the caret and the anchor. The last valid position is the one before the closing
  // paragraph mark: "ab\r" has length 3 and allows 0 to 2. The range is tested first because the
  // position then indexes the attribute words.
  const auto CheckPosition = [&](LONG nPos, const char* pszName) {
    if (nPos < 0 || nPos > nLength - 1)
      return report.Fail(strPath, "%s %ld outside the text (0 .. %d)", pszName, (long)nPos, nLength - 1);
    if (area.m_arrAttr[nPos] == ATTR_TRAIL_BYTE)
      return report.Fail(strPath, "%s %ld between the two bytes of a character", pszName, (long)nPos);
    return true;
  };
  if (!CheckPosition(area.m_nCaret, "caret")) return false;
  // The selection anchor belongs to the area being edited.
  if (const CParaPaibanArea* pPara = dynamic_cast<const CParaPaibanArea*>(&area)) {
    CDrawObject* pEngine = area.FindHostEngine();
    // An area with neither a parent nor an engine above it stands in as its own engine, so its
    // anchor can still be checked. An area that has a parent but finds no engine skips the anchor
    // test.
    if (pEngine == nullptr && area.m_pParent == nullptr) pEngine = const_cast<CPaibanArea*>(&area);
    if (pEngine != nullptr && pEngine->GetCurrentArea() == &area) {
      const LONG nAnchor = pPara->GetSelectionAnchor();
      // -1 means that nothing is selected and is the one value allowed outside the text.
      if (nAnchor != -1 && !CheckPosition(nAnchor, "selection anchor")) return false;
    }
  }
  return true;
}

// Line tables (multi-line areas only; the one-line area has nothing to keep in step).
bool CheckLines(const CPaibanArea& area, const std::string& strPath, CInvariantReport& report) {
  const CLinePaibanArea* pLines = dynamic_cast<const CLinePaibanArea*>(&area);
  if (pLines == nullptr) return true;
  const int nLength = area.m_strText.GetLength();
  const std::string& s = area.m_strText.str();
  const int nCount = pLines->m_arrLineEnd.GetSize();
  if (nCount < 1) return report.Fail(strPath, "no line");
  // The loop below reads all four tables with one index, so their sizes must agree first.
  if (pLines->m_arrLineTop.GetSize() != nCount || pLines->m_arrLineHeight.GetSize() != nCount ||
      pLines->m_arrLineAscent.GetSize() != nCount)
    return report.Fail(strPath, "line tables of different lengths (ends %d, tops %d, heights %d, ascents %d)", nCount,
                       pLines->m_arrLineTop.GetSize(), pLines->m_arrLineHeight.GetSize(),
                       pLines->m_arrLineAscent.GetSize());
  // Line ends are exclusive, so the end of one line is the start of the next. "ab\rcd\r" in two
  // lines has the ends 3 and 6.
  LONG nPrevious = 0;
  for (int i = 0; i < nCount; ++i) {
    const LONG nEnd = pLines->m_arrLineEnd[i];
    // Equal ends fail too: a line holds at least one byte.
    if (nEnd <= nPrevious)
      return report.Fail(strPath, "line %d ends at %ld, not after the end %ld of the line before", i, (long)nEnd,
                         (long)nPrevious);
    if (nEnd > nLength) return report.Fail(strPath, "line %d ends at %ld past the text (%d)", i, (long)nEnd, nLength);
    // A paragraph mark or a page break inside the line would have ended it (a paragraph
    // mark directly followed by a page break ends the line after both).
    for (LONG p = nPrevious; p < nEnd - 1; ++p) {
      // The loop stops before the line's last byte, where a break is allowed to stand.
      const char c = s[(size_t)p];
      // For the bytes a, b, 13, 12 in a line from 0 to 4, the mark at 2 is nEnd - 2 and is
      // followed by 12, so it passes. The same pair further forward in a line still fails.
      if (c == '\r' && p == nEnd - 2 && s[(size_t)p + 1] == 12) continue;
      if ((c == '\r' || c == 12) && area.m_arrAttr[(int)p] < ATTR_TRAIL_BYTE)
        return report.Fail(strPath, "line %d runs on past the %s at %ld", i, c == '\r' ? "paragraph mark" : "page break",
                           (long)p);
    }
    // The end of the last line is the text length, which has no attribute word, hence the bound
    // before the lookup.
    if (nEnd < nLength && area.m_arrAttr[(int)nEnd] == ATTR_TRAIL_BYTE)
      return report.Fail(strPath, "line %d ends between the two bytes of a character", i);
    if (pLines->m_arrLineHeight[i] < 0 || pLines->m_arrLineAscent[i] < 0)
      return report.Fail(strPath, "line %d has height %ld and ascent %ld", i, (long)pLines->m_arrLineHeight[i],
                         (long)pLines->m_arrLineAscent[i]);
    // Lines of one column of one section go down the page (the segments beside wrapped
    // objects are filled one after another like columns, so each keeps its own order).
    if (i > 0 && area.GetColumnSection(i) == area.GetColumnSection(i - 1) &&
        area.GetLineColumn(i) == area.GetLineColumn(i - 1) &&
        area.GetLineWrapWord(i) == area.GetLineWrapWord(i - 1) && pLines->m_arrLineTop[i] < pLines->m_arrLineTop[i - 1])
      return report.Fail(strPath, "line %d (top %ld) stands above line %d (top %ld) of the same column", i,
                         (long)pLines->m_arrLineTop[i], i - 1, (long)pLines->m_arrLineTop[i - 1]);
    nPrevious = nEnd;
  }
  // Each line starts where the one before ended, so reaching the text length here proves that the
  // lines cover the text without gap or overlap.
  if (nPrevious != nLength)
    return report.Fail(strPath, "the lines end at %ld, the text at %d", (long)nPrevious, nLength);
  return true;
}

// Whether the document has what the format word names (always, without a document).
bool IsFormatWordValid(const CParaPaibanArea& para, WORD nWord, std::string& strWhat) {
  const int nParas = para.GetParaDescrCount();
  // A negative style count stands for having no styles to compare with. The range tests against
  // the document are then skipped, and the record lookup at the end also needs a host engine.
  const bool bDocument = nParas >= 0 && para.FindHostEngine() != nullptr;
  // The word's range selects its meaning: a direct paragraph style below PARA_FORMAT_ITEM_BASE,
  // heading and contents levels from PARA_FORMAT_HEADING_BASE up, numbering items between the two.
  if (nWord < PARA_FORMAT_ITEM_BASE) {
    // strWhat is filled before each verdict, because the caller puts it after "no" in its message:
    // a style word 7 with 5 styles gives "no paragraph style 7 of 5".
    strWhat = "paragraph style " + std::to_string(nWord) + " of " + std::to_string(nParas);
    return nParas < 0 || nWord < nParas;
  }
  if (nWord >= PARA_FORMAT_HEADING_BASE) {
    // The level is the distance from the base of its own range, so PARA_FORMAT_CONTENTS_BASE + 2
    // is contents level 2.
    const int nLevel = nWord - (nWord < PARA_FORMAT_CONTENTS_BASE ? PARA_FORMAT_HEADING_BASE : PARA_FORMAT_CONTENTS_BASE);
    strWhat = std::string(nWord < PARA_FORMAT_CONTENTS_BASE ? "heading" : "contents") + " level " +
              std::to_string(nLevel);
    // The number of levels is fixed, so this limit holds even without a document, unlike the
    // limits on styles and items.
    if (nLevel >= PARA_FORMAT_LEVEL_COUNT) return false;
  } else {
    const int nItems = para.GetItemDescrCount();
    strWhat = "numbering item " + std::to_string(nWord - PARA_FORMAT_ITEM_BASE) + " of " + std::to_string(nItems);
    if (nItems >= 0 && nWord - PARA_FORMAT_ITEM_BASE >= nItems) return false;
  }
  if (!bDocument) return true;
  // The record must exist and name a paragraph style of the document.
  tagNumberingRecord record;
  // A missing record fails with the text built so far; when the record exists but its style does
  // not, the style is added to that text.
  if (!para.GetNumberingRecord(nWord, &record)) return false;
  strWhat += " (paragraph style " + std::to_string(record.nParaDescr) + " of " + std::to_string(nParas) + ")";
  // nParas cannot be negative here, since bDocument requires a count of zero or more.
  return record.nParaDescr < nParas;
}

// Checks what a paragraph area adds to the text: format runs that cover it, one wrap segment word
// per line, the three lists of objects that are not inline, the wrap blocks and the links. Other
// kinds of area pass at once. It relies on CheckContent having passed, so the text is known to be
// non-empty.
bool CheckParagraphs(const CPaibanArea& area, const std::string& strPath, CInvariantReport& report,
                     std::set<const CDrawObject*>& owned) {
  const CParaPaibanArea* pPara = dynamic_cast<const CParaPaibanArea*>(&area);
  if (pPara == nullptr) return true;
  const int nLength = area.m_strText.GetLength();
  const std::string& s = area.m_strText.str();
  const int nRuns = pPara->m_arrRunEnd.GetSize();
  if (nRuns < 1) return report.Fail(strPath, "no format run");
  if (pPara->m_arrRunFormat.GetSize() != nRuns)
    return report.Fail(strPath, "%d format words for %d runs", pPara->m_arrRunFormat.GetSize(), nRuns);
  LONG nPrevious = 0;
  for (int i = 0; i < nRuns; ++i) {
    const LONG nEnd = pPara->m_arrRunEnd[i];
    // Keeps nEnd between 1 and the text length, which makes the read of the byte before it valid.
    if (nEnd <= nPrevious || nEnd > nLength)
      return report.Fail(strPath, "run %d ends at %ld (previous end %ld, text length %d)", i, (long)nEnd,
                         (long)nPrevious, nLength);
    // A run may span several paragraphs, only its end is bound to a mark. For "a\rb\r" the run
    // ends 2, 4 or a single 4 pass, while an end at 3 fails.
    if (s[(size_t)nEnd - 1] != '\r')
      return report.Fail(strPath, "run %d ends at %ld, not just after a paragraph mark", i, (long)nEnd);
    std::string strWhat;
    if (!IsFormatWordValid(*pPara, pPara->m_arrRunFormat[i], strWhat))
      return report.Fail(strPath, "run %d has format word %d: no %s", i, (int)pPara->m_arrRunFormat[i],
                         strWhat.c_str());
    nPrevious = nEnd;
  }
  if (nPrevious != nLength) return report.Fail(strPath, "the runs end at %ld, the text at %d", (long)nPrevious, nLength);

  const int nLines = area.GetLineCount();
  // Every line has a word, including lines that stand beside no wrapped object.
  if (pPara->m_arrWrapSegment.GetSize() != nLines)
    return report.Fail(strPath, "%d wrap segment words for %d lines", pPara->m_arrWrapSegment.GetSize(), nLines);

  // The names passed here must be the ones ListNameForObject returns, since they are compared as
  // text. The inline list has been checked by CheckArea already, so an object filed there and here
  // as well fails as owned twice.
  if (!CheckObjectList(area, pPara->m_arrFrontObjects, "front", strPath, report, owned) ||
      !CheckObjectList(area, pPara->m_arrBehindObjects, "behind", strPath, report, owned) ||
      !CheckObjectList(area, pPara->m_arrWrapObjects, "wrap", strPath, report, owned))
    return false;

  // Kept across all blocks, so an object can be named once in total. The reverse is not demanded:
  // an object of the wrap list that no block names passes.
  std::set<const CDrawObject*> inBlocks;
  for (int b = 0; b < pPara->m_arrAroundBlocks.GetSize(); ++b) {
    const CAroundBlock& block = pPara->m_arrAroundBlocks[b];
    if (block.m_nAnchorLine < 0 || block.m_nAnchorLine >= nLines)
      return report.Fail(strPath, "wrap block %d anchored on line %ld of %d", b, (long)block.m_nAnchorLine, nLines);
    // Equal offsets are accepted, so a block may have no height.
    if (block.m_nBottomOffset < block.m_nTopOffset)
      return report.Fail(strPath, "wrap block %d ends above its top", b);
    for (int i = 0; i < block.m_arrObjects.GetSize(); ++i) {
      const CDrawObject* pObject = block.m_arrObjects[i];
      if (pObject == nullptr || pPara->FindObjectIndex(pObject, &pPara->m_arrWrapObjects) < 0)
        return report.Fail(strPath, "wrap block %d names object %d, which the wrap list lacks", b, i);
      if (!inBlocks.insert(pObject).second)
        return report.Fail(strPath, "wrap block %d names object %d, which another block names too", b, i);
    }
  }

  for (int i = 0; i < pPara->GetHyperLinkCount(); ++i) {
    const tagHyperLink* pLink = pPara->GetHyperLink(i);
    if (pLink == nullptr) return report.Fail(strPath, "link %d is null", i);
    // An empty link with equal start and end is allowed, and the end may be the text length
    // itself.
    if (pLink->m_nStart < 0 || pLink->m_nStart > pLink->m_nEnd || pLink->m_nEnd > nLength)
      return report.Fail(strPath, "link %d covers %ld .. %ld of a text of %d", i, (long)pLink->m_nStart,
                         (long)pLink->m_nEnd, nLength);
  }
  return true;
}

// Page ends count lines, not text bytes. They must never fall and must finish at the line count,
// and each page needs its slide setting. Areas without pages pass.
bool CheckPages(const CPaibanArea& area, const std::string& strPath, CInvariantReport& report) {
  const CPagePaibanArea* pPages = dynamic_cast<const CPagePaibanArea*>(&area);
  if (pPages == nullptr) return true;
  const int nLines = area.GetLineCount();
  const int nPages = pPages->m_arrPageEnd.GetSize();
  if (nPages < 1) return report.Fail(strPath, "no page");
  LONG nPrevious = 0;
  for (int i = 0; i < nPages; ++i) {
    const LONG nEnd = pPages->m_arrPageEnd[i];
    // Unlike lines and runs, a page may be empty. With 10 lines the ends 4, 4, 10 pass and page 1
    // holds nothing, while 4, 3, 10 fail.
    if (nEnd < nPrevious || nEnd > nLines)
      return report.Fail(strPath, "page %d ends at line %ld (previous end %ld, %d lines)", i, (long)nEnd,
                         (long)nPrevious, nLines);
    nPrevious = nEnd;
  }
  if (nPrevious != nLines) return report.Fail(strPath, "the pages end at line %ld of %d", (long)nPrevious, nLines);
  if (pPages->m_arrSlideInfo.GetSize() != nPages)
    return report.Fail(strPath, "%d slide settings for %d pages", pPages->m_arrSlideInfo.GetSize(), nPages);
  return true;
}

// Checks that the column sections divide the lines in order and that each line stands in a column
// its section has. Areas without column sections pass.
bool CheckSections(const CPaibanArea& area, const std::string& strPath, CInvariantReport& report) {
  const CColumnPaibanArea* pColumns = dynamic_cast<const CColumnPaibanArea*>(&area);
  if (pColumns == nullptr) return true;
  const int nLines = area.GetLineCount();
  const int nSections = pColumns->m_arrSectionEnd.GetSize();
  if (nSections < 1) return report.Fail(strPath, "no column section");
  if (pColumns->m_arrSectionLayout.GetSize() != nSections)
    return report.Fail(strPath, "%d section layouts for %d sections", pColumns->m_arrSectionLayout.GetSize(),
                       nSections);
  // The last section is open-ended: it holds every line from the end of the one before, and
  // it holds one line at least.
  LONG nPrevious = 0;
  for (int i = 0; i < nSections - 1; ++i) {
    const LONG nEnd = pColumns->m_arrSectionEnd[i];
    if (nEnd <= nPrevious || nEnd >= nLines)
      return report.Fail(strPath, "section %d ends at line %ld (previous end %ld, %d lines)", i, (long)nEnd,
                         (long)nPrevious, nLines);
    nPrevious = nEnd;
  }
  if (pColumns->m_arrLineColumn.GetSize() != nLines)
    return report.Fail(strPath, "%d column words for %d lines", pColumns->m_arrLineColumn.GetSize(), nLines);
  for (int i = 0; i < nLines; ++i) {
    const CColumnAreaInfo* pLayout = pColumns->GetColumnInfo(i);
    // A section without a layout, or with a column count of zero or less, counts as one column.
    const int nColumns = pLayout != nullptr && pLayout->GetColumnCount() > 0 ? pLayout->GetColumnCount() : 1;
    // Columns count from 0, so in a section of one column the only valid word is 0.
    if (pColumns->m_arrLineColumn[i] >= nColumns)
      return report.Fail(strPath, "line %d stands in column %d of a section of %d columns", i,
                         (int)pColumns->m_arrLineColumn[i], nColumns);
  }
  return true;
}

// Runs the checks of one area in a fixed order and stops at the first that fails. The content
// check leads because the others index the text and its attribute words by the length it has
// verified. Checks for kinds of area that this one is not pass by themselves, so every area takes
// the same route.
bool CheckArea(const CPaibanArea& area, const std::string& strPath, CInvariantReport& report,
               std::set<const CDrawObject*>& owned) {
  return CheckContent(area, strPath, report) &&
         CheckObjectList(area, area.m_arrObjects, "inline", strPath, report, owned) &&
         CheckLines(area, strPath, report) && CheckParagraphs(area, strPath, report, owned) &&
         CheckPages(area, strPath, report) && CheckSections(area, strPath, report);
}

}  // namespace

// Starts with a fresh report and an empty ownership set, so calls do not affect each other. It
// answers TRUE when no rule is broken; pWhy may be null, and otherwise receives the first broken
// rule with its path, or an empty text on success.
BOOL CheckAreaInvariants(const CPaibanArea& area, CString* pWhy) {
  CInvariantReport report;
  std::set<const CDrawObject*> owned;
  // The result can be dropped because each failing check goes through the report's Fail, which
  // keeps the verdict.
  CheckArea(area, "area", report, owned);
  if (pWhy != nullptr) *pWhy = CString(report.Text().c_str());
  return !report.Failed();
}
