// The RTF import: the RTF text read by CRtfParse goes at the end of the area, each run with
// its font record, each paragraph with its paragraph record, table rows and fields as
// objects in the text and pictures at their places; rows the text positions beside the
// text float in table boxes. The reader's brace-count errors keep what was read and warn,
// its other errors refuse the text.
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

#include "engine/pelmora.h"
#include "engine/pelmoratables.h"
#include "engine/rtf/rtfimport.h"
#include "engine/rtf/rtfparse.h"
#include "model/paibanarea.h"
#include "model/geometry.h"
#include "model/measure.h"
#include "model/paraarea.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "platform/core/msgbox.h"

namespace {

// The first line of the paragraph that holds the position.
int ParagraphFirstLine(const CPaibanArea& area, int nPos) {
  const std::string& text = area.m_strText.str();
  nPos = std::max(0, std::min<int>(nPos, (int)text.size() - 1));
  int nStart = nPos;
  while (nStart > 0 && text[(size_t)nStart - 1] != '\r') --nStart;
  // A page break after the previous paragraph's end stands on that paragraph's last line.
  if (nStart > 0) return std::min(area.LineFromPosition(nPos), std::max(area.LineFromPosition(nStart), area.LineFromPosition(nStart - 1) + 1));
  return area.LineFromPosition(nStart);
}

// Keeps the vertical merges of every table of the area consistent with the marks read;
// TRUE when a table has merged cells (its rows' heights may change).
BOOL ResolveMerges(CPaibanArea& area) {
  auto* pPara = dynamic_cast<CParaPaibanArea*>(&area);
  if (pPara == nullptr) return FALSE;
  BOOL bMerged = FALSE;
  for (int i = 0; i < pPara->m_arrObjects.GetSize() && !bMerged; ++i)
    if (CTable* pRow = AsTable(static_cast<CDrawObject*>(pPara->m_arrObjects[i])))
      for (int c = 0; c < pRow->GetCellCount() && !bMerged; ++c) bMerged = pRow->GetCellRowSpan(c) != CELL_SPAN_NONE;
  if (!bMerged) return FALSE;
  for (int nLine = 0; nLine < pPara->GetLineCount(); ++nLine)
    if (pPara->GetTableAtLine(nLine) != nullptr && (nLine == 0 || pPara->GetTableAtLine(nLine - 1) == nullptr))
      pPara->UpdateTableMerges(nLine);
  return TRUE;
}

// Rows the text positions beside the text: each run of them floats in a table box that the
// text wraps around.
void FloatPositionedRows(CPelmora& engine, const std::vector<CDrawObject*>& rows) {
  for (size_t i = 0; i < rows.size();) {
    CTable* pFirst = AsTable(rows[i]);
    size_t j = i + 1;
    if (pFirst == nullptr || pFirst->m_pParent != &engine) {
      i = j;
      continue;
    }
    while (j < rows.size() && AsTable(rows[j]) != nullptr && AsTable(rows[j])->m_pParent == &engine &&
           AsTable(rows[j])->m_nAnchorLine == AsTable(rows[j - 1])->m_nAnchorLine + 1)
      ++j;
    for (size_t k = i; k < j; ++k) {
      CTable* pRow = AsTable(rows[k]);
      pRow->m_nSelFirst = 0;
      pRow->m_nSelCount = (BYTE)pRow->m_nCellCount;
    }
    engine.GetTables().SetSelectedTableRow(pFirst);
    engine.TextToTableBox(LAYOUT_WRAP_BOTH);
    engine.GetSelection().SetSelected(nullptr);
    i = j;
  }
}

}  // namespace

void PutRtfContent(CPaibanArea& area, RtfContent& content, BOOL bLayout) {
  // The layouts below (the one of the text with its objects, and those after frames on the
  // page or merged cells) measure the same words in the same fonts: measured once for all.
  CMeasureCacheScope measureCache;
  std::string& strText = content.strText;
  std::vector<WORD>& attrs = content.attrs;
  std::vector<WORD>& paraWords = content.paraWords;
  // The content keeps the area's rule that its text ends with a paragraph end: a text whose
  // last paragraph has none gets one with the last run's font and the last paragraph format.
  if (strText.empty() || strText.back() != '\r') {
    WORD nFont = 0;
    for (size_t i = attrs.size(); i-- > 0;)
      if (attrs[i] < ATTR_TRAIL_BYTE) {
        nFont = attrs[i];
        break;
      }
    strText += '\r';
    attrs.push_back(nFont);
    paraWords.push_back(paraWords.empty() ? 0 : paraWords.back());
  }
  // A NUL byte from an escape would cut the text: it becomes a blank.
  for (char& c : strText)
    if (c == '\0') c = ' ';

  // An empty area (its one paragraph end) is replaced; otherwise the text follows its own.
  auto* pPara = dynamic_cast<CParaPaibanArea*>(&area);
  const BOOL bEmpty = area.m_strText.GetLength() <= 1 && area.m_arrObjects.GetSize() == 0;
  if (bEmpty) {
    area.m_strText = CString(strText.c_str());
    area.m_arrAttr.RemoveAll();
    if (pPara != nullptr) {
      pPara->m_arrRunFormat.RemoveAll();
      pPara->m_arrRunEnd.RemoveAll();
    }
  } else {
    area.m_strText += CString(strText.c_str());
  }
  const int nBase = area.m_arrAttr.GetSize();
  // The objects join the area's list; their placeholders name them there.
  const int nObjectBase = area.m_arrObjects.GetSize();
  for (CDrawObject* pObject : content.objects) {
    pObject->m_pParent = &area;
    area.m_arrObjects.Add(pObject);
  }
  content.objects.clear();
  // The words in one piece: growing the array word by word would copy it again and again.
  area.m_arrAttr.SetSize(nBase + (int)attrs.size());
  WORD* pWords = area.m_arrAttr.GetData() + nBase;
  for (size_t i = 0; i < attrs.size(); ++i)
    pWords[i] = attrs[i] >= ATTR_OBJECT ? (WORD)(attrs[i] + nObjectBase) : attrs[i];
  if (pPara != nullptr) {
    // One run per stretch of paragraphs that share a format word.
    size_t nParagraph = 0;
    for (size_t i = 0; i < strText.size(); ++i) {
      if (strText[i] != '\r' || attrs[i] >= ATTR_TRAIL_BYTE) continue;
      const WORD nWord = nParagraph < paraWords.size() ? paraWords[nParagraph] : 0;
      ++nParagraph;
      const LONG nEnd = (LONG)(nBase + i + 1);
      const int n = pPara->m_arrRunFormat.GetSize();
      if (n > 0 && pPara->m_arrRunFormat[n - 1] == nWord)
        pPara->m_arrRunEnd[n - 1] = nEnd;
      else {
        pPara->m_arrRunFormat.Add(nWord);
        pPara->m_arrRunEnd.Add(nEnd);
      }
    }
  }
  // Trail marks over the imported double-byte characters, by the area's GBK rule.
  area.MarkTrailBytes(nBase, -1);
  const int nLines = area.GetLineCount();
  area.SetLineEnd(nLines > 0 ? nLines - 1 : 0, area.m_strText.GetLength());
  // Text that no object wraps yet lays out in one round (a whole layout would run a second
  // one only to find nothing to change): laid out from its first line down, the runs stand.
  const BOOL bWrappedBefore =
      pPara == nullptr || pPara->m_arrWrapObjects.GetSize() > 0 || pPara->m_arrAroundBlocks.GetSize() > 0;
  // In a paragraph area the floating objects wait for the one layout of the text, which puts
  // each below its paragraph's top as it reaches the paragraph: they stand where their
  // paragraphs finally are, and the text flows around them from the start. Elsewhere the
  // text is laid out first and they go below their paragraphs' tops as it placed them.
  const BOOL bQueue = bLayout && pPara != nullptr;
  if (bLayout && !bQueue) area.LayoutLines(bWrappedBefore ? -1000000 : 0, 0);
  CRect rcArea;
  area.GetRect(rcArea);
  // The start of the paragraph that holds a position of the read text, in the area's text.
  auto paragraphStart = [&](int nPos) {
    int n = std::max(0, std::min<int>(nPos, (int)strText.size() - 1));
    while (n > 0 && strText[(size_t)n - 1] != '\r') --n;
    return nBase + n;
  };

  // The pictures, from the last to the first so that the positions before them hold; a
  // floating one stands below its paragraph's top.
  for (size_t i = content.pictures.size(); i-- > 0;) {
    const RtfPicture& p = content.pictures[i];
    const int nPos = nBase + p.nPos;
    const BOOL bFloating = p.nMode != LAYOUT_INLINE && p.nMode != LAYOUT_INLINE_BLOCK;
    int nTop = 0;
    if (bFloating && !bQueue && area.GetLineCount() > 0) {
      // The top of the paragraph: its first line less the space above it.
      const int nLine = ParagraphFirstLine(area, nPos);
      int nAbove = 0;
      area.GetLineSpacing(nLine, &nAbove, nullptr, nullptr);
      nTop = rcArea.top + area.GetLineTop(nLine) - nAbove;
    }
    auto put = [&](const BYTE* pData, DWORD nSize, LPCSTR pszExtension) -> CDrawObject* {
      if (!bFloating || !bQueue)
        return area.InsertPicture(pData, nSize, pszExtension, p.nMode, nPos, p.nLeft, p.nTop + nTop, p.nRight,
                                  p.nBottom + nTop);
      CDrawObject* pObject = MakePictureObject(pData, nSize, pszExtension, p.nRight - p.nLeft, p.nBottom - p.nTop);
      if (pObject == nullptr) return nullptr;
      pObject->SetLayoutMode(p.nMode);
      pPara->AddFloatingObject(pObject);
      pPara->QueueParagraphAnchor(pObject, paragraphStart(p.nPos), p.nLeft - rcArea.left, p.nTop);
      return pObject;
    };
    // An embedded object comes in through its presentation picture, or through the picture its
    // own data holds when that picture is missing or does not decode.
    CDrawObject* pPicture = nullptr;
    if (!p.bObject) {
      pPicture = put(p.data.data(), (DWORD)p.data.size(), p.strExtension.c_str());
    } else {
      if (!p.data.empty()) pPicture = put(p.data.data(), (DWORD)p.data.size(), p.strExtension.c_str());
      size_t nOffset = 0, nSize = 0;
      const char* pszExtension = "";
      if (pPicture == nullptr && FindRtfObjectPicture(p.objectData, nOffset, nSize, pszExtension))
        pPicture = put(p.objectData.data() + nOffset, (DWORD)nSize, pszExtension);
    }
    if (pPicture != nullptr && p.nBaseline != 0) pPicture->m_nBaseline = (SHORT)p.nBaseline;
  }
  BOOL bPlaced = !bQueue && !content.pictures.empty();
  content.pictures.clear();
  // The frames: a header or footer box on the first page, a text box below its paragraph's
  // top. Only a paragraph area holds floating objects.
  std::vector<RtfFloating> onPage;
  for (RtfFloating& f : content.floating) {
    CDrawObject* pFrame = f.pObject;
    f.pObject = nullptr;
    if (pPara == nullptr || area.GetLineCount() == 0) {
      delete pFrame;
      continue;
    }
    if (bQueue) {
      pPara->AddFloatingObject(pFrame);
      if (f.bOnPage)
        onPage.push_back(RtfFloating{pFrame, f.nPos, f.x, f.y, TRUE});
      else
        pPara->QueueParagraphAnchor(pFrame, paragraphStart(f.nPos), f.x - rcArea.left, f.y);
      continue;
    }
    int y = f.y;
    if (!f.bOnPage) {
      const int nLine = ParagraphFirstLine(area, nBase + f.nPos);
      int nAbove = 0;
      area.GetLineSpacing(nLine, &nAbove, nullptr, nullptr);
      y += rcArea.top + area.GetLineTop(nLine) - nAbove;
    }
    pFrame->m_pParent = pPara;
    pPara->AnchorObjectAt(f.x, y, pFrame);
    pPara->AddFloatingObject(pFrame);
    if (auto* pGeometry = dynamic_cast<CGeometryObject*>(pFrame)) pGeometry->MakeAbsolutePoints();
    if (pFrame->IsTextWrapped()) pPara->UpdateAroundBlocks(pFrame, 0);
    pFrame->LayoutChildren();
    bPlaced = TRUE;
  }
  content.floating.clear();
  if (bQueue) {
    // The one layout, placing the queued objects.
    area.LayoutLines(bWrappedBefore ? -1000000 : 0, 0);
    // A box on the first page stands where the page puts it, whatever the text: placed on the
    // laid-out lines, laid out again when text wraps it.
    for (RtfFloating& f : onPage) {
      pPara->AnchorObjectAt(f.x, f.y, f.pObject);
      if (auto* pGeometry = dynamic_cast<CGeometryObject*>(f.pObject)) pGeometry->MakeAbsolutePoints();
      if (f.pObject->IsTextWrapped()) {
        pPara->UpdateAroundBlocks(f.pObject, 0);
        bPlaced = TRUE;
      }
      f.pObject->LayoutChildren();
    }
  }
  if (bLayout && bPlaced) area.LayoutLines(-1000000, 0);
  if (bLayout && ResolveMerges(area)) area.LayoutLines(-1000000, 0);
}

BOOL ImportRtf(CPaibanArea& area, LPCSTR pszText) {
  return ImportRtf(area, pszText, pszText != nullptr ? std::strlen(pszText) : 0);
}

BOOL ImportRtf(CPaibanArea& area, LPCSTR pszText, size_t nLength) {
  if (pszText == nullptr || nLength < 5 || strncasecmp(pszText, "{\\rtf", 5) != 0 || nLength > INT_MAX) {
    AfxMessageBox("不是Rtf文件或者文件已经损坏！ ", MB_OK);
    return FALSE;
  }
  CRtfParse parse(&area, pszText, (int)nLength);
  const int nError = parse.Parse(0, -1, 0, nullptr);
  char szMessage[160];
  if (nError != RTF_OK && nError != RTF_ERROR_UNMATCHED_CLOSE && nError != RTF_ERROR_OPEN_GROUPS) {
    const char* pszReason = nError == RTF_ERROR_NESTING ? "'{'嵌套过多"
                            : nError == RTF_ERROR_TABLE ? "属性表错误"
                                                        : "EndOfFile";
    std::snprintf(szMessage, sizeof(szMessage), "Rtf文件解析失败：第%d字节处%s", parse.GetErrorOffset(), pszReason);
    AfxMessageBox(szMessage, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }

  RtfContent content;
  parse.TakeContent(content);
  std::vector<CDrawObject*> positioned;
  for (int k : content.positionedRows)
    if (k >= 0 && k < (int)content.objects.size()) positioned.push_back(content.objects[(size_t)k]);
  PutRtfContent(area, content, TRUE);
  if (auto* pEngine = dynamic_cast<CPelmora*>(&area)) FloatPositionedRows(*pEngine, positioned);

  // One warning: the braces that do not match, and the characters of another code page that
  // GBK cannot hold (they came in as "?").
  std::string strWarning;
  if (nError == RTF_ERROR_UNMATCHED_CLOSE || nError == RTF_ERROR_OPEN_GROUPS) {
    std::snprintf(szMessage, sizeof(szMessage),
                  nError == RTF_ERROR_UNMATCHED_CLOSE ? "Rtf文件第%d字节处不应再出现'}'" : "Rtf文件第%d字节处缺少'}'",
                  parse.GetErrorOffset());
    strWarning = szMessage;
  }
  if (parse.GetUnconvertibleCount() > 0) {
    std::snprintf(szMessage, sizeof(szMessage), "Rtf文件中有%d个字符无法显示，已换成'?'",
                  parse.GetUnconvertibleCount());
    if (!strWarning.empty()) strWarning += "\n";
    strWarning += szMessage;
  }
  if (!strWarning.empty()) MessageBox(nullptr, strWarning.c_str(), "警告", MB_OK | MB_ICONEXCLAMATION);
  return TRUE;
}
