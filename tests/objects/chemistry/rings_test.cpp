// Rings of structural formulas placed with the mouse in a document: created as regular polygons
// of 6 mm edges, turned into joined bonds when the placement ends (the ring itself leaves the
// document), snapped onto a bond under the mouse on the mouse's side and reusing it, sharing an
// edge with another ring, the benzene variants' double bonds and inner circle, the side count
// asked, and the whole placement as one undo step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "engine/inserttables.h"
#include "model/geomcombo.h"
#include "model/typetable.h"
#include "objects/chemistry/bond.h"
#include "objects/chemistry/ring.h"
#include "objects/chemistry/ringellipse.h"
#include "objects/shapes/shapedialogs.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"
#include "tests/objects/formula/formula_testdoc.h"
#include "tests/support/engine/mouse_testengine.h"
#include "tests/support/engine/reopen_testdoc.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/seedcorpus.h"

namespace rings_test {

namespace {

using namespace mousetest;
using Bond = CDrawObject_Chemistry_Bond;

CPoint Abs(const CGeometryObject* p, int i) {
  CRect rc;
  p->GetRect(rc);
  return CPoint(p->m_pPoints[i].x + rc.left, p->m_pPoints[i].y + rc.top);
}

double Length(const CGeometryObject* p) {
  const CPoint a = Abs(p, 0), b = Abs(p, 1);
  return std::hypot((double)b.x - a.x, (double)b.y - a.y);
}

// Which side of the line a-b the point lies on (sign of the cross product, screen axes).
double Side(CPoint a, CPoint b, CPoint p) {
  return (double)(b.x - a.x) * (p.y - a.y) - (double)(b.y - a.y) * (p.x - a.x);
}

// The side-count question answered with a count, or cancelled (0).
class CAnswerSides : public CShapeDialogs {
 public:
  explicit CAnswerSides(int n) : m_n(n) {}
  BOOL AskSideCount(CWnd*, int& nSides) override {
    m_nOffered = nSides;
    if (m_n <= 0) return FALSE;
    nSides = m_n;
    return TRUE;
  }
  int m_n;
  int m_nOffered = 0;
};

class RingsTest : public MouseTest {
 protected:
  void TearDown() override {
    SetShapeDialogs(nullptr);
    MouseTest::TearDown();
  }
  template <class T>
  std::vector<T*> All() {
    std::vector<T*> found;
    int nCursor = 0;
    while (CDrawObject* p = E().NextFloatingObject(nCursor))
      if (auto* q = dynamic_cast<T*>(p)) found.push_back(q);
    return found;
  }
  // A bond from one document point to another, floating in front of the text.
  Bond* AddBond(CPoint from, CPoint to) {
    auto* p = new Bond;
    p->m_pParent = &E();
    p->SetLayoutMode(LAYOUT_IN_FRONT);
    const LONG l = std::min(from.x, to.x), t = std::min(from.y, to.y);
    p->m_nWidth = std::abs(to.x - from.x);
    p->m_nHeight = std::abs(to.y - from.y);
    p->m_pPoints[0] = POINT{from.x - l, from.y - t};
    p->m_pPoints[1] = POINT{to.x - l, to.y - t};
    E().AddFloatingObject(p);
    E().AnchorObjectAt(l, t, p);
    p->MakeAbsolutePoints();
    return p;
  }
  // A ring of the class made pending, then pressed at one document point and released at
  // another after moving there in steps.
  template <class T>
  void PlaceRing(CPoint from, CPoint to, int nSteps = 4) {
    T* p = MakePending<T>();
    ASSERT_TRUE(p->InitAfterInsert(nullptr));
    Drag(ClientOf(from), ClientOf(to), nSteps);
  }
  CGeometryObject* SelectedFigure() {
    CDrawObject* p = E().GetSelection().GetSelected();
    return IsFigureGroup(p) ? static_cast<CGeometryObject*>(p) : nullptr;
  }
  // Every bond joined to another at each of its two ends.
  static void ExpectClosedChain(CGeometryObject* pFigure, const std::vector<Bond*>& bonds) {
    CFigureGroupServices* f = GetFigureServices(pFigure);
    ASSERT_NE(nullptr, f);
    for (Bond* b : bonds) {
      for (int nEnd = 0; nEnd < 2; ++nEnd) {
        bool bJoined = false;
        for (int j = 0; j < f->GetHotJoinCount(); ++j) {
          const CHotJoin& join = f->GetHotJoin(j);
          if ((join.m_pFirst == b && join.m_nFirstIndex == nEnd) ||
              (join.m_pSecond == b && join.m_nSecondIndex == nEnd))
            bJoined = true;
        }
        EXPECT_TRUE(bJoined) << "end " << nEnd;
      }
    }
  }
};

TEST_F(RingsTest, NewRingsAreRegularWithSixMillimetreEdgesFromTheTopClockwise) {
  struct tagCase {
    CDrawObject_Chemistry_Ring* p;
    int n;
  };
  CDrawObject_Chemistry_Ring3 r3;
  CDrawObject_Chemistry_Ring4 r4;
  CDrawObject_Chemistry_Ring5 r5;
  CDrawObject_Chemistry_Ring6 r6;
  CDrawObject_Chemistry_Benzene b1;
  CDrawObject_Chemistry_Benzene2 b2;
  for (const tagCase& c : {tagCase{&r3, 3}, {&r4, 4}, {&r5, 5}, {&r6, 6}, {&b1, 6}, {&b2, 6}}) {
    SCOPED_TRACE(c.p->GetObjectType());
    ASSERT_TRUE(c.p->InitAfterInsert(nullptr));
    ASSERT_EQ(c.n, c.p->m_nPointCount);
    const POINT* v = c.p->m_pPoints;
    for (int i = 0; i < c.n; ++i) {
      const POINT a = v[i], b = v[(i + 1) % c.n];
      EXPECT_NEAR(600, std::hypot((double)b.x - a.x, (double)b.y - a.y), 2);
      EXPECT_GE(v[i].y, v[0].y) << "vertex 0 on top";
    }
    EXPECT_GT(v[1].x, v[0].x) << "vertex 1 right of the top: clockwise on screen";
    int nMaxX = 0, nMaxY = 0;
    for (int i = 0; i < c.n; ++i) {
      EXPECT_GE(v[i].x, 0);
      nMaxX = std::max<int>(nMaxX, v[i].x);
      nMaxY = std::max<int>(nMaxY, v[i].y);
    }
    EXPECT_EQ(nMaxX, c.p->m_nWidth);
    EXPECT_EQ(nMaxY, c.p->m_nHeight);
    POINT anchor{};
    EXPECT_EQ(1, c.p->GetAnchorPoint(&anchor, 0, nullptr, nullptr));
    EXPECT_EQ(v[0].x, anchor.x);
    EXPECT_EQ(0, c.p->GetPoints(nullptr, -1, nullptr, nullptr)) << "no key points";
  }
}

TEST_F(RingsTest, ThePolygonRingAsksItsSideCountAndCancelInsertsNothing) {
  CAnswerSides seven(7);
  SetShapeDialogs(&seven);
  CDrawObject_Chemistry_RingN ring;
  ASSERT_TRUE(ring.InitAfterInsert(nullptr));
  EXPECT_EQ(6, seven.m_nOffered);
  EXPECT_EQ(7, ring.m_nPointCount);

  CAnswerSides cancel(0);
  SetShapeDialogs(&cancel);
  const int nBefore = E().m_arrFrontObjects.GetSize();
  OnConstructionCommand(&E(), 43824);
  EXPECT_EQ(nullptr, E().GetSelection().GetPending());
  Click(ClientOf(CPoint(3000, 3000)));
  EXPECT_EQ(nBefore, E().m_arrFrontObjects.GetSize());
  EXPECT_TRUE(All<CDrawObject_Chemistry_Ring>().empty());
}

// The placement of a ring that leaves the document is recorded without the ring itself: undo
// and redo run on objects that are all alive (the address checker watches this test).
TEST_F(RingsTest, AHexagonOnFreePaperBecomesSixJoinedBondsAndOneUndoTakesThemAway) {
  PlaceRing<CDrawObject_Chemistry_Ring6>(CPoint(3000, 3000), CPoint(4000, 3000));
  EXPECT_TRUE(All<CDrawObject_Chemistry_Ring>().empty()) << "the ring is gone";
  EXPECT_EQ(nullptr, E().GetSelection().GetPending());
  std::vector<Bond*> bonds = All<Bond>();
  ASSERT_EQ(6u, bonds.size());
  CGeometryObject* pFigure = SelectedFigure();
  ASSERT_NE(nullptr, pFigure) << "the bonds' figure is selected";
  for (Bond* b : bonds) {
    EXPECT_EQ(0, b->m_nStyle);
    EXPECT_NEAR(600, Length(b), 3);
    EXPECT_EQ(pFigure, b->GetComboObject());
  }
  ExpectClosedChain(pFigure, bonds);
  // Vertex 0 stays where it was pressed.
  std::set<std::pair<LONG, LONG>> ends;
  for (Bond* b : bonds)
    for (int i = 0; i < 2; ++i) ends.insert({Abs(b, i).x, Abs(b, i).y});
  const CPoint press = DocOf(ClientOf(CPoint(3000, 3000)));
  EXPECT_EQ(1u, ends.count({press.x, press.y}));
  EXPECT_MODEL_VALID(E());

  E().UndoLastGroup();
  EXPECT_TRUE(All<Bond>().empty());
  EXPECT_TRUE(All<CGeometryCombo>().empty());
  EXPECT_MODEL_VALID(E());
  E().RedoNextGroup();
  bonds = All<Bond>();
  ASSERT_EQ(6u, bonds.size());
  ASSERT_NE(nullptr, bonds[0]->GetComboObject());
  ExpectClosedChain(bonds[0]->GetComboObject(), bonds);
  EXPECT_EQ(6, GetFigureServices(bonds[0]->GetComboObject())->GetHotJoinCount());
  EXPECT_MODEL_VALID(E());
  E().UndoLastGroup();
  EXPECT_TRUE(All<Bond>().empty());
}

TEST_F(RingsTest, AFreeRingTurnsTowardsTheDragAndShiftSizesItByTheDrag) {
  struct tagCase {
    CSize drag;
    bool bShift;
    double dEdge;     // expected edge length (0: the drag's, in whole pixels)
    double dDegrees;  // expected direction of edge 0 from vertex 0 (y up)
  };
  // A new hexagon's edge 0 leaves its top vertex 30 degrees below level; the drag turns it by
  // the drag's own direction.
  for (const tagCase& c : {tagCase{{1500, 0}, false, 600, -30}, tagCase{{0, -1500}, false, 600, 60},
                           tagCase{{1000, 0}, true, 0, -30}, tagCase{{300, 500}, true, 0, -30 - 59.04}}) {
    SCOPED_TRACE(testing::Message() << c.drag.cx << "," << c.drag.cy << (c.bShift ? " shift" : ""));
    Fresh();
    if (c.bShift) HoldKey(VK_SHIFT);
    const CPoint press(4000, 4000);
    PlaceRing<CDrawObject_Chemistry_Ring6>(press, press + c.drag, 3);
    ReleaseKeys();
    const std::vector<Bond*> bonds = All<Bond>();
    ASSERT_EQ(6u, bonds.size());
    const CPoint v0 = DocOf(ClientOf(press));
    const CPoint end = DocOf(ClientOf(press + c.drag));
    const double dEdge = c.dEdge > 0 ? c.dEdge : std::hypot((double)end.x - v0.x, (double)end.y - v0.y);
    for (Bond* b : bonds) EXPECT_NEAR(dEdge, Length(b), 4);
    // The new bonds run along the ring's edges: the one that starts at vertex 0 is edge 0.
    double dBest = 1e9;
    for (Bond* b : bonds) {
      if (std::abs(Abs(b, 0).x - v0.x) + std::abs(Abs(b, 0).y - v0.y) >= 40) continue;
      const CPoint d = Abs(b, 1) - Abs(b, 0);
      const double a = std::atan2(-(double)d.y, (double)d.x) * 180.0 / 3.14159265358979323846;
      dBest = std::min(dBest, std::fabs(std::remainder(a - c.dDegrees, 360.0)));
    }
    EXPECT_LT(dBest, 2.5);
  }
}

TEST_F(RingsTest, ARingDroppedOnABondReusesItAndLiesOnTheMouseSide) {
  struct tagCase {
    int nMouseDy;  // where the mouse is released: on the bond, just above (negative) or below it
  };
  for (const tagCase& c : {tagCase{-60}, tagCase{60}}) {
    SCOPED_TRACE(c.nMouseDy);
    Fresh();
    const CPoint a(4000, 5000), b(4600, 5000);
    Bond* pOld = AddBond(a, b);
    PlaceRing<CDrawObject_Chemistry_Ring6>(CPoint(2000, 2000), CPoint(4300, 5000 + c.nMouseDy), 6);
    EXPECT_TRUE(All<CDrawObject_Chemistry_Ring>().empty());
    const std::vector<Bond*> bonds = All<Bond>();
    ASSERT_EQ(6u, bonds.size()) << "the bond under the mouse is one of the ring's edges";
    ASSERT_NE(nullptr, pOld->GetComboObject());
    ExpectClosedChain(pOld->GetComboObject(), bonds);
    for (Bond* q : bonds) {
      if (q == pOld) continue;
      for (int i = 0; i < 2; ++i) {
        const CPoint p = Abs(q, i);
        if (std::abs(p.x - a.x) + std::abs(p.y - a.y) < 3 || std::abs(p.x - b.x) + std::abs(p.y - b.y) < 3) continue;
        EXPECT_GT(Side(a, b, p) * c.nMouseDy, 0) << "vertex on the mouse's side";
      }
    }
    // Undo: the bond is alone again, out of any figure; redo rejoins it.
    E().UndoLastGroup();
    EXPECT_EQ(std::vector<Bond*>{pOld}, All<Bond>());
    EXPECT_EQ(nullptr, pOld->GetComboObject());
    EXPECT_MODEL_VALID(E());
    E().RedoNextGroup();
    EXPECT_EQ(6u, All<Bond>().size());
    ASSERT_NE(nullptr, pOld->GetComboObject());
    ExpectClosedChain(pOld->GetComboObject(), All<Bond>());
    EXPECT_MODEL_VALID(E());
  }
}

TEST_F(RingsTest, TwoHexagonsSharingAnEdgeLeaveOneBondThere) {
  PlaceRing<CDrawObject_Chemistry_Ring6>(CPoint(3000, 3000), CPoint(4000, 3000));
  std::vector<Bond*> first = All<Bond>();
  ASSERT_EQ(6u, first.size());
  // The second ring is dropped onto the first ring's edge 1, on its outer side.
  Bond* pEdge = nullptr;
  for (Bond* b : first)
    if (Abs(b, 0).x > 3300 && Abs(b, 1).x > 3300) pEdge = b;
  ASSERT_NE(nullptr, pEdge);
  const CPoint a = Abs(pEdge, 0), b = Abs(pEdge, 1);
  // Released on the edge, a little outside the first ring.
  const CPoint mid((a.x + b.x) / 2, (a.y + b.y) / 2);
  const CPoint centre(3000, 3000 + 600);
  const double d = std::hypot((double)mid.x - centre.x, (double)mid.y - centre.y);
  const CPoint out(mid.x + (LONG)(60 * (mid.x - centre.x) / d), mid.y + (LONG)(60 * (mid.y - centre.y) / d));
  PlaceRing<CDrawObject_Chemistry_Ring6>(CPoint(8000, 2000), out, 6);
  const std::vector<Bond*> bonds = All<Bond>();
  EXPECT_EQ(11u, bonds.size());
  // No two bonds on the same edge.
  std::set<std::pair<std::pair<LONG, LONG>, std::pair<LONG, LONG>>> edges;
  for (Bond* q : bonds) {
    auto p0 = std::make_pair(Abs(q, 0).x / 50, Abs(q, 0).y / 50),
         p1 = std::make_pair(Abs(q, 1).x / 50, Abs(q, 1).y / 50);
    EXPECT_TRUE(edges.insert(std::minmax(p0, p1)).second);
  }
  EXPECT_EQ(first[0]->GetComboObject(), bonds.back()->GetComboObject()) << "one figure";
  EXPECT_MODEL_VALID(E());
}

// A ring dropped between two figures, sharing an edge with each (the middle ring of three in a
// row): the first figure is a ring placed before (in the history), the second two bonds joined
// end to end. The ring's bonds join both, and the two figures become one. That is one undo
// step: one undo leaves the document as it was (both figures back with their members and joins),
// the history before it kept; one redo makes the one figure again.
TEST_F(RingsTest, ARingJoiningTwoFiguresIsOneUndoStep) {
  // The first ring, and the edge of it the middle ring is dropped on (its right-hand edge, a
  // little outside it).
  auto placeFirst = [this](CPoint* pOut) {
    PlaceRing<CDrawObject_Chemistry_Ring6>(CPoint(3000, 3000), CPoint(4000, 3000));
    Bond* pEdge = nullptr;
    for (Bond* b : All<Bond>())
      if (Abs(b, 0).x > 3300 && Abs(b, 1).x > 3300) pEdge = b;
    ASSERT_NE(nullptr, pEdge);
    const CPoint a = Abs(pEdge, 0), b = Abs(pEdge, 1);
    const CPoint mid((a.x + b.x) / 2, (a.y + b.y) / 2);
    const CPoint centre(3000, 3000 + 600);
    const double d = std::hypot((double)mid.x - centre.x, (double)mid.y - centre.y);
    *pOut = CPoint(mid.x + (LONG)(60 * (mid.x - centre.x) / d), mid.y + (LONG)(60 * (mid.y - centre.y) / d));
  };
  // Where the middle ring's edge across from the shared one lies: found by a ring placed alone.
  CPoint out;
  placeFirst(&out);
  const std::vector<Bond*> first = All<Bond>();
  PlaceRing<CDrawObject_Chemistry_Ring6>(CPoint(8000, 2000), out, 6);
  Bond* pFar = nullptr;
  double dFar = 0;
  for (Bond* b : All<Bond>()) {
    if (std::find(first.begin(), first.end(), b) != first.end()) continue;
    const double dx = (Abs(b, 0).x + Abs(b, 1).x) / 2.0;
    if (dx > dFar) dFar = dx, pFar = b;
  }
  ASSERT_NE(nullptr, pFar);
  const CPoint farFrom = Abs(pFar, 0), farTo = Abs(pFar, 1);

  Fresh();
  placeFirst(&out);
  CGeometryObject* pFirstFigure = All<Bond>()[0]->GetComboObject();
  ASSERT_NE(nullptr, pFirstFigure);
  // The second figure: a bond on that edge, a second bond joined to its end.
  Bond* pB = AddBond(farFrom, farTo);
  Bond* pB2 = AddBond(farTo, farTo + CSize(500, 300));
  E().GetSelection().SetSelected(pB2);
  pB2->HotJoinWith(pB, 1, 0);
  CGeometryObject* pSecondFigure = pB->GetComboObject();
  ASSERT_NE(nullptr, pSecondFigure);
  ASSERT_NE(pFirstFigure, pSecondFigure);
  E().GetSelection().SetSelected(nullptr);
  EXPECT_MODEL_VALID(E());
  const std::vector<BYTE> before = enginetest::DocumentBytes(E());
  const LONG nSteps = E().GetUndo().GetCount();
  ASSERT_GT(nSteps, 0);

  PlaceRing<CDrawObject_Chemistry_Ring6>(CPoint(8000, 2000), out, 6);
  const std::vector<Bond*> bonds = All<Bond>();
  ASSERT_EQ(6u + 2u + 4u, bonds.size()) << "two edges of the ring were there";
  CGeometryObject* pFigure = bonds[0]->GetComboObject();
  ASSERT_NE(nullptr, pFigure);
  for (Bond* b : bonds) EXPECT_EQ(pFigure, b->GetComboObject());
  EXPECT_EQ(1u, All<CGeometryCombo>().size()) << "one figure";
  EXPECT_MODEL_VALID(E());
  const std::vector<BYTE> after = enginetest::DocumentBytes(E());

  E().UndoLastGroup();
  EXPECT_EQ(E().GetUndo().GetPosition(), nSteps) << "the placement is one step after the history before it";
  EXPECT_TRUE(enginetest::DocumentBytes(E()) == before) << "one undo: the document as before";
  EXPECT_EQ(pFirstFigure, All<Bond>()[0]->GetComboObject());
  EXPECT_EQ(pSecondFigure, pB->GetComboObject());
  EXPECT_EQ(pSecondFigure, pB2->GetComboObject());
  EXPECT_MODEL_VALID(E());
  E().RedoNextGroup();
  EXPECT_TRUE(enginetest::DocumentBytes(E()) == after) << "one redo: the document as after";
  EXPECT_EQ(1u, All<CGeometryCombo>().size());
  EXPECT_MODEL_VALID(E());
  enginetest::ExpectReopensIdentical(E(), "rings_joining_figures");
  // Undone again, and the first ring's own placement after it: nothing of the first figure
  // stays; the second figure is as it was made.
  E().UndoLastGroup();
  E().UndoLastGroup();
  EXPECT_EQ(std::vector<Bond*>({pB, pB2}), All<Bond>());
  EXPECT_EQ(pSecondFigure, pB->GetComboObject());
  EXPECT_MODEL_VALID(E());
}

TEST_F(RingsTest, BenzeneGivesDoubleBondsOnAlternateEdgesWithTheirSecondLinesInside) {
  for (int nMouseDy : {0, -60, 60}) {
    SCOPED_TRACE(nMouseDy);
    Fresh();
    std::vector<Bond*> bonds;
    if (nMouseDy == 0) {
      PlaceRing<CDrawObject_Chemistry_Benzene>(CPoint(3000, 3000), CPoint(3000, 3000), 0);
    } else {
      AddBond(CPoint(4000, 5000), CPoint(4600, 5000));
      PlaceRing<CDrawObject_Chemistry_Benzene>(CPoint(2000, 2000), CPoint(4300, 5000 + nMouseDy), 6);
    }
    bonds = All<Bond>();
    ASSERT_EQ(6u, bonds.size());
    double cx = 0, cy = 0;
    for (Bond* b : bonds) {
      cx += Abs(b, 0).x + Abs(b, 1).x;
      cy += Abs(b, 0).y + Abs(b, 1).y;
    }
    cx /= 12;
    cy /= 12;
    int nDouble = 0;
    for (Bond* b : bonds) {
      if (b->GetKind() != 1) continue;
      ++nDouble;
      EXPECT_EQ(200, b->m_nMeasure1);
      // The second line lies at +y of the bond's own frame, or -y when reversed.
      const CPoint p = Abs(b, 0), q = Abs(b, 1);
      const double nx = -(double)(q.y - p.y), ny = (double)(q.x - p.x);
      const double toCentre = nx * (cx - (p.x + q.x) / 2.0) + ny * (cy - (p.y + q.y) / 2.0);
      EXPECT_GT(b->IsReversed() ? -toCentre : toCentre, 0) << "second line inside the ring";
    }
    EXPECT_EQ(nMouseDy == 0 ? 3 : 2, nDouble) << "edges 0, 2 and 4 (the reused bond stays single)";
  }
}

TEST_F(RingsTest, TheInnerCircleOfBenzeneTwoFollowsTheBonds) {
  CDrawObject_Chemistry_Benzene2 sample;
  ASSERT_TRUE(sample.InitAfterInsert(nullptr));
  const int nInscribed = (int)(300 * std::sqrt(3.0) / std::sin(3.14159265358979323846 / 6) / 2);
  PlaceRing<CDrawObject_Chemistry_Benzene2>(CPoint(3000, 3000), CPoint(3000, 3000), 0);
  const std::vector<Bond*> bonds = All<Bond>();
  ASSERT_EQ(6u, bonds.size());
  for (Bond* b : bonds) EXPECT_EQ(0, b->m_nStyle);
  const auto circles = All<CDrawObject_Chemistry_Ellipse>();
  ASSERT_EQ(1u, circles.size());
  CDrawObject_Chemistry_Ellipse* pCircle = circles[0];
  EXPECT_EQ(4910, pCircle->GetObjectType());
  // The ellipse of its frame's four points: no centre point, no key point, no fifth handle.
  EXPECT_EQ(4, pCircle->GetPointCount());
  EXPECT_EQ(0, pCircle->GetAnchorPoint(nullptr, 0, nullptr, nullptr));
  EXPECT_EQ(4, pCircle->GetHandlePoints(nullptr));
  {
    // Four points in the file, eight bytes fewer than an ellipse of five; either body loads
    // into an ellipse made by its type with the points it holds.
    CDrawObject_Chemistry_Ellipse five;
    const std::vector<BYTE> body4 = formulatest::SaveBody(pCircle), body5 = formulatest::SaveBody(&five);
    EXPECT_EQ(body5.size() - 8, body4.size());
    for (const std::vector<BYTE>* pBody : {&body4, &body5}) {
      std::unique_ptr<CGeometryObject> q(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(4910)));
      ASSERT_NE(nullptr, q);
      CMemFile f;
      f.Write(pBody->data(), (UINT)pBody->size());
      f.SeekToBegin();
      q->Load(&f);
      EXPECT_EQ(pBody == &body4 ? 4 : 5, q->GetPointCount());
      EXPECT_EQ(*pBody, formulatest::SaveBody(q.get()));
    }
  }
  CRect rc;
  pCircle->GetRect(rc);
  EXPECT_NEAR(nInscribed, rc.Width(), 3) << "diameter: the inscribed radius";
  EXPECT_NEAR(rc.Width(), rc.Height(), 1);
  CGeometryObject* pFigure = bonds[0]->GetComboObject();
  ASSERT_NE(nullptr, pFigure);
  EXPECT_EQ(pFigure, pCircle->GetComboObject()) << "built on the bonds' figure";
  EXPECT_EQ(pFigure, SelectedFigure());
  {
    // As it shows: six single bonds and the circle inside them.
    const CPoint centre = E().DocToCanvas(rc.CenterPoint());
    constexpr int kSide = 80;
    uitest::KitCanvas canvas(kSide, kSide, RGB(255, 255, 255));
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    g.TranslateTransform((Gdiplus::REAL)(kSide / 2 - centre.x), (Gdiplus::REAL)(kSide / 2 - centre.y));
    for (Bond* b : bonds) b->Render(&g);
    pCircle->Render(&g);
    const int r = (int)std::lround(E().HimetricToPixelsF(rc.Width() / 2.0));
    EXPECT_TRUE(canvas.All(CRect(kSide / 2 - 2, kSide / 2 - 2, kSide / 2 + 3, kSide / 2 + 3), RGB(255, 255, 255)));
    EXPECT_FALSE(
        canvas.All(CRect(kSide / 2 + r - 1, kSide / 2 - 1, kSide / 2 + r + 2, kSide / 2 + 2), RGB(255, 255, 255)))
        << "the circle's rim";
    EXPECT_TRUE(canvas.Save("chemistry/benzene_with_circle.png", 3));
  }
  EXPECT_MODEL_VALID(E());
  enginetest::ExpectReopensIdentical(E(), "rings_benzene_circle");
  // The whole figure moved: the circle keeps its place among the bonds.
  const CPoint before = rc.CenterPoint(), bondBefore = Abs(bonds[0], 0);
  E().GetSelection().SetSelected(pFigure);
  CDragState& drag = E().GetSelection().GetDragState();
  drag.m_nHandle = DRAG_HANDLE_MOVE;
  pFigure->MakeAbsolutePoints();
  pFigure->DragBy(drag, 1000, 500);
  pFigure->CommitDrag(drag);
  drag.m_nHandle = DRAG_HANDLE_NONE;
  pCircle->GetRect(rc);
  const CSize moved = Abs(bonds[0], 0) - bondBefore;
  EXPECT_NE(0, moved.cx);
  EXPECT_NEAR(before.x + moved.cx, rc.CenterPoint().x, 30);
  EXPECT_NEAR(before.y + moved.cy, rc.CenterPoint().y, 30);
  // One undo step takes the placement back.
  E().UndoLastGroup();
  EXPECT_TRUE(All<CDrawObject_Chemistry_Ellipse>().empty());
  EXPECT_TRUE(All<Bond>().empty());
  EXPECT_MODEL_VALID(E());
}

TEST_F(RingsTest, TheBondUnderTheMouseIsAttachedOnlyOutsideTheFeedbackPass) {
  Bond* pBond = AddBond(CPoint(4000, 5000), CPoint(4600, 5000));
  auto* pRing = MakePending<CDrawObject_Chemistry_Ring6>();
  ASSERT_TRUE(pRing->InitAfterInsert(nullptr));
  POINT onBond = E().DocToCanvas(CPoint(4300, 5000));
  POINT offBond = E().DocToCanvas(CPoint(4300, 7000));
  pRing->SnapDuringPlacement(&onBond, 1, 0);
  EXPECT_EQ(nullptr, pRing->GetAttachedBond()) << "the feedback pass attaches nothing";
  pRing->SnapDuringPlacement(&onBond, 0, 0);
  EXPECT_EQ(pBond, pRing->GetAttachedBond());
  pRing->SnapDuringPlacement(&onBond, 1, 0);
  EXPECT_EQ(nullptr, pRing->GetAttachedBond()) << "the mark taken away, the bond let go";
  pRing->SnapDuringPlacement(&offBond, 0, 0);
  EXPECT_EQ(nullptr, pRing->GetAttachedBond());
  ResetPending();
}

// A pentagon and the benzene ring with its circle, as they draw before they become bonds.
TEST_F(RingsTest, PictureOfRingsBeforeTheyBecomeBonds) {
  CDrawObject_Chemistry_Ring5 pentagon;
  CDrawObject_Chemistry_Benzene2 benzene;
  const CPoint corner = E().DocToCanvas(CPoint(4200, 1800));
  uitest::KitCanvas canvas(corner.x, corner.y, RGB(255, 255, 255));
  Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
  int nLeft = 300;
  for (CDrawObject_Chemistry_Ring* p :
       {(CDrawObject_Chemistry_Ring*)&pentagon, (CDrawObject_Chemistry_Ring*)&benzene}) {
    ASSERT_TRUE(p->InitAfterInsert(nullptr));
    p->m_pParent = &E();
    E().AnchorObjectAt(nLeft, 300, p);
    p->MakeAbsolutePoints();
    p->Draw(&g, 0u);
    nLeft += 1900;
  }
  // The circle of the benzene ring: dark on its rim level with the centre, white at the centre.
  CRect rc;
  benzene.GetRect(rc);
  const CPoint c = E().DocToCanvas(rc.CenterPoint());
  const int r = (int)std::lround(E().HimetricToPixelsF(rc.Height() * std::sqrt(3.0) / 8.0));
  CRect rim(c.x + r - 1, c.y - 1, c.x + r + 2, c.y + 2);
  EXPECT_LT(canvas.Count(rim, RGB(255, 255, 255)), rim.Width() * rim.Height());
  EXPECT_TRUE(canvas.All(CRect(c.x - 2, c.y - 2, c.x + 3, c.y + 3), RGB(255, 255, 255)));
  EXPECT_TRUE(canvas.Save("chemistry/rings.png", 1));
  // The fuzz harness starts from a ring that never became bonds.
  CDrawObject_Chemistry_Ring6 loose;
  ASSERT_TRUE(loose.InitAfterInsert(nullptr));
  std::vector<BYTE> bytes{7};
  const std::vector<BYTE> body = formulatest::SaveBody(&loose);
  bytes.insert(bytes.end(), body.begin(), body.end());
  testsupport::KeepFuzzSeed("fuzz_structural_formulas_seeds", "ring-hexagon", bytes);
}

}  // namespace

}  // namespace rings_test
