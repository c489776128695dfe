// The table of contents: the body's protected range, built as a whole from the paragraphs in
// heading levels whose contents level is in use, and rebuilt in place. Each entry shows the
// page its own heading stands on, looked up from the order of the headings whenever it is
// drawn, so that it follows every layout and a reopened document alike.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/contents.h"
#include "engine/dialoghooks.h"
#include "engine/macroempty.h"
#include "engine/ownerwnd.h"
#include "engine/pelmora.h"
#include "engine/undo.h"
#include "platform/core/msgbox.h"
#include "resources/resource.h"

namespace {

// Whether a paragraph format word is a heading whose level has a contents entry.
BOOL IsContentsHeading(const CPelmoraStyles& styles, int nWord) {
  if (nWord < PARA_FORMAT_HEADING_BASE || nWord >= PARA_FORMAT_CONTENTS_BASE) return FALSE;
  const int nLevel = nWord - PARA_FORMAT_HEADING_BASE;
  return nLevel < ENGINE_LEVEL_COUNT && styles.ContentItems()[nLevel].m_nKind != ITEM_KIND_UNUSED;
}

}  // namespace

int PageOfContentsHeading(const CColumnPaibanArea& body, const std::string& text, int nStart) {
  // A page break that opens the paragraph ends the page before it.
  while (nStart + 1 < (int)text.size() && text[(size_t)nStart] == '\x0c') ++nStart;
  return body.GetPageOfLine(body.LineFromPosition(nStart));
}

std::vector<tagContentsHeading> ContentsHeadingsOf(const CColumnPaibanArea& body, const CPelmoraStyles& styles,
                                                   const CPelmoraTyping& typing, const std::string& text) {
  // Every paragraph of a run in a heading level with a contents entry, outside the contents.
  std::vector<tagContentsHeading> headings;
  for (int i = 0; i < body.GetParagraphCount(); ++i) {
    const int nWord = body.GetParaFormatWord(i);
    if (!IsContentsHeading(styles, nWord)) continue;
    const int nRunEnd = std::min<int>(body.GetParagraphEnd(i), (int)text.size());
    for (int nStart = body.GetParagraphStart(i); nStart < nRunEnd;) {
      const size_t nMark = text.find('\r', (size_t)nStart);
      const int nEnd = nMark == std::string::npos ? nRunEnd : std::min<int>((int)nMark + 1, nRunEnd);
      if (nStart < typing.GetProtectStart() || nStart >= typing.GetProtectEnd())
        headings.push_back(tagContentsHeading{nStart, nEnd, nWord});
      nStart = nEnd;
    }
  }
  return headings;
}

void BuildTableOfContents(CPelmora& engine, BOOL bDialog) {
  const BOOL bExisting = engine.GetTyping().GetProtectStart() >= 0 &&
                         engine.GetTyping().GetProtectEnd() > engine.GetTyping().GetProtectStart();
  if (bDialog) {
    if (!bExisting && AfxMessageBox(IDS_CREATE_CONTENTS, MB_YESNOCANCEL) != IDYES) return;
    if (!GetEngineDialogs()->RunContentsDialog(&engine)) return;
  } else if (!bExisting) {
    return;
  }
  engine.SetCurrentArea(&engine);
  if (!bExisting) {
    engine.GetTyping().SetEditAnchor(-1);
    // The contents start a paragraph of their own: a paragraph end is typed inside a
    // paragraph. At a paragraph's start it would leave an empty paragraph in that paragraph's
    // format above, an empty heading and so an empty entry when the caret stood on a heading.
    const std::string& text = engine.m_strText.str();
    if (engine.m_nCaret > 0 && text[(size_t)engine.m_nCaret - 1] != '\r') engine.OnChar('\r', 1, 0);
  } else {
    // The old contents go; the new ones take their place.
    engine.m_nCaret = engine.GetTyping().GetProtectStart();
    engine.GetTyping().SetEditAnchor(engine.GetTyping().GetProtectEnd());
    engine.GetTyping().SetProtectedRange(-1, -1);
    engine.CPaibanArea::DeleteSelection();
    engine.GetTyping().SetEditAnchor(-1);
  }
  const LONG nCaret = engine.m_nCaret;

  // The entries, one paragraph per heading, in the contents font of the heading's level.
  std::string text;
  std::vector<WORD> words;
  std::vector<WORD> paraWords;
  std::vector<LONG> paraEnds;
  const std::string& body = engine.m_strText.str();
  for (const auto& [nStart, nEnd, nWord] :
       ContentsHeadingsOf(engine, engine.GetStyles(), engine.GetTyping(), engine.m_strText.str())) {
    CContentDescr& style = engine.GetStyles().ContentItems()[nWord - PARA_FORMAT_HEADING_BASE];
    style.m_nLastPageIndex = (DWORD)std::max(0, PageOfContentsHeading(engine, engine.m_strText.str(), nStart));
    std::string entry = body.substr((size_t)nStart, (size_t)(nEnd - nStart));
    // Page breaks stay with the heading: the entry is its text.
    entry.erase(std::remove(entry.begin(), entry.end(), '\x0c'), entry.end());
    if (entry.empty() || entry.back() != '\r') entry += '\r';
    text += entry;
    words.insert(words.end(), entry.size(), style.m_nFont);
    const WORD nEntryWord = (WORD)(nWord + (PARA_FORMAT_CONTENTS_BASE - PARA_FORMAT_HEADING_BASE));
    // Entries of one level in a row form one run.
    if (!paraWords.empty() && paraWords.back() == nEntryWord)
      paraEnds.back() = (LONG)text.size();
    else {
      paraWords.push_back(nEntryWord);
      paraEnds.push_back((LONG)text.size());
    }
  }
  if (text.empty()) {
    // Old contents taken out leave their lines and pages to be laid out again.
    if (bExisting) engine.LayoutLines(engine.LineFromPosition((int)nCaret), -1);
    AfxMessageBox(IDS_NO_CONTENTS_ENTRIES, MB_OK);
    return;
  }

  // The entries go in at the caret, which starts a paragraph (a paragraph end was typed, or
  // the old contents ended with one).
  const int nLength = (int)text.size();
  engine.m_strText.Insert((int)nCaret, text.c_str());
  for (int k = 0; k < nLength; ++k) engine.m_arrAttr.InsertAt((int)nCaret + k, words[(size_t)k]);
  int nParagraph = engine.ParagraphFromPosition((int)nCaret);
  engine.ShiftPositions(nLength, (int)nCaret);
  engine.MarkTrailBytes((int)nCaret, (int)nCaret + nLength);
  // Paragraphs of one word in a row share a run: a run that starts before the caret is split
  // there, so that the paragraphs above keep their word and only the entries take theirs.
  if (engine.GetParagraphStart(nParagraph) < nCaret) {
    engine.m_arrRunFormat.InsertAt(nParagraph, engine.m_arrRunFormat[nParagraph]);
    engine.m_arrRunEnd.InsertAt(nParagraph, nCaret);
    ++nParagraph;
  }
  for (size_t k = 0; k < paraWords.size(); ++k) {
    engine.m_arrRunFormat.InsertAt(nParagraph + (int)k, paraWords[k]);
    engine.m_arrRunEnd.InsertAt(nParagraph + (int)k, nCaret + paraEnds[k]);
  }
  engine.GetTyping().SetProtectedRange(nCaret, nCaret + nLength);
  engine.m_nCaret = std::min<LONG>(engine.GetTyping().GetProtectEnd(), engine.GetTextLength() - 1);
  engine.LayoutLines(engine.LineFromPosition((int)nCaret), -1);
  // The contents are rebuilt as a whole and not undone: the history is cleared.
  engine.PushUndoRecord(new CMacroEmpty);
  engine.SetModifiedFlag(1);
  if (!engine.ScrollToCaret()) RedrawOwner(&engine, TRUE);
}
