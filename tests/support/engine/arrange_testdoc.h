// The fixture of the object arrangement tests: an editor engine shown in a headless window
// with one empty laid-out paragraph, rectangles of any size that the type-id table can copy
// (so that undo snapshots are made as the program makes them), and helpers to place them,
// build a multi-selection in a given order and read an object's saved body.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/undo.h"
#include "model/areaedit.h"
#include "model/descriptors.h"
#include "model/geomcombo.h"
#include "model/paraarea.h"
#include "platform/app/wnd.h"
#include "platform/core/file.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/support/engine/type_row_util.h"
#include "tests/support/engine/window_engine.h"
#include "tests/support/stateguard.h"

namespace arrangetest {

// A rectangle (clockwise from its top-left corner) of the given size, in front of the text
// unless told otherwise. Its class takes a free row of the type-id table.
class CArrangeRect : public enginetest::CRowClass<CArrangeRect, CGeometryObject> {
 public:
  explicit CArrangeRect(int w = 1000, int h = 500) : CRowClass(4, w, h) {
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
};

using CArrangeEngine = enginetest::CCountingEngine;

class ArrangeFixture : public enginetest::WindowEngineTest {
 protected:
  // A new document and window, for tests that run several cases.
  void Fresh() {
    TearDown();
    testsupport::StateGuard::Rewind();
    SetUp();
  }

  // Whether the object is the selected object or a member of the multi-selection.
  bool IsPicked(CDrawObject* p) {
    if (E().GetSelection().GetSelected() == p) return true;
    CGeometryCombo* pFigure = E().GetSelection().GetMultiSel();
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
      if (E().GetSelection().GetSelected() == nullptr)
        E().GetSelection().SetSelected(p);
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

};

}  // namespace arrangetest
