// The fixture of the object arrangement tests: an editor engine shown in a headless window
// with one empty laid-out paragraph, rectangles of any size that the type-id table can copy
// (so that undo snapshots are made as the program makes them), and helpers to place them,
// build a multi-selection in a given order and read an object's saved body.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/pelmora.h"
#include "engine/undo.h"
#include "model/areaedit.h"
#include "model/descriptors.h"
#include "model/geomcombo.h"
#include "model/paraarea.h"
#include "platform/app/wnd.h"
#include "platform/core/file.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "type_row_util.h"

namespace arrangetest {

// A rectangle (clockwise from its top-left corner) of the given size, in front of the text
// unless told otherwise. Its class takes a free row of the type-id table.
class CArrangeRect : public CGeometryObject {
 public:
  explicit CArrangeRect(int w = 1000, int h = 500) : CGeometryObject(4, w, h) {
    m_nLayoutMode = LAYOUT_IN_FRONT;
    SetSize(w, h);
  }
  void SetSize(int w, int h) {
    m_nWidth = w;
    m_nHeight = h;
    m_pPoints[0] = POINT{0, 0};
    m_pPoints[1] = POINT{w, 0};
    m_pPoints[2] = POINT{w, h};
    m_pPoints[3] = POINT{0, h};
  }
  static CRuntimeClass* s_pRecord;
  static LONG TypeId() {
    static LONG id = enginetest::ClaimRow(&Create, RUNTIME_CLASS(CGeometryObject), &s_pRecord);
    return id;
  }
  static CObject* Create() { return new CArrangeRect; }
  int GetObjectType() const override { return TypeId(); }
  CRuntimeClass* GetRuntimeClass() const override {
    TypeId();
    return s_pRecord;
  }
};
inline CRuntimeClass* CArrangeRect::s_pRecord = nullptr;

// The editor engine, counting the modified flag.
class CArrangeEngine : public CTolvex {
 public:
  CArrangeEngine(CWnd* pOwner, int w, int h) : CTolvex(pOwner, 0, 0, w, h) {}
  void SetModifiedFlag(BOOL b) override {
    if (b) ++nModified;
  }
  int nModified = 0;
};

class ArrangeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessInit();
    m_wnd = std::make_unique<CWnd>();
    ASSERT_TRUE(m_wnd->CreateEx(0, AfxRegisterWndClass(0), "doc", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight,
                                nullptr, nullptr));
    m_engine = std::make_unique<CArrangeEngine>(m_wnd.get(), kWidth, kHeight);
    CArrangeEngine* p = m_engine.get();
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
  }
  void TearDown() override {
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

  CArrangeEngine& E() { return *m_engine; }

  // A new document and window, for tests that run several cases.
  void Fresh() {
    TearDown();
    SetUp();
  }

  // Whether the object is the selected object or a member of the multi-selection.
  bool IsPicked(CDrawObject* p) {
    if (E().m_pSelObject == p) return true;
    CGeometryCombo* pFigure = E().m_pMultiSel;
    const auto* g = dynamic_cast<const CGeometryObject*>(p);
    for (int i = 0; pFigure != nullptr && i < pFigure->GetDependentCount(); ++i)
      if (pFigure->GetDependent(i) == g) return true;
    return false;
  }

  // A rectangle of w x h floating in the body (layout mode nMode) with its top-left corner
  // at the document point.
  template <class T = CArrangeRect>
  T* AddRect(int x, int y, int w, int h, BYTE nMode = LAYOUT_IN_FRONT) {
    T* p = new T;
    p->SetSize(w, h);
    p->m_nLayoutMode = nMode;
    p->m_pParent = &E();
    E().AddFloatingObject(p);
    E().AnchorObjectAt(x, y, p);
    p->MakeAbsolutePoints();
    return p;
  }

  // The objects selected one after the other: the first becomes the selected object, the
  // others join the multi-selection in this order.
  void SelectInOrder(std::initializer_list<CDrawObject*> objects) {
    E().DeselectObject();
    for (CDrawObject* p : objects) {
      if (E().m_pSelObject == nullptr)
        E().m_pSelObject = p;
      else
        ASSERT_EQ(1, E().AddToMultiSelection(p, TRUE));
    }
  }

  static CRect RectOf(const CDrawObject* p) {
    CRect rc;
    p->GetRect(rc);
    return rc;
  }

  // The object's persistent body as the document file stores it.
  static std::string BodyOf(const CDrawObject* p) {
    CMemFile mem;
    p->Save(&mem);
    const ULONGLONG n = mem.GetLength();
    std::string bytes((size_t)n, '\0');
    mem.SeekToBegin();
    if (n > 0) mem.Read(&bytes[0], (UINT)n);
    return bytes;
  }

  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;
  std::unique_ptr<CWnd> m_wnd;
  std::unique_ptr<CArrangeEngine> m_engine;
};

}  // namespace arrangetest
