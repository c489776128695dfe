// The junction blocks and frame symbols: what the type-id table makes, the blocks' terminal
// counts asked through the shapes' dialogs and laid out in the frame, their stored counts and
// the damage checks on loading, every drag rule (frame, terminals, bus points, slider, earth
// ends) with its guard against an empty band, the hot points links snap to, the rheostat's
// zigzag and the symbols as drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/propertypagerecords.h"
#include "model/typetable.h"
#include "objects/physics/antenna.h"
#include "objects/physics/audion.h"
#include "objects/physics/bell.h"
#include "objects/physics/circuitblock2.h"
#include "objects/physics/rheostat.h"
#include "objects/physics/switch3.h"
#include "objects/shapes/shapedialogs.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/seedcorpus.h"

namespace circuitblocks_test {

namespace {

using testsupport::PropertyTags;
using testsupport::Reloaded;
using testsupport::SavedBody;

using Circuit1 = CDrawObject_Physics_Electrics_Circuit1;
using Circuit2 = CDrawObject_Physics_Electrics_Circuit2;

std::unique_ptr<CGeometryObject> Make(int nType) {
  return std::unique_ptr<CGeometryObject>(dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(nType)));
}

void Drag(CGeometryObject& o, int nHandle, int dx, int dy) {
  CDragState drag;
  drag.m_nHandle = nHandle;
  o.MoveHandle(drag, dx, dy);
}

// Answers the terminal-count question from a script: the counts to enter, or Cancel.
class CScriptedCounts : public CShapeDialogs {
 public:
  CScriptedCounts(int nLeft, int nRight) : m_nLeft(nLeft), m_nRight(nRight) { m_pOld = SetShapeDialogs(this); }
  ~CScriptedCounts() override { SetShapeDialogs(m_pOld); }
  BOOL AskCircuitCounts(CWnd*, int& nLeft, int& nRight) override {
    ++nAsked;
    nOfferedLeft = nLeft;
    nOfferedRight = nRight;
    if (m_nLeft < 0) return FALSE;
    nLeft = m_nLeft;
    nRight = m_nRight;
    return TRUE;
  }
  int nAsked = 0, nOfferedLeft = 0, nOfferedRight = 0;

 private:
  int m_nLeft, m_nRight;
  CShapeDialogs* m_pOld;
};

// A block of the type inserted with the counts at (x, y) of the engine.
std::unique_ptr<Circuit1> Inserted(geomtest::CGeomTestEngine& engine, int nType, int nLeft, int nRight, int x = 0,
                                   int y = 0) {
  CScriptedCounts script(nLeft, nRight);
  auto p = std::unique_ptr<Circuit1>(dynamic_cast<Circuit1*>(CreateObjectByTypeId(nType)));
  engine.Place(p.get(), x, y);
  if (!p->InitAfterInsert(nullptr)) return nullptr;
  p->MakeAbsolutePoints();
  return p;
}

int LoadCause(int nType, const std::vector<BYTE>& b) {
  auto q = Make(nType);
  CMemFile f;
  f.Write(b.data(), (UINT)b.size());
  f.SeekToBegin();
  int nCause = 0;
  try {
    q->Load(&f);
  } catch (CFileException* e) {
    nCause = e->m_cause;
    e->Delete();
  }
  return nCause;
}

TEST(CircuitBlocksTest, TheTypeTableMakesEverySymbolWithItsConstruction) {
  struct Case {
    int nType;
    const char* pszClass;
    int nPoints, w, h, nPages;
  } cases[] = {
      {3030, "CDrawObject_Physics_Electrics_Circuit1", 4, 2000, 3000, 2},
      {3031, "CDrawObject_Physics_Electrics_Circuit2", 4, 3000, 3000, 2},
      {3511, "CDrawObject_Physics_Electrics_Audion_Outside", 4, 1000, 600, 2},
      {3512, "CDrawObject_Physics_Electrics_Audion_Inside", 4, 1000, 600, 2},
      {3515, "CDrawObject_Physics_Electrics_Switch3_Off", 4, 1200, 400, 2},
      {3516, "CDrawObject_Physics_Electrics_Switch3_On1", 4, 1200, 400, 2},
      {3517, "CDrawObject_Physics_Electrics_Switch3_On2", 4, 1200, 400, 2},
      {3506, "CDrawObject_Physics_Electrics_Rheostat", 5, 1800, 600, 2},
      {3519, "CDrawObject_Physics_Electrics_Bell", 4, 600, 600, 3},
      {3520, "CDrawObject_Physics_Electrics_Loudhailer", 4, 600, 600, 3},
      {3521, "CDrawObject_Physics_Electrics_Earth", 2, 800, 800, 1},
      {3522, "CDrawObject_Physics_Electrics_Antenna", 2, 800, 800, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszClass);
    auto p = Make(c.nType);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->GetRuntimeClass()->m_lpszClassName, c.pszClass);
    EXPECT_EQ(p->GetObjectType(), c.nType);
    EXPECT_EQ(p->GetPointCount(), c.nPoints);
    EXPECT_EQ(p->m_nWidth, c.w);
    EXPECT_EQ(p->m_nHeight, c.h);
    CRuntimeClass* pages[4] = {};
    UINT captions[4] = {};
    ASSERT_EQ(p->GetPropertyPages(pages, captions), c.nPages);
    EXPECT_EQ(captions[0], 9801u);
    EXPECT_EQ(captions[c.nPages - 1], c.nPages == 1 ? 9801u : 9803u);
    if (c.nPages == 3) {
      EXPECT_EQ(captions[1], 9802u);
    }
  }
  // The rheostat's slider and the earth's and antenna's ends.
  auto r = Make(3506);
  EXPECT_EQ(r->m_pPoints[4].x, 900);
  EXPECT_EQ(r->m_pPoints[4].y, 360);
  auto e = Make(3521), a = Make(3522);
  EXPECT_EQ(e->m_pPoints[0].y, 0);
  EXPECT_EQ(e->m_pPoints[1].y, 800);
  EXPECT_EQ(a->m_pPoints[0].y, 800);
  EXPECT_EQ(a->m_pPoints[1].y, 0);
  EXPECT_EQ(a->m_pPoints[1].x, 400);
  EXPECT_FALSE(e->CanRotate());
  EXPECT_TRUE(r->CanRotate());
}

TEST(CircuitBlocksTest, InsertionAsksTheCountsAndCancelDropsTheBlock) {
  geomtest::CGeomTestEngine engine;
  {
    CScriptedCounts cancel(-1, -1);
    Circuit1 block;
    engine.Place(&block, 0, 0);
    EXPECT_FALSE(block.InitAfterInsert(nullptr));
    EXPECT_EQ(cancel.nAsked, 1);
    EXPECT_EQ(cancel.nOfferedLeft, 2);
    EXPECT_EQ(cancel.nOfferedRight, 3);
    EXPECT_EQ(block.GetPointCount(), 4);
  }
  // Counts the dialog never lets through insert nothing either.
  for (auto counts : {std::pair{1, 1}, std::pair{0, 5}, std::pair{33, 2}}) {
    CScriptedCounts script(counts.first, counts.second);
    Circuit1 block;
    engine.Place(&block, 0, 0);
    EXPECT_FALSE(block.InitAfterInsert(nullptr)) << counts.first << " + " << counts.second;
  }
  // Counts 1 and 2: seven points, the left terminal in the middle, the right ones 300 inside
  // the top and the bottom.
  auto p = Inserted(engine, 3030, 1, 2);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->GetPointCount(), 7);
  const POINT want[7] = {{0, 0}, {2000, 0}, {2000, 3000}, {0, 3000}, {300, 1500}, {1700, 300}, {1700, 2700}};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(p->m_pPoints[i].x, want[i].x) << "P" << i;
    EXPECT_EQ(p->m_pPoints[i].y, want[i].y) << "P" << i;
  }
  EXPECT_EQ(PropertyTags(*p), std::vector<WORD>{2400});
  // Four on a side: 300 + i * (2400 / 3), the last exactly at h - 300; Circuit2's bus points.
  auto q = Inserted(engine, 3031, 4, 3);
  ASSERT_NE(q, nullptr);
  ASSERT_EQ(q->GetPointCount(), 4 + 7 + 2);
  const int lefts[4] = {300, 1100, 1900, 2700};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(q->m_pPoints[4 + i].y, lefts[i]);
  EXPECT_EQ(q->m_pPoints[8].x, 2700);
  EXPECT_EQ(q->m_pPoints[10].y, 2700);
  EXPECT_EQ(q->m_pPoints[11].x, 2400 / 3 + 300);
  EXPECT_EQ(q->m_pPoints[12].x, 4800 / 3 + 300);
  EXPECT_EQ(q->m_pPoints[11].y, 1500);
  // The hot points are the terminals alone.
  POINT hot[16];
  int kind = 0;
  ASSERT_EQ(q->GetPoints(hot, -1, &kind, nullptr), 7);
  EXPECT_EQ(kind, -1);
  EXPECT_EQ(hot[6].x, 2700);
  EXPECT_EQ(hot[6].y, 2700);
}

TEST(CircuitBlocksTest, StoredCountsComeBackAndMismatchedOnesAreDamaged) {
  geomtest::CGeomTestEngine engine;
  auto p = Inserted(engine, 3031, 2, 5);
  ASSERT_NE(p, nullptr);
  auto q = Reloaded(*p);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->m_nLeftCount, 2);
  EXPECT_EQ(q->m_nRightCount, 5);
  EXPECT_EQ(q->GetPointCount(), 13);
  auto copy = Make(3031);
  copy->CopyFrom(p.get());
  EXPECT_EQ(dynamic_cast<Circuit1&>(*copy).m_nRightCount, 5);
  // Counts that do not match the points, or no terminals at all, are a damaged file.
  struct Case {
    int nType, nLeft, nRight, nPoints;
    bool bDamaged;
  } cases[] = {
      {3030, 1, 2, 7, false}, {3030, 1, 3, 7, true},  {3030, 0, 0, 4, true},     {3031, 2, 2, 10, false},
      {3031, 2, 2, 8, true},  {3031, 0, 3, 9, false}, {3031, 200, 200, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nType << ": " << c.nLeft << " + " << c.nRight << ", " << c.nPoints);
    auto b = std::unique_ptr<Circuit1>(dynamic_cast<Circuit1*>(CreateObjectByTypeId(c.nType)));
    b->SetPointCount(c.nPoints);
    for (int i = 0; i < c.nPoints; ++i) b->m_pPoints[i] = b->m_pWorkPoints[i] = POINT{i * 100, i * 50};
    b->m_nLeftCount = (BYTE)c.nLeft;
    b->m_nRightCount = (BYTE)c.nRight;
    EXPECT_EQ(LoadCause(c.nType, SavedBody(*b)), c.bDamaged ? FILE_ERROR_DAMAGED : 0);
  }
  // The other frame symbols need their frame (and the rheostat its slider).
  for (auto t : {std::pair{3511, 3}, std::pair{3506, 4}, std::pair{3519, 3}, std::pair{3521, 1}}) {
    auto b = Make(t.first);
    b->SetPointCount(t.second);
    for (int i = 0; i < t.second; ++i) b->m_pPoints[i] = b->m_pWorkPoints[i] = POINT{i * 100, 50};
    EXPECT_EQ(LoadCause(t.first, SavedBody(*b)), FILE_ERROR_DAMAGED) << t.first;
  }
}

TEST(CircuitBlocksTest, ADraggedTerminalCarriesTheFrameEdges) {
  geomtest::CGeomTestEngine engine;
  auto p = Inserted(engine, 3030, 1, 2);
  ASSERT_NE(p, nullptr);
  POINT* w = p->m_pWorkPoints;
  // The lower right terminal (P6, y 2700) dragged 1000 below the frame: the bottom follows
  // 300 below it, the top stays 300 above the highest terminal.
  Drag(*p, 6, 50, 1000);
  EXPECT_EQ(w[6].x, 1700) << "a terminal moves vertically only";
  EXPECT_EQ(w[6].y, 3700);
  EXPECT_EQ(w[2].y, 4000);
  EXPECT_EQ(w[3].y, 4000);
  EXPECT_EQ(w[0].y, 0);
  // Back up above the middle: the bottom comes back to 300 below the lowest one (P4, 1500).
  Drag(*p, 6, 0, -2700);
  EXPECT_EQ(w[6].y, 1000);
  EXPECT_EQ(w[3].y, 1800);
  EXPECT_EQ(w[0].y, 0);
  // Dragged above the top: the top rises with it.
  Drag(*p, 5, 0, -500);
  EXPECT_EQ(w[5].y, -200);
  EXPECT_EQ(w[1].y, -500);
}

TEST(CircuitBlocksTest, ACornerDragKeepsTheTerminalsInTheirBand) {
  geomtest::CGeomTestEngine engine;
  auto p = Inserted(engine, 3030, 2, 3);
  ASSERT_NE(p, nullptr);
  POINT* w = p->m_pWorkPoints;
  // The bottom right corner 3000 down and 500 right: the band 300 inside doubles from 2400 to
  // 5400; the right terminals follow the right side.
  Drag(*p, 2, 500, 3000);
  EXPECT_EQ(w[4].y, 300);
  EXPECT_EQ(w[5].y, 5700);
  EXPECT_EQ(w[4].x, 300);
  const int rights[3] = {300, 3000, 5700};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(w[6 + i].x, 2200) << i;
    EXPECT_EQ(w[6 + i].y, rights[i]) << i;
  }
  // The top left corner: the left terminals follow the left side.
  auto q = Inserted(engine, 3030, 2, 3);
  Drag(*q, 0, -400, 0);
  EXPECT_EQ(q->m_pWorkPoints[4].x, -100);
  EXPECT_EQ(q->m_pWorkPoints[6].x, 1700);
  // A stored band of no height (a frame exactly 600 high): the terminals stay where they are.
  auto flat = Inserted(engine, 3030, 1, 2);
  flat->m_pPoints[3].y = flat->m_pPoints[2].y = 600;
  const POINT before[3] = {flat->m_pWorkPoints[4], flat->m_pWorkPoints[5], flat->m_pWorkPoints[6]};
  Drag(*flat, 2, 0, 900);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(flat->m_pWorkPoints[4 + i].y, before[i].y) << "P" << 4 + i;
}

TEST(CircuitBlocksTest, Circuit2sBusPointsStopShortOfEachOtherAndTheEdges) {
  geomtest::CGeomTestEngine engine;
  auto p = Inserted(engine, 3031, 2, 3);
  ASSERT_NE(p, nullptr);
  POINT* w = p->m_pWorkPoints;
  const int b1 = 4 + 5, b2 = 5 + 5;
  ASSERT_EQ(w[b1].x, 1100);
  ASSERT_EQ(w[b2].x, 1900);
  Drag(*p, b1, 5000, 70);
  EXPECT_EQ(w[b1].x, 1600) << "300 short of the right bus point";
  EXPECT_EQ(w[b1].y, 1500) << "only x changes";
  Drag(*p, b1, -5000, 0);
  EXPECT_EQ(w[b1].x, 600) << "600 inside the left edge";
  Drag(*p, b2, 5000, 0);
  EXPECT_EQ(w[b2].x, 2400);
  Drag(*p, b2, -5000, 0);
  EXPECT_EQ(w[b2].x, 900);
  // A terminal dragged: the bus point sits at the middle of its side's span; a corner drag
  // keeps the bus points' place across the band.
  auto q = Inserted(engine, 3031, 2, 3);
  Drag(*q, 5, 0, 1000);  // the lower left terminal, 2700 -> 3700
  EXPECT_EQ(q->m_pWorkPoints[b1].y, (300 + 3700) / 2);
  EXPECT_EQ(q->m_pWorkPoints[b2].y, 1500);
  auto r = Inserted(engine, 3031, 2, 3);
  Drag(*r, 1, 2400, 0);  // the band 2400 -> 4800 wide
  EXPECT_EQ(r->m_pWorkPoints[b1].x, 300 + 1600);
  EXPECT_EQ(r->m_pWorkPoints[b2].x, 300 + 3200);
  // A stored band of no width: the bus points keep their x.
  auto s = Inserted(engine, 3031, 2, 3);
  s->m_pPoints[1].x = s->m_pPoints[2].x = 600;
  Drag(*s, 2, 900, 0);
  EXPECT_EQ(s->m_pWorkPoints[b1].x, 1100);
  EXPECT_EQ(s->m_pWorkPoints[b2].x, 1900);
}

TEST(CircuitBlocksTest, FrameSymbolsOfferTheirTerminalsAsHotPoints) {
  struct Case {
    int nType, nCount;
    std::vector<POINT> pts;
  } cases[] = {
      {3511, 3, {{0, 300}, {1000, 0}, {1000, 600}}},
      {3512, 3, {{0, 300}, {1000, 0}, {1000, 600}}},
      {3515, 3, {{0, 200}, {1200, 75}, {1200, 325}}},
      {3516, 3, {{0, 200}, {1200, 75}, {1200, 325}}},
      {3506, 4, {{0, 0}, {1800, 0}, {0, 480}, {1800, 480}}},
      {3519, 2, {{200, 600}, {400, 600}}},
      {3520, 2, {{0, 200}, {0, 400}}},
      {3521, 1, {{400, 0}}},
      {3522, 1, {{400, 800}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nType);
    auto p = Make(c.nType);
    POINT pts[8];
    int kind = 5;
    ASSERT_EQ(p->GetPoints(pts, -1, &kind, nullptr), c.nCount);
    for (int i = 0; i < c.nCount; ++i) {
      EXPECT_EQ(pts[i].x, c.pts[i].x) << i;
      EXPECT_EQ(pts[i].y, c.pts[i].y) << i;
    }
    EXPECT_EQ(kind, c.nCount == 1 ? 0 : -1);
  }
  // The transistors' base alone is kind 0; a switch of no height has no inset.
  CDrawObject_Physics_Electrics_Switch3_Off sw;
  POINT pt;
  int kind = 5;
  sw.GetPoints(&pt, 0, &kind, nullptr);
  EXPECT_EQ(kind, 0);
  sw.GetPoints(&pt, 1, &kind, nullptr);
  EXPECT_EQ(kind, -1);
  EXPECT_EQ(pt.y, 75);
  sw.m_pPoints[2].y = sw.m_pPoints[1].y;
  EXPECT_EQ(sw.GetContactInset(), 0.0);
}

TEST(CircuitBlocksTest, TheRheostatsSliderStaysInsideAndFollowsTheFrame) {
  geomtest::CGeomTestEngine engine;
  CDrawObject_Physics_Electrics_Rheostat r;
  engine.Place(&r, 1000, 2000);
  POINT* w = r.m_pWorkPoints;
  Drag(r, 4, 250, 100);
  EXPECT_EQ(w[4].x, 1000 + 1150);
  EXPECT_EQ(w[4].y, 2000 + 300) << "no closer than 300 to the bottom";
  Drag(r, 4, 0, -1000);
  EXPECT_EQ(w[4].y, 2000 + 300) << "no closer than 300 to the top";
  // A corner: the slider keeps its fraction of the frame (900 of 1800, 360 of 600).
  CDrawObject_Physics_Electrics_Rheostat s;
  engine.Place(&s, 0, 0);
  Drag(s, 2, 1800, 600);
  EXPECT_EQ(s.m_pWorkPoints[4].x, 1800);
  EXPECT_EQ(s.m_pWorkPoints[4].y, 720);
}

TEST(CircuitBlocksTest, TheZigzagStartsAtTheSliderTipAndNarrowsWithTheBand) {
  using R = CDrawObject_Physics_Electrics_Rheostat;
  // A band 40 high across 200: e = 20, ten strokes, centred; its top is the slider's tip.
  std::vector<POINT> z = R::ZigzagPoints(0, 200, 60, 100);
  ASSERT_EQ(z.size(), 2u + 1 + 2 * 9 + 2);
  EXPECT_EQ(z.front().y, 80);
  EXPECT_EQ(z.back().x, 200);
  LONG top = 1000, bottom = -1000;
  for (const POINT& p : z) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  EXPECT_EQ(top, 60);
  EXPECT_EQ(bottom, 100);
  EXPECT_EQ(z[1].x, 200 - z[z.size() - 2].x) << "centred between the ends";
  // The slider lower: a narrower band, more strokes.
  EXPECT_GT(R::ZigzagPoints(0, 200, 80, 100).size(), z.size());
  // Narrower than the band is high (k of 1 or 0): no inner turns, one down stroke.
  for (int w : {30, 15}) {
    std::vector<POINT> n = R::ZigzagPoints(0, w, 60, 100);
    EXPECT_EQ(n.size(), 5u) << w;
    EXPECT_EQ(n[2].y, 100);
  }
  // Less than a pixel: the straight line between the leads.
  std::vector<POINT> flat = R::ZigzagPoints(0, 200, 70, 71);
  ASSERT_EQ(flat.size(), 2u);
  EXPECT_EQ(flat[0].y, flat[1].y);
  // Millions of turns (a frame metres wide at a large zoom): straight, not millions of strokes.
  EXPECT_EQ(R::ZigzagPoints(0, 20000000, 0, 4).size(), 2u);
  EXPECT_EQ(R::ZigzagPoints(0, 20000, 0, 4).size(), 2u + 1 + 2 * 9999 + 2);
}

TEST(CircuitBlocksTest, TheEarthTurnsByItsFreeEndAndMovesByItsConnection) {
  geomtest::CGeomTestEngine engine(0.1);
  for (int nType : {3521, 3522}) {
    SCOPED_TRACE(nType);
    auto e = Make(nType);
    engine.Place(e.get(), 1000, 1000);
    const POINT p0 = e->m_pWorkPoints[0], p1 = e->m_pWorkPoints[1];
    Drag(*e, 1, 600, -300);
    EXPECT_EQ(e->m_pWorkPoints[0].x, p0.x);
    EXPECT_EQ(e->m_pWorkPoints[1].x, p1.x + 600);
    EXPECT_EQ(e->m_pWorkPoints[1].y, p1.y - 300);
    Drag(*e, 0, -200, 100);
    EXPECT_EQ(e->m_pWorkPoints[0].x, p0.x - 200);
    EXPECT_EQ(e->m_pWorkPoints[1].x, p1.x + 400);
    EXPECT_EQ(e->m_pWorkPoints[1].y, p1.y - 200);
    // The bounds of the square over the stem: 800 long, so 400 either side of it.
    e->MakeAbsolutePoints();
    CRect rc;
    e->GetOutlineBounds(rc);
    EXPECT_EQ(rc.Width(), 800);
    EXPECT_EQ(rc.Height(), 800);
  }
  // Hit within half (earth) or a quarter (antenna) of the 80-pixel stem across it.
  auto earth = Make(3521), antenna = Make(3522);
  engine.Place(earth.get(), 0, 0);
  engine.Place(antenna.get(), 2000, 0);
  EXPECT_TRUE(earth->HitTest(40 + 39, 40));
  EXPECT_FALSE(earth->HitTest(40 + 45, 40));
  EXPECT_TRUE(antenna->HitTest(240 + 19, 40));
  EXPECT_FALSE(antenna->HitTest(240 + 25, 40));
}

TEST(CircuitBlocksTest, PagesExchangeTheLineStyleAndTheRotation) {
  struct CLinePage : CObject, CLinePageRecord {};
  struct CAnglePage : CObject, CAnglePageRecord {};
  for (int nType : {3030, 3511, 3515, 3506}) {
    SCOPED_TRACE(nType);
    auto p = Make(nType);
    CLinePage line;
    line.m_LineStyle.m_nWidth = 50;
    line.m_LineStyle.m_crColor = 0xFF0000FF;
    EXPECT_EQ(p->SetPropertyData(0, static_cast<CObject*>(&line)), 1);
    CAnglePage angle;
    angle.m_dDegrees = 30.25;
    p->SetPropertyData(1, static_cast<CObject*>(&angle));
    // The frame's corners are turned and the angle read back from them: within a few
    // hundredths.
    EXPECT_NEAR(p->GetRotation(), 3025, 5);
    EXPECT_EQ(p->m_LineStyle.m_nWidth, 50);
    angle.m_dDegrees = 0;
    p->GetPropertyData(1, static_cast<CObject*>(&angle));
    EXPECT_DOUBLE_EQ(angle.m_dDegrees, p->GetRotation() / 100.0);
  }
}

void Render(uitest::KitCanvas& canvas, CGeometryObject& o) {
  Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  o.Render(&g);
}

// Every symbol at its default size at 100 % (96 pixels an inch) and at 25 %, then a rotated
// transistor and a rheostat in drag feedback.
TEST(CircuitBlocksTest, EverySymbolDraws) {
  const int kTypes[] = {3030, 3031, 3511, 3512, 3515, 3516, 3517, 3506, 3519, 3520, 3521, 3522};
  uitest::KitCanvas canvas(760, 420, RGB(255, 255, 255));
  for (int nScale = 0; nScale < 2; ++nScale) {
    const double dScale = nScale == 0 ? 96.0 / 2540 : 24.0 / 2540;
    geomtest::CGeomTestEngine engine(dScale);
    std::vector<std::unique_ptr<CGeometryObject>> objects;
    for (int i = 0; i < 12; ++i) {
      const int nType = kTypes[i];
      std::unique_ptr<CGeometryObject> o;
      if (nType == 3030 || nType == 3031) {
        o = Inserted(engine, nType, 2, 3);
      } else {
        o = Make(nType);
      }
      o->m_nLayoutMode = LAYOUT_IN_FRONT;
      const int cell = nScale == 0 ? 3200 : 3200 * 4;
      engine.Place(o.get(), 300 + (i % 6) * cell, 300 + (nScale == 0 ? (i / 6) * 3600 : 7200 * 4 + (i / 6) * 4000));
      if (nType == 3519) {
        o->m_FillStyle.m_nKind = 1;
        o->m_FillStyle.m_crColor = 0xFFC0C0C0;
      }
      Render(canvas, *o);
      objects.push_back(std::move(o));
    }
  }
  geomtest::CGeomTestEngine engine(96.0 / 2540);
  CDrawObject_Physics_Electrics_Audion_Inside turned;
  turned.m_nLayoutMode = LAYOUT_IN_FRONT;
  engine.Place(&turned, 600, 9500);
  turned.SetRotation(3000);
  Render(canvas, turned);
  CDrawObject_Physics_Electrics_Rheostat dragged;
  dragged.m_nLayoutMode = LAYOUT_IN_FRONT;
  engine.Place(&dragged, 3800, 9500);
  Drag(dragged, 4, 300, -100);
  {
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    g_bDragFeedback = 1;
    dragged.DrawRotated(&g, TRUE);
    g_bDragFeedback = 0;
  }
  canvas.Save("circuit_blocks.png");
  // Circuit1 at 100 %: its joining line in the middle of the frame from the highest to the
  // lowest terminal (300 and 2700 of 3000 down, the frame from 300 across).
  const int x = (int)((300 + 1000) * 96.0 / 2540 + 0.5);
  EXPECT_LT(GetRValue(canvas.At(x, (int)((300 + 1500) * 96.0 / 2540))), 128);
  EXPECT_GT(GetRValue(canvas.At(x, (int)((300 + 2900) * 96.0 / 2540))), 200) << "nothing below the lowest terminal";
}

// Seeds of fuzz_circuits: its first byte picks these classes from 28 on, in this order; the
// junction blocks also with counts that do not match their points.
TEST(CircuitBlocksTest, SeedsOfTheLoaderHarness) {
  const int kTypes[] = {3030, 3031, 3511, 3512, 3515, 3516, 3517, 3506, 3519, 3520, 3521, 3522};
  geomtest::CGeomTestEngine engine;
  auto seed = [](int nIndex, const CDrawObject& o, const std::string& name) {
    std::vector<BYTE> b{(BYTE)(28 + nIndex)};
    const std::vector<BYTE> body = SavedBody(o);
    b.insert(b.end(), body.begin(), body.end());
    testsupport::KeepFuzzSeed("fuzz_circuits_seeds", name, b);
  };
  for (int i = 0; i < 12; ++i) {
    std::unique_ptr<CGeometryObject> o;
    if (i < 2) {
      o = Inserted(engine, kTypes[i], 3, 4);
    } else {
      o = Make(kTypes[i]);
    }
    ASSERT_NE(o, nullptr);
    seed(i, *o, "frame_" + std::to_string(kTypes[i]));
  }
  for (int i = 0; i < 2; ++i) {
    auto o = Inserted(engine, kTypes[i], 2, 2);
    o->m_nRightCount = 9;
    seed(i, *o, "mismatched_" + std::to_string(kTypes[i]));
  }
}

}  // namespace

}  // namespace circuitblocks_test
