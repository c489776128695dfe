// A circuit inside a figure group: a symbol whose terminal is dragged takes the wires joined to
// it along, each re-routed by its own rules, through a chain of two wires and around a loop of
// joins without following anything twice.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/geomcombo.h"
#include "model/geometry.h"
#include "objects/physics/electricsource.h"
#include "objects/physics/linkline.h"
#include "tests/support/model/geom_test_objects.h"

namespace circuitfigure_test {

namespace {

class CircuitFigure : public ::testing::Test {
 protected:
  CircuitFigure() : m_engine(0.1) {}
  ~CircuitFigure() override { g_bHotJoin = 1; }

  template <class T>
  T* Add(std::unique_ptr<T> p, int x, int y) {
    T* pObject = m_engine.Place(p.get(), x, y);
    m_engine.GetFrontList()->Add(pObject);
    m_owned.push_back(std::move(p));
    return pObject;
  }
  // An HVH wire from (x0, y0) to (x1, y1) with its vertical run at a quarter of the way.
  CDrawObject_Physics_LinkLine_HVH* AddWire(int x0, int y0, int x1, int y1) {
    auto p = std::make_unique<CDrawObject_Physics_LinkLine_HVH>();
    p->m_pPoints[0] = POINT{0, 0};
    p->m_pPoints[1] = POINT{x1 - x0, y1 - y0};
    p->m_pPoints[2] = POINT{(x1 - x0) / 4, (y1 - y0) / 2};
    return Add(std::move(p), x0, y0);
  }
  static CPoint Work(const CGeometryObject* p, int i) { return CPoint(p->m_pWorkPoints[i]); }

  geomtest::CGeomTestEngine m_engine;
  std::vector<std::unique_ptr<CGeometryObject>> m_owned;
};

TEST_F(CircuitFigure, ADraggedTerminalReroutesTheJoinedWiresByTheirOwnRules) {
  // A resistor with its terminals at (2000, 1150) and (3800, 1150); wire A runs from its
  // second terminal to (5800, 3150), wire B from the same terminal to (3800, 5150).
  auto* s = Add(std::make_unique<CDrawObject_Physics_Electrics_Resistance>(), 2000, 1000);
  auto* a = AddWire(3800, 1150, 5800, 3150);
  auto* b = AddWire(3800, 1150, 3000, 5150);
  auto* c = AddWire(3000, 5150, 2000, 1150);  // from B's far end back to the first terminal
  auto f = std::make_unique<CGeometryCombo>();
  CGeometryCombo* pFigure = Add(std::move(f), 0, 0);
  pFigure->SetLayoutMode(LAYOUT_IN_FRONT);
  for (CGeometryObject* m : {(CGeometryObject*)s, (CGeometryObject*)a, (CGeometryObject*)b, (CGeometryObject*)c})
    pFigure->LinkDependent(m);
  CFigureGroupServices* pJoins = GetFigureServices(pFigure);
  pJoins->AppendHotJoin(CHotJoin(s, a, 1, 0));  // the symbol dropped onto A's start
  pJoins->AppendHotJoin(CHotJoin(a, b, 0, 0));  // A's start and B's start: the chain
  pJoins->AppendHotJoin(CHotJoin(b, c, 1, 0));  // B's end on C's start
  pJoins->AppendHotJoin(CHotJoin(c, s, 1, 0));  // C's end on the symbol: a loop
  pJoins->AppendHotJoin(CHotJoin(b, s, 0, 1));  // and straight back: another loop

  m_engine.m_pSelected = s;
  m_engine.m_drag.m_nHandle = 1;
  s->DragBy(m_engine.m_drag, 400, -600);  // the second terminal to (4200, 550)

  EXPECT_EQ(Work(s, 1), CPoint(4200, 550));
  EXPECT_EQ(Work(a, 0), CPoint(4200, 550)) << "A's start follows the terminal";
  EXPECT_EQ(Work(a, 1), CPoint(5800, 3150));
  // A's vertical run keeps its quarter of the way: 4200 + (5800 - 4200) / 4.
  EXPECT_EQ(Work(a, 2).x, 4600);
  EXPECT_EQ(Work(a, 2).y, (550 + 3150) / 2);
  EXPECT_EQ(Work(b, 0), CPoint(4200, 550)) << "B follows through A";
  EXPECT_EQ(Work(b, 2).x, 4200 + (3000 - 4200) / 4);
  EXPECT_EQ(Work(b, 1), CPoint(3000, 5150));
  EXPECT_EQ(Work(c, 0), CPoint(3000, 5150)) << "B's far end did not move, nor does C";
  EXPECT_EQ(Work(s, 0), CPoint(2000, 1150)) << "the loop back to the symbol moves nothing";
  EXPECT_EQ(m_engine.m_drag.m_nHandle, 1);
}

TEST_F(CircuitFigure, AWireJoinedToAMeterFollowsItsDraggedTerminal) {
  // The meter's first terminal at (1000, 1225) with a straight wire and a U bracket on it.
  auto* m = Add(std::make_unique<CDrawObject_Physics_Electrics_Meter_Volt>(), 1000, 1000);
  auto* line = Add(std::make_unique<CDrawObject_Physics_LinkLine_Line>(), 1000, 1225);
  auto* u = Add(std::make_unique<CDrawObject_Physics_LinkLine_U2>(), 1000, 1225);  // ends (1000, 1225), (1000, 3625)
  CGeometryCombo* pFigure = Add(std::make_unique<CGeometryCombo>(), 0, 0);
  pFigure->SetLayoutMode(LAYOUT_IN_FRONT);
  for (CGeometryObject* o : {(CGeometryObject*)m, (CGeometryObject*)line, (CGeometryObject*)u})
    pFigure->LinkDependent(o);
  GetFigureServices(pFigure)->AppendHotJoin(CHotJoin(m, line, 0, 0));
  GetFigureServices(pFigure)->AppendHotJoin(CHotJoin(m, u, 0, 0));
  m_engine.m_pSelected = m;
  m_engine.m_drag.m_nHandle = 0;
  m->DragBy(m_engine.m_drag, -500, 0);
  EXPECT_EQ(Work(line, 0), CPoint(500, 1225));
  EXPECT_EQ(Work(line, 1), CPoint(2800, 2425));
  EXPECT_EQ(Work(u, 0), CPoint(500, 1225));
  // The bracket keeps its 900 depth square to the line of its moved ends.
  const CPoint mid((500 + 1000) / 2, (1225 + 3625) / 2);
  const CPoint w2 = Work(u, 2);
  EXPECT_NEAR(std::hypot(w2.x - mid.x, w2.y - mid.y), 900, 2);
  EXPECT_GT(w2.x, mid.x);
}

}  // namespace

}  // namespace circuitfigure_test
