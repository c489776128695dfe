/*
 * Turns a laid-out column area into plain text, so that two layouts can be compared as strings.
 * One pass walks the pages and their lines, naming the reason each line ends, and further passes
 * add the floating objects and the wrap bands. Everything is read through a const area and
 * appended to one string, so the order of the passes is the order of the output.
 */
#include "tests/support/model/layout_dump.h"

#include <cstdio>
#include <string>

#include "model/aroundblock.h"
#include "model/columnarea.h"
#include "model/drawobject.h"

namespace testsupport {
namespace {

// A formatted piece is cut at 255 characters, which would also lose its closing newline.
void Append(std::string& out, const char* fmt, auto... args) {
  char buf[256];
  std::snprintf(buf, sizeof buf, fmt, args...);
  out += buf;
}

// Why a line ends where it does: the paragraph ends, a forced page break follows, the column
// section ends, or the text simply wrapped.
const char* BreakKind(const CColumnPaibanArea& area, int nLine) {
  const int nEnd = area.GetLineEnd(nLine);
  const CString& s = area.m_strText;
  const char last = nEnd > 0 && nEnd <= s.GetLength() ? s[nEnd - 1] : '\0';
  // The form feed may end the line itself or follow its paragraph mark: in "ab\r\fcd\r" the line
  // ending at 3 gives "page".
  if (last == '\f' || (last == '\r' && nEnd < s.GetLength() && s[nEnd] == '\f')) return "page";
  for (int i = 0; i + 1 < area.GetSectionCount(); ++i)
    if (area.GetSectionEnd(i) == nLine + 1) return "section";
  if (nEnd >= s.GetLength()) return "end";
  return area.LineEndsParagraph(nLine) ? "para" : "wrap";
}

void DumpObjects(std::string& out, const char* pszList, const CObArray& list) {
  for (int i = 0; i < list.GetSize(); ++i) {
    // The cast is unchecked, so the list must hold only draw objects.
    const auto* p = static_cast<const CDrawObject*>(list[i]);
    CRect rc;
    p->GetRect(rc);
    Append(out, "%s %d type %d mode %d anchor %ld frame %d %d %d %d\n", pszList, i, p->GetObjectType(),
           (int)p->GetLayoutMode(), (long)p->m_nAnchorLine, rc.left, rc.top, rc.right, rc.bottom);
  }
}

}  // namespace

std::string DumpLayout(const CColumnPaibanArea& area) {
  std::string out;
  int nWidth = 0, nHeight = 0;
  CRect rcMargins;
  area.GetPageGeometry(nWidth, nHeight, rcMargins);
  Append(out, "page size %d x %d margins %d %d %d %d; %d lines, %d pages, %d sections\n", nWidth, nHeight,
         rcMargins.left, rcMargins.top, rcMargins.right, rcMargins.bottom, area.GetLineCount(), area.GetPageCount(),
         area.GetSectionCount());
  for (int nPage = 0; nPage < area.GetPageCount(); ++nPage) {
    int nFirst = 0, nEnd = 0;
    area.GetPageLineRange(nPage, nFirst, nEnd);
    Append(out, "page %d lines %d-%d\n", nPage, nFirst, nEnd - 1);
    // Reset per page, so the section and column heading is repeated when a column runs on from the
    // page before.
    int nColumn = -1, nSection = -1;
    for (int nLine = nFirst; nLine < nEnd && nLine < area.GetLineCount(); ++nLine) {
      const int nLineSection = area.GetColumnSection(nLine);
      const int nLineColumn = area.GetLineColumn(nLine);
      if (nLineSection != nSection || nLineColumn != nColumn) {
        nSection = nLineSection;
        nColumn = nLineColumn;
        Append(out, " section %d column %d\n", nSection, nColumn);
      }
      CRect rc;
      area.GetLineRect(nLine, rc);
      const int nStart = area.GetLineStart(nLine), nStop = area.GetLineEnd(nLine);
      const int nTop = area.GetLineTop(nLine);
      // Top and bottom come from the line tables, not from rc: top 2540, height 500 and ascent 400
      // print 2540, 3040 and base 2940.
      Append(out, "  line %d rect %d %d %d %d text %d-%d base %d %s\n", nLine, rc.left, nTop, rc.right,
             nTop + area.GetLineHeight(nLine), nStart, nStop - 1, nTop + area.GetLineAscent(nLine),
             BreakKind(area, nLine));
    }
  }
  DumpObjects(out, "front", area.m_arrFrontObjects);
  DumpObjects(out, "behind", area.m_arrBehindObjects);
  DumpObjects(out, "wrapped", area.m_arrWrapObjects);
  // Bands and segments are numbered by array position, so reordering alone changes the text.
  for (int i = 0; i < area.m_arrAroundBlocks.GetSize(); ++i) {
    const CAroundBlock& b = area.m_arrAroundBlocks[i];
    int nTop = 0, nBottom = 0;
    b.GetExtent(&area, nTop, nBottom);
    Append(out, "band %d anchor %ld extent %d %d objects %d\n", i, (long)b.m_nAnchorLine, nTop, nBottom,
           b.GetObjectCount());
    for (int j = 0; j < b.GetSegmentCount(); ++j) {
      const CRect& s = b.m_arrSegments[j];
      Append(out, " segment %d %d %d %d %d\n", j, s.left, s.top, s.right, s.bottom);
    }
  }
  return out;
}

}  // namespace testsupport
