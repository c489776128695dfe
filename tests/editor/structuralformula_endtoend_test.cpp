// Structural formulas in the editor end to end, headless, through the palette's commands and the
// mouse: a single bond drawn out (its end on a 15-degree step, 6 mm long), a second bond drawn
// from its end and joined there, a CH3 label dropped on the first bond's start and so joined, the
// second bond made a double bond on its page; saved, started again on the file and found alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <string>

#include "drawing_fixture.h"
#include "editor/mainfrm.h"
#include "editor/properties/dlgproperty.h"
#include "editor/properties/propertychemistrybond.h"
#include "objects/chemistry/bond.h"
#include "objects/chemistry/moleculaformula.h"
#include "platform/win/headless.h"
#include "resources/resource.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/platform/app/harness.h"

namespace structuralformula_endtoend_test {

namespace {

using editortest::DrawingEndToEndTest;

constexpr UINT ID_INSERT_BOND = 43801;
constexpr UINT ID_INSERT_CH3 = 43858;

class StructuralFormulaEndToEndTest : public DrawingEndToEndTest {
 protected:
  CGeometryObject* Place(UINT nCommand, POINT from, POINT to) {
    Command(nCommand);
    if (Engine()->GetSelection().GetPending() == nullptr) return nullptr;
    DragOut(ClientOf(from), ClientOf(to));
    return Newest();
  }
  static double Length(const CGeometryObject* p) {
    const POINT a = PointOf(p, 0), b = PointOf(p, 1);
    return std::hypot((double)b.x - a.x, (double)b.y - a.y);
  }
  static double Degrees(const CGeometryObject* p) {
    const POINT a = PointOf(p, 0), b = PointOf(p, 1);
    return std::atan2(-(double)(b.y - a.y), (double)(b.x - a.x)) * 180.0 / 3.14159265358979323846;
  }
  // Every bond and label in front of the text or in a figure there.
  template <class T>
  static std::vector<T*> All(CPelmora& e) {
    std::vector<T*> found;
    auto add = [&found](CGeometryObject* p) {
      auto* q = dynamic_cast<T*>(p);
      if (q != nullptr && std::find(found.begin(), found.end(), q) == found.end()) found.push_back(q);
    };
    for (int i = 0; i < e.m_arrFrontObjects.GetSize(); ++i) {
      auto* p = dynamic_cast<CGeometryObject*>(e.m_arrFrontObjects[i]);
      add(p);
      if (p == nullptr || !IsFigureGroup(p)) continue;
      for (int k = 0; k < p->GetDependentCount(); ++k) add(p->GetDependent(k));
    }
    return found;
  }
};

TEST_F(StructuralFormulaEndToEndTest, BondsAndALabelAreDrawnJoinedEditedSavedAndReopened) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  Engine()->GetView().SetVScroll(0);

  // 1. A bond drawn 7 mm to the right and 2 mm down: 6 mm long, 15 degrees below level.
  auto* pFirst = dynamic_cast<CDrawObject_Chemistry_Bond*>(Place(ID_INSERT_BOND, {4000, 5000}, {4700, 5200}));
  ASSERT_NE(pFirst, nullptr);
  EXPECT_EQ(4800, pFirst->GetObjectType());
  EXPECT_NEAR(600, Length(pFirst), 2);
  EXPECT_NEAR(-15, Degrees(pFirst), 0.5);
  const POINT start = PointOf(pFirst, 0), end = PointOf(pFirst, 1);

  // 2. A second bond from the first one's end, straight up: joined to it there.
  ASSERT_NE(Place(ID_INSERT_BOND, end, {end.x + 30, end.y - 800}), nullptr);
  const auto bondsMade = All<CDrawObject_Chemistry_Bond>(*Engine());
  ASSERT_EQ(2u, bondsMade.size());
  CDrawObject_Chemistry_Bond* pSecond = bondsMade[0] == pFirst ? bondsMade[1] : bondsMade[0];
  EXPECT_NEAR(90, Degrees(pSecond), 0.5);
  EXPECT_NEAR(600, Length(pSecond), 2);
  ASSERT_NE(pSecond->GetComboObject(), nullptr) << "joined to the first bond's end";
  EXPECT_EQ(pSecond->GetComboObject(), pFirst->GetComboObject());

  // 3. A CH3 label dropped on the first bond's start: the bond arrives from its right, so it
  //    reads H3C with its C on the bond's start.
  Command(ID_INSERT_CH3);
  ASSERT_NE(Engine()->GetSelection().GetPending(), nullptr);
  DragOut(ClientOf(start), ClientOf(start));
  std::vector<CDrawObject_Chemistry_Molecula_Formula*> labels = All<CDrawObject_Chemistry_Molecula_Formula>(*Engine());
  ASSERT_EQ(1u, labels.size());
  CDrawObject_Chemistry_Molecula_Formula* pLabel = labels[0];
  EXPECT_EQ(4709, pLabel->GetObjectType());
  Engine()->SetCurrentArea(Engine());
  EXPECT_EQ(pFirst->GetComboObject(), pLabel->GetComboObject());
  const POINT anchor = PointOf(pLabel, MOLECULA_ANCHOR_POINT);
  EXPECT_EQ(start.x, anchor.x);
  EXPECT_EQ(start.y, anchor.y);
  EXPECT_EQ(MOLECULA_LEFT, pLabel->ResolveLayoutMode());

  // 4. The second bond made a double bond, its second line on the other side, on its page.
  Engine()->GetSelection().SetSelected(pSecond);
  bool bSheet = false;
  dlgtest::Script({[&](HWND d) {
                     auto* pSheet = dynamic_cast<CDlgProperty*>(CWnd::FromHandlePermanent(d));
                     ASSERT_NE(pSheet, nullptr);
                     bSheet = true;
                     HWND page = pSheet->GetPage(0)->GetSafeHwnd();
                     dlgui::Choose(page, CPropertyChemistryBond::IDC_KIND, 1);
                     dlgtest::ClickButton(page, CPropertyChemistryBond::IDC_REVERSED);
                   },
                   [](HWND d) { dlgtest::ClickButton(d, IDOK); }});
  Command(ID_OBJECT_PROPERTIES);
  dlgtest::DrainIdleSteps();
  EXPECT_TRUE(bSheet);
  EXPECT_EQ(3, pSecond->m_nStyle);
  Engine()->GetSelection().SetSelected(nullptr);
  EXPECT_MODEL_VALID(*Engine());
  View()->InvalidateRect(nullptr, FALSE);
  View()->UpdateWindow();
  HeadlessSaveWindowPng(Frame()->GetSafeHwnd(), TAVERIX_TEST_OUTPUT "/editor_endtoend_structuralformula.png");

  // 5. Saved, and the editor started again on the file.
  const std::string path = Path("organic.svf");
  const auto docs = Documents();
  ASSERT_EQ(docs.size(), 1u);
  ASSERT_TRUE(docs[0]->DoSave(path.c_str()));
  Stop();
  ASSERT_TRUE(Start({path}));
  ASSERT_NE(Engine(), nullptr);
  CPelmora& e = *Engine();
  const auto bonds = All<CDrawObject_Chemistry_Bond>(e);
  labels = All<CDrawObject_Chemistry_Molecula_Formula>(e);
  ASSERT_EQ(2u, bonds.size());
  ASSERT_EQ(1u, labels.size());
  int nDouble = 0;
  for (auto* b : bonds) nDouble += b->m_nStyle == 3 ? 1 : 0;
  EXPECT_EQ(1, nDouble);
  ASSERT_NE(labels[0]->GetComboObject(), nullptr);
  EXPECT_EQ(labels[0]->GetComboObject(), bonds[0]->GetComboObject());
  EXPECT_EQ(MOLECULA_LEFT, labels[0]->ResolveLayoutMode());
  EXPECT_MODEL_VALID(e);
  ExpectRoundTrip(&e, "structuralformula");
}

}  // namespace

}  // namespace structuralformula_endtoend_test
