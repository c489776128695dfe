// The line base: Shift snapping of a dragged end (selected lines only), the segment hit test,
// the side test of IsOutsideOutline and the line-only page list.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "model/drawcontext.h"
#include "model/propertypagerecords.h"
#include "objects/shapes/pureline.h"
#include "platform/win/winuser.h"
#include "tests/support/model/geom_test_objects.h"

namespace pureline_test {

namespace {

using geomtest::CGeomTestEngine;

class CLine : public CDrawObject_Basic_PureLine {
 public:
  CLine(int w, int h) : CDrawObject_Basic_PureLine(2, w, h) { m_nLayoutMode = LAYOUT_IN_FRONT; }
  int GetObjectType() const override { return 130; }
};

// Holds Shift down (or not) and restores the keyboard and the step after.
class ShiftHeld {
 public:
  ShiftHeld(bool bDown, BYTE nStep) : m_nStep(g_nShiftAngleStep) {
    GetKeyboardState(m_saved.data());
    std::array<BYTE, 256> keys = m_saved;
    keys[VK_SHIFT] = bDown ? 0x80 : 0;
    SetKeyboardState(keys.data());
    g_nShiftAngleStep = nStep;
  }
  ~ShiftHeld() {
    SetKeyboardState(m_saved.data());
    g_nShiftAngleStep = m_nStep;
  }

 private:
  std::array<BYTE, 256> m_saved{};
  BYTE m_nStep;
};

struct SnapCase {
  const char* name;
  bool bShift, bSelected;
  int nStep;
  double dExpectDegrees;
};

TEST(PureLineTest, ShiftSnapsTheSelectedLinesDraggedEnd) {
  const double kPi = geomtest::kPi;
  // End 1 is dragged from 0 degrees to 37 degrees about end 0, at length 10000.
  for (const SnapCase& c : {SnapCase{"step 15", true, true, 15, 30}, SnapCase{"step 45", true, true, 45, 45},
                            SnapCase{"no shift", false, true, 15, 37},
                            SnapCase{"not selected", true, false, 15, 37}}) {
    SCOPED_TRACE(c.name);
    CGeomTestEngine engine(0.1);
    CLine line(10000, 0);
    engine.Place(&line, 1000, 20000);
    engine.m_pSelected = c.bSelected ? &line : nullptr;
    ShiftHeld shift(c.bShift, (BYTE)c.nStep);
    const POINT start = line.m_pWorkPoints[0];
    const double a = 37 * kPi / 180;
    const int tx = start.x + (int)std::lround(10000 * std::cos(a)), ty = start.y - (int)std::lround(10000 * std::sin(a));
    engine.m_drag.m_nHandle = 1;
    line.MoveHandle(engine.m_drag, tx - line.m_pWorkPoints[1].x, ty - line.m_pWorkPoints[1].y);
    const POINT e = line.m_pWorkPoints[1];
    EXPECT_EQ(start.x, line.m_pWorkPoints[0].x);
    EXPECT_NEAR(10000.0, std::hypot(e.x - start.x, e.y - start.y), 2.0);
    EXPECT_NEAR(c.dExpectDegrees, std::atan2(-(double)(e.y - start.y), e.x - start.x) * 180 / kPi, 0.02);
    if (c.bShift && c.bSelected) {
      EXPECT_EQ(engine.ToCanvas(e.x, e.y), CPoint(engine.m_drag.m_ptLast));
    }
    engine.m_pSelected = nullptr;
  }
}

TEST(PureLineTest, SegmentHitAndSides) {
  CGeomTestEngine engine(0.1);
  CLine line(4000, 0);
  engine.Place(&line, 1000, 1000);
  line.m_LineStyle.m_nWidth = 25;  // tolerance 4 pixels
  // The segment runs on canvas from (100, 100) to (500, 100).
  EXPECT_TRUE(line.HitTest(300, 104));
  EXPECT_FALSE(line.HitTest(300, 106));
  EXPECT_FALSE(line.HitTest(520, 100));
  EXPECT_TRUE(line.IsOutsideOutline(2000, 1500));
  EXPECT_FALSE(line.IsOutsideOutline(2000, 500));
  CRuntimeClass* pages[4] = {};
  UINT captions[4] = {};
  EXPECT_EQ(1, line.GetPropertyPages(pages, captions));
  EXPECT_EQ(UINT(IDS_PROPERTY_PAGE_LINE), captions[0]);
  EXPECT_FALSE(line.CanRotate());
}

}  // namespace

}  // namespace pureline_test
