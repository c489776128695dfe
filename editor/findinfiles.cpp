#include "editor/findinfiles.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "editor/enginefacade.h"
#include "editor/findinfilesresultdialog.h"
#include "editor/findinfilesresultpelmora.h"
#include "editor/findobjectdialog.h"
#include "editor/openfilechooser.h"
#include "engine/dialogpelmora.h"
#include "engine/docfile.h"
#include "engine/findpattern.h"
#include "engine/tolvex.h"
#include "model/areaedit.h"
#include "model/chunk.h"
#include "model/paraarea.h"
#include "platform/controls/commdlg.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/msgbox.h"
#include "platform/core/winfile.h"

class CPelmora;

namespace {

// Bytes of a file's beginning shown in the results.
constexpr int kExcerptLength = 100;

// Inserts bytes with their attribute words at the area's caret, moves the area's positions
// on and puts the caret after them.
void InsertAtCaret(CPaibanArea* pArea, const std::string& text, const std::vector<WORD>& words) {
  if (text.empty()) return;
  const int nPos = pArea->m_nCaret;
  AreaInsertBytes(pArea, nPos, text, words);
  pArea->ShiftPositions((int)text.size(), nPos);
  pArea->m_nCaret = nPos + (int)text.size();
}

// Text of the results' own lines in font 0; the second bytes of its Chinese characters are
// marked as such, or they would be shown as characters of their own.
void InsertPlainAtCaret(CPaibanArea* pArea, const CString& strText) {
  const std::string text = strText.str();
  const int nPos = pArea->m_nCaret;
  InsertAtCaret(pArea, text, std::vector<WORD>(text.size(), 0));
  pArea->MarkTrailBytes(nPos, nPos + (int)text.size());
}

// After bytes were inserted at nPos, the paragraphs of [nPos, nPos + nCount) take the
// paragraph formats of the source's runs (the insertion had extended one run over them).
void SpliceParagraphFormats(CParaPaibanArea* pTarget, int nPos, int nCount, const CParaPaibanArea* pSource) {
  if (nCount <= 0 || pSource->m_arrRunEnd.GetSize() == 0) return;
  std::vector<std::pair<WORD, LONG>> runs;
  auto add = [&runs](WORD w, LONG nEnd) {
    if (!runs.empty() && nEnd <= runs.back().second) return;
    if (!runs.empty() && runs.back().first == w)
      runs.back().second = nEnd;
    else
      runs.emplace_back(w, nEnd);
  };
  const LONG nInsertEnd = nPos + nCount;
  bool bSpliced = false;
  for (int r = 0; r < pTarget->m_arrRunEnd.GetSize(); ++r) {
    const LONG nStart = r == 0 ? 0 : pTarget->m_arrRunEnd[r - 1];
    const LONG nEnd = pTarget->m_arrRunEnd[r];
    const WORD w = pTarget->m_arrRunFormat[r];
    if (nEnd <= nPos || nStart >= nInsertEnd) {
      add(w, nEnd);
      continue;
    }
    if (nStart < nPos) add(w, nPos);
    if (!bSpliced) {
      for (int s = 0; s < pSource->m_arrRunEnd.GetSize(); ++s)
        add(pSource->m_arrRunFormat[s], nPos + std::min<LONG>(pSource->m_arrRunEnd[s], nCount));
      add(pSource->m_arrRunFormat[pSource->m_arrRunEnd.GetSize() - 1], nInsertEnd);
      bSpliced = true;
    }
    if (nEnd > nInsertEnd) add(w, nEnd);
  }
  pTarget->m_arrRunFormat.RemoveAll();
  pTarget->m_arrRunEnd.RemoveAll();
  for (const auto& run : runs) {
    pTarget->m_arrRunFormat.Add(run.first);
    pTarget->m_arrRunEnd.Add(run.second);
  }
}

// Tells the user that a file could not be searched.
void ReportUnreadable(LPCSTR lpszPath) {
  CString strText = PelmoraOpenErrorText();
  if (strText.IsEmpty()) strText.Format("文件%s无法打开！", (LPCSTR)AfxDisplayPath(lpszPath));
  AfxMessageBox(strText);
}

BOOL PatternFoundIn(CPelmora* pScratch) {
  CDialogPelmora& pattern = g_FindPattern;
  if (pattern.m_arrObjects.GetSize() > 0) {
    for (int i = 0; i < pattern.m_arrObjects.GetSize(); ++i)
      if (pScratch->FindObject(static_cast<CDrawObject*>(pattern.m_arrObjects[i]), TRUE)) return TRUE;
    return FALSE;
  }
  return pScratch->FindText(&pattern, 0);
}

}  // namespace

int GetExcerptEnd(const CPelmora* pScratch) {
  const int nLength = pScratch->GetTextLength();
  if (nLength > kExcerptLength)
    return pScratch->m_arrAttr[kExcerptLength] == ATTR_TRAIL_BYTE ? kExcerptLength - 1 : kExcerptLength;
  return std::max(0, nLength - 1);
}

void AppendFileExcerpt(CPelmora* pResult, CPelmora* pScratch) {
  const int nEnd = GetExcerptEnd(pScratch);

  // 1. The style tables and the range, as the clipboard writes them.
  CMemFile file(2048);
  WriteStyleTables(*pScratch, &file, FALSE);
  {
    CChunkWriter body;
    body.BeginChunk(&file, DOC_CHUNK_BODY, 0);
    pScratch->SaveRange(&file, 0, nEnd, TRUE);
    body.EndChunk();
  }
  CChunkWriter::WriteEndTag(&file);
  file.SeekToBegin();

  // 2. Read back into a second scratch engine and a free paragraph area.
  CTolvex tables(nullptr);
  CParaPaibanArea excerpt(pScratch);
  try {
    CChunkReader reader;
    WORD nTag = 0;
    DWORD nLength = 0;
    while (reader.NextChunk(&file, nTag, nLength)) {
      if (nTag == DOC_CHUNK_STYLES)
        ReadStyleTables(tables, &file);
      else if (nTag == DOC_CHUNK_BODY)
        excerpt.Load(&file);
      else if (nTag != AREA_CHUNK_FRONT_OBJECTS)
        g_bUnknownContent = 1;
    }
  } catch (CException* e) {
    e->Delete();
    return;
  }

  // 3. The excerpt's fonts, paragraph descriptors and numbering items in the result's tables.
  CWordArray fontMap;
  for (int i = 0; i < tables.GetStyles().Fonts().GetSize(); ++i)
    fontMap.Add((WORD)pResult->FindOrAddFont(*tables.GetStyles().Fonts()[i], TRUE));
  excerpt.RemapFontIndexes(fontMap);
  CWordArray paraMap;
  for (int i = 0; i < tables.GetStyles().Paras().GetSize(); ++i)
    paraMap.Add((WORD)pResult->FindOrAddParaDescr(*tables.GetStyles().Paras()[i], TRUE));
  CWordArray itemMap;
  for (int i = 0; i < tables.GetStyles().Items().GetSize(); ++i)
    itemMap.Add((WORD)pResult->FindOrAddItemDescr(*tables.GetStyles().Items()[i], TRUE));
  excerpt.RemapParaFormats(paraMap, itemMap);

  // 4. The embedded objects move to the result; their placeholders get their new numbers.
  std::string text = excerpt.m_strText.str();
  std::vector<WORD> words(excerpt.m_arrAttr.GetData(), excerpt.m_arrAttr.GetData() + excerpt.m_arrAttr.GetSize());
  const size_t nCommon = std::min(text.size(), words.size());
  text.resize(nCommon);
  words.resize(nCommon);
  std::map<int, int> moved;
  for (WORD& w : words) {
    if (w < ATTR_OBJECT) continue;
    const int nOld = w - ATTR_OBJECT;
    auto it = moved.find(nOld);
    if (it == moved.end()) {
      CDrawObject* pObject = static_cast<CDrawObject*>(excerpt.m_arrObjects[nOld]);
      pObject->m_pParent = pResult;
      pObject->m_nAnchorLine = -1;
      it = moved.emplace(nOld, pResult->m_arrObjects.Add(pObject)).first;
    }
    w = (WORD)(ATTR_OBJECT + it->second);
  }
  // Objects that moved leave the excerpt's list; the rest are deleted with the excerpt.
  for (auto it = moved.rbegin(); it != moved.rend(); ++it) excerpt.m_arrObjects.RemoveAt(it->first);

  // 5. The bytes at the result's caret, with their paragraph formats.
  const int nPos = pResult->m_nCaret;
  InsertAtCaret(pResult, text, words);
  SpliceParagraphFormats(pResult, nPos, (int)text.size(), &excerpt);
}

int SearchFilesForPattern(const CStringArray& paths) {
  delete g_pFindResultEngine;
  auto* pResult = new CFindInFilesResultPelmora;
  g_pFindResultEngine = pResult;
  pResult->InitNewDocument();
  int nHits = 0;
  g_bHasFindPattern = 1;
  g_nFindScope = 0;

  for (int i = 0; i < paths.GetSize(); ++i) {
    const CString& strPath = paths[i];
    CTolvex scratch(nullptr);
    if (!PelmoraOpenDocument(&scratch, strPath)) {
      ReportUnreadable(strPath);
      continue;
    }
    if (!PatternFoundIn(&scratch)) continue;
    ++nHits;
    CString strLine;
    strLine.Format("\r%d. 文件%s\r", nHits, (LPCSTR)AfxDisplayPath(strPath));
    InsertPlainAtCaret(pResult, strLine);
    AppendFileExcerpt(pResult, &scratch);
  }

  if (nHits > 0) {
    CString strTotal;
    strTotal.Format("总计查到%d个满足条件的文件：", nHits);
    pResult->m_nCaret = 0;
    InsertPlainAtCaret(pResult, strTotal);
    pResult->m_nCaret = 0;
  }
  pResult->LayoutLines(-1000000, 0);
  return nHits;
}

void FindInFiles() {
  CStringArray paths;
  if (!ChooseOpenPaths("SVF", OFN_ALLOWMULTISELECT | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                       "Sorvanta文档(*.SVF)|*.SVF|所有文件(*.*)|*.*||", paths))
    return;
  {
    CFindObjectDialog dlg;
    if (dlg.DoModal() != IDOK) return;
  }
  if (SearchFilesForPattern(paths) == 0) return;
  CFindInFilesResultDialog dlg;
  dlg.DoModal();
}
