// Analytic geometry in the editor end to end, headless: a coordinate system dragged out from
// its palette command, curves defined on it through the sheet that opens at insertion (cancel
// inserts nothing, a definition outside the plotting area is refused with its message and can
// be mended), the curves hanging on the system, and the document saved and opened again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "drawing_fixture.h"
#include "editor/properties/dlgproperty.h"
#include "editor/properties/propertygeometryanalytic.h"
#include "editor/properties/propertygeometryanalyticcurve.h"
#include "platform/core/file.h"
#include "objects/analytic/analyticargu.h"
#include "objects/analytic/analyticcoordinate.h"
#include "objects/analytic/analyticdefine.h"
#include "platform/controls/msgboxdlg.h"
#include "platform/core/msgbox.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/platform/app/harness.h"
#include "tests/support/platform/controls/dialog_script_util.h"

namespace analytic_endtoend_test {

namespace {

using editortest::DrawingEndToEndTest;
using CSystem = CDrawObject_Geometry_Analytic_Coordinate;
using CParabolaPage = CPropertyGeometryAnalyticParabola;

constexpr UINT ID_INSERT_COORDINATE = 40501;
constexpr UINT ID_DEFINE_PARABOLA = 40504;
constexpr UINT ID_DEFINE_FORMULA_CURVE = 40511;

// The message boxes shown as the program shows them, for the life of the object (the harness
// records them unseen).
struct CShownBoxes {
  CShownBoxes() : previous(AfxSetMessageBoxHook(AfxShowMessageBoxDialog)) {}
  ~CShownBoxes() { AfxSetMessageBoxHook(std::move(previous)); }
  MessageBoxHook previous;
};

// Whether a stands above b among the top-level windows.
bool StandsAbove(HWND a, HWND b) {
  for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (h == a) return true;
    if (h == b) return false;
  }
  return false;
}

class AnalyticEndToEndTest : public DrawingEndToEndTest {
 protected:
  // The steps' edits on the sheet's first page.
  static HWND Page0(HWND d) {
    auto* pSheet = dynamic_cast<CDlgProperty*>(CWnd::FromHandlePermanent(d));
    return pSheet != nullptr ? pSheet->GetPage(0)->GetSafeHwnd() : nullptr;
  }
  static void TypeOnPage(HWND d, int nId, const char* psz) { SetWindowTextA(GetDlgItem(Page0(d), nId), psz); }
  int Count(int nType) {
    int n = 0;
    CObArray& list = Engine()->m_arrFrontObjects;
    for (int i = 0; i < list.GetSize(); ++i)
      if (static_cast<CDrawObject*>(list[i])->GetObjectType() == nType) ++n;
    return n;
  }
};

TEST_F(AnalyticEndToEndTest, CurvesAreDefinedThroughTheirSheetOnTheSelectedSystem) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  Engine()->GetView().SetVScroll(0);
  Command(ID_INSERT_COORDINATE);
  ASSERT_NE(Engine()->GetSelection().GetPending(), nullptr);
  DragOut(ClientOf(3000, 4000), ClientOf(10000, 9000));
  auto* pSystem = dynamic_cast<CSystem*>(FrontOfType(*Engine(), ANALYTIC_TYPE_COORDINATE));
  ASSERT_NE(pSystem, nullptr);

  // Cancelled at insertion: nothing inserted, nothing hangs on the system.
  Engine()->GetSelection().SetSelected(pSystem);
  const INT_PTR nBefore = Engine()->m_arrFrontObjects.GetSize();
  dlgtest::Script({[](HWND d) { dlgtest::ClickButton(d, IDCANCEL); }});
  Command(ID_DEFINE_PARABOLA);
  dlgtest::DrainIdleSteps();
  EXPECT_EQ(Engine()->m_arrFrontObjects.GetSize(), nBefore);
  EXPECT_EQ(Engine()->GetSelection().GetPending(), nullptr);
  EXPECT_EQ(pSystem->GetDependentCount(), 0);

  // y = x² + 5 lies above the plotting area: refused with its message, then mended to
  // y = x² - 1 and taken.
  Engine()->GetSelection().SetSelected(pSystem);
  const size_t nBoxes = apptest::MessageBoxes().Count();
  dlgtest::Script(
      {[](HWND d) { TypeOnPage(d, CParabolaPage::IDC_P3, "5"); }, [](HWND d) { dlgtest::ClickButton(d, IDOK); },
       [](HWND d) { TypeOnPage(d, CParabolaPage::IDC_P3, "-1"); }, [](HWND d) { dlgtest::ClickButton(d, IDOK); }});
  Command(ID_DEFINE_PARABOLA);
  dlgtest::DrainIdleSteps();
  ASSERT_EQ(apptest::MessageBoxes().Count(), nBoxes + 1);
  EXPECT_EQ(apptest::MessageBoxes().Last().text, "您定义的抛物线不在坐标区域内，请重新设置！");
  auto* pCurve = dynamic_cast<CDrawObject_Geometry_Analytic_Define*>(FrontOfType(*Engine(), ANALYTIC_TYPE_PARABOLA));
  ASSERT_NE(pCurve, nullptr);
  EXPECT_EQ(pCurve->GetCoordinateSystem(), pSystem);
  EXPECT_EQ(pSystem->GetDependentCount(), 1);
  auto* pRecord = dynamic_cast<CAnalyticGeometryArgu_Parabola*>(pCurve->m_pArgu);
  ASSERT_NE(pRecord, nullptr);
  EXPECT_EQ(pRecord->m_dP3, -1);

  // Saved, and the editor started again on the file: the system and the curve on it.
  const std::vector<BYTE> curveBody = testsupport::SavedBody(*pCurve);
  const std::string path = Path("analytic.svf");
  const auto docs = Documents();
  ASSERT_EQ(docs.size(), 1u);
  ASSERT_TRUE(docs[0]->DoSave(path.c_str()));
  ExpectRoundTrip(Engine(), "analytic_again.svf");
  Stop();
  ASSERT_TRUE(Start({path}));
  ASSERT_NE(Engine(), nullptr);
  auto* pSystem2 = dynamic_cast<CSystem*>(FrontOfType(*Engine(), ANALYTIC_TYPE_COORDINATE));
  auto* pCurve2 = dynamic_cast<CDrawObject_Geometry_Analytic_Define*>(FrontOfType(*Engine(), ANALYTIC_TYPE_PARABOLA));
  ASSERT_NE(pSystem2, nullptr);
  ASSERT_NE(pCurve2, nullptr);
  EXPECT_EQ(pCurve2->GetCoordinateSystem(), pSystem2);
  EXPECT_EQ(testsupport::SavedBody(*pCurve2), curveBody);
}

// A formula that does not compile, on the sheet of a curve typed as a formula: the box saying so
// belongs to the sheet. A click on the sheet's 取消 beside the box and a click on the page
// change nothing while the box is open (the box went behind the sheet, 取消 gave the main window
// its input back, the click on the page placed the curve waiting for the sheet, and the
// cancelled sheet then freed that curve while the status bar still showed it). Return answers
// the box, and 取消 on the sheet inserts nothing.
TEST_F(AnalyticEndToEndTest, FormulaErrorBoxHoldsTheSheetAndTheDocumentUntilAnswered) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  Engine()->GetView().SetVScroll(0);
  Command(ID_INSERT_COORDINATE);
  DragOut(ClientOf(3000, 4000), ClientOf(10000, 9000));
  auto* pSystem = dynamic_cast<CSystem*>(FrontOfType(*Engine(), ANALYTIC_TYPE_COORDINATE));
  ASSERT_NE(pSystem, nullptr);
  Engine()->GetSelection().SetSelected(pSystem);
  const INT_PTR nBefore = Engine()->m_arrFrontObjects.GetSize();
  CPoint page = ClientOf(6000, 2000);
  View()->ClientToScreen(&page);

  CShownBoxes shown;
  HWND sheet = nullptr, box = nullptr;
  HeadlessOnIdle([&](int) {
    sheet = GetActiveWindow();
    ASSERT_NE(dynamic_cast<CDlgProperty*>(CWnd::FromHandlePermanent(sheet)), nullptr);
    TypeOnPage(sheet, CPropertyGeometryAnalyticDigitalCurve::IDC_FORMULA, "x+");
    dlgtest::ClickButton(sheet, IDOK);
  });
  HeadlessOnIdle([&](int) {
    box = GetActiveWindow();
    ASSERT_NE(box, sheet);
    EXPECT_EQ(GetWindow(box, GW_OWNER), sheet);
    dlgtest::ClickButton(sheet, IDCANCEL);
    HeadlessClick(page.x, page.y);
  });
  HeadlessOnIdle([&](int) {
    EXPECT_EQ(GetActiveWindow(), box);
    EXPECT_TRUE(StandsAbove(box, sheet));
    EXPECT_TRUE(IsWindowVisible(sheet));
    EXPECT_NE(Engine()->GetSelection().GetPending(), nullptr);
    EXPECT_EQ(Engine()->m_arrFrontObjects.GetSize(), nBefore);
    HeadlessKeyPress(VK_RETURN);
  });
  HeadlessOnIdle([&](int) {
    EXPECT_FALSE(IsWindow(box));
    EXPECT_EQ(GetActiveWindow(), sheet);
    dlgtest::ClickButton(sheet, IDCANCEL);
  });
  Command(ID_DEFINE_FORMULA_CURVE);
  dlgtest::DrainIdleSteps();
  EXPECT_EQ(Engine()->GetSelection().GetPending(), nullptr);
  EXPECT_EQ(Engine()->m_arrFrontObjects.GetSize(), nBefore);
  EXPECT_EQ(pSystem->GetDependentCount(), 0);
  EXPECT_MODEL_VALID(*Engine());
  ExpectRoundTrip(Engine(), "formula_curve_cancelled.svf");
}

}  // namespace

}  // namespace analytic_endtoend_test
