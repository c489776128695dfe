// A document for the area editing and mouse tests: the layout tests' document with the editing
// services of the engine (selection anchor, typing font, pending lead byte, selected object, a
// view of fixed size) and a log of the undo records it was asked to make. Canvas coordinates
// are document coordinates at 96 dpi and the document's zoom, without page gaps.
#pragma once

#include <string>
#include <vector>

#include "model/areaedit.h"
#include "model/chararea.h"
#include "platform/win/winuser.h"
#include "tests/support/model/layout_testdoc.h"

namespace areaedit_testing {

using layout_testing::CBox;

// One undo request as the engine received it.
struct UndoCall {
  enum Kind { CHAR, RANGE, OBJECT } kind;
  CPaibanArea* pArea;
  LONG nPos;
  LONG nEnd;  // RANGE: the range's other end
  BYTE nLead, nTrail;
  BOOL bDeletion;
  BOOL bGroupStart;
  CDrawObject* pObject;
};

// An inline object holding one one-line area ("pq"), like a formula with one slot: the caret
// enters the slot from either side and leaves it at its ends.
class CSlotBox : public CBox {
 public:
  CSlotBox() : CBox(1500, 500), m_slot(this) {
    m_slot.InitAfterInsert(nullptr);
    m_slot.m_strText = "pq\r";
    m_slot.m_arrAttr.RemoveAll();
    for (int i = 0; i < 3; ++i) m_slot.m_arrAttr.Add(0);
  }
  BOOL HitTest(int x, int y) const override { return CDrawObject::HitTest(x, y); }
  CDrawObject* ObjectFromPoint(int x, int y, int) override { return HitTest(x, y) ? &m_slot : nullptr; }
  BOOL HasChildAreas() const override { return TRUE; }
  CPaibanArea* GetChildArea(int nIndex) const override {
    return nIndex == 0 ? const_cast<CCharPaibanArea*>(&m_slot) : nullptr;
  }
  CPaibanArea* GetCaretTargetArea(UINT, BOOL bEntering) override { return bEntering ? &m_slot : nullptr; }
  CCharPaibanArea m_slot;
};

class CEditDoc : public layout_testing::CTestDoc,
                 public CAreaTypingServices,
                 public CAreaCaretServices,
                 public CAreaSelectionServices,
                 public CAreaTableServices,
                 public CAreaUndoServices,
                 public CAreaViewServices {
 public:
  CEditDoc() {
    m_fonts.reserve(64);
    SetCurrentArea(this);
  }
  ~CEditDoc() override {
    for (CDrawObject* p : m_removed) delete p;
  }

  // ---- Engine services of the object root ----
  CRect& DocRectToCanvas(CRect& rc) const override {
    rc.SetRect(HimetricToPixels(rc.left), HimetricToPixels(rc.top), HimetricToPixels(rc.right),
               HimetricToPixels(rc.bottom));
    return rc;
  }
  int FindOrAddFont(const CFontDescr& font, BOOL bAdd) override {
    for (size_t i = 0; i < m_fonts.size(); ++i)
      if (m_fonts[i].IsEqual(font)) return static_cast<int>(i);
    if (!bAdd) return -1;
    m_fonts.push_back(font);
    return static_cast<int>(m_fonts.size()) - 1;
  }
  CDrawObject* GetCurrentArea() const override { return m_pCurrent; }
  void SetCurrentArea(CDrawObject* pArea) override { m_pCurrent = pArea != nullptr ? pArea->AsPaibanArea() : nullptr; }
  CPaibanArea* Current() const { return m_pCurrent; }

  // ---- The editing services (every part) ----
  LONG GetEditAnchor() const override { return m_nAnchor; }
  void SetEditAnchor(LONG n) override { m_nAnchor = n; }
  WORD GetTypingFont() const override { return m_nTypingFont; }
  void SetTypingFont(WORD n) override { m_nTypingFont = n; }
  BYTE GetPendingLeadByte() const override { return m_nLead; }
  void SetPendingLeadByte(BYTE n) override { m_nLead = n; }
  BYTE GetAtLineEnd() const override { return m_bAtLineEnd; }
  void SetAtLineEnd(BYTE b) override { m_bAtLineEnd = b; }
  CPoint GetRememberedCaretPoint() const override { return m_ptCaret; }
  CDrawObject* GetSelectedObject() const override { return m_pSelected; }
  void SelectObject(CDrawObject* p) override { m_pSelected = p; }
  void DeselectObject() override { m_pSelected = nullptr; }
  CDrawObject* GetTransientCombo() const override { return nullptr; }
  void ForgetTransientCombo() override {}
  void PickForMultiSelection(CDrawObject* p, int nMode) override { m_picked.push_back({p, nMode}); }
  int GetMultiSelectMode() const override { return m_nMultiMode; }
  void ClearSelectionModes() override { m_nMultiMode = 0; }
  BOOL HasTableCellSelection() const override { return FALSE; }
  void ClearTableCellSelection() override {}
  void OnTableRowDeleted(CDrawObject*) override {}
  void MoveCaretOffTable() override { ++m_nMovedOffTable; }
  BOOL RecordCharEdit(CPaibanArea* a, LONG nPos, BYTE lead, BYTE trail, BOOL bDel, BOOL bGroup) override {
    m_undo.push_back({UndoCall::CHAR, a, nPos, -1, lead, trail, bDel, bGroup, nullptr});
    return TRUE;
  }
  BOOL RecordRangeEdit(CPaibanArea* a, LONG nPos, LONG nEnd, BOOL bDel, BOOL bGroup) override {
    m_undo.push_back({UndoCall::RANGE, a, nPos, nEnd, 0, 0, bDel, bGroup, nullptr});
    return TRUE;
  }
  BOOL RecordObjectDeletion(CPaibanArea* a, CDrawObject* p, BOOL bGroup) override {
    // The record owns the object once it is out of the document.
    m_undo.push_back({UndoCall::OBJECT, a, -1, -1, 0, 0, TRUE, bGroup, p});
    m_removed.push_back(p);
    return TRUE;
  }
  void DropToolCursor() override {}
  BOOL ScrollToCaret() override { return FALSE; }
  void InvalidateView() override { ++m_nInvalidated; }
  void HideCaret() override {}
  int DocToCanvasY(int y) const override { return HimetricToPixels(y); }
  int CanvasToDocY(int y) const override { return PixelsToHimetric(y); }
  int GetClientHeight() const override { return m_nClientHeight; }
  int GetScrollY() const override { return m_nViewY; }
  BOOL ScrollViewTo(int y) override {
    const BOOL bMoved = y != m_nViewY;
    m_nViewY = y;
    return bMoved;
  }
  int GetHorzRulerHeight() const override { return 0; }
  int GetPageOfDocY(int y) const override { return y / m_nPageHeight; }
  int GetPageHeight() const override { return m_nPageHeight; }
  BOOL IsSlidePaper() const override { return FALSE; }
  BOOL IsLeftButtonDown() const override { return m_bButtonDown; }
  BOOL IsLabelEditing() const override { return FALSE; }
  int GetFindScope() const override { return m_nFindScope; }

  // ---- Helpers ----
  // Text of the area as bytes.
  std::string Text() const { return m_strText.str(); }
  std::vector<WORD> Words() const {
    return std::vector<WORD>(m_arrAttr.GetData(), m_arrAttr.GetData() + m_arrAttr.GetSize());
  }
  void Layout() { LayoutLines(-1000000, 0); }
  // Places an inline box at a position as a placeholder blank.
  CBox* InsertBox(int nPos, int w = 600, int h = 400) {
    CBox* pBox = new CBox(w, h);
    pBox->m_pParent = this;
    const int nIndex = m_arrObjects.Add(pBox);
    m_strText.Insert(nPos, ' ');
    m_arrAttr.InsertAt(nPos, static_cast<WORD>(ATTR_OBJECT + nIndex));
    ShiftPositions(1, nPos);
    return pBox;
  }
  CSlotBox* InsertSlotBox(int nPos) {
    CSlotBox* pBox = new CSlotBox;
    pBox->m_pParent = this;
    const int nIndex = m_arrObjects.Add(pBox);
    m_strText.Insert(nPos, ' ');
    m_arrAttr.InsertAt(nPos, static_cast<WORD>(ATTR_OBJECT + nIndex));
    ShiftPositions(1, nPos);
    return pBox;
  }
  // Types bytes one by one as WM_CHAR would.
  void TypeBytes(const std::string& bytes) {
    for (char c : bytes) m_pCurrent->OnChar(static_cast<BYTE>(c));
  }

  CPaibanArea* m_pCurrent = nullptr;
  WORD m_nTypingFont = layout_testing::FONT_SONG;
  BYTE m_nLead = 0;
  BYTE m_bAtLineEnd = 1;
  CPoint m_ptCaret;
  int m_nMultiMode = 0;
  int m_nMovedOffTable = 0;
  int m_nClientHeight = 600;
  int m_nViewY = 0;
  BOOL m_bButtonDown = FALSE;
  int m_nFindScope = 0;
  std::vector<UndoCall> m_undo;
  std::vector<CDrawObject*> m_removed;
  struct Pick {
    CDrawObject* p;
    int nMode;
  };
  std::vector<Pick> m_picked;
};

// Holds keys down for the lifetime of the guard (Shift, Ctrl).
class CKeysDown {
 public:
  explicit CKeysDown(std::initializer_list<int> keys) {
    BYTE state[256] = {};
    for (int k : keys) state[k] = 0x80;
    SetKeyboardState(state);
  }
  ~CKeysDown() {
    BYTE state[256] = {};
    SetKeyboardState(state);
  }
};

}  // namespace areaedit_testing
