// CPelmoraTyping: the typing state of a document engine and the editing services its areas
// ask for. Every area of the document shares one selection anchor, one typing font, one
// pending GBK lead byte and the body's protected character range; they live here. The other
// services (the caret point, the selection, the tables, the undo records and the view) are
// answered with the engine's own operations.
#pragma once

#include "model/areaedit.h"

class CPelmora;

class CPelmoraTyping : public CAreaEditServices {
 public:
  explicit CPelmoraTyping(CPelmora& engine) : m_engine(engine) {}
  CPelmoraTyping(const CPelmoraTyping&) = delete;
  CPelmoraTyping& operator=(const CPelmoraTyping&) = delete;

  // ---- Editing state ----

  LONG GetEditAnchor() const override { return m_nAnchor; }
  void SetEditAnchor(LONG nAnchor) override { m_nAnchor = nAnchor; }
  WORD GetTypingFont() const override { return m_nCurFont; }
  void SetTypingFont(WORD nFont) override { m_nCurFont = nFont; }
  BYTE GetPendingLeadByte() const override { return m_nLeadByte; }
  void SetPendingLeadByte(BYTE nLead) override { m_nLeadByte = nLead; }
  BYTE GetAtLineEnd() const override;
  void SetAtLineEnd(BYTE bAtLineEnd) override;
  CPoint GetRememberedCaretPoint() const override;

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
  // The range holds the table of contents: the page (0-based) of the heading that the entry
  // on the body's line names; -1 for a line outside the range or an entry without a heading.
  int GetContentsEntryPage(int nLine) const;

  // ---- Objects ----

  CDrawObject* GetSelectedObject() const override;
  // The engine's SetSelectedObject under the interface's name.
  void SelectObject(CDrawObject* pObject) override;
  void DeselectObject() override;
  CDrawObject* GetTransientCombo() const override;
  void ForgetTransientCombo() override;
  // Without a selected object the picked one becomes it; in add mode a member of the
  // transient figure picked again leaves it, another object joins (AddToMultiSelection); in
  // remove mode a member leaves. A figure left with fewer than two members dissolves.
  void PickForMultiSelection(CDrawObject* pObject, int nMode) override;
  int GetMultiSelectMode() const override;
  void ClearSelectionModes() override;

  // ---- Tables ----

  BOOL HasTableCellSelection() const override;
  void ClearTableCellSelection() override;
  void OnTableRowDeleted(CDrawObject* pRow) override;
  void MoveCaretOffTable() override;

  // ---- Undo records (made by the undo history) ----

  BOOL RecordCharEdit(CPaibanArea* pArea, LONG nPos, BYTE nLead, BYTE nTrail, BOOL bDeletion,
                      BOOL bGroupStart) override;
  BOOL RecordRangeEdit(CPaibanArea* pArea, LONG nPos, LONG nEnd, BOOL bDeletion, BOOL bGroupStart) override;
  BOOL RecordObjectDeletion(CPaibanArea* pArea, CDrawObject* pObject, BOOL bGroupStart) override;

  // ---- View ----

  // The cursor is set again for the current mode (UpdateCursor).
  void DropToolCursor() override;
  BOOL ScrollToCaret() override;
  void InvalidateView() override;
  void HideCaret() override;
  int DocToCanvasY(int y) const override;
  int CanvasToDocY(int y) const override;
  int GetClientHeight() const override;
  int GetScrollY() const override;
  // A vertical scroll to the canvas y (clamped as the scroll bar clamps).
  BOOL ScrollViewTo(int nCanvasY) override;
  int GetHorzRulerHeight() const override;
  int GetPageOfDocY(int y) const override;
  int GetPageHeight() const override;
  BOOL IsSlidePaper() const override;

  // ---- Mouse and search state ----

  BOOL IsLeftButtonDown() const override;
  BOOL IsLabelEditing() const override;
  int GetFindScope() const override;

 private:
  CPelmora& m_engine;
  WORD m_nCurFont = 0;        // font index typed text gets
  BYTE m_nLeadByte = 0;       // double-byte typing state shared by all areas
  LONG m_nAnchor = -1;        // selection anchor in the current area, -1 = none
  LONG m_nProtectStart = -1;  // protected range [start, end) of the body, -1 = none
  LONG m_nProtectEnd = -1;
};
