// The fixture of the mouse tests: an editor engine shown in a headless window, whose areas
// reach the engine's selection through the area editing services (clicks on drawings select
// them, Shift-clicks collect them), a floating rectangle class that can be copied for undo,
// and helpers that turn document points into the client points the window messages carry.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/undo.h"
#include "model/areaedit.h"
#include "model/descriptors.h"
#include "model/geomcombo.h"
#include "model/paraarea.h"
#include "objects/shapes/shapedialogs.h"
#include "platform/app/wnd.h"
#include "platform/core/module.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/support/engine/window_engine.h"
#include "tests/support/stateguard.h"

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

// The type id of the tests' construction: one the constructions' table builds on the selection
// and places by a drag (the plotted line of an analytic coordinate system; placing it does not
// ask whether the selection fits, the command's update does).
enum : LONG { TEST_CONSTRUCTION_TYPE = 772 };

// A construction: a rectangle built on the objects selected when it is placed.
class CMouseTestConstruction : public CMouseTestRect {
  DECLARE_DYNCREATE(CMouseTestConstruction)
 public:
  int GetObjectType() const override { return TEST_CONSTRUCTION_TYPE; }
};

// The editor engine (its areas reach its selection through the engine's area editing
// services), counting the modified flag.
using CMouseEngine = enginetest::CCountingEngine;

class MouseTest : public enginetest::WindowEngineTest {
 protected:
  void SetUp() override {
    WindowEngineTest::SetUp();
    ReleaseKeys();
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

  // The client point where a document point shows.
  CPoint ClientOf(CPoint doc) {
    const CPoint c = E().DocToCanvas(doc);
    return CPoint(c.x - E().GetView().GetHScroll(), c.y - E().GetView().GetVScroll());
  }
  CPoint ClientOfCanvas(CPoint c) { return CPoint(c.x - E().GetView().GetHScroll(), c.y - E().GetView().GetVScroll()); }
  // The document point under a client point.
  CPoint DocOf(CPoint client) {
    return E().CanvasToDoc(CPoint(client.x + E().GetView().GetHScroll(), client.y + E().GetView().GetVScroll()));
  }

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
    E().GetSelection().SetPending(p);
    return p;
  }

  void ResetPending() { E().GetSelection().DeletePending(); }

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
    testsupport::StateGuard::Rewind();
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

};

// The set-up sheet of an object that shows one as it is placed (a construction, a curve typed
// as a formula) answered OK as it opens.
class CAcceptSetUpSheet : public CShapeDialogs {
 public:
  CAcceptSetUpSheet() : m_pPrevious(SetShapeDialogs(this)) {}
  ~CAcceptSetUpSheet() override { SetShapeDialogs(m_pPrevious); }
  int RunPropertySheet(CDrawObject*) override { return IDOK; }

 private:
  CShapeDialogs* m_pPrevious;
};

}  // namespace mousetest
