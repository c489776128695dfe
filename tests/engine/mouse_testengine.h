// The fixture of the mouse tests: an editor engine shown in a headless window, whose areas
// reach the engine's selection through the area editing services (clicks on drawings select
// them, Shift-clicks collect them), a floating rectangle class that can be copied for undo,
// and helpers that turn document points into the client points the window messages carry.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/pelmora.h"
#include "engine/undo.h"
#include "model/areaedit.h"
#include "model/descriptors.h"
#include "model/geomcombo.h"
#include "model/paraarea.h"
#include "platform/app/wnd.h"
#include "platform/core/module.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"

namespace mousetest {

// A rectangle of 1000 x 500 (0.01 mm) floating in front of the text, clockwise from its
// top-left corner; its points can be joined (kind 0).
class CMouseTestRect : public CGeometryObject {
  DECLARE_DYNCREATE(CMouseTestRect)
 public:
  CMouseTestRect() : CGeometryObject(4, 1000, 500) {
    m_nLayoutMode = LAYOUT_IN_FRONT;
    m_pPoints[0] = POINT{0, 0};
    m_pPoints[1] = POINT{1000, 0};
    m_pPoints[2] = POINT{1000, 500};
    m_pPoints[3] = POINT{0, 500};
  }
  int GetObjectType() const override { return 130; }
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override {
    const POINT* pts = pSource != nullptr ? pSource : m_pPoints;
    if (nIndex == -1) {
      for (int i = 0; i < 4; ++i) {
        if (pDest != nullptr) pDest[i] = pts[i];
        if (pKind != nullptr) pKind[i] = 0;
      }
      return 4;
    }
    if (nIndex < 0 || nIndex >= 4) return 0;
    if (pDest != nullptr) pDest[0] = pts[nIndex];
    if (pKind != nullptr) *pKind = 0;
    return 1;
  }
  int GetAnchorPoint(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) override {
    return GetPoints(pDest, nFlag, pKind, pSource);
  }
};

// The type id the tests' construction table names.
enum : LONG { TEST_CONSTRUCTION_TYPE = 49990 };

// A construction: a rectangle built on the objects selected when it is placed.
class CMouseTestConstruction : public CMouseTestRect {
  DECLARE_DYNCREATE(CMouseTestConstruction)
 public:
  int GetObjectType() const override { return TEST_CONSTRUCTION_TYPE; }
};

// An editor engine whose areas keep their editing state in the engine's fields and select
// through the engine.
class CMouseEngine : public CTolvex, public CAreaEditServices {
 public:
  CMouseEngine(CWnd* pOwner, int w, int h) : CTolvex(pOwner, 0, 0, w, h) {}

  void SetModifiedFlag(BOOL b) override {
    if (b) ++nModified;
  }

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
  void SelectObject(CDrawObject* p) override { SetSelectedObject(p); }
  void DeselectObject() override { CPelmora::DeselectObject(); }
  CDrawObject* GetTransientCombo() const override { return m_pMultiSel; }
  void ForgetTransientCombo() override { m_pMultiSel = nullptr; }
  void PickForMultiSelection(CDrawObject* p, int nMode) override {
    if (nMode == MULTI_SELECT_ADD && m_pSelObject == nullptr)
      m_pSelObject = p;
    else if (nMode == MULTI_SELECT_ADD)
      AddToMultiSelection(p, TRUE);
  }
  int GetMultiSelectMode() const override { return g_nMultiSelectMode; }
  void ClearSelectionModes() override {
    g_nMultiSelectMode = MULTI_SELECT_NONE;
    g_nMoveMode = MOVE_MODE_NORMAL;
  }
  BOOL HasTableCellSelection() const override { return m_pSelTable != nullptr; }
  void ClearTableCellSelection() override { ClearTableSelection(); }
  void OnTableRowDeleted(CDrawObject*) override {}
  void MoveCaretOffTable() override {}
  BOOL RecordCharEdit(CPaibanArea* a, LONG nPos, BYTE lead, BYTE trail, BOOL bDel, BOOL bGroup) override {
    return ::RecordCharEdit(this, a, nPos, lead, trail, bDel, bGroup);
  }
  BOOL RecordRangeEdit(CPaibanArea* a, LONG nPos, LONG nEnd, BOOL bDel, BOOL bGroup) override {
    return ::RecordRangeEdit(this, a, nPos, nEnd, bDel, bGroup);
  }
  BOOL RecordObjectDeletion(CPaibanArea* a, CDrawObject* p, BOOL bGroup) override {
    return ::RecordObjectDeletion(this, a, p, bGroup);
  }
  void DropToolCursor() override {}
  BOOL ScrollToCaret() override { return FALSE; }
  void InvalidateView() override { CPelmora::InvalidateView(); }
  void HideCaret() override {}
  int DocToCanvasY(int y) const override { return CPelmora::DocToCanvasY(y); }
  int CanvasToDocY(int y) const override { return CPelmora::CanvasToDocY(y); }
  int GetClientHeight() const override { return m_rcClient.Height(); }
  int GetScrollY() const override { return m_nVScroll; }
  BOOL ScrollViewTo(int) override { return FALSE; }
  int GetHorzRulerHeight() const override { return CPelmora::GetHorzRulerHeight(); }
  int GetPageOfDocY(int y) const override { return m_nPageHeight > 0 ? y / m_nPageHeight : 0; }
  int GetPageHeight() const override { return m_nPageHeight; }
  BOOL IsSlidePaper() const override { return CPelmora::IsSlidePaper(); }
  BOOL IsLeftButtonDown() const override { return m_bButtonDown; }
  BOOL IsLabelEditing() const override { return FALSE; }
  int GetFindScope() const override { return 0; }

  int nModified = 0;
};

class MouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessInit();
    m_wnd = std::make_unique<CWnd>();
    ASSERT_TRUE(m_wnd->CreateEx(0, AfxRegisterWndClass(0), "doc", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight,
                                nullptr, nullptr));
    m_engine = std::make_unique<CMouseEngine>(m_wnd.get(), kWidth, kHeight);
    CMouseEngine* p = m_engine.get();
    auto* pFont = new CFontDescr;
    pFont->m_lf.lfCharSet = 134;
    pFont->m_lf.lfWeight = 400;
    pFont->m_nSize = 210;
    p->m_arrFonts.Add(pFont);
    p->m_arrParas.Add(new CParaDescr);
    p->InitAfterInsert(nullptr);
    p->LayoutLines(-1000000, 0);
    p->RecalcLayout();
    p->nModified = 0;
    ReleaseKeys();
  }
  void TearDown() override {
    ReleaseKeys();
    ::ReleaseCapture();
    m_engine.reset();
    m_wnd->DestroyWindow();
    HeadlessClearQueue();
    CWnd::DeleteTempMap();
    g_nMouseMode = MOUSE_MODE_NORMAL;
    g_nMultiSelectMode = MULTI_SELECT_NONE;
    g_nMoveMode = MOVE_MODE_NORMAL;
    g_nDragHandle = DRAG_HANDLE_NONE;
  }

  static void ReleaseKeys() {
    BYTE keys[256] = {};
    ::SetKeyboardState(keys);
  }
  static void HoldKey(int vk) {
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[vk] = 0x80;
    ::SetKeyboardState(keys);
  }

  CMouseEngine& E() { return *m_engine; }

  // The client point where a document point shows.
  CPoint ClientOf(CPoint doc) {
    const CPoint c = E().DocToCanvas(doc);
    return CPoint(c.x - E().m_nHScroll, c.y - E().m_nVScroll);
  }
  CPoint ClientOfCanvas(CPoint c) { return CPoint(c.x - E().m_nHScroll, c.y - E().m_nVScroll); }
  // The document point under a client point.
  CPoint DocOf(CPoint client) { return E().CanvasToDoc(CPoint(client.x + E().m_nHScroll, client.y + E().m_nVScroll)); }

  // A rectangle floating in the body with its top-left corner at the document point.
  template <class T = CMouseTestRect>
  T* AddRect(CPoint doc) {
    T* p = new T;
    p->m_pParent = &E();
    E().AddFloatingObject(p);
    E().AnchorObjectAt(doc.x, doc.y, p);
    p->MakeAbsolutePoints();
    return p;
  }

  // What the insertion command leaves for the mouse: a new object waiting to be placed.
  template <class T = CMouseTestRect>
  T* MakePending() {
    T* p = new T;
    p->m_pParent = &E();
    p->SetLayoutMode(LAYOUT_IN_FRONT);
    E().m_pPendingObject = p;
    return p;
  }

  void ResetPending() {
    delete E().m_pPendingObject;
    E().m_pPendingObject = nullptr;
  }

  // The body's text (one font, one paragraph run), laid out, caret at 0.
  void SetText(const std::string& text) {
    CMouseEngine* p = m_engine.get();
    p->m_strText = CString(text);
    p->m_arrAttr.RemoveAll();
    for (size_t i = 0; i < text.size(); ++i) p->m_arrAttr.Add(0);
    p->SetLineEnd(0, (int)text.size());
    p->m_arrRunFormat.RemoveAll();
    p->m_arrRunEnd.RemoveAll();
    p->m_arrRunFormat.Add(0);
    p->m_arrRunEnd.Add((LONG)text.size());
    p->m_nCaret = 0;
    p->LayoutLines(-1000000, 0);
    p->SetCurrentArea(p);
  }

  // A new document and window, for table tests that run several cases.
  void Fresh() {
    TearDown();
    SetUp();
  }

  // Press, moves on the way and release, as the window delivers them.
  void Drag(CPoint from, CPoint to, int nSteps = 1) {
    E().OnLButtonDown(MK_LBUTTON, from);
    for (int i = 1; i <= nSteps; ++i)
      E().OnMouseMove(MK_LBUTTON, CPoint(from.x + (to.x - from.x) * i / nSteps, from.y + (to.y - from.y) * i / nSteps));
    E().OnLButtonUp(0, to);
  }
  void Click(CPoint at) { Drag(at, at, 0); }

  bool InFrontList(const CDrawObject* p) {
    for (int i = 0; i < E().m_arrFrontObjects.GetSize(); ++i)
      if (E().m_arrFrontObjects[i] == p) return true;
    return false;
  }

  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;
  std::unique_ptr<CWnd> m_wnd;
  std::unique_ptr<CMouseEngine> m_engine;
};

}  // namespace mousetest
