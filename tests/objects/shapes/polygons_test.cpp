// The free and the regular polygon: their set-up through the side-count question (Cancel and
// no answer drop the new polygon), where the vertices of a new one lie, the regular polygon's
// points and its drags about the centre, and save -> load -> save.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "tests/support/model/object_bytes.h"
#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/geomcombo.h"
#include "model/typetable.h"
#include "objects/shapes/polygon.h"
#include "objects/shapes/shapedialogs.h"
#include "platform/core/file.h"
#include "tests/support/model/geom_test_objects.h"

namespace polygons_test {

namespace {

using testsupport::SavedBody;

using Bytes = std::vector<BYTE>;
using geomtest::CGeomTestEngine;
using geomtest::kPi;

// Answers the side-count question with a fixed count, or cancels it; installed for one test.
class CScriptedSides : public CShapeDialogs {
 public:
  explicit CScriptedSides(int nSides) : m_nSides(nSides), m_pOld(SetShapeDialogs(this)) {}
  ~CScriptedSides() override { SetShapeDialogs(m_pOld); }
  BOOL AskSideCount(CWnd*, int& nSides) override {
    m_nAskedWith = nSides;
    if (m_nSides < 0) return FALSE;
    nSides = m_nSides;
    return TRUE;
  }
  int m_nSides;
  int m_nAskedWith = 0;
  CShapeDialogs* m_pOld;
};

std::unique_ptr<CGeometryObject> Create(int nType) {
  CDrawObject* p = CreateObjectByTypeId(nType);
  CGeometryObject* g = dynamic_cast<CGeometryObject*>(p);
  if (g == nullptr) delete p;
  if (g != nullptr) g->m_nLayoutMode = LAYOUT_IN_FRONT;
  return std::unique_ptr<CGeometryObject>(g);
}

void Drag(CGeometryObject& o, int nHandle, int dx, int dy) {
  CDragState drag;
  drag.m_nHandle = nHandle;
  o.MoveHandle(drag, dx, dy);
}

double DegreesFrom(const POINT& c, const POINT& p) { return AngleOfLine(c.x, c.y, p.x, p.y) * 180.0 / kPi; }

TEST(PolygonsTest, CancelOrNoAnswerDropsTheNewPolygon) {
  for (int nType : {140, 141}) {
    {
      // No dialogs installed: the question is cancelled.
      std::unique_ptr<CGeometryObject> p = Create(nType);
      EXPECT_FALSE(p->InitAfterInsert(nullptr)) << nType;
      EXPECT_EQ(p->GetPointCount(), 0);
    }
    CScriptedSides cancel(-1);
    std::unique_ptr<CGeometryObject> p = Create(nType);
    EXPECT_FALSE(p->InitAfterInsert(nullptr)) << nType;
    EXPECT_EQ(cancel.m_nAskedWith, 6) << "the dialog starts at six sides";
    EXPECT_EQ(p->GetPointCount(), 0);
  }
}

TEST(PolygonsTest, ANewFreeQuadrilateralLooksIrregular) {
  CScriptedSides four(4);
  std::unique_ptr<CGeometryObject> p = Create(141);
  ASSERT_TRUE(p->InitAfterInsert(nullptr));
  ASSERT_EQ(p->GetPointCount(), 4);
  CRect rc;
  p->GetRect(rc);
  EXPECT_EQ(rc.Width(), 4000);
  EXPECT_EQ(rc.Height(), 4000);
  const POINT centre{2000, 2000};
  const double kDegrees[4] = {0, 60, 180, 315};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(DegreesFrom(centre, p->m_pPoints[i]), kDegrees[i], 0.05) << "vertex " << i;
    EXPECT_NEAR(Distance(centre.x, centre.y, p->m_pPoints[i].x, p->m_pPoints[i].y), 2000, 1.5) << "vertex " << i;
  }
  EXPECT_EQ(p->GetOutlinePointCount(), 4);
  POINT pts[4];
  EXPECT_EQ(p->GetPoints(pts, -1, nullptr, nullptr), 4);
  // A free polygon's vertex drag moves that vertex alone.
  p->MakeAbsolutePoints();
  Drag(*p, 2, 100, -100);
  EXPECT_EQ(p->m_pWorkPoints[2].x, p->m_pPoints[2].x + 100);
  EXPECT_EQ(p->m_pWorkPoints[1].x, p->m_pPoints[1].x);
  const Bytes saved = SavedBody(*p);
  std::unique_ptr<CGeometryObject> copy = Create(141);
  CMemFile f;
  f.Write(saved.data(), (UINT)saved.size());
  f.SeekToBegin();
  copy->Load(&f);
  EXPECT_EQ(SavedBody(*copy), saved);
}

TEST(PolygonsTest, RegularHexagonStoresItsVerticesThenItsCentre) {
  CScriptedSides six(6);
  std::unique_ptr<CGeometryObject> p = Create(140);
  ASSERT_TRUE(p->InitAfterInsert(nullptr));
  ASSERT_EQ(p->GetPointCount(), 7);
  EXPECT_EQ(p->GetOutlinePointCount(), 6);
  EXPECT_EQ(p->m_pPoints[0].x, 2000);
  EXPECT_EQ(p->m_pPoints[0].y, 0);
  const POINT c = p->m_pPoints[6];
  EXPECT_NEAR(c.x, 2000, 1);
  EXPECT_NEAR(c.y, 2000, 1);
  for (int i = 0; i < 6; ++i) {
    // Counter-clockwise from the top.
    EXPECT_NEAR(DegreesFrom(c, p->m_pPoints[i]), std::fmod(90 + 60 * i, 360.0), 0.1) << "vertex " << i;
  }
  POINT pts[7];
  int kinds[7];
  EXPECT_EQ(p->GetPoints(pts, -1, kinds, nullptr), 7);
  EXPECT_EQ(kinds[0], -1);
  EXPECT_EQ(kinds[6], 0);
  POINT anchor{};
  int kind = 0;
  EXPECT_EQ(p->GetAnchorPoint(&anchor, 0, &kind, nullptr), 1);
  EXPECT_EQ(kind, 6);
  EXPECT_EQ(anchor.x, c.x);
  p->GetAnchorPoint(&anchor, 1, &kind, nullptr);
  EXPECT_EQ(kind, -1);
}

TEST(PolygonsTest, RegularHexagonTurnsAndScalesAboutItsCentreOrMovesByIt) {
  CGeomTestEngine engine;
  CScriptedSides six(6);
  std::unique_ptr<CGeometryObject> p = Create(140);
  ASSERT_TRUE(p->InitAfterInsert(nullptr));
  engine.Place(p.get(), 1000, 1000);
  engine.m_pSelected = p.get();
  const POINT c = p->m_pWorkPoints[6];
  // Vertex 2 pulled outwards and round: the centre stays, every vertex lies at the new
  // distance, 60 degrees on from the one before.
  Drag(*p, 2, -600, 900);
  const POINT* w = p->m_pWorkPoints;
  EXPECT_EQ(w[6].x, c.x);
  EXPECT_EQ(w[6].y, c.y);
  const double r = Distance(c.x, c.y, w[2].x, w[2].y);
  EXPECT_GT(r, 2100);
  const double theta = DegreesFrom(c, w[2]);
  for (int k = 0; k < 6; ++k) {
    const POINT& v = w[(2 + k) % 6];
    EXPECT_NEAR(Distance(c.x, c.y, v.x, v.y), r, 1.5) << k;
    EXPECT_NEAR(std::fmod(DegreesFrom(c, v) - theta + 720.0, 360.0), std::fmod(60.0 * k + 360.0, 360.0), 0.1) << k;
  }
  // Dragged at its centre it moves.
  std::vector<POINT> before(w, w + 7);
  Drag(*p, 6, 250, -40);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(w[i].x, before[i].x + 250) << i;
    EXPECT_EQ(w[i].y, before[i].y - 40) << i;
  }
  engine.m_pSelected = nullptr;
}

TEST(PolygonsTest, RegularPolygonLockedAtVertexZeroMovesWholeUnlessSelected) {
  CGeomTestEngine engine;
  CScriptedSides five(5);
  std::unique_ptr<CGeometryObject> p = Create(140);
  ASSERT_TRUE(p->InitAfterInsert(nullptr));
  engine.Place(p.get(), 1000, 1000);
  // A figure in which a point is hot-joined onto vertex 0: the join locks that vertex.
  geomtest::CTestPoint point;
  engine.Place(&point, 3000, 1000);
  CGeometryCombo figure;
  engine.Place(&figure, 0, 0);
  figure.LinkDependent(p.get());
  figure.LinkDependent(&point);
  figure.AppendHotJoin(CHotJoin(&point, p.get(), 0, 0));
  ASSERT_TRUE(p->IsHotJoinLocked(0));
  std::vector<POINT> before(p->m_pWorkPoints, p->m_pWorkPoints + 6);
  Drag(*p, 3, 120, 80);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(p->m_pWorkPoints[i].x, before[i].x + 120) << i;
    EXPECT_EQ(p->m_pWorkPoints[i].y, before[i].y + 80) << i;
  }
  // Selected, its vertex drag turns and scales it about its centre again.
  engine.m_pSelected = p.get();
  p->MakeAbsolutePoints();
  const POINT c = p->m_pWorkPoints[5];
  Drag(*p, 3, 120, 80);
  EXPECT_EQ(p->m_pWorkPoints[5].x, c.x);
  EXPECT_EQ(p->m_pWorkPoints[5].y, c.y);
  engine.m_pSelected = nullptr;
  figure.RemoveHotJoin(0);
  figure.RemoveDependent(p.get());
  figure.RemoveDependent(&point);
  p->RemoveParent(&figure);
  point.RemoveParent(&figure);
}

}  // namespace

}  // namespace polygons_test
