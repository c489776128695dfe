// Chemistry text in the editor end to end, headless, through the main frame's palette commands:
// an electron-transfer equation typed with its subscripts and full-width signs, an electron-dot
// formula set on its page, an inline formula "2H2+O2=2H2O", a third arrow added to the equation
// by its command and sheet and its label typed; saved, started again on the file and saved
// alike.
#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"
#include "drawing_fixture.h"
#include "dialog_test_util.h"
#include "editor/mainfrm.h"
#include "editor/pelmoraprogview.h"
#include "editor/properties/dlgproperty.h"
#include "editor/properties/propertychemistry.h"
#include "objects/chemistry/electronformula.h"
#include "objects/chemistry/equation.h"
#include "objects/chemistry/transferarrow.h"
#include "platform/win/headless.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/platform/app/harness.h"

namespace chemistrytext_endtoend_test {

namespace {

using editortest::DrawingEndToEndTest;

constexpr UINT ID_INSERT_TRANSFER_EQUATION = 36902;
constexpr UINT ID_INSERT_ELECTRON_FORMULA = 36900;
constexpr UINT ID_INSERT_CHEMISTRY_FORMULA = 36901;
constexpr UINT ID_INSERT_TRANSFER_ARROW = 50000;

class ChemistryTextEndToEndTest : public DrawingEndToEndTest {
 protected:
  // The object at the end of the body's object list.
  CDrawObject* Last() {
    CObArray& list = Engine()->m_arrObjects;
    return list.GetSize() > 0 ? static_cast<CDrawObject*>(list[list.GetSize() - 1]) : nullptr;
  }
  // The caret back in the body text, at its end.
  void BackToBody() {
    Engine()->SetCurrentArea(Engine());
    Engine()->m_nCaret = Engine()->GetTextLength() - 1;
  }
};

TEST_F(ChemistryTextEndToEndTest, EquationDotFormulaAndInlineFormulaAreMadeSavedAndReopened) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  Type("Redox ");

  // The electron-transfer equation, its text typed in it.
  Command(ID_INSERT_TRANSFER_EQUATION);
  auto* pEquation = dynamic_cast<CDrawObject_Chemistry_Electron_Transfer_Equation*>(Last());
  ASSERT_NE(pEquation, nullptr);
  ASSERT_EQ(Engine()->GetCaret().GetCurArea(), pEquation->GetTextArea());
  Type("Zn+Cu2+=Zn2++Cu");
  EXPECT_EQ(std::string("Zn\xA3\xAB" "Cu2\xA3\xAB\xA3\xBDZn2\xA3\xAB\xA3\xAB" "Cu\r"),
            pEquation->GetText()->m_strText.str());
  EXPECT_EQ(2, pEquation->GetArrowCount());
  BackToBody();
  Type(" ");

  // The electron-dot formula: its page first, two dots left and right, none below, "··×" on top.
  bool bAsked = false;
  dlgtest::Script({[&](HWND d) {
    auto* pSheet = dynamic_cast<CDlgProperty*>(CWnd::FromHandle(d));
    if (pSheet == nullptr) return;
    bAsked = true;
    const HWND page = pSheet->GetPage(0)->GetSafeHwnd();
    dlgui::Choose(page, CPropertyChemistryElectronFormula::IDC_LEFT, 3);
    dlgui::Choose(page, CPropertyChemistryElectronFormula::IDC_RIGHT, 3);
    dlgui::Choose(page, CPropertyChemistryElectronFormula::IDC_TOP, 9);
    dlgui::Choose(page, CPropertyChemistryElectronFormula::IDC_BOTTOM, 0);
    dlgui::Click(d, IDOK);
  }});
  Command(ID_INSERT_ELECTRON_FORMULA);
  EXPECT_TRUE(bAsked);
  auto* pDots = dynamic_cast<CDrawObject_Chemistry_Electron_Formula*>(Last());
  ASSERT_NE(pDots, nullptr);
  EXPECT_EQ(3, pDots->m_nLeft);
  EXPECT_EQ(9, pDots->m_nTop);
  EXPECT_EQ(0, pDots->m_nBottom);
  Type("Mg");
  BackToBody();
  Type(" ");

  // The inline formula.
  Command(ID_INSERT_CHEMISTRY_FORMULA);
  auto* pFormula = dynamic_cast<CDrawObject_Chemistry_Formula*>(Last());
  ASSERT_NE(pFormula, nullptr);
  Type("2H2+O2=2H2O");
  EXPECT_EQ(std::string("2H2\xA3\xABO2\xA3\xBD" "2H2O\r"), pFormula->GetSlot(0)->m_strText.str());
  BackToBody();

  // A third arrow over the selected equation, kept on OK, its label typed.
  Engine()->GetSelection().SetSelected(pEquation);
  bool bArrowSheet = false;
  dlgtest::Script({[&](HWND d) {
    auto* pSheet = dynamic_cast<CDlgProperty*>(CWnd::FromHandle(d));
    if (pSheet == nullptr) return;
    bArrowSheet = true;
    dlgui::Click(d, IDOK);
  }});
  Command(ID_INSERT_TRANSFER_ARROW);
  EXPECT_TRUE(bArrowSheet);
  ASSERT_EQ(3, pEquation->GetArrowCount());
  CDrawObject_Chemistry_Electron_Transfer_Arrow* pArrow = pEquation->GetArrow(2);
  ASSERT_NE(pArrow->m_pUpperLabel, nullptr);
  Engine()->GetSelection().SetSelected(nullptr);
  Engine()->SetCurrentArea(pArrow->m_pUpperLabel);
  pArrow->m_pUpperLabel->m_nCaret = 0;
  Type("2e");
  EXPECT_EQ(std::string("2e\r"), pArrow->m_pUpperLabel->m_strText.str());
  BackToBody();
  EXPECT_MODEL_VALID(*Engine());
  View()->InvalidateRect(nullptr, FALSE);
  View()->UpdateWindow();
  HeadlessSaveWindowPng(Frame()->GetSafeHwnd(),
                        (std::string(TAVERIX_TEST_OUTPUT) + "/editor_endtoend_chemistrytext.png").c_str());

  // Saved, and the editor started again on the file.
  const std::string path = Path("chemistry.svf");
  const auto docs = Documents();
  ASSERT_EQ(docs.size(), 1u);
  ASSERT_TRUE(docs[0]->DoSave(path.c_str()));
  Stop();
  ASSERT_TRUE(Start({path}));
  ASSERT_NE(Engine(), nullptr);
  CPelmora& e = *Engine();
  // Opened, then laid out again for another window size and zoom: still as saved.
  ASSERT_EQ(Documents().size(), 1u);
  EXPECT_FALSE(Documents()[0]->IsModified());
  Frame()->SetWindowPos(nullptr, 0, 0, 700, 500, SWP_NOZORDER | SWP_NOMOVE);
  e.SetZoom(1.5);
  e.RecalcLayout();
  apptest::RunIdle();
  EXPECT_FALSE(Documents()[0]->IsModified()) << "a layout for the window is no change";
  CDrawObject_Chemistry_Electron_Transfer_Equation* pBack = nullptr;
  int nKinds = 0;
  for (int i = 0; i < e.m_arrObjects.GetSize(); ++i) {
    auto* p = static_cast<CDrawObject*>(e.m_arrObjects[i]);
    if (auto* q = dynamic_cast<CDrawObject_Chemistry_Electron_Transfer_Equation*>(p)) pBack = q;
    nKinds += p->GetObjectType() == 4601 || p->GetObjectType() == 2900 || p->GetObjectType() == 2901 ? 1 : 0;
  }
  EXPECT_EQ(3, nKinds);
  ASSERT_NE(pBack, nullptr);
  ASSERT_EQ(3, pBack->GetArrowCount());
  EXPECT_EQ(std::string("2e\r"), pBack->GetArrow(2)->m_pUpperLabel->m_strText.str());
  EXPECT_MODEL_VALID(e);
  ExpectRoundTrip(&e, "chemistrytext");
}

}  // namespace

}  // namespace chemistrytext_endtoend_test
