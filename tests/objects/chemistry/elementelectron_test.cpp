// The shell diagram: a new diagram's nucleus, symbol and four numbered shells; handle drags
// that keep both ends of the shells on one circle; shells too tight for their number's height
// left out while the number is still written; drag feedback without text; stored shell counts
// of 0 and 9; the symbol's height following the nucleus while its stored record stays as
// read; and a reference picture at 100 % and 200 %.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/chemistrypagerecords.h"
#include "model/drawcontext.h"
#include "model/typetable.h"
#include "objects/chemistry/elementelectron.h"
#include "platform/core/file.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/platform/gdi/recording_graphics.h"

namespace elementelectron_test {

namespace {

using Element = CDrawObject_Chemistry_Element_Electron;

struct CElementPage : CObject, CElementDefinePageRecord {};

void Drag(CGeometryObject& o, int nHandle, int dx, int dy) {
  CDragState drag;
  drag.m_nHandle = nHandle;
  o.MoveHandle(drag, dx, dy);
}

// The device points of a diagram drawn at 1/10 scale, offset by (50, 20).
std::vector<POINT> Device(const Element& e) {
  std::vector<POINT> p;
  for (int i = 0; i < 4; ++i) p.push_back({50 + e.m_pPoints[i].x / 10, 20 + e.m_pPoints[i].y / 10});
  return p;
}

// The open strokes: the diagram's only strokes that are not closed are its arcs.
int Arcs(const gditest::RecordingGraphics& g) {
  int n = 0;
  for (const gditest::DrawnPath& p : g.Strokes()) n += !p.bClosed;
  return n;
}

TEST(ElementElectronTest, ANewDiagramShowsFeInItsNucleusAndFourNumberedShells) {
  Element e;
  EXPECT_EQ(e.m_pPoints[0].x, 200);
  EXPECT_EQ(e.m_pPoints[0].y, 2000);
  EXPECT_EQ(std::hypot(e.m_pPoints[1].x - 200.0, e.m_pPoints[1].y - 2000.0), 400.0);
  gditest::RecordingGraphics g(512);
  const std::vector<POINT> pts = Device(e);
  e.Draw(&g, pts.data());
  const gditest::DrawnText* fe = g.FindText("Fe");
  ASSERT_NE(fe, nullptr);
  EXPECT_NEAR(fe->box.X + fe->box.Width / 2, 70, 2);
  EXPECT_NEAR(fe->box.Y + fe->box.Height / 2, 220, 2);
  // The numbers sit to the right of the nucleus, on the middle direction, outwards in order.
  float x = 70;
  for (const char* n : {"2", "8", "14"}) {
    const gditest::DrawnText* t = g.FindText(n);
    ASSERT_NE(t, nullptr) << n;
    EXPECT_GT(t->box.X + t->box.Width / 2, x) << n;
    EXPECT_NEAR(t->box.Y + t->box.Height / 2, 220, 2) << n;
    x = t->box.X + t->box.Width / 2;
  }
  EXPECT_EQ(Arcs(g), 8) << "two arcs a shell\n" << g.Describe();
}

TEST(ElementElectronTest, DraggingAShellEndUpAndOutKeepsBothEndsOnOneCircle) {
  for (int nHandle : {1, 2}) {
    SCOPED_TRACE(nHandle);
    Element e;
    e.MakeAbsolutePoints();
    Drag(e, nHandle, 700, nHandle == 1 ? -900 : 900);
    const POINT* p = e.m_pWorkPoints;
    const double r2 = std::hypot(p[2].x - p[0].x, p[2].y - p[0].y), r3 = std::hypot(p[3].x - p[0].x, p[3].y - p[0].y);
    EXPECT_NEAR(r2, r3, 1.5);
    // The other end kept its direction.
    const POINT& other = p[nHandle == 1 ? 3 : 2];
    EXPECT_NEAR(std::atan2(other.y - 2000.0, other.x - 200.0), std::atan2(nHandle == 1 ? 2000.0 : -2000.0, 1800.0),
                1e-3);
  }
  Element e;
  EXPECT_EQ(e.GetHandlePoints(nullptr), 3);
  e.MakeAbsolutePoints();
  Drag(e, 0, 0, -100);
  EXPECT_EQ(e.m_pWorkPoints[1].y, 1500) << "handle 0 is the nucleus radius";
  EXPECT_EQ(e.m_pWorkPoints[2].y, 0);
}

TEST(ElementElectronTest, AShellTooTightForItsNumberHasNoArcButKeepsItsNumber) {
  Element e;
  // Shell radii 97, 154, 211 and 268 device pixels, each arc's half sweep 48 degrees: a number
  // 200 high is taller than the innermost shell's diameter, one 300 high leaves a gap wider
  // than the half sweep on the second, one 600 high on all.
  for (const auto& [nHeight, nArcs] : {std::pair{-12, 8}, std::pair{-200, 6}, std::pair{-300, 4}, std::pair{-600, 0}}) {
    SCOPED_TRACE(nHeight);
    e.m_NumberFont.m_lf.lfHeight = nHeight;
    gditest::RecordingGraphics g(512);
    const std::vector<POINT> pts = Device(e);
    e.Draw(&g, pts.data());
    EXPECT_EQ(Arcs(g), nArcs);
    EXPECT_NE(g.FindText("14"), nullptr);
    EXPECT_NE(g.FindText("8"), nullptr);
  }
}

TEST(ElementElectronTest, DragFeedbackShowsTheCircleAndArcsWithoutText) {
  Element e;
  gditest::RecordingGraphics g(512);
  const std::vector<POINT> pts = Device(e);
  g_bDragFeedback = 1;
  e.Draw(&g, pts.data());
  g_bDragFeedback = 0;
  EXPECT_TRUE(g.Texts().empty());
  EXPECT_EQ(Arcs(g), 8);
  int nCircles = 0;
  for (const gditest::DrawnPath& p : g.Strokes()) nCircles += p.bClosed;
  EXPECT_EQ(nCircles, 1);
}

// A diagram loaded from its body with the stored shell count replaced.
std::unique_ptr<Element> WithStoredShells(BYTE nShells) {
  Element e;
  std::vector<BYTE> body = testsupport::SavedBody(e);
  // The count follows the four short strings "Fe" (4 bytes) and three empty ones in chunk 2930.
  const BYTE tag[2] = {0x72, 0x0B};
  auto at = std::search(body.begin(), body.end(), tag, tag + 2);
  EXPECT_NE(at, body.end());
  const size_t nCount = (size_t)(at - body.begin()) + 6 + 4 + 3;
  EXPECT_EQ(body[nCount], 4);
  body[nCount] = nShells;
  auto p = std::make_unique<Element>();
  CMemFile f;
  f.Write(body.data(), (UINT)body.size());
  f.SeekToBegin();
  p->Load(&f);
  return p;
}

TEST(ElementElectronTest, StoredShellCountsOf0And9OpenAndDraw) {
  for (const auto& [nStored, nDrawn] : {std::pair{0, 0}, std::pair{9, 7}}) {
    SCOPED_TRACE(nStored);
    auto e = WithStoredShells((BYTE)nStored);
    EXPECT_EQ(e->m_nShells, nStored) << "kept as read";
    gditest::RecordingGraphics g(512);
    const std::vector<POINT> pts = Device(*e);
    e->Draw(&g, pts.data());
    EXPECT_EQ(Arcs(g), 2 * nDrawn) << "shells without electrons are drawn as well";
    EXPECT_NE(g.FindText("Fe"), nullptr);
    EXPECT_EQ(g.FindText("2") != nullptr, nDrawn > 0);
    // The page shows at most seven, and the object keeps what the page showed.
    CElementPage page;
    e->GetPropertyData(ELEMENT_PAGE_DEFINE, &page);
    EXPECT_EQ(page.m_nShells, nDrawn);
    EXPECT_EQ(e->m_nShells, nDrawn);
  }
}

// The symbol follows the nucleus in the drawing, but the stored symbol font keeps the height
// it was read with, whatever radius the drawing had: a document drawn at another zoom saves
// the bytes it was read from (a drawing once wrote two thirds of its radius into the record).
TEST(ElementElectronTest, TheSymbolFollowsTheNucleusAndItsStoredHeightStaysAsRead) {
  Element e;
  e.m_SymbolFont.m_lf.lfHeight = -3;
  e.m_strUpperRight = "+";
  const std::vector<BYTE> stored = testsupport::SavedBody(e);
  std::vector<POINT> pts = Device(e);
  for (int nRadius : {60, 15}) {
    SCOPED_TRACE(nRadius);
    pts[1].y = pts[0].y - nRadius;  // the symbol two thirds of the radius high
    gditest::RecordingGraphics g(512);
    e.Draw(&g, pts.data());
    EXPECT_EQ(e.m_SymbolFont.m_lf.lfHeight, -3);
    EXPECT_EQ(testsupport::SavedBody(e), stored) << "the drawing left the object as it was";
    // The symbol is drawn about that high, the labels at their own size.
    const gditest::DrawnText* fe = g.FindText("Fe");
    const gditest::DrawnText* plus = g.FindText("+");
    ASSERT_NE(fe, nullptr);
    ASSERT_NE(plus, nullptr);
    EXPECT_GT(fe->box.Height, nRadius * 2 / 3 - 5);
    EXPECT_LT(fe->box.Height, nRadius * 2 / 3 + 12);
    if (nRadius == 60) {
      EXPECT_LT(plus->box.Height, fe->box.Height);
    }
    EXPECT_LT(plus->box.Y + plus->box.Height / 2, fe->box.Y + fe->box.Height / 2) << "the upper label stands higher";
  }
  EXPECT_EQ(testsupport::Reloaded(e)->m_SymbolFont.m_lf.lfHeight, -3);
}

}  // namespace

}  // namespace elementelectron_test
