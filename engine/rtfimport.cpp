// The RTF import: the RTF text read by CRtfParse goes at the end of the area, each
// run with its font record and each paragraph with its paragraph record; the reader's
// brace-count errors keep what was read and warn, its other errors refuse the text.
#include <cstdio>
#include <cstring>

#include "engine/rtfimport.h"
#include "engine/rtfparse.h"
#include "model/paibanarea.h"
#include "model/paraarea.h"
#include "platform/core/msgbox.h"

BOOL ImportRtf(CPaibanArea& area, LPCSTR pszText) {
  if (pszText == nullptr || strncasecmp(pszText, "{\\rtf", 5) != 0) {
    AfxMessageBox("不是Rtf文件或者文件已经损坏！ ", MB_OK);
    return FALSE;
  }
  CRtfParse parse(&area, pszText);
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

  // The content keeps the area's rule that its text ends with a paragraph end: a text whose
  // last paragraph has none gets one with the last run's font and the last paragraph format.
  std::string strText = parse.m_strOut;
  std::vector<WORD> attrs = parse.m_attrs;
  std::vector<WORD> paraWords = parse.m_paraWords;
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
  for (WORD w : attrs) area.m_arrAttr.Add(w);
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
  area.LayoutLines(-1000000, 0);

  if (nError == RTF_ERROR_UNMATCHED_CLOSE || nError == RTF_ERROR_OPEN_GROUPS) {
    std::snprintf(szMessage, sizeof(szMessage),
                  nError == RTF_ERROR_UNMATCHED_CLOSE ? "Rtf文件第%d字节处不应再出现'}'" : "Rtf文件第%d字节处缺少'}'",
                  parse.GetErrorOffset());
    MessageBox(nullptr, szMessage, "警告", MB_OK | MB_ICONEXCLAMATION);
  }
  return TRUE;
}
