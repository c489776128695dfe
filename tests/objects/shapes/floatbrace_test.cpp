// The floating braces and brackets: what the type table makes, a new closing brace, the limits
// of the curl and point handles, the resize, the pairs' hit test between the signs, fill
// styles without effect, and save -> load -> save.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/drawcontext.h"
#include "model/typetable.h"
#include "objects/shapes/floatbrace.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/seedcorpus.h"

namespace floatbrace_test {

namespace {

using Bytes = std::vector<BYTE>;

// Objects are compared through the bytes Save writes, so the tests need not name the stored
// fields. Writing leaves the file position at the end, so it goes back to the start before the
// read; an empty body skips the read and gives an empty vector.
Bytes SavedBody(const CDrawObject& o) {
  CMemFile f;
  o.Save(&f);
  Bytes b((size_t)f.GetLength());
  f.SeekToBegin();
  if (!b.empty()) f.Read(b.data(), (UINT)b.size());
  return b;
}

// The caller owns the result. An object that is not a CGeometryObject is deleted here because
// nobody else holds it, and the caller gets null; a null from the type table passes through the
// same way, as both dynamic_cast and delete accept it.
std::unique_ptr<CGeometryObject> Create(int nType) {
  CDrawObject* p = CreateObjectByTypeId(nType);
  CGeometryObject* g = dynamic_cast<CGeometryObject*>(p);
  if (g == nullptr) delete p;
  if (g != nullptr) g->m_nLayoutMode = LAYOUT_IN_FRONT;
  return std::unique_ptr<CGeometryObject>(g);
}

// Moves one handle by a relative step. The step works on m_pWorkPoints, so StartDrag or
// MakeAbsolutePoints must fill them first. Repeated calls build on each other, which the cases
// with several drags rely on.
void Drag(CGeometryObject& o, int nHandle, int dx, int dy) {
  CDragState drag;
  drag.m_nHandle = nHandle;
  o.MoveHandle(drag, dx, dy);
}

// Copies the points without placing the object on a page, so the results of a drag can be read as
// offsets within the frame.
void StartDrag(CGeometryObject& o) {
  for (int i = 0; i < o.GetPointCount(); ++i) o.m_pWorkPoints[i] = o.m_pPoints[i];
}

// Expected defaults in hundredths of a millimetre. p4 and p5 are the points with index 4 and 5,
// which follow the four frame corners; where nPoints is 5 there is no point 5 and p5 is only a
// filler.
struct CreateCase {
  int nType;
  const char* pszClass;
  int nPoints, w, h;
  POINT p4, p5;
};

// The row order matters: the position in this table goes into the first byte of each fuzz seed
// written at the end of this file.
const CreateCase kCreates[] = {
    {2680, "CDrawObject_FloatBlanket_Hua_Right", 6, 500, 2000, {250, 500}, {500, 1000}},
    {2681, "CDrawObject_FloatBlanket_Hua_Left", 6, 500, 2000, {250, 500}, {0, 1000}},
    {2682, "CDrawObject_FloatBlanket_Hua_LeftRight", 6, 1000, 2000, {83, 250}, {166, 0}},
    {2683, "CDrawObject_FloatBlanket_Yuan_Right", 5, 500, 2000, {500, 500}, {0, 0}},
    {2684, "CDrawObject_FloatBlanket_Yuan_Left", 5, 500, 2000, {0, 500}, {0, 0}},
    {2685, "CDrawObject_FloatBlanket_Yuan_LeftRight", 6, 2000, 2000, {0, 500}, {500, 0}},
};

TEST(FloatBraceTest, EveryBraceIsCreatedWithItsAdjustPoints) {
  for (const CreateCase& c : kCreates) {
    SCOPED_TRACE(c.pszClass);
    std::unique_ptr<CGeometryObject> p = Create(c.nType);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->GetRuntimeClass()->m_lpszClassName, c.pszClass);
    EXPECT_STREQ(p->GetRuntimeClass()->m_pBaseClass->m_lpszClassName, "CDrawObject_Basic_RectShapeObject");
    EXPECT_EQ(p->GetObjectType(), c.nType);
    ASSERT_EQ(p->GetPointCount(), c.nPoints);
    CRect rc;
    p->GetRect(rc);
    EXPECT_EQ(rc, CRect(0, 0, c.w, c.h));
    EXPECT_EQ(p->m_pPoints[4].x, c.p4.x);
    EXPECT_EQ(p->m_pPoints[4].y, c.p4.y);
    // The single brackets have only five points, so reading index 5 would run past their array.
    if (c.nPoints > 5) {
      EXPECT_EQ(p->m_pPoints[5].x, c.p5.x);
      EXPECT_EQ(p->m_pPoints[5].y, c.p5.y);
    }
    EXPECT_EQ(p->GetOutlinePointCount(), 0);
    EXPECT_EQ(p->GetPoints(nullptr, -1, nullptr, nullptr), 0);
  }
}

// p4 and p5 are the work points expected after the whole list of drags, not after each step.
struct LimitCase {
  const char* name;
  int nType;
  std::vector<std::vector<int>> drags;  // handle, dx, dy in turn
  POINT p4, p5;
};

// Limits follow from the default frames. For 2680, raising the curl by 300 puts it at 500 - 300 =
// 200; the point then stops at 2 * 200 = 400 above and 2000 - 400 = 1600 below. With the point at
// 1500, half the way to the bottom is (2000 - 1500) / 2 = 250, so the curl stops there. For 2682
// the middle is at 500, so a sign is at most 500 - 50 = 450 wide with its stroke at 225.
const LimitCase kLimits[] = {
    {"curl at least 1 mm", 2680, {{4, 0, -5000}}, {250, 100}, {500, 1000}},
    {"curl at most half the distance from the point to the top", 2680, {{4, 0, 5000}}, {250, 500}, {500, 1000}},
    {"curl x is fixed", 2680, {{4, 300, 0}}, {250, 500}, {500, 1000}},
    {"the point up stops where the top curl meets it", 2680, {{4, 0, -300}, {5, 0, -5000}}, {250, 200}, {500, 400}},
    {"the point down stops where the bottom curl meets it",
     2680,
     {{4, 0, -300}, {5, 0, 5000}},
     {250, 200},
     {500, 1600}},
    {"a lower point keeps the curl within half the way to the bottom",
     2680,
     {{4, 0, -300}, {5, 0, 500}, {4, 0, 5000}},
     {250, 250},
     {500, 1500}},
    {"opening brace: the same limits", 2681, {{4, 0, -300}, {5, 0, -5000}}, {250, 200}, {0, 400}},
    {"pair: curl at most a quarter of the height", 2682, {{4, 0, 5000}}, {83, 500}, {166, 0}},
    {"pair: sign width at most 0.5 mm short of the middle, stroke halfway",
     2682,
     {{5, 5000, 300}},
     {225, 250},
     {450, 0}},
    {"pair: sign width at least 1 mm", 2682, {{5, -5000, 0}}, {50, 250}, {100, 0}},
    {"bracket: curve end at most at the middle", 2683, {{4, 0, 5000}}, {500, 1000}, {0, 0}},
    {"bracket: curve end at least 1 mm", 2684, {{4, 0, -5000}}, {0, 100}, {0, 0}},
    {"bracket pair: curve width limits", 2685, {{5, 5000, 0}}, {0, 500}, {950, 0}},
};

TEST(FloatBraceTest, HandleLimits) {
  for (const LimitCase& c : kLimits) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CGeometryObject> p = Create(c.nType);
    StartDrag(*p);
    for (const auto& d : c.drags) Drag(*p, d[0], d[1], d[2]);
    EXPECT_EQ(p->m_pWorkPoints[4].x, c.p4.x);
    EXPECT_EQ(p->m_pWorkPoints[4].y, c.p4.y);
    if (p->GetPointCount() > 5) {
      EXPECT_EQ(p->m_pWorkPoints[5].x, c.p5.x);
      EXPECT_EQ(p->m_pWorkPoints[5].y, c.p5.y);
    }
  }
}

TEST(FloatBraceTest, ResizingKeepsTheFractions) {
  std::unique_ptr<CGeometryObject> p = Create(BRACE_TYPE_HUA_RIGHT);
  StartDrag(*p);
  // Handle 2 is the bottom right corner. Moving it from (500, 2000) by the same amount doubles the
  // frame to 1000 by 4000, so both adjust points must double too: (250, 500) becomes (500, 1000).
  Drag(*p, 2, 500, 2000);
  EXPECT_EQ(p->m_pWorkPoints[4].x, 500);
  EXPECT_EQ(p->m_pWorkPoints[4].y, 1000);
  EXPECT_EQ(p->m_pWorkPoints[5].x, 1000);
  EXPECT_EQ(p->m_pWorkPoints[5].y, 2000);
}

// A click between the two signs of a pair passes through; on a sign it selects the pair. A
// single sign is hit anywhere in its frame.
TEST(FloatBraceTest, PairsAreNotHitBetweenTheirSigns) {
  geomtest::CGeomTestEngine engine(0.1);
  struct Case {
    int nType;
    // An xMiss of -1 means the shape has no gap to test.
    int xHit, xMiss;  // offsets in the frame at half height
  };
  // The first pair is 1000 wide with signs of 166, so 100 lies on the left sign and 500 in the
  // gap. The second is 2000 wide with signs of 500, so 1800 lies on the right sign and 1000 in the
  // gap.
  const Case kCases[] = {
      {BRACE_TYPE_HUA_LEFTRIGHT, 100, 500},
      {BRACE_TYPE_YUAN_LEFTRIGHT, 1800, 1000},
      {BRACE_TYPE_HUA_RIGHT, 100, -1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.nType);
    std::unique_ptr<CGeometryObject> p = Create(c.nType);
    engine.Place(p.get(), 1000, 1000);
    const CPoint hit = engine.ToCanvas(1000 + c.xHit, 2000);
    EXPECT_TRUE(p->HitTest(hit.x, hit.y));
    if (c.xMiss >= 0) {
      const CPoint miss = engine.ToCanvas(1000 + c.xMiss, 2000);
      EXPECT_FALSE(p->HitTest(miss.x, miss.y));
    }
    const CPoint outside = engine.ToCanvas(900, 2000);
    EXPECT_FALSE(p->HitTest(outside.x, outside.y));
  }
  // Turned by a quarter, the pair is still missed between its signs.
  std::unique_ptr<CGeometryObject> p = Create(BRACE_TYPE_YUAN_LEFTRIGHT);
  engine.Place(p.get(), 1000, 1000);
  p->MakeAbsolutePoints();
  // The turn is about the frame's centre, so the frame keeps its place while the signs move from
  // left and right to top and bottom. RotatePoints works between MakeAbsolutePoints and
  // ApplyAbsolutePoints, which writes the result back.
  p->RotatePoints(2000, 2000, geomtest::kPi / 2);
  p->ApplyAbsolutePoints();
  const CPoint centre = engine.ToCanvas(2000, 2000);
  EXPECT_FALSE(p->HitTest(centre.x, centre.y));
  // This point is 100 below the top edge, within the 500 that a sign takes up after the turn.
  const CPoint sign = engine.ToCanvas(2000, 1100);
  EXPECT_TRUE(p->HitTest(sign.x, sign.y));
}

// Braces are only stroked: a fill style changes no pixel; without a pen nothing is drawn.
TEST(FloatBraceTest, FillStylesHaveNoVisibleEffect) {
  for (const CreateCase& c : kCreates) {
    SCOPED_TRACE(c.pszClass);
    geomtest::CGeomTestEngine engine(0.1);
    std::unique_ptr<CGeometryObject> p = Create(c.nType);
    engine.Place(p.get(), 100, 100);
    uitest::KitCanvas plain(260, 240, RGB(255, 255, 255)), filled(260, 240, RGB(255, 255, 255));
    {
      // The inner block ends the Graphics object before the pixels are read, so GDI+ is done with
      // the device context by then.
      Gdiplus::Graphics g(plain.dc.GetSafeHdc());
      p->Render(&g);
    }
    p->m_FillStyle.m_nKind = FILL_KIND_SOLID;
    // An opaque red, so a fill drawn by mistake would show against the white canvas.
    p->m_FillStyle.m_crColor = 0xFFC02020;
    {
      Gdiplus::Graphics g(filled.dc.GetSafeHdc());
      p->Render(&g);
    }
    int nInk = 0, nDiffer = 0;
    for (int y = 0; y < 240; ++y) {
      for (int x = 0; x < 260; ++x) {
        nInk += plain.At(x, y) != RGB(255, 255, 255);
        nDiffer += plain.At(x, y) != filled.At(x, y);
      }
    }
    // Two blank canvases would also be equal, so the stroke must first be shown to have left ink.
    EXPECT_GT(nInk, 50);
    EXPECT_EQ(nDiffer, 0);
  }
}

TEST(FloatBraceTest, FramesWithoutAreaAndRoundTrips) {
  for (const CreateCase& c : kCreates) {
    SCOPED_TRACE(c.pszClass);
    std::unique_ptr<CGeometryObject> flat = Create(c.nType);
    // With both right corners at x = 0 the frame keeps its height but has no width, while the
    // adjust points keep their old x. Dragging every handle and drawing then has to cope with a
    // width of zero; this part expects no particular result.
    flat->m_pPoints[1].x = flat->m_pPoints[2].x = 0;
    StartDrag(*flat);
    for (int h = 0; h < flat->GetPointCount(); ++h) Drag(*flat, h, 50, 50);
    geomtest::CGeomTestEngine engine(0.1);
    engine.Place(flat.get(), 100, 100);
    uitest::KitCanvas canvas(60, 60, RGB(255, 255, 255));
    {
      Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
      flat->Render(&g);
    }

    std::unique_ptr<CGeometryObject> p = Create(c.nType);
    p->MakeAbsolutePoints();
    // The curl and the bottom left corner are moved so that the saved geometry differs from the
    // defaults q starts with. Equal bytes then show that Load restored it.
    Drag(*p, 4, 0, -200);
    Drag(*p, 3, -200, 500);
    p->ApplyAbsolutePoints();
    const Bytes body = SavedBody(*p);
    std::unique_ptr<CGeometryObject> q = Create(c.nType);
    CMemFile f;
    f.Write(body.data(), (UINT)body.size());
    f.SeekToBegin();
    q->Load(&f);
    EXPECT_EQ(SavedBody(*q), body);
    // The first byte is 66 plus the row index, so 2682 in row 2 gets 68. The loop variable must
    // stay a reference into kCreates, or the pointer difference would be meaningless. The
    // flow-chart seeds use 38 to 65, directly below this range.
    Bytes seed{(BYTE)(66 + (&c - kCreates))};
    seed.insert(seed.end(), body.begin(), body.end());
    testsupport::KeepFuzzSeed("fuzz_preset_shapes_seeds", "brace_" + std::to_string(c.nType), seed);
  }
}

}  // namespace

}  // namespace floatbrace_test
