// An engine for the undo tests: the document engine with the area editing services the
// areas call while typing and deleting (state kept in the engine's own fields, records made
// by the undo history's Record* functions), two fonts and one laid-out empty paragraph.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "engine/pelmora.h"
#include "engine/undo.h"
#include "model/areaedit.h"
#include "model/descriptors.h"
#include "model/hyperlink.h"

namespace undo_testing {

enum : WORD { FONT_PLAIN = 0, FONT_BIG = 1 };

inline CFontDescr* NewFont(const char* pszFace, BYTE nCharSet, WORD nSize) {
  auto* p = new CFontDescr;
  std::memset(p->m_lf.lfFaceName, 0, sizeof(p->m_lf.lfFaceName));
  std::strncpy(p->m_lf.lfFaceName, pszFace, LF_FACESIZE - 1);
  p->m_lf.lfCharSet = nCharSet;
  p->m_lf.lfWeight = 400;
  p->m_nSize = nSize;
  return p;
}

class CUndoTestEngine : public CPelmora {
 public:
  CUndoTestEngine() : CPelmora(nullptr, 0, 0, 800, 600) {
    m_arrFonts.Add(NewFont("宋体", 134, 210));
    m_arrFonts.Add(NewFont("Times New Roman", 0, 480));
    InitAfterInsert(nullptr);
    LayoutLines(-1000000, 0);
  }

  // ---- CAreaEditServices on the engine's fields ----
  LONG GetEditAnchor() const override { return m_nAnchor; }
  void SetEditAnchor(LONG n) override { m_nAnchor = n; }
  WORD GetTypingFont() const override { return m_nCurFont; }
  void SetTypingFont(WORD n) override { m_nCurFont = n; }
  BYTE GetPendingLeadByte() const override { return m_nLeadByte; }
  void SetPendingLeadByte(BYTE n) override { m_nLeadByte = n; }
  BYTE GetAtLineEnd() const override { return m_bAtLineEnd; }
  void SetAtLineEnd(BYTE b) override { m_bAtLineEnd = b; }
  CPoint GetRememberedCaretPoint() const override { return CPoint(m_nCaretX, m_nCaretY); }
  CDrawObject* GetSelectedObject() const override { return m_pSelObject; }
  void SelectObject(CDrawObject* p) override { m_pSelObject = p; }
  void DeselectObject() override { m_pSelObject = nullptr; }
  CDrawObject* GetTransientCombo() const override { return nullptr; }
  void ForgetTransientCombo() override {}
  void PickForMultiSelection(CDrawObject*, int) override {}
  int GetMultiSelectMode() const override { return 0; }
  void ClearSelectionModes() override {}
  BOOL HasTableCellSelection() const override { return FALSE; }
  void ClearTableCellSelection() override {}
  void OnTableRowDeleted(CDrawObject*) override {}
  void MoveCaretOffTable() override {}
  void DropToolCursor() override {}
  BOOL ScrollToCaret() override { return FALSE; }
  void InvalidateView() override {}
  void HideCaret() override {}
  BOOL ScrollViewTo(int) override { return FALSE; }
  int GetHorzRulerHeight() const override { return 0; }
  int GetPageOfDocY(int y) const override { return m_nPageHeight > 0 ? y / m_nPageHeight : 0; }
  int GetPageHeight() const override { return m_nPageHeight; }
  BOOL IsSlidePaper() const override { return CPelmora::IsSlidePaper(); }
  BOOL IsLeftButtonDown() const override { return FALSE; }
  BOOL IsLabelEditing() const override { return FALSE; }
  int GetFindScope() const override { return 0; }

  // ---- Helpers ----

  std::string Text() const { return m_strText.str(); }
  // Types bytes into the current area as the window's character messages would.
  void Type(const std::string& bytes) {
    for (char c : bytes) m_pCurArea->OnChar(static_cast<BYTE>(c));
  }
  // The caret and, when nAnchor is not -1, a selection of the body.
  void Select(LONG nAnchor, LONG nCaret) {
    SetCurrentArea(this);
    m_nAnchor = nAnchor;
    m_nCaret = nCaret;
  }
  // The document's content: text, attribute words, paragraph runs, hyperlinks and inline
  // objects, written out so that two states compare byte for byte.
  std::string Snapshot() const {
    std::string s = Text() + "|";
    for (int i = 0; i < m_arrAttr.GetSize(); ++i) s += std::to_string(m_arrAttr[i]) + ",";
    s += "|";
    for (int i = 0; i < m_arrRunFormat.GetSize(); ++i)
      s += std::to_string(m_arrRunFormat[i]) + "@" + std::to_string(m_arrRunEnd[i]) + ",";
    s += "|";
    for (int i = 0; i < GetHyperLinkCount(); ++i) {
      const tagHyperLink* p = GetHyperLink(i);
      s += std::to_string(p->m_nType) + ":" + std::to_string(p->m_nStart) + "-" + std::to_string(p->m_nEnd) + ":" +
           p->m_strPath.str() + ":" + p->m_strText.str() + ",";
    }
    s += "|" + std::to_string(m_arrObjects.GetSize());
    return s;
  }
};

}  // namespace undo_testing
