// CPelmoraTyping: the typing state of a document engine, which answers the areas' typing
// services (CAreaTypingServices). Every area of the document shares one selection anchor, one
// typing font, one pending GBK lead byte and the body's protected character range; they live
// here. The areas' other services are answered by the components that own their state (the
// caret, the selection, the tables, the undo history and the layout's host).
#pragma once

#include "model/areaedit.h"

class CPelmoraTyping final : public CAreaTypingServices {
 public:
  CPelmoraTyping() = default;
  CPelmoraTyping(const CPelmoraTyping&) = delete;
  CPelmoraTyping& operator=(const CPelmoraTyping&) = delete;

  // ---- Typing state ----

  LONG GetEditAnchor() const override { return m_nAnchor; }
  void SetEditAnchor(LONG nAnchor) override { m_nAnchor = nAnchor; }
  WORD GetTypingFont() const override { return m_nCurFont; }
  void SetTypingFont(WORD nFont) override { m_nCurFont = nFont; }
  BYTE GetPendingLeadByte() const override { return m_nLeadByte; }
  void SetPendingLeadByte(BYTE nLead) override { m_nLeadByte = nLead; }

  // ---- The protected range [start, end) of the body, start -1 when there is none ----

  LONG GetProtectStart() const { return m_nProtectStart; }
  LONG GetProtectEnd() const { return m_nProtectEnd; }
  void SetProtectedRange(LONG nStart, LONG nEnd) {
    m_nProtectStart = nStart;
    m_nProtectEnd = nEnd;
  }
  // Whether [nStart, nEnd) stays clear of the protected range (TRUE without one).
  BOOL IsClearOfProtectedRange(LONG nStart, LONG nEnd) const;
  // The body's text changed by nDelta at nAt: a change before the range moves it along;
  // text removed before it pulls it back, never by more than the distance to its start.
  void ShiftProtectedRange(LONG nDelta, LONG nAt);

  // ---- Search state ----

  int GetFindScope() const override;

 private:
  WORD m_nCurFont = 0;        // font index typed text gets
  BYTE m_nLeadByte = 0;       // double-byte typing state shared by all areas
  LONG m_nAnchor = -1;        // selection anchor in the current area, -1 = none
  LONG m_nProtectStart = -1;  // protected range [start, end) of the body, -1 = none
  LONG m_nProtectEnd = -1;
};
