// The block arrows: what the type table makes for each id, the outline of every arrow for its
// new frame and after a corner drag, the turned arrows, the adjust-handle limits, the
// proportional resize, the line-shaped arrows, the hit test inside the outline only, frames
// without area, and save -> load -> save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/typetable.h"
#include "objects/shapes/blockarrow.h"
#include "objects/shapes/linearrow.h"
#include "platform/core/file.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/seedcorpus.h"

namespace blockarrow_test {

namespace {

using Bytes = std::vector<BYTE>;
using Points = std::vector<POINT>;

// Returns the bytes that Save writes, with nothing added. Save leaves the memory file positioned
// after its last byte, so the file is rewound before Read; without that the buffer would stay
// zeroed and two different bodies of equal length would compare equal. An empty body skips the
// read and comes back as an empty vector.
Bytes SavedBody(const CDrawObject& o) {
  CMemFile f;
  o.Save(&f);
  Bytes b((size_t)f.GetLength());
  f.SeekToBegin();
  if (!b.empty()) f.Read(b.data(), (UINT)b.size());
  return b;
}

// Makes an arrow through the type table and hands ownership to the caller. An object that is no
// CGeometryObject is deleted here, since the failed cast would otherwise leave nobody owning it,
// and null comes back. An id the table does not know gives null as well, so tests that may meet
// one assert on the result first.
std::unique_ptr<CGeometryObject> Create(int nType) {
  CDrawObject* p = CreateObjectByTypeId(nType);
  CGeometryObject* g = dynamic_cast<CGeometryObject*>(p);
  if (g == nullptr) delete p;
  if (g != nullptr) g->m_nLayoutMode = LAYOUT_IN_FRONT;
  return std::unique_ptr<CGeometryObject>(g);
}

// Gives null for an object that is not built on the path base. Outline uses the result unchecked,
// so it may be called only for the framed arrows, ids 2700 to 2725.
CDrawObject_Abstract_LinePathRect* AsPath(CGeometryObject* p) {
  return dynamic_cast<CDrawObject_Abstract_LinePathRect*>(p);
}

// One handle movement with a new drag state that carries just the handle number. MoveHandle works
// on m_pWorkPoints, so the caller must have filled those first. Movements add up: a second Drag
// starts from where the first one left the points, limits included.
void Drag(CGeometryObject& o, int nHandle, int dx, int dy) {
  CDragState drag;
  drag.m_nHandle = nHandle;
  o.MoveHandle(drag, dx, dy);
}

// Asks the arrow for its outline over any set of points the caller passes, stored, working or
// turned upright, so one helper serves them all. The buffer is made at the largest size before the
// call and cut to the returned count afterwards. A count below zero is taken as no outline,
// because converted to size_t it would ask for an enormous vector.
Points Outline(CGeometryObject& o, const POINT* pPoints) {
  Points v(PATH_SHAPE_MAX_OUTLINE);
  const int n = AsPath(&o)->GetOutlinePolygon(pPoints, v.data());
  v.resize((size_t)std::max(n, 0));
  return v;
}

// The sizes have to be compared first: std::equal with three iterators reads as many points from b
// as a holds and would run past the end of a shorter b.
bool Same(const Points& a, const Points& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](const POINT& p, const POINT& q) { return p.x == q.x && p.y == q.y; });
}

// Writes the points as "(x, y) " one after another, so a failed comparison shows the whole outline
// that was computed.
std::string Text(const Points& v) {
  std::string s;
  for (const POINT& p : v) s += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
  return s;
}

// What one type id must produce. Lengths are in hundredths of a millimetre, so 3000 by 2000 is a
// frame of 30 x 20 mm. For the framed arrows nPoints is the four corners, numbered 0 to 3, plus
// the adjust points from 4 on; the two turning arrows 2722 and 2723 have corners only.
struct CreateCase {
  int nType;
  const char* pszClass;
  const char* pszBase;  // the class it is built on
  int nPoints, w, h;    // point count and rectangle
};

// The position of a row is also written as the first byte of the fuzz seeds kept by the last test,
// so inserting or reordering rows changes what that byte means in seeds already kept. The ids jump
// from 2725 to 2731, where the framed arrows end and the line-shaped ones begin.
const CreateCase kCreates[] = {
    {2700, "CDrawObject_ArrowEx_Right", "CDrawObject_Abstract_LinePathRect", 5, 3000, 2000},
    {2701, "CDrawObject_ArrowEx_Left", "CDrawObject_ArrowEx_Right", 5, 3000, 2000},
    {2702, "CDrawObject_ArrowEx_Up", "CDrawObject_Abstract_LinePathRect", 5, 3000, 2000},
    {2703, "CDrawObject_ArrowEx_Down", "CDrawObject_ArrowEx_Up", 5, 3000, 2000},
    {2704, "CDrawObject_ArrowEx_LeftRight", "CDrawObject_Abstract_LinePathRect", 5, 3000, 2000},
    {2705, "CDrawObject_ArrowEx_UpDown", "CDrawObject_Abstract_LinePathRect", 5, 3000, 2000},
    {2706, "CDrawObject_ArrowEx_LeftRightUpDown", "CDrawObject_Abstract_LinePathRect", 6, 3000, 2000},
    {2707, "CDrawObject_ArrowEx_FiveLine", "CDrawObject_Abstract_LinePathRect", 5, 3000, 2000},
    {2708, "CDrawObject_ArrowEx_SwallowTail", "CDrawObject_ArrowEx_FiveLine", 5, 3000, 2000},
    {2709, "CDrawObject_ArrowEx_RectLeftArrowRight", "CDrawObject_Abstract_LinePathRect", 7, 3000, 2000},
    {2710, "CDrawObject_ArrowEx_RectRightArrowLeft", "CDrawObject_ArrowEx_RectLeftArrowRight", 7, 3000, 2000},
    {2711, "CDrawObject_ArrowEx_RectDownArrowUp", "CDrawObject_Abstract_LinePathRect", 7, 2000, 3000},
    {2712, "CDrawObject_ArrowEx_RectUpArrowDown", "CDrawObject_ArrowEx_RectDownArrowUp", 7, 2000, 3000},
    {2713, "CDrawObject_ArrowEx_Rect_ArrowLeftRight", "CDrawObject_Abstract_LinePathRect", 7, 3000, 2000},
    {2714, "CDrawObject_ArrowEx_Rect_ArrowUpDown", "CDrawObject_Abstract_LinePathRect", 7, 3000, 2000},
    {2715, "CDrawObject_ArrowEx_RectLeft_ArrowUp", "CDrawObject_Abstract_LinePathRect", 6, 3000, 2000},
    {2716, "CDrawObject_ArrowEx_RectLeft_ArrowDown", "CDrawObject_Abstract_LinePathRect", 6, 3000, 2000},
    {2717, "CDrawObject_ArrowEx_ArrowLeftUp", "CDrawObject_Abstract_LinePathRect", 6, 3000, 2000},
    {2718, "CDrawObject_ArrowEx_SwallowTailArrow", "CDrawObject_Abstract_LinePathRect", 5, 3000, 2000},
    {2719, "CDrawObject_ArrowEx_LeftRightUp", "CDrawObject_Abstract_LinePathRect", 6, 3000, 2000},
    {2720, "CDrawObject_ArrowEx_RectMid_LeftRightUpDown", "CDrawObject_Abstract_LinePathRect", 7, 3000, 2000},
    {2721, "CDrawObject_ArrowEx_VirtualArrowRight", "CDrawObject_Abstract_LinePathRect", 5, 3000, 2000},
    {2722, "CDrawObject_ArrowEx_TurnUp", "CDrawObject_Abstract_LinePathRect", 4, 3000, 2000},
    {2723, "CDrawObject_ArrowEx_TurnDown", "CDrawObject_Abstract_LinePathRect", 4, 3000, 2000},
    {2724, "CDrawObject_ArrowEx_LeftDownToRightUp", "CDrawObject_Abstract_LinePathRect", 5, 3000, 2000},
    {2725, "CDrawObject_ArrowEx_LeftUpToRightDown", "CDrawObject_Abstract_LinePathRect", 5, 3000, 2000},
    {2731, "CDrawObject_ArrowEx_45Single", "CDrawObject_LineShapeRectObject", 4, 3000, 1500},
    {2732, "CDrawObject_ArrowEx_45Double", "CDrawObject_LineShapeRectObject", 4, 3000, 1500},
    {2733, "CDrawObject_ArrowEx_45Tail", "CDrawObject_LineShapeRectObject", 4, 3000, 1500},
    {2734, "CDrawObject_ArrowEx_Bloom", "CDrawObject_LineShapeRectObject", 4, 3000, 2000},
    {2735, "CDrawObject_ArrowEx_Variable1", "CDrawObject_LineShapeObject", 5, 3000, 1500},
    {2736, "CDrawObject_ArrowEx_Variable3", "CDrawObject_LineShapeObject", 6, 3000, 1500},
};

TEST(BlockArrowTest, TheTypeTableCreatesEveryArrowWithItsPages) {
  for (const CreateCase& c : kCreates) {
    SCOPED_TRACE(c.pszClass);
    std::unique_ptr<CGeometryObject> p = Create(c.nType);
    ASSERT_NE(p, nullptr);
    // The names come from the runtime class information, so this checks both the class the table
    // picked and its direct base. A turned arrow such as 2701 must name its sibling as the base,
    // not the abstract path class.
    EXPECT_STREQ(p->GetRuntimeClass()->m_lpszClassName, c.pszClass);
    EXPECT_STREQ(p->GetRuntimeClass()->m_pBaseClass->m_lpszClassName, c.pszBase);
    EXPECT_EQ(p->GetObjectType(), c.nType);
    EXPECT_EQ(p->GetPointCount(), c.nPoints);
    CRect rc;
    p->GetRect(rc);
    EXPECT_EQ(rc.Width(), c.w);
    EXPECT_EQ(rc.Height(), c.h);
    // Line, fill and, for the framed arrows (line shapes do not turn), rotation.
    CRuntimeClass* pages[8] = {};
    UINT captions[8] = {};
    // Ids above 2730 are the line-shaped arrows, which offer two pages; the framed ones offer
    // three.
    const bool bLine = c.nType > 2730;
    // Asserted rather than expected, because the captions read below are meaningful only up to the
    // returned count.
    ASSERT_EQ(p->GetPropertyPages(pages, captions), bLine ? 2 : 3);
    EXPECT_EQ(captions[0], IDS_PROPERTY_PAGE_LINE);
    EXPECT_EQ(captions[1], IDS_PROPERTY_PAGE_FILL);
    // No characteristic points, no pickable vertices.
    if (!bLine) {
      EXPECT_EQ(captions[2], IDS_PROPERTY_PAGE_ROTATE);
      EXPECT_EQ(p->GetPoints(nullptr, -1, nullptr, nullptr), 0);
      EXPECT_EQ(p->GetOutlinePointCount(), 0);
    }
  }
}

// The adjust points scale with the frame when a corner moves. For 2700 the frame grows from 3000 x
// 2000 to 3600 x 3000, so the head start goes from 2250 to 2250 * 3600 / 3000 = 2700 and the shaft
// top from 500 to 500 * 3000 / 2000 = 750. The pentagon 2707 and its child 2708 differ: their head
// keeps its length of 750, so it starts at 3600 - 750 = 2850.
struct OutlineCase {
  int nType;
  Points fresh;    // the outline of a new arrow
  Points dragged;  // after corner 2 is dragged by (600, 1000)
};

// The arrows that are no turned sibling of another; the frame lies at the origin.
// clang-format off
const OutlineCase kOutlines[] = {
    {2700,
     {{0, 500}, {2250, 500}, {2250, 0}, {3000, 1000}, {2250, 2000}, {2250, 1500}, {0, 1500}, {0, 500}},
     {{0, 750}, {2700, 750}, {2700, 0}, {3600, 1500}, {2700, 3000}, {2700, 2250}, {0, 2250}, {0, 750}}},
    {2702,
     {{0, 500}, {1500, 0}, {3000, 500}, {2250, 500}, {2250, 2000}, {750, 2000}, {750, 500}, {0, 500}},
     {{0, 750}, {1800, 0}, {3600, 750}, {2700, 750}, {2700, 3000}, {900, 3000}, {900, 750}, {0, 750}}},
    {2704,
     {{750, 0}, {750, 500}, {2250, 500}, {2250, 0}, {3000, 1000}, {2250, 2000}, {2250, 1500}, {750, 1500}, {750, 2000}, {0, 1000}, {750, 0}},
     {{900, 0}, {900, 750}, {2700, 750}, {2700, 0}, {3600, 1500}, {2700, 3000}, {2700, 2250}, {900, 2250}, {900, 3000}, {0, 1500}, {900, 0}}},
    {2705,
     {{0, 500}, {1500, 0}, {3000, 500}, {2250, 500}, {2250, 1500}, {3000, 1500}, {1500, 2000}, {0, 1500}, {750, 1500}, {750, 500}, {0, 500}},
     {{0, 750}, {1800, 0}, {3600, 750}, {2700, 750}, {2700, 2250}, {3600, 2250}, {1800, 3000}, {0, 2250}, {900, 2250}, {900, 750}, {0, 750}}},
    {2706,
     {{1125, 500}, {1500, 0}, {1875, 500}, {1750, 500}, {1750, 833}, {2250, 833}, {2250, 750}, {3000, 1000}, {2250, 1250}, {2250, 1167}, {1750, 1167}, {1750, 1500}, {1875, 1500}, {1500, 2000}, {1125, 1500}, {1250, 1500}, {1250, 1167}, {750, 1167}, {750, 1250}, {0, 1000}, {750, 750}, {750, 833}, {1250, 833}, {1250, 500}, {1125, 500}},
     {{1350, 750}, {1800, 0}, {2250, 750}, {2100, 750}, {2100, 1250}, {2700, 1250}, {2700, 1125}, {3600, 1500}, {2700, 1875}, {2700, 1750}, {2100, 1750}, {2100, 2250}, {2250, 2250}, {1800, 3000}, {1350, 2250}, {1500, 2250}, {1500, 1750}, {900, 1750}, {900, 1875}, {0, 1500}, {900, 1125}, {900, 1250}, {1500, 1250}, {1500, 750}, {1350, 750}}},
    {2707,
     {{0, 0}, {2250, 0}, {3000, 1000}, {2250, 2000}, {0, 2000}, {0, 0}},
     {{0, 0}, {2850, 0}, {3600, 1500}, {2850, 3000}, {0, 3000}, {0, 0}}},
    {2708,
     {{0, 0}, {2250, 0}, {3000, 1000}, {2250, 2000}, {0, 2000}, {750, 1000}, {0, 0}},
     {{0, 0}, {2850, 0}, {3600, 1500}, {2850, 3000}, {0, 3000}, {750, 1500}, {0, 0}}},
    {2709,
     {{0, 0}, {1500, 0}, {1500, 750}, {2250, 750}, {2250, 500}, {3000, 1000}, {2250, 1500}, {2250, 1250}, {1500, 1250}, {1500, 2000}, {0, 2000}, {0, 0}},
     {{0, 0}, {1800, 0}, {1800, 1125}, {2700, 1125}, {2700, 750}, {3600, 1500}, {2700, 2250}, {2700, 1875}, {1800, 1875}, {1800, 3000}, {0, 3000}, {0, 0}}},
    {2711,
     {{500, 750}, {1000, 0}, {1500, 750}, {1250, 750}, {1250, 1500}, {2000, 1500}, {2000, 3000}, {0, 3000}, {0, 1500}, {750, 1500}, {750, 750}, {500, 750}},
     {{650, 1000}, {1300, 0}, {1950, 1000}, {1625, 1000}, {1625, 2000}, {2600, 2000}, {2600, 4000}, {0, 4000}, {0, 2000}, {975, 2000}, {975, 1000}, {650, 1000}}},
    {2713,
     {{750, 0}, {2250, 0}, {2250, 750}, {2500, 750}, {2500, 500}, {3000, 1000}, {2500, 1500}, {2500, 1250}, {2250, 1250}, {2250, 2000}, {750, 2000}, {750, 1250}, {500, 1250}, {500, 1500}, {0, 1000}, {500, 500}, {500, 750}, {750, 750}, {750, 0}},
     {{900, 0}, {2700, 0}, {2700, 1125}, {3000, 1125}, {3000, 750}, {3600, 1500}, {3000, 2250}, {3000, 1875}, {2700, 1875}, {2700, 3000}, {900, 3000}, {900, 1875}, {600, 1875}, {600, 2250}, {0, 1500}, {600, 750}, {600, 1125}, {900, 1125}, {900, 0}}},
    {2714,
     {{750, 500}, {1500, 0}, {2250, 500}, {1875, 500}, {1875, 750}, {3000, 750}, {3000, 1250}, {1875, 1250}, {1875, 1500}, {2250, 1500}, {1500, 2000}, {750, 1500}, {1125, 1500}, {1125, 1250}, {0, 1250}, {0, 750}, {1125, 750}, {1125, 500}, {750, 500}},
     {{900, 750}, {1800, 0}, {2700, 750}, {2250, 750}, {2250, 1125}, {3600, 1125}, {3600, 1875}, {2250, 1875}, {2250, 2250}, {2700, 2250}, {1800, 3000}, {900, 2250}, {1350, 2250}, {1350, 1875}, {0, 1875}, {0, 1125}, {1350, 1125}, {1350, 750}, {900, 750}}},
    {2715,
     {{1500, 750}, {2250, 0}, {3000, 750}, {2625, 750}, {2625, 2000}, {0, 2000}, {0, 1500}, {1875, 1500}, {1875, 750}, {1500, 750}},
     {{1800, 1125}, {2700, 0}, {3600, 1125}, {3150, 1125}, {3150, 3000}, {0, 3000}, {0, 2250}, {2250, 2250}, {2250, 1125}, {1800, 1125}}},
    {2716,
     {{0, 0}, {2625, 0}, {2625, 1250}, {3000, 1250}, {2250, 2000}, {1500, 1250}, {1875, 1250}, {1875, 500}, {0, 500}, {0, 0}},
     {{0, 0}, {3150, 0}, {3150, 1875}, {3600, 1875}, {2700, 3000}, {1800, 1875}, {2250, 1875}, {2250, 750}, {0, 750}, {0, 0}}},
    {2717,
     {{1500, 750}, {2250, 0}, {3000, 750}, {2625, 750}, {2625, 1750}, {1125, 1750}, {1125, 2000}, {0, 1500}, {1125, 1000}, {1125, 1250}, {1875, 1250}, {1875, 750}, {1500, 750}},
     {{1800, 1125}, {2700, 0}, {3600, 1125}, {3150, 1125}, {3150, 2625}, {1350, 2625}, {1350, 3000}, {0, 2250}, {1350, 1500}, {1350, 1875}, {2250, 1875}, {2250, 1125}, {1800, 1125}}},
    {2718,
     {{0, 500}, {2250, 500}, {2250, 0}, {3000, 1000}, {2250, 2000}, {2250, 1500}, {0, 1500}, {375, 1000}, {0, 500}},
     {{0, 750}, {2700, 750}, {2700, 0}, {3600, 1500}, {2700, 3000}, {2700, 2250}, {0, 2250}, {450, 1500}, {0, 750}}},
    {2719,
     {{1000, 333}, {1500, 0}, {2000, 333}, {1750, 333}, {1750, 1500}, {2501, 1500}, {2501, 1334}, {3000, 1667}, {2501, 2000}, {2501, 1834}, {499, 1834}, {499, 2000}, {0, 1667}, {499, 1334}, {499, 1500}, {1250, 1500}, {1250, 333}, {1000, 333}},
     {{1200, 499}, {1800, 0}, {2400, 499}, {2100, 499}, {2100, 2250}, {3002, 2250}, {3002, 2000}, {3600, 2500}, {3002, 3000}, {3002, 2750}, {598, 2750}, {598, 3000}, {0, 2500}, {598, 2000}, {598, 2250}, {1500, 2250}, {1500, 499}, {1200, 499}}},
    {2720,
     {{1000, 333}, {1500, 0}, {2000, 333}, {1750, 333}, {1750, 500}, {2250, 500}, {2250, 833}, {2500, 833}, {2500, 667}, {3000, 1000}, {2500, 1333}, {2500, 1167}, {2250, 1167}, {2250, 1500}, {1750, 1500}, {1750, 1667}, {2000, 1667}, {1500, 2000}, {1000, 1667}, {1250, 1667}, {1250, 1500}, {750, 1500}, {750, 1167}, {500, 1167}, {500, 1333}, {0, 1000}, {500, 667}, {500, 833}, {750, 833}, {750, 500}, {1250, 500}, {1250, 333}, {1000, 333}},
     {{1200, 499}, {1800, 0}, {2400, 499}, {2100, 499}, {2100, 750}, {2700, 750}, {2700, 1250}, {3001, 1250}, {3001, 1000}, {3600, 1500}, {3001, 2000}, {3001, 1750}, {2700, 1750}, {2700, 2250}, {2100, 2250}, {2100, 2501}, {2400, 2501}, {1800, 3000}, {1200, 2501}, {1500, 2501}, {1500, 2250}, {900, 2250}, {900, 1750}, {599, 1750}, {599, 2000}, {0, 1500}, {599, 1000}, {599, 1250}, {900, 1250}, {900, 750}, {1500, 750}, {1500, 499}, {1200, 499}}},
    {2721,
     {{500, 500}, {2250, 500}, {2250, 0}, {3000, 1000}, {2250, 2000}, {2250, 1500}, {500, 1500}, {500, 500}, {200, 500}, {400, 500}, {400, 1500}, {200, 1500}, {200, 500}, {0, 500}, {100, 500}, {100, 1500}, {0, 1500}, {0, 500}},
     {{600, 750}, {2700, 750}, {2700, 0}, {3600, 1500}, {2700, 3000}, {2700, 2250}, {600, 2250}, {600, 750}, {240, 750}, {480, 750}, {480, 2250}, {240, 2250}, {240, 750}, {0, 750}, {120, 750}, {120, 2250}, {0, 2250}, {0, 750}}},
    {2722,
     {{0, 0}, {750, 0}, {750, 1333}, {1312, 1500}, {1875, 1333}, {1500, 1333}, {2250, 666}, {3000, 1333}, {2625, 1333}, {1312, 2000}, {0, 1333}, {0, 0}},
     {{0, 0}, {900, 0}, {900, 2000}, {1575, 2250}, {2250, 2000}, {1800, 2000}, {2700, 1000}, {3600, 2000}, {3150, 2000}, {1575, 3000}, {0, 2000}, {0, 0}}},
    {2723,
     {{0, 2000}, {0, 666}, {1312, 0}, {2625, 666}, {3000, 666}, {2250, 1333}, {1500, 666}, {1875, 666}, {1312, 500}, {750, 666}, {750, 2000}, {0, 2000}},
     {{0, 3000}, {0, 1000}, {1575, 0}, {3150, 1000}, {3600, 1000}, {2700, 2000}, {1800, 1000}, {2250, 1000}, {1575, 750}, {900, 1000}, {900, 3000}, {0, 3000}}},
    {2724,
     {{0, 2000}, {0, 1000}, {2250, 333}, {2250, 0}, {3000, 500}, {2250, 1000}, {2250, 667}, {501, 1000}, {501, 2000}, {0, 2000}},
     {{0, 3000}, {0, 1500}, {2700, 499}, {2700, 0}, {3600, 750}, {2700, 1500}, {2700, 1001}, {602, 1500}, {602, 3000}, {0, 3000}}},
    {2725,
     {{0, 0}, {501, 0}, {501, 1000}, {2250, 1333}, {2250, 1000}, {3000, 1500}, {2250, 2000}, {2250, 1667}, {0, 1000}, {0, 0}},
     {{0, 0}, {602, 0}, {602, 1500}, {2700, 1999}, {2700, 1500}, {3600, 2250}, {2700, 3000}, {2700, 2501}, {0, 1500}, {0, 0}}},
};
// clang-format on

TEST(BlockArrowTest, OutlinesOfANewArrowAndAfterACornerDrag) {
  size_t nLargest = 0;
  for (const OutlineCase& c : kOutlines) {
    SCOPED_TRACE(c.nType);
    std::unique_ptr<CGeometryObject> p = Create(c.nType);
    ASSERT_NE(AsPath(p.get()), nullptr);
    // A new arrow has its frame at the origin, so the stored points can be compared with the table
    // directly, without placing the arrow in a document.
    const Points fresh = Outline(*p, p->m_pPoints);
    EXPECT_TRUE(Same(fresh, c.fresh)) << Text(fresh);
    // Every outline is closed.
    ASSERT_FALSE(fresh.empty());
    // The striped arrow's list holds three closed figures in a row: the body in eight points, then
    // two stripes of five. Its first point is (500, 500) and its last (0, 500), so the first and
    // last points of the whole list do not meet.
    if (c.nType != ARROW_TYPE_VIRTUALARROWRIGHT) {  // its stripes follow the body
      EXPECT_EQ(fresh.front().x, fresh.back().x);
      EXPECT_EQ(fresh.front().y, fresh.back().y);
    }
    // The largest outline comes from 2720: eight points for each of its four sides, and the first
    // point repeated to close it, 4 * 8 + 1 = 33.
    nLargest = std::max(nLargest, fresh.size());
    // The drag changes the working points, which have to start as a copy of the stored ones. Tests
    // that place the arrow or call MakeAbsolutePoints do not need this loop.
    for (int i = 0; i < p->GetPointCount(); ++i) p->m_pWorkPoints[i] = p->m_pPoints[i];
    Drag(*p, 2, 600, 1000);
    // Taken from the working points, since that is where the drag has put the new corner and the
    // rescaled adjust points.
    const Points dragged = Outline(*p, p->m_pWorkPoints);
    EXPECT_TRUE(Same(dragged, c.dragged)) << Text(dragged);
  }
  // The four-headed arrow around its box is the largest, far inside the bases' buffer.
  EXPECT_EQ(nLargest, 33u);
  // Outline passes a buffer of exactly this many points, so an arrow with a longer outline would
  // need the constant raised along with it.
  EXPECT_LT(nLargest, (size_t)PATH_SHAPE_MAX_OUTLINE);
}

// The stored points of an arrow turned by half a turn, turned back about the frame's centre.
Points Upright(const CGeometryObject& o) {
  const POINT* p = o.m_pPoints;
  // Twice the centre, as the sum of two opposite corners. Half a turn takes p to 2c - p, so
  // keeping the doubled value avoids a division and its rounding. For a left arrow 3000 x 2000 at
  // the origin, a stored head point of (750, 1500) comes back as (3000 - 750, 2000 - 1500) =
  // (2250, 500), the point the right arrow stores.
  const int cx2 = (p[0].x + p[2].x), cy2 = (p[0].y + p[2].y);
  Points v;
  for (int i = 0; i < o.GetPointCount(); ++i) v.push_back(POINT{cx2 - p[i].x, cy2 - p[i].y});
  return v;
}

// The turned arrows hold their points already turned and report a rotation of pi. Turning the
// points back must give the sibling's points exactly, with no tolerance, and from those the same
// outline.
TEST(BlockArrowTest, TurnedArrowsAreTheirSiblingTurnedByHalfATurn) {
  // Each pair is the turned arrow followed by the sibling whose geometry it shares.
  const int kPairs[4][2] = {{2701, 2700}, {2703, 2702}, {2710, 2709}, {2712, 2711}};
  for (const auto& pair : kPairs) {
    SCOPED_TRACE(pair[0]);
    std::unique_ptr<CGeometryObject> turned = Create(pair[0]), sibling = Create(pair[1]);
    POINT c;
    EXPECT_NEAR(turned->GetRotationCentre(&c), geomtest::kPi, 1e-9);
    const Points up = Upright(*turned);
    EXPECT_TRUE(Same(up, Points(sibling->m_pPoints, sibling->m_pPoints + sibling->GetPointCount()))) << Text(up);
    // GetOutlinePolygon works in the unturned frame, so the left arrow is given its upright points
    // here. Its stored points would describe the frame from the opposite corner.
    EXPECT_TRUE(Same(Outline(*turned, up.data()), Outline(*sibling, sibling->m_pPoints)));
  }
}

TEST(BlockArrowTest, NewRightArrowAndItsAdjustHandle) {
  std::unique_ptr<CGeometryObject> p = Create(ARROW_TYPE_RIGHT);
  // 30 x 20 mm, the head starting at 22.5 mm, the shaft 10 mm thick.
  EXPECT_EQ(p->m_pPoints[4].x, 2250);
  // Point 4 is the corner where the top of the shaft meets the head. The shaft is symmetric about
  // the middle, so its thickness is the height less twice that y: 2000 - 2 * 500 = 1000.
  EXPECT_EQ(2000 - 2 * p->m_pPoints[4].y, 1000);
  struct Case {
    const char* name;
    int dx, dy;
    POINT expect;
  };
  // The first four rows drag far beyond the frame, so the result is the limit itself and not the
  // movement. 1.5 mm is 150 units: the x range is 150 to 3000 - 150 = 2850 and y runs from 150 to
  // the middle at 1000. The last row stays inside, giving 2250 - 250 = 2000 and 500 + 100 = 600.
  const Case kCases[] = {
      {"past the tip leaves a 1.5 mm head", 5000, 0, {2850, 500}},
      {"past the left side keeps 1.5 mm of shaft", -5000, 0, {150, 500}},
      {"above the frame leaves the shaft 1.5 mm below the top", 0, -5000, {2250, 150}},
      {"below the middle leaves a shaft of thickness 0", 0, 5000, {2250, 1000}},
      {"inside the limits it follows", -250, 100, {2000, 600}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new arrow for each row, because a second drag would start from the point the previous row
    // had already pushed against its limit.
    std::unique_ptr<CGeometryObject> q = Create(ARROW_TYPE_RIGHT);
    for (int i = 0; i < 5; ++i) q->m_pWorkPoints[i] = q->m_pPoints[i];
    Drag(*q, 4, c.dx, c.dy);
    EXPECT_EQ(q->m_pWorkPoints[4].x, c.expect.x);
    EXPECT_EQ(q->m_pWorkPoints[4].y, c.expect.y);
  }
}

// The expected points cover the adjust points only. Arrows with fewer than three leave the
// remaining entries zero, and the test never reads those because its loop stops at GetPointCount.
struct LimitCase {
  const char* name;
  int nType, nHandle, dx, dy;
  POINT expect[3];  // points 4 to 6 after the drag (frame at the origin)
};

// Most rows overshoot by 5000 so that the expected value is the limit. For "head side follows the
// diagonal", the shaft point lies 500 down a frame of 3000 x 2000, and the diagonal has x = 500 *
// 3000 / 2000 = 750 there. For the bent up arrow the shaft side stops at 2250, midway between the
// head side at 1500 and the right side at 3000. In the first curved up row y keeps the full
// movement, 333 + 5000 = 5333, because that step corrected x alone.
const LimitCase kLimits[] = {
    {"up arrow: shaft at most 1.5 mm short of the middle", 2702, 4, 5000, 5000, {{1350, 1850}}},
    {"left-right: head end not left of the middle", 2704, 4, -5000, 0, {{1500, 500}}},
    {"up-down: shaft not right of the middle", 2705, 4, 5000, -5000, {{1500, 150}}},
    {"four heads: shaft 1 mm right of the head's side", 2706, 4, -5000, 0, {{1225, 500}, {1125, 0}}},
    {"four heads: head side follows the diagonal", 2706, 5, -5000, 0, {{1250, 500}, {750, 0}}},
    {"four heads: head side moves in x only, 1 mm from the shaft", 2706, 5, 50, 300, {{1250, 500}, {1150, 0}}},
    {"five-line: the tip goes anywhere in x and stays at half height", 2707, 4, -6000, 700, {{-3000, 1000}}},
    {"boxed right arrow: box side 1.5 mm from the shaft", 2709, 5, 5000, 0, {{2250, 750}, {2100, 0}, {3000, 500}}},
    {"boxed right arrow: head corner not below the shaft", 2709, 6, 0, 5000, {{2250, 750}, {1500, 0}, {3000, 750}}},
    {"boxed up arrow: box top not above the shaft's end", 2711, 6, 0, -5000, {{750, 750}, {500, 0}, {0, 750}}},
    {"boxed up arrow: box top 1.5 mm above the bottom", 2711, 6, 0, 5000, {{750, 750}, {500, 0}, {0, 2850}}},
    {"box with two arrows: box side not left of the middle", 2713, 5, -5000, 0, {{2500, 750}, {1500, 0}, {3000, 500}}},
    {"box with two arrows: head corner not below the middle", 2714, 6, 0, 5000, {{1125, 500}, {750, 0}, {0, 1000}}},
    {"bent up arrow: shaft side between the head's side and the middle of the rest",
     2715,
     4,
     5000,
     0,
     {{2250, 750}, {1500, 0}}},
    {"bent up arrow: head side not right of the shaft", 2715, 5, 5000, 0, {{1875, 750}, {1875, 0}}},
    {"bent down arrow: x and y each held by their own chain", 2716, 4, 5000, -5000, {{2250, 150}, {1500, 2000}}},
    {"bent down arrow: y held above the bottom", 2716, 4, 0, 5000, {{1875, 1850}, {1500, 2000}}},
    {"bent down arrow: head side limit and the 1.5 mm from the left", 2716, 5, -5000, 0, {{1875, 1250}, {750, 2000}}},
    {"bent double arrow: shaft top follows the diagonal", 2717, 4, 0, 5000, {{1875, 1000}, {1500, 0}}},
    {"swallow tail arrow: head may reach the tip", 2718, 4, 5000, -5000, {{3000, 0}}},
    {"three heads: shaft top below its diagonal", 2719, 4, 0, 5000, {{1250, 783}, {1000, 0}}},
    {"box with four heads: box top not below the diagonal", 2720, 6, 0, 5000, {{1250, 333}, {1000, 0}, {0, 833}}},
    {"striped arrow: head not left of the stripes", 2721, 4, -5000, 0, {{500, 500}}},
    {"curved up arrow: only x is held in a step where x needs it", 2724, 4, 5000, 5000, {{2850, 5333}}},
    {"curved up arrow: y held when x needs nothing", 2724, 4, 0, 5000, {{2250, 500}}},
    {"curved down arrow: y held 1 mm below the middle", 2725, 4, 0, -5000, {{2250, 1100}}},
};

TEST(BlockArrowTest, AdjustHandleLimits) {
  for (const LimitCase& c : kLimits) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CGeometryObject> p = Create(c.nType);
    for (int i = 0; i < p->GetPointCount(); ++i) p->m_pWorkPoints[i] = p->m_pPoints[i];
    Drag(*p, c.nHandle, c.dx, c.dy);
    // All adjust points are compared, not just the dragged one, so a limit that pushed a
    // neighbouring adjust point instead of holding the dragged one would fail here.
    for (int i = 4; i < p->GetPointCount(); ++i) {
      EXPECT_EQ(p->m_pWorkPoints[i].x, c.expect[i - 4].x) << "point " << i;
      EXPECT_EQ(p->m_pWorkPoints[i].y, c.expect[i - 4].y) << "point " << i;
    }
    // The corners never move with an adjust handle.
    for (int i = 0; i < 4; ++i) {
      // The stored points still hold the arrow as created, which makes them the reference for the
      // corners.
      EXPECT_EQ(p->m_pWorkPoints[i].x, p->m_pPoints[i].x);
      EXPECT_EQ(p->m_pWorkPoints[i].y, p->m_pPoints[i].y);
    }
  }
}

TEST(BlockArrowTest, ResizingKeepsTheProportions) {
  // Widening the right arrow keeps the head the same fraction of the width; narrowing it to
  // the smallest frame as well.
  std::unique_ptr<CGeometryObject> p = Create(ARROW_TYPE_RIGHT);
  for (int i = 0; i < 5; ++i) p->m_pWorkPoints[i] = p->m_pPoints[i];
  // Corner 1 is the top right one. The width doubles from 3000 to 6000 and the head start with it,
  // from 2250 to 4500, while the height and so the shaft's y of 500 stay as they were.
  Drag(*p, 1, 3000, 0);
  EXPECT_EQ(p->m_pWorkPoints[1].x, 6000);
  EXPECT_EQ(p->m_pWorkPoints[4].x, 4500);
  EXPECT_EQ(p->m_pWorkPoints[4].y, 500);
  // The left side is dragged past the right one at 6000 and stops at 5700, leaving the smallest
  // width of 300. The head start stays at three quarters of the width: 0.75 * 300 = 225 from the
  // left side.
  Drag(*p, 0, 9000, 0);
  EXPECT_EQ(p->m_pWorkPoints[0].x, 5700);
  EXPECT_EQ(p->m_pWorkPoints[4].x, 5700 + 225);
  // The pentagon's tip keeps its distance from the right side instead.
  std::unique_ptr<CGeometryObject> five = Create(ARROW_TYPE_FIVELINE);
  for (int i = 0; i < 5; ++i) five->m_pWorkPoints[i] = five->m_pPoints[i];
  Drag(*five, 2, -1000, 1000);
  // The pentagon's four corners span only the body, 0 to 2250, and its tip, point 4, lies 750
  // beyond them at 3000. The drag brings the right side to 1250 and the tip to 1250 + 750 = 2000;
  // proportional scaling would have put it near 1667. The tip's y is half the new height of 3000.
  EXPECT_EQ(five->m_pWorkPoints[1].x, 1250);
  EXPECT_EQ(five->m_pWorkPoints[4].x, 2000);
  EXPECT_EQ(five->m_pWorkPoints[4].y, 1500);
}

// The left arrow dragged in a document: the handle's movement is taken in the arrow's own
// (turned) frame, where Right's limits apply.
TEST(BlockArrowTest, LeftArrowHoldsRightsLimitsInItsTurnedFrame) {
  // The engine shows a document unit as 0.1 canvas pixel. The arrow is placed in a document here
  // because DragBy, unlike a direct MoveHandle, is what takes the page movement into the turned
  // frame.
  geomtest::CGeomTestEngine engine(0.1);
  std::unique_ptr<CGeometryObject> p = Create(ARROW_TYPE_LEFT);
  engine.Place(p.get(), 1000, 1000);
  // The engine keeps a plain pointer to the arrow, which is cleared again after the drag since the
  // arrow is destroyed before the engine.
  engine.m_pSelected = p.get();
  engine.m_drag.m_nHandle = 4;
  // Left on the page is toward the tip, which lies on the left.
  p->DragBy(engine.m_drag, -5000, 0);
  engine.m_pSelected = nullptr;
  // Upright reads the stored points, so the dragged working points have to be brought back into
  // them first.
  p->ApplyAbsolutePoints();
  const Points up = Upright(*p);
  // (The drag turns the points there and back, which may cost a unit or two.)
  EXPECT_NEAR(up[4].x - up[0].x, 3000 - 150, 3);
  // The movement was purely horizontal, so the shaft's y must still be 500. Both checks measure
  // from the upright corner 0, which makes them independent of where the frame was placed.
  EXPECT_NEAR(up[4].y - up[0].y, 500, 3);
}

TEST(BlockArrowTest, HitOnlyInsideTheOutline) {
  geomtest::CGeomTestEngine engine(0.1);
  struct Case {
    int nType;
    // Both points lie inside the frame rectangle, so a hit test that looked only at the rectangle
    // would wrongly accept the second one.
    POINT inside, outside;  // document offsets inside the frame
  };
  // For the right arrow the shaft spans y 500 to 1500, so (1000, 1000) is in it and (1000, 200) is
  // above it. The left arrow has its head on the left, and (2000, 1800) lies below its shaft. For
  // the last arrow the upright leg spans x 0 to 501, which holds (200, 1800) but not (2000, 1800).
  const Case kCases[] = {
      {ARROW_TYPE_RIGHT, {1000, 1000}, {1000, 200}},  // beside the shaft
      {ARROW_TYPE_LEFT, {2000, 1000}, {2000, 1800}},
      {ARROW_TYPE_UP, {1500, 1500}, {300, 1500}},
      {ARROW_TYPE_TURNUP, {300, 1000}, {1300, 600}},  // inside the bend
      {ARROW_TYPE_LEFTDOWNTORIGHTUP, {200, 1800}, {2000, 1800}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.nType);
    std::unique_ptr<CGeometryObject> p = Create(c.nType);
    engine.Place(p.get(), 1000, 1000);
    // HitTest takes canvas pixels, so the offset is first moved by the placement of (1000, 1000)
    // and then converted.
    const CPoint in = engine.ToCanvas(1000 + c.inside.x, 1000 + c.inside.y);
    const CPoint out = engine.ToCanvas(1000 + c.outside.x, 1000 + c.outside.y);
    EXPECT_TRUE(p->HitTest(in.x, in.y));
    EXPECT_FALSE(p->HitTest(out.x, out.y));
  }
}

// A frame without width or height (only a damaged file holds one) has no outline: nothing is
// drawn or hit, and nothing is divided by zero.
TEST(BlockArrowTest, AFrameWithoutAreaHasNoOutline) {
  geomtest::CGeomTestEngine engine(0.1);
  for (const OutlineCase& c : kOutlines) {
    SCOPED_TRACE(c.nType);
    // Pass 0 moves the right corners, 1 and 2, onto the left side, which leaves no width; pass 1
    // moves the bottom corners, 2 and 3, up to the top and leaves no height. The limits and
    // outlines divide by either one, so both have to be tried.
    for (int nFlat = 0; nFlat < 2; ++nFlat) {
      std::unique_ptr<CGeometryObject> p = Create(c.nType);
      POINT* q = p->m_pPoints;
      if (nFlat == 0) {
        q[1].x = q[2].x = q[0].x;
      } else {
        q[2].y = q[3].y = q[0].y;
      }
      engine.Place(p.get(), 1000, 1000);
      EXPECT_TRUE(Outline(*p, q).empty());
      // The placement point is corner 0 of the collapsed frame, the place where a test against the
      // bare frame line would still report a hit.
      EXPECT_FALSE(p->HitTest(engine.ToCanvas(1000, 1000).x, engine.ToCanvas(1000, 1000).y));
      // No result is compared: the drags only have to finish, as a division by the missing width
      // or height would stop the test.
      for (int h = 4; h < p->GetPointCount(); ++h) Drag(*p, h, 100, 100);
    }
  }
}

// Adjust points at the ends of the coordinate range (only a damaged file holds them) are
// dragged without overflowing and then held inside the frame.
TEST(BlockArrowTest, AdjustPointsAtTheEndsOfTheRange) {
  std::unique_ptr<CGeometryObject> p = Create(ARROW_TYPE_RECTDOWNARROWUP);
  for (int i = 0; i < p->GetPointCount(); ++i) p->m_pWorkPoints[i] = p->m_pPoints[i];
  // The drags below go further outward from these values: the smallest LONG minus 71 and the
  // largest plus 137 do not fit in a LONG, and signed overflow is undefined. The sum has to be
  // formed so that it cannot wrap, or the limit would see a value from the opposite end of the
  // range.
  p->m_pWorkPoints[6].y = std::numeric_limits<LONG>::min();
  p->m_pWorkPoints[5].x = std::numeric_limits<LONG>::max();
  Drag(*p, 6, 137, -71);
  EXPECT_EQ(p->m_pWorkPoints[6].y, p->m_pWorkPoints[4].y);  // held at the shaft's end
  Drag(*p, 5, 137, -71);
  // The head side is held 1.5 mm to the left of the shaft, 750 - 150 = 600, the same limit an
  // ordinary drag to the right would meet.
  EXPECT_EQ(p->m_pWorkPoints[5].x, p->m_pWorkPoints[4].x - 150);
}

TEST(BlockArrowTest, LineShapedArrowOutlines) {
  struct Case {
    int nType;
    int nAxisLength;  // point 1 moved to this x (0: as created)
    Points expect;
  };
  // With the axis 1000 long the head takes 9 / 20 of it, 450, and starts at 1000 - 450 = 550. At
  // 3000 that share would be 1350, but the head there is only 750 long and starts at 2250. The
  // thickness and the width of the head do not change with the axis.
  const Case kCases[] = {
      {ARROW_TYPE_45SINGLE,
       0,
       {{0, 1000}, {0, 500}, {2250, 500}, {2250, 0}, {3000, 750}, {2250, 1500}, {2250, 1000}, {0, 1000}}},
      // A short axis: the head is 9/20 of it long.
      {ARROW_TYPE_45SINGLE,
       1000,
       {{0, 1000}, {0, 500}, {550, 500}, {550, 0}, {1000, 750}, {550, 1500}, {550, 1000}, {0, 1000}}},
      {ARROW_TYPE_45DOUBLE,
       0,
       {{0, 750},
        {750, 0},
        {750, 500},
        {2250, 500},
        {2250, 0},
        {3000, 750},
        {2250, 1500},
        {2250, 1000},
        {750, 1000},
        {750, 1500},
        {0, 750}}},
      {ARROW_TYPE_45TAIL, 0, {{0, 0}, {3000, 0}, {3000, 1500}, {0, 1500}, {0, 0}}},
      {ARROW_TYPE_BLOOM,
       0,
       {{0, 1250},
        {0, 750},
        {2250, 750},
        {1750, 250},
        {2000, 0},
        {3000, 1000},
        {2000, 2000},
        {1750, 1750},
        {2250, 1250},
        {0, 1250}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.nType);
    std::unique_ptr<CGeometryObject> p = Create(c.nType);
    auto* band = dynamic_cast<CDrawObject_LineShapeRectObject*>(p.get());
    ASSERT_NE(band, nullptr);
    // The axis end is changed in a copy, so the arrow itself keeps the points it was created with.
    Points pts(p->m_pPoints, p->m_pPoints + 4);
    if (c.nAxisLength != 0) pts[1].x = c.nAxisLength;
    Points v(LINE_SHAPE_MAX_OUTLINE);
    // GetAxisOutline fills the full-size buffer before resize cuts it to the returned count,
    // because the argument is evaluated before the call.
    v.resize((size_t)band->GetAxisOutline(pts.data(), v.data()));
    EXPECT_TRUE(Same(v, c.expect)) << Text(v);
    // Placed like a line: the tip is the placement's end.
    EXPECT_EQ(p->GetPlacementEndIndex(), 1);
  }
}

// These two store five and six points but show handles for the two ends of the line only. The
// remaining points depend on the ends and must neither be draggable nor widen the frame.
TEST(BlockArrowTest, VariableArrowsAreLinesWithTwoHandles) {
  for (int nType : {ARROW_TYPE_VARIABLE1, ARROW_TYPE_VARIABLE3}) {
    SCOPED_TRACE(nType);
    geomtest::CGeomTestEngine engine(0.1);
    std::unique_ptr<CGeometryObject> p = Create(nType);
    engine.Place(p.get(), 1000, 1000);
    EXPECT_EQ(p->m_pPoints[1].x, 3000);
    EXPECT_EQ(p->m_pPoints[1].y, 1500);
    CArray<CPoint, CPoint> handles;
    EXPECT_EQ(p->GetHandlePoints(&handles), 2);
    EXPECT_EQ(p->GetPlacementEndIndex(), 1);
    // The tail dragged away: the further points follow it, so the frame stays the line's.
    Drag(*p, 0, -500, 4000);
    // Point 3 has no handle, so this large movement has to leave the line unchanged. Were it
    // followed, the rectangle below would reach far beyond the end at 4000.
    Drag(*p, 3, 9000, 9000);
    p->ApplyAbsolutePoints();
    CRect rc;
    p->GetRect(rc);
    // The start goes from (1000, 1000) to (500, 5000) and the end stays at (1000 + 3000, 1000 +
    // 1500) = (4000, 2500), so the rectangle spans exactly these two points.
    EXPECT_EQ(rc, CRect(500, 2500, 4000, 5000));
  }
}

TEST(BlockArrowTest, SavedBodiesLoadAsTheirOwnKind) {
  for (const CreateCase& c : kCreates) {
    SCOPED_TRACE(c.pszClass);
    std::unique_ptr<CGeometryObject> p = Create(c.nType);
    // Fills the working points from the stored ones; ApplyAbsolutePoints below brings the dragged
    // result back, and Save is called only after that.
    p->MakeAbsolutePoints();
    // Moves the last point and then corner 2, so that the saved geometry differs from that of a
    // new arrow. Otherwise a Load that read nothing would still pass, because q starts with the
    // default points. For four-point arrows the last point is corner 3.
    Drag(*p, p->GetPointCount() - 1, 130, -70);
    Drag(*p, 2, 400, 300);
    p->ApplyAbsolutePoints();
    const Bytes body = SavedBody(*p);
    std::unique_ptr<CGeometryObject> q = Create(p->GetObjectType());
    CMemFile f;
    f.Write(body.data(), (UINT)body.size());
    f.SeekToBegin();
    q->Load(&f);
    EXPECT_EQ(q->GetObjectType(), c.nType);
    // Comparing the second save byte for byte covers every field that Save writes, without naming
    // the fields here.
    EXPECT_EQ(SavedBody(*q), body);
    // The seed is the row number followed by the body. The braces make a vector holding that one
    // byte; with parentheses the number would be taken as a length. The table's 32 rows fit in a
    // byte.
    Bytes seed{(BYTE)(&c - kCreates)};
    seed.insert(seed.end(), body.begin(), body.end());
    testsupport::KeepFuzzSeed("fuzz_preset_shapes_seeds", std::string("arrow_") + std::to_string(c.nType), seed);
  }
}

}  // namespace

}  // namespace blockarrow_test
