// Curves, grids and the coordinate axis in the editor end to end, headless, through the main
// frame's commands and the view's mouse messages: a freehand stroke drawn with the mouse, a
// grid of fixed cells placed and changed on its grid page, an axis dragged out and changed on
// its scale page, the label construction offered only while a shape that it can annotate is
// selected, and the document saved and opened again unchanged.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "editor/pelmoraprogview.h"
#include "model/axispagerecords.h"
#include "model/propertypagerecords.h"
#include "objects/shapes/coordinateaxis.h"
#include "objects/shapes/curve.h"
#include "objects/shapes/grid.h"
#include "platform/app/cmdtarget.h"
#include "platform/core/file.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/platform/app/harness.h"

namespace curvesgrids_endtoend_test {

namespace {

using editortest::AppTest;

constexpr UINT ID_INSERT_CURVE = 40023;
constexpr UINT ID_INSERT_AXIS = 40026;
constexpr UINT ID_INSERT_GRID_FIXUNIT = 40027;
constexpr UINT ID_INSERT_LABEL = 40920;

struct CUnitPage : CObject, CGridFixUnitPageRecord {};
struct CAxisPage : CObject, CBasicCoordinateAxisPageRecord {};

class CurvesGridsEndToEndTest : public AppTest {
 protected:
  CPoint ClientOf(int x, int y) {
    const CPoint c = Engine()->DocToCanvas(CPoint(x, y));
    return CPoint(c.x - Engine()->GetView().GetHScroll(), c.y - Engine()->GetView().GetVScroll());
  }
  void Press(CPoint pt) { View()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y)); }
  void Move(CPoint pt) { View()->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y)); }
  void Release(CPoint pt) {
    View()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    apptest::RunIdle();
  }
  template <class T>
  T* FindFront(CPelmora& engine) {
    for (int i = 0; i < engine.m_arrFrontObjects.GetSize(); ++i)
      if (T* p = dynamic_cast<T*>(engine.m_arrFrontObjects[i])) return p;
    return nullptr;
  }
  // Whether the command is offered now, as the menu's update asks.
  int Enabled(UINT nID) {
    struct CRecorder : CCmdUI {
      int enabled = -1;
      void Enable(BOOL bOn) override { enabled = bOn ? 1 : 0; }
    } ui;
    ui.m_nID = nID;
    ui.DoUpdate(app->m_pMainWnd, FALSE);
    return ui.enabled;
  }
};

std::vector<BYTE> SavedBody(const CDrawObject& o) {
  CMemFile f;
  o.Save(&f);
  std::vector<BYTE> b((size_t)f.GetLength());
  f.SeekToBegin();
  if (!b.empty()) f.Read(b.data(), (UINT)b.size());
  return b;
}

TEST_F(CurvesGridsEndToEndTest, AStrokeAndAGridAreDrawnEditedSavedAndReopened) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  Type("练习");
  Engine()->GetView().SetVScroll(0);

  // 1. A freehand stroke: pressed, moved along a wave, released.
  Command(ID_INSERT_CURVE);
  ASSERT_NE(Engine()->GetSelection().GetPending(), nullptr);
  const CPoint start = ClientOf(3000, 4000);
  Press(start);
  for (int i = 1; i <= 40; ++i) Move(CPoint(start.x + i * 4, start.y + (i % 10 < 5 ? i % 5 : 5 - i % 5) * 6));
  Release(CPoint(start.x + 160, start.y));
  auto* pCurve = FindFront<CDrawObject_Basic_Curve>(*Engine());
  ASSERT_NE(pCurve, nullptr);
  EXPECT_EQ(Engine()->GetSelection().GetPending(), nullptr);
  EXPECT_GT(pCurve->GetPointCount(), 10);
  EXPECT_TRUE(GetCurveStroke().empty());
  CRect rcCurve;
  pCurve->GetRect(rcCurve);
  EXPECT_GT(rcCurve.Width(), 2000);

  // 2. A grid of 5 mm cells placed by a click, then made 42 mm wide with 3 mm cells on its page.
  Command(ID_INSERT_GRID_FIXUNIT);
  ASSERT_NE(Engine()->GetSelection().GetPending(), nullptr);
  const CPoint at = ClientOf(3000, 8000);
  Press(at);
  Release(at);
  auto* pGrid = FindFront<CDrawObject_Basic_Grid_FixUnit>(*Engine());
  ASSERT_NE(pGrid, nullptr);
  CUnitPage page;
  pGrid->GetPropertyData(GRID_PAGE_GRID, static_cast<CObject*>(&page));
  EXPECT_DOUBLE_EQ(page.m_dCellWidth, 5.0);
  page.m_dWidth = 42;
  page.m_dCellWidth = page.m_dCellHeight = 3;
  ASSERT_TRUE(pGrid->SetPropertyData(GRID_PAGE_GRID, static_cast<CObject*>(&page)));
  EXPECT_EQ(pGrid->m_nFirst, 300);
  CRect rcGrid;
  pGrid->GetRect(rcGrid);
  EXPECT_EQ(rcGrid.Width(), 4200);

  // 3. An axis dragged out to the right: its origin in the middle; then 5 mm ticks in fifths.
  Command(ID_INSERT_AXIS);
  ASSERT_NE(Engine()->GetSelection().GetPending(), nullptr);
  const CPoint from = ClientOf(3000, 12000);
  Press(from);
  for (int i = 1; i <= 10; ++i) Move(CPoint(from.x + i * 20, from.y));
  Release(CPoint(from.x + 200, from.y));
  auto* pAxis = FindFront<CDrawObject_Basic_Coordinate_Axis>(*Engine());
  ASSERT_NE(pAxis, nullptr);
  const POINT* a = pAxis->m_pPoints;
  EXPECT_GT(a[1].x - a[0].x, 4000);
  EXPECT_EQ(a[1].y, a[0].y);
  EXPECT_LE(std::abs(a[2].x - (a[0].x + a[1].x) / 2), 1);
  CAxisPage axisPage;
  pAxis->GetPropertyData(AXIS_PAGE_AXIS, static_cast<CObject*>(&axisPage));
  axisPage.m_dInterval = 5;
  axisPage.m_nMinorCount = 5;
  ASSERT_TRUE(pAxis->SetPropertyData(AXIS_PAGE_AXIS, static_cast<CObject*>(&axisPage)));
  EXPECT_EQ(pAxis->m_nTickInterval, 500);

  // 4. The label is offered for the selected grid, not without a selection.
  Engine()->GetSelection().SetSelected(pGrid);
  EXPECT_EQ(Enabled(ID_INSERT_LABEL), 1);
  Engine()->GetSelection().SetSelected(nullptr);
  EXPECT_EQ(Enabled(ID_INSERT_LABEL), 0);

  // Saved, and the editor started again on the file: the stroke and the grid as they were.
  const std::vector<BYTE> curve = SavedBody(*pCurve), grid = SavedBody(*pGrid), axis = SavedBody(*pAxis);
  const std::string path = Path("curves.svf");
  const auto docs = Documents();
  ASSERT_EQ(docs.size(), 1u);
  ASSERT_TRUE(docs[0]->DoSave(path.c_str()));
  Stop();
  ASSERT_TRUE(Start({path}));
  ASSERT_NE(Engine(), nullptr);
  auto* pCurve2 = FindFront<CDrawObject_Basic_Curve>(*Engine());
  auto* pGrid2 = FindFront<CDrawObject_Basic_Grid_FixUnit>(*Engine());
  ASSERT_NE(pCurve2, nullptr);
  auto* pAxis2 = FindFront<CDrawObject_Basic_Coordinate_Axis>(*Engine());
  ASSERT_NE(pGrid2, nullptr);
  ASSERT_NE(pAxis2, nullptr);
  EXPECT_EQ(SavedBody(*pCurve2), curve);
  EXPECT_EQ(SavedBody(*pGrid2), grid);
  EXPECT_EQ(SavedBody(*pAxis2), axis);
  EXPECT_MODEL_VALID(*Engine());
  ExpectRoundTrip(Engine(), "curves_again");
}

}  // namespace

}  // namespace curvesgrids_endtoend_test
