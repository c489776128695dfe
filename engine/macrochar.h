// CMacroChar: one typed (MACRO_KIND_ADDED) or deleted (MACRO_KIND_REMOVED) character at m_nPos.
#pragma once

#include "engine/undo.h"

class CMacroChar : public CMacroBase {
  DECLARE_DYNAMIC(CMacroChar)
 public:
  // For a deletion in a paragraph area the hyperlink that starts at the character, or ends
  // right after it, is looked up now.
  CMacroChar(CPaibanArea* pArea, LONG nPos, SHORT nKind, BYTE bGroupStart, BYTE nLead, BYTE nTrail);
  void Remove(CUndoReplayContext& context) override;
  void Restore(CUndoReplayContext& context) override;

  BYTE m_nLead;
  BYTE m_nTrail;      // 0 for a single-byte character
  LONG m_nLinkIndex;  // -1 none; i: link i starts here; ~i: link i ends right after it
  // The character's font word, so that it comes back in its own font, and the range the
  // link of m_nLinkIndex had before the deletion, which it gets back.
  WORD m_nFont;
  LONG m_nLinkStart;
  LONG m_nLinkEnd;
  // For a deleted paragraph end: the paragraph runs before the deletion.
  tagMacroRuns m_Runs;
};
