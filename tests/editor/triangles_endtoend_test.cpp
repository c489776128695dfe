// Triangles and polygons in the editor end to end, headless, through the main frame's commands,
// the view's mouse messages and the object property sheet: a right triangle dragged out,
// reshaped at its right angle, rebuilt on its triangle page and given a red line; a regular
// hexagon placed after its side count was asked; an angle; saved, started again on the file and
// found unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/model/object_bytes.h"
#include "app_fixture.h"
#include "editor/mainfrm.h"
#include "editor/pelmoraprogview.h"
#include "editor/properties/dlgproperty.h"
#include "editor/properties/propertyuserdefinetriangle.h"
#include "model/geomath.h"
#include "objects/shapes/polygon.h"
#include "objects/shapes/shapedialogs.h"
#include "objects/shapes/triangle.h"
#include "platform/core/file.h"
#include "platform/win/headless.h"
#include "resources/resource.h"
#include "tests/support/platform/app/harness.h"
#include "tests/support/platform/controls/dialog_script_util.h"

namespace triangles_endtoend_test {

namespace {

using testsupport::SavedBody;

using editortest::AppTest;

constexpr UINT ID_INSERT_ANGLE = 40003;
constexpr UINT ID_INSERT_RIGHT_TRIANGLE = 40009;
constexpr UINT ID_INSERT_REGULAR_POLYGON = 40019;

// Answers the side-count question with six sides.
class CSixSides : public CShapeDialogs {
 public:
  BOOL AskSideCount(CWnd*, int& nSides) override {
    ++m_nAsked;
    nSides = 6;
    return TRUE;
  }
  int m_nAsked = 0;
};

class TrianglesEndToEndTest : public AppTest {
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
  void DragFromTo(CPoint from, CPoint to) {
    Press(from);
    Move(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
    Move(to);
    Release(to);
  }
  template <class T>
  T* Newest() {
    CObArray& list = Engine()->m_arrFrontObjects;
    return list.GetSize() > 0 ? dynamic_cast<T*>(list[list.GetSize() - 1]) : nullptr;
  }
  template <class T>
  T* FindFront(CPelmora& engine, int nType) {
    for (int i = 0; i < engine.m_arrFrontObjects.GetSize(); ++i) {
      T* p = dynamic_cast<T*>(engine.m_arrFrontObjects[i]);
      if (p != nullptr && p->GetObjectType() == nType) return p;
    }
    return nullptr;
  }
};

TEST_F(TrianglesEndToEndTest, ShapesAreDrawnReshapedRestyledSavedAndReopened) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  CSixSides sides;
  CShapeDialogs* pOldDialogs = SetShapeDialogs(&sides);
  Engine()->GetView().SetVScroll(0);

  // 1. A right triangle dragged out from the palette command.
  Command(ID_INSERT_RIGHT_TRIANGLE);
  ASSERT_NE(Engine()->GetSelection().GetPending(), nullptr);
  DragFromTo(ClientOf(3000, 4000), ClientOf(6000, 8000));
  auto* pTriangle = Newest<CDrawObject_Basic_Triangle>();
  ASSERT_NE(pTriangle, nullptr);
  ASSERT_EQ(pTriangle->GetObjectType(), SHAPE_TYPE_TRIANGLE_RIGHTANGLED);

  // 2. Reshaped: the right angle at C dragged; both legs follow and it stays a right angle.
  Engine()->GetSelection().SetSelected(pTriangle);
  CRect rc;
  pTriangle->GetRect(rc);
  const POINT c0{pTriangle->m_pPoints[2].x + rc.left, pTriangle->m_pPoints[2].y + rc.top};
  DragFromTo(ClientOf(c0.x, c0.y), ClientOf(c0.x - 400, c0.y + 300));
  pTriangle->GetRect(rc);
  const POINT* p = pTriangle->m_pPoints;
  EXPECT_NE(p[2].x + rc.left, c0.x) << "the corner moved";
  EXPECT_NEAR(AngleAtVertex(p[2], p[0], p[1]), 90.0, 0.5);

  // 3. Restyled on its sheet: the triangle page rebuilds it from sides of 30, 40 and 50 mm;
  //    then its line turns red.
  const CPoint corner(rc.left, rc.top);
  dlgtest::Script({[](HWND d) {
                     auto* pSheet = dynamic_cast<CDlgProperty*>(CWnd::FromHandlePermanent(d));
                     ASSERT_NE(pSheet, nullptr);
                     pSheet->SetActivePage(TRIANGLE_PAGE_USER_DEFINE);
                   },
                   [](HWND d) {
                     auto* pSheet = dynamic_cast<CDlgProperty*>(CWnd::FromHandlePermanent(d));
                     dlgtest::ClickButton(pSheet->GetPage(TRIANGLE_PAGE_USER_DEFINE)->GetSafeHwnd(),
                                          CPropertyUserDefineTriangle::IDC_REBUILD);
                   },
                   [](HWND d) {
                     auto* pSheet = dynamic_cast<CDlgProperty*>(CWnd::FromHandlePermanent(d));
                     HWND hPage = pSheet->GetPage(TRIANGLE_PAGE_USER_DEFINE)->GetSafeHwnd();
                     SetWindowTextA(GetDlgItem(hPage, CPropertyUserDefineTriangle::IDC_SIDE_A), "30");
                     SetWindowTextA(GetDlgItem(hPage, CPropertyUserDefineTriangle::IDC_SIDE_B), "40");
                     SetWindowTextA(GetDlgItem(hPage, CPropertyUserDefineTriangle::IDC_SIDE_C), "50");
                   },
                   [](HWND d) { dlgtest::ClickButton(d, IDOK); }});
  Command(ID_OBJECT_PROPERTIES);
  dlgtest::DrainIdleSteps();
  pTriangle->GetRect(rc);
  EXPECT_EQ(rc.left, corner.x);
  EXPECT_EQ(rc.top, corner.y);
  EXPECT_EQ(p[2].x - p[1].x, 3000) << "a = 30 mm along the bottom";
  EXPECT_NEAR(AngleAtVertex(p[2], p[0], p[1]), 90.0, 0.01) << "the right angle at C, opposite c = 50 mm";
  pTriangle->m_LineStyle.m_crColor = 0xFFC00000;

  // 4. A regular hexagon: its side count is asked before it waits to be placed.
  Engine()->GetSelection().SetSelected(nullptr);
  Command(ID_INSERT_REGULAR_POLYGON);
  EXPECT_EQ(sides.m_nAsked, 1);
  ASSERT_NE(Engine()->GetSelection().GetPending(), nullptr);
  DragFromTo(ClientOf(9000, 4000), ClientOf(13000, 8000));
  auto* pHexagon = Newest<CDrawObject_Basic_Polygon_Equilateral>();
  ASSERT_NE(pHexagon, nullptr);
  EXPECT_EQ(pHexagon->GetPointCount(), 7);

  // 5. An angle.
  Command(ID_INSERT_ANGLE);
  DragFromTo(ClientOf(3000, 11000), ClientOf(7000, 13000));
  CGeometryObject* pAngle = Newest<CGeometryObject>();
  ASSERT_NE(pAngle, nullptr);
  ASSERT_EQ(pAngle->GetObjectType(), SHAPE_TYPE_ANGLE);

  Engine()->GetSelection().SetSelected(nullptr);
  View()->InvalidateRect(nullptr, FALSE);
  View()->UpdateWindow();
  HeadlessSaveWindowPng(Frame()->GetSafeHwnd(),
                        (std::string(TAVERIX_TEST_OUTPUT) + "/editor_endtoend_triangles.png").c_str());
  const std::vector<BYTE> triangleBody = SavedBody(*pTriangle);
  const std::vector<BYTE> hexagonBody = SavedBody(*pHexagon);
  const std::vector<BYTE> angleBody = SavedBody(*pAngle);
  SetShapeDialogs(pOldDialogs);

  // Saved, and the editor started again on the file: each shape as it was.
  const std::string path = Path("triangles.svf");
  const auto docs = Documents();
  ASSERT_EQ(docs.size(), 1u);
  ASSERT_TRUE(docs[0]->DoSave(path.c_str()));
  ExpectRoundTrip(Engine(), "triangles_again.svf");
  Stop();
  ASSERT_TRUE(Start({path}));
  ASSERT_NE(Engine(), nullptr);
  CPelmora& e = *Engine();
  auto* pTriangle2 = FindFront<CGeometryObject>(e, SHAPE_TYPE_TRIANGLE_RIGHTANGLED);
  auto* pHexagon2 = FindFront<CGeometryObject>(e, SHAPE_TYPE_POLYGON_EQUILATERAL);
  auto* pAngle2 = FindFront<CGeometryObject>(e, SHAPE_TYPE_ANGLE);
  ASSERT_NE(pTriangle2, nullptr);
  ASSERT_NE(pHexagon2, nullptr);
  ASSERT_NE(pAngle2, nullptr);
  EXPECT_EQ(SavedBody(*pTriangle2), triangleBody);
  EXPECT_EQ(SavedBody(*pHexagon2), hexagonBody);
  EXPECT_EQ(SavedBody(*pAngle2), angleBody);
}

}  // namespace

}  // namespace triangles_endtoend_test
