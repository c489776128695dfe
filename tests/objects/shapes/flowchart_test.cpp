// The flow-chart symbols: what the type table makes for each id, the connection points (the
// three that lie on the drawn edge), a line end snapping to the document symbol's wavy edge,
// the hit test on the frame only, frames without area, and save -> load as the same kind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/drawcontext.h"
#include "model/typetable.h"
#include "objects/shapes/flowchart.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/seedcorpus.h"

namespace flowchart_test {

namespace {

using Bytes = std::vector<BYTE>;

// Gives the complete stream from Save as a byte vector, which serves both for comparing two
// objects and as the input for Load. Without the rewind the read would start at the end of the
// file and get nothing.
Bytes SavedBody(const CDrawObject& o) {
  CMemFile f;
  o.Save(&f);
  Bytes b((size_t)f.GetLength());
  f.SeekToBegin();
  if (!b.empty()) f.Read(b.data(), (UINT)b.size());
  return b;
}

// Ownership goes to the caller. A failed cast would lose the only pointer to the new object, so it
// is deleted before null is returned; callers that loop over the table check for null or use the
// object directly.
std::unique_ptr<CGeometryObject> Create(int nType) {
  CDrawObject* p = CreateObjectByTypeId(nType);
  CGeometryObject* g = dynamic_cast<CGeometryObject*>(p);
  if (g == nullptr) delete p;
  if (g != nullptr) g->m_nLayoutMode = LAYOUT_IN_FRONT;
  return std::unique_ptr<CGeometryObject>(g);
}

// w and h are the size of the frame a new symbol starts with, its top left corner at (0, 0).
struct CreateCase {
  int nType;
  const char* pszClass;
  int w, h;
};

// Keep the rows in this order and add new ones with care: the row index sets the first byte of the
// seed, and the 28 rows take 38 to 65, right up to the 66 where the brace seeds begin.
const CreateCase kCreates[] = {
    {2601, "CDrawObject_FlowChart_Process", 3000, 2000},
    {2602, "CDrawObject_FlowChart_Process_Select", 3000, 2000},
    {2603, "CDrawObject_FlowChart_Decision", 3000, 2000},
    {2604, "CDrawObject_FlowChart_Data", 3000, 2000},
    {2605, "CDrawObject_FlowChart_PreDefine", 2000, 2000},
    {2606, "CDrawObject_FlowChart_StorageInside", 2000, 2000},
    {2607, "CDrawObject_FlowChart_Document", 2000, 2000},
    {2608, "CDrawObject_FlowChart_MutiDocument", 2000, 2000},
    {2609, "CDrawObject_FlowChart_Terminal", 2000, 2000},
    {2610, "CDrawObject_FlowChart_Prepare", 2000, 2000},
    {2611, "CDrawObject_FlowChart_Input", 3000, 2000},
    {2612, "CDrawObject_FlowChart_Manipulate", 3000, 2000},
    {2613, "CDrawObject_FlowChart_Relation", 2000, 2000},
    {2614, "CDrawObject_FlowChart_ConnectingSign", 2000, 2000},
    {2615, "CDrawObject_FlowChart_Card", 2000, 2000},
    {2616, "CDrawObject_FlowChart_DataStrape", 2000, 2000},
    {2617, "CDrawObject_FlowChart_CollectJoint", 2000, 2000},
    {2618, "CDrawObject_FlowChart_OR", 2000, 2000},
    {2619, "CDrawObject_FlowChart_Contrast", 2000, 2000},
    {2620, "CDrawObject_FlowChart_Compositor", 2000, 2000},
    {2621, "CDrawObject_FlowChart_Extract", 2000, 2000},
    {2622, "CDrawObject_FlowChart_Unite", 2000, 2000},
    {2623, "CDrawObject_FlowChart_StockData", 2000, 2000},
    {2624, "CDrawObject_FlowChart_Defer", 2000, 2000},
    {2625, "CDrawObject_FlowChart_VisitMemory_Order", 2000, 1000},
    {2626, "CDrawObject_FlowChart_Disk", 2000, 2000},
    {2627, "CDrawObject_FlowChart_VisitDisk_Direct", 2000, 2000},
    {2628, "CDrawObject_FlowChart_Show", 2000, 2000},
};

TEST(FlowChartTest, EverySymbolIsCreatedAndReloadsAsItsOwnKind) {
  for (const CreateCase& c : kCreates) {
    SCOPED_TRACE(c.pszClass);
    std::unique_ptr<CGeometryObject> p = Create(c.nType);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->GetRuntimeClass()->m_lpszClassName, c.pszClass);
    // The multiple document symbol derives from the single one, while the others derive directly
    // from the common flow-chart class.
    EXPECT_STREQ(p->GetRuntimeClass()->m_pBaseClass->m_lpszClassName,
                 c.nType == FLOWCHART_TYPE_MUTIDOCUMENT ? "CDrawObject_FlowChart_Document" : "CDrawObject_FlowChart");
    EXPECT_EQ(p->GetObjectType(), c.nType);
    EXPECT_EQ(p->GetPointCount(), 4);
    CRect rc;
    p->GetRect(rc);
    EXPECT_EQ(rc, CRect(0, 0, c.w, c.h));
    EXPECT_EQ(p->GetOutlinePointCount(), 0);
    // Room for eight entries although three are expected, so the count can be checked without the
    // call filling the arrays to their end.
    CRuntimeClass* pages[8] = {};
    UINT captions[8] = {};
    EXPECT_EQ(p->GetPropertyPages(pages, captions), 3);
    // Saved, the body is read back by a new object of the kind it names.
    p->MakeAbsolutePoints();
    CDragState drag;
    drag.m_nHandle = 2;
    // Pulls the bottom right corner, so a 3000 by 2000 symbol becomes 3700 by 2300. The body then
    // holds a size that a new object does not have by default, and the comparison after Load
    // cannot succeed through defaults alone.
    p->MoveHandle(drag, 700, 300);
    p->ApplyAbsolutePoints();
    const Bytes body = SavedBody(*p);
    // The new object is made from the type the first one reports, so a wrong GetObjectType would
    // show up as a different class or body.
    std::unique_ptr<CGeometryObject> q = Create(p->GetObjectType());
    CMemFile f;
    f.Write(body.data(), (UINT)body.size());
    f.SeekToBegin();
    q->Load(&f);
    EXPECT_STREQ(q->GetRuntimeClass()->m_lpszClassName, c.pszClass);
    EXPECT_EQ(SavedBody(*q), body);
    // The row index comes from the address of c, so c must be a reference into the table. For
    // example 2603 is row 2 and gets 38 + 2 = 40.
    Bytes seed{(BYTE)(38 + (&c - kCreates))};
    seed.insert(seed.end(), body.begin(), body.end());
    testsupport::KeepFuzzSeed("fuzz_preset_shapes_seeds", "flowchart_" + std::to_string(c.nType), seed);
  }
}

TEST(FlowChartTest, ConnectionPoints) {
  struct Case {
    int nType;
    POINT expect[4];  // left, top, right, bottom
  };
  // Most points are the middles of the frame's sides: 2601 is 3000 by 2000, which gives 1500 and
  // 1000. The document symbols have their bottom point at 1870 and 1840 instead of 2000, because
  // the wave runs above the frame there. For 2612 the sides slope inwards, so at half height they
  // are 500 in from each edge.
  const Case kCases[] = {
      {2601, {{0, 1000}, {1500, 0}, {3000, 1000}, {1500, 2000}}},
      {2625, {{0, 500}, {1000, 0}, {2000, 500}, {1000, 1000}}},
      // On the wavy edge.
      {2607, {{0, 1000}, {1000, 0}, {2000, 1000}, {1000, 1870}}},
      {2608, {{0, 1000}, {1000, 0}, {2000, 1000}, {1000, 1840}}},
      // On the slanted sides.
      {2612, {{500, 1000}, {1500, 0}, {2500, 1000}, {1500, 2000}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.nType);
    std::unique_ptr<CGeometryObject> p = Create(c.nType);
    POINT all[4] = {};
    // Starts at a value that is not expected, so the check for -1 proves that GetPoints wrote to
    // it.
    int nKind = 5;
    // An index of -1 asks for all points, so the array must have room for four.
    EXPECT_EQ(p->GetPoints(all, -1, &nKind, nullptr), 4);
    EXPECT_EQ(nKind, -1);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(all[i].x, c.expect[i].x) << i;
      EXPECT_EQ(all[i].y, c.expect[i].y) << i;
      // With a single index only one point is written, to the start of the buffer, yet the return
      // value is still the full count of 4. The start value of -1 matches no expected coordinate.
      POINT one = {-1, -1};
      nKind = 5;
      EXPECT_EQ(p->GetPoints(&one, i, &nKind, nullptr), 4);
      EXPECT_EQ(nKind, -1);
      EXPECT_EQ(one.x, c.expect[i].x) << i;
      EXPECT_EQ(one.y, c.expect[i].y) << i;
    }
  }
}

// A line end dropped near the middle of the document symbol's lower edge snaps to the point
// on the wavy edge.
TEST(FlowChartTest, ALineEndSnapsToTheWavyEdge) {
  geomtest::CGeomTestEngine engine(0.1);
  std::unique_ptr<CGeometryObject> doc = Create(FLOWCHART_TYPE_DOCUMENT);
  engine.Place(doc.get(), 10000, 10000);
  engine.GetFrontList()->Add(doc.get());
  geomtest::CTestLine line(3000, 3000);
  engine.Place(&line, 5000, 8000);
  engine.GetFrontList()->Add(&line);
  // Handle 1 is the line end being dragged, and it is the work point with the same index that is
  // moved below.
  engine.m_drag.m_nHandle = 1;
  line.MakeAbsolutePoints();
  // MakeAbsolutePoints has to run first, since it fills the work points and would overwrite this
  // one. The end is put at (11020, 11840), which is 20 to the right of and 30 above the point on
  // the wave, close enough to snap.
  line.m_pWorkPoints[1] = POINT{10000 + 1000 + 20, 10000 + 1870 - 30};
  int nIndex = -1;
  POINT pt = {0, 0};
  EXPECT_EQ(line.FindSnapPoint(engine.m_drag, &nIndex, &pt), doc.get());
  EXPECT_EQ(nIndex, FLOWCHART_POINT_BOTTOM);
  // The snap point comes back in page coordinates: the symbol's place at 10000 plus its own point
  // (1000, 1870).
  EXPECT_EQ(pt.x, 11000);
  EXPECT_EQ(pt.y, 11870);
  // The list holds pointers to objects this test owns. They are destroyed before the engine, which
  // was declared first, so the list is emptied while they still exist.
  engine.GetFrontList()->RemoveAll();
}

// The data symbol reaches a tenth of its width beyond its frame, but it is selected by its
// frame: a click in the frame's corner beside the slanted side hits, one on the overhang does
// not.
TEST(FlowChartTest, SelectionFollowsTheFrame) {
  geomtest::CGeomTestEngine engine(0.1);
  std::unique_ptr<CGeometryObject> data = Create(2604);
  engine.Place(data.get(), 1000, 1000);
  const CPoint corner = engine.ToCanvas(1000 + 50, 1000 + 100);
  EXPECT_TRUE(data->HitTest(corner.x, corner.y));
  // The frame ends at x = 4000 and the overhang reaches up to 300 further near the top, so 4150
  // lies on the drawn shape but outside the frame.
  const CPoint overhang = engine.ToCanvas(1000 + 3000 + 150, 1000 + 100);
  EXPECT_FALSE(data->HitTest(overhang.x, overhang.y));
  // Drawn, the overhang is inked.
  uitest::KitCanvas canvas(600, 400, RGB(255, 255, 255));
  // A solid fill colours the inside of the symbol, so a single pixel tells whether a spot belongs
  // to the drawn shape.
  data->m_FillStyle.m_nKind = FILL_KIND_SOLID;
  data->m_FillStyle.m_crColor = 0xFF2080C0;
  {
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    data->Render(&g);
  }
  // The fill colour is written as ARGB and the canvas returns a COLORREF, so the same red, green
  // and blue are given through RGB. The two pixels are the reverse of the hit test: the overhang
  // is inked but not hit, the corner is hit but stays white.
  EXPECT_EQ(canvas.At(overhang.x, overhang.y), RGB(0x20, 0x80, 0xC0));
  EXPECT_EQ(canvas.At(corner.x, corner.y), RGB(255, 255, 255));
}

TEST(FlowChartTest, AFrameWithoutAreaDrawsNothing) {
  geomtest::CGeomTestEngine engine(0.1);
  for (const CreateCase& c : kCreates) {
    SCOPED_TRACE(c.pszClass);
    std::unique_ptr<CGeometryObject> p = Create(c.nType);
    // Moves both right corners onto the left edge, which leaves a frame with height but no width.
    // The opaque black fill is set so that both filling and stroking are asked for.
    p->m_pPoints[1].x = p->m_pPoints[2].x = 0;
    p->m_FillStyle.m_nKind = FILL_KIND_SOLID;
    p->m_FillStyle.m_crColor = 0xFF000000;
    engine.Place(p.get(), 1000, 1000);
    uitest::KitCanvas canvas(100, 100, RGB(255, 255, 255));
    {
      Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
      p->Render(&g);
    }
    int nInked = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) nInked += canvas.At(x, y) != RGB(255, 255, 255);
    EXPECT_EQ(nInked, 0);
  }
}

}  // namespace

}  // namespace flowchart_test
