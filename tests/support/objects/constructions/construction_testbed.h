// A test engine for constructions built on shapes: shapes owned by the test and floating in
// front of its one line, constructions built on them in one figure as the engine builds them,
// drags made and committed through the drag protocol, and the points where they stand. One
// canvas pixel is one hundredth of a millimetre, so drags are exact.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/geomcombo.h"
#include "tests/support/model/geom_test_objects.h"

namespace geomtest {

class ConstructionTestBed : public ::testing::Test {
 protected:
  ConstructionTestBed() : m_engine(1.0) {}
  void SetUp() override { InstallGeometryLinkHooks(); }

  // The test owns the object; it floats in front of the text.
  template <class T>
  T* Own(T* p) {
    p->m_nLayoutMode = LAYOUT_IN_FRONT;
    m_objects.emplace_back(p);
    m_engine.GetFrontList()->Add(p);
    return p;
  }
  // A construction of the class with its rectangle at (x, y) (the click), built on the
  // parents and then on the figure the first parent is in (a new figure of the parents when
  // it is in none), and computed.
  template <class T>
  T* Build(std::vector<CGeometryObject*> parents, int x, int y) {
    T* p = m_engine.Place(Own(new T), x, y);
    CGeometryObject* figure = parents[0]->GetComboObject();
    if (figure == nullptr) figure = m_engine.Place(Own(new CGeometryCombo), 0, 0);
    for (CGeometryObject* q : parents) {
      if (q->GetComboObject() == nullptr) figure->LinkDependent(q);
      q->LinkDependent(p);
    }
    figure->LinkDependent(p);
    p->Recompute();
    p->MakeAbsolutePoints();
    return p;
  }
  // Drags the object's handle (or DRAG_HANDLE_MOVE) by (dx, dy) and commits, as the engine
  // does with the object selected.
  void Drag(CGeometryObject* p, int nHandle, int dx, int dy) {
    m_engine.m_pSelected = p;
    m_engine.m_drag.m_nHandle = nHandle;
    m_engine.m_drag.m_ptStart = POINT{100, 100};
    m_engine.m_drag.m_ptLast = POINT{100 + dx, 100 + dy};
    p->ApplyDrag(m_engine.m_drag);
    p->CommitDrag(m_engine.m_drag);
    m_engine.m_pSelected = nullptr;
  }
  // Point i in document coordinates, from the rectangle and the stored points.
  static POINT At(const CGeometryObject* p, int i) {
    CRect rc;
    p->GetRect(rc);
    return POINT{rc.left + p->m_pPoints[i].x, rc.top + p->m_pPoints[i].y};
  }

  CGeomTestEngine m_engine;
  std::vector<std::unique_ptr<CGeometryObject>> m_objects;
};

}  // namespace geomtest
