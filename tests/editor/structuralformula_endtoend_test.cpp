// Structural formulas in the editor end to end, headless, through the palette's commands and the
// mouse: a single bond drawn out (its end on a 15-degree step, 6 mm long), a second bond drawn
// from its end and joined there, a CH3 label dropped on the first bond's start and so joined, the
// second bond made a double bond on its page; saved, started again on the file and found alike.
// Rings with a label copied and pasted, as a figure and as the rubber band's pick, come with
// their joins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>
#include <string>

#include "drawing_fixture.h"
#include "editor/mainfrm.h"
#include "editor/properties/dlgproperty.h"
#include "editor/properties/propertychemistrybond.h"
#include "engine/inserttables.h"
#include "model/typetable.h"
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
constexpr UINT ID_INSERT_OH = 43859;
constexpr UINT ID_INSERT_BENZENE = 43832;
constexpr UINT ID_INSERT_RING5 = 43822;
constexpr UINT ID_INSERT_O = 43852;
constexpr UINT ID_RUBBER_BAND = 51221;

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
  HeadlessSaveWindowPng(Frame()->GetSafeHwnd(),
                        (std::string(TAVERIX_TEST_OUTPUT) + "/editor_endtoend_structuralformula.png").c_str());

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

// A benzene ring from the palette with a hydroxyl group on one vertex (phenol), copied and
// pasted: the copy brings its own bonds and label, joined among themselves as the original is.
TEST_F(StructuralFormulaEndToEndTest, APhenolCopiedAndPastedKeepsItsJoins) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  CPelmora& e = *Engine();
  e.GetView().SetVScroll(0);
  Command(ID_INSERT_BENZENE);
  ASSERT_NE(e.GetSelection().GetPending(), nullptr);
  DragOut(ClientOf(5000, 4000), ClientOf(5000, 4000));
  auto bonds = All<CDrawObject_Chemistry_Bond>(e);
  ASSERT_EQ(6u, bonds.size());
  int nDouble = 0;
  for (auto* b : bonds) nDouble += b->GetKind() == 1 ? 1 : 0;
  EXPECT_EQ(3, nDouble);
  // The hydroxyl group dropped on the top vertex, where the ring was pressed.
  const POINT top = PointOf(bonds[0], 0);
  Command(ID_INSERT_OH);
  ASSERT_NE(e.GetSelection().GetPending(), nullptr);
  DragOut(ClientOf(top), ClientOf(top));
  e.SetCurrentArea(&e);
  auto labels = All<CDrawObject_Chemistry_Molecula_Formula>(e);
  ASSERT_EQ(1u, labels.size());
  CGeometryObject* pFigure = bonds[0]->GetComboObject();
  ASSERT_NE(nullptr, pFigure);
  ASSERT_EQ(pFigure, labels[0]->GetComboObject()) << "the label joined the ring's figure";
  const int nJoins = GetFigureServices(pFigure)->GetHotJoinCount();

  e.GetSelection().SetSelected(pFigure);
  ASSERT_TRUE(e.CopyToClipboard());
  e.PasteFromClipboard();
  bonds = All<CDrawObject_Chemistry_Bond>(e);
  labels = All<CDrawObject_Chemistry_Molecula_Formula>(e);
  ASSERT_EQ(12u, bonds.size());
  ASSERT_EQ(2u, labels.size());
  CDrawObject_Chemistry_Molecula_Formula* pCopy = labels[0]->GetComboObject() == pFigure ? labels[1] : labels[0];
  CGeometryObject* pCopyFigure = pCopy->GetComboObject();
  ASSERT_NE(nullptr, pCopyFigure);
  EXPECT_NE(pFigure, pCopyFigure);
  CFigureGroupServices* f = GetFigureServices(pCopyFigure);
  EXPECT_EQ(nJoins, f->GetHotJoinCount());
  // Every join of the copy names objects of the copy, and the label is joined to a bond.
  bool bLabelJoined = false;
  for (int j = 0; j < f->GetHotJoinCount(); ++j) {
    const CHotJoin& join = f->GetHotJoin(j);
    EXPECT_EQ(pCopyFigure, join.m_pFirst->GetComboObject());
    EXPECT_EQ(pCopyFigure, join.m_pSecond->GetComboObject());
    if (join.m_pFirst == pCopy || join.m_pSecond == pCopy) bLabelJoined = true;
  }
  EXPECT_TRUE(bLabelJoined);
  EXPECT_MODEL_VALID(e);
}

// A five-membered ring with an oxygen on its top vertex, picked with the rubber band (the ring's
// bonds and the label become the multi-selection, whose own figure holds none of the ring's
// joins), copied and pasted: the copy's label is joined to both its bonds, which keep off its
// text as the original's do.
TEST_F(StructuralFormulaEndToEndTest, ARingAndItsLabelPickedByTheBandPasteJoined) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  CPelmora& e = *Engine();
  e.GetView().SetVScroll(0);
  Command(ID_INSERT_RING5);
  ASSERT_NE(e.GetSelection().GetPending(), nullptr);
  DragOut(ClientOf(5000, 4000), ClientOf(5000, 4000));
  ASSERT_EQ(5u, All<CDrawObject_Chemistry_Bond>(e).size());
  const POINT top = PointOf(All<CDrawObject_Chemistry_Bond>(e)[0], 0);
  Command(ID_INSERT_O);
  ASSERT_NE(e.GetSelection().GetPending(), nullptr);
  DragOut(ClientOf(top), ClientOf(top));
  e.SetCurrentArea(&e);
  ASSERT_EQ(1u, All<CDrawObject_Chemistry_Molecula_Formula>(e).size());
  CDrawObject_Chemistry_Molecula_Formula* pOriginal = All<CDrawObject_Chemistry_Molecula_Formula>(e)[0];

  // Joins of the label in its figure, and whether the screen is blank at its anchor (the
  // middle of the "O", where the bonds end when they are not kept off it).
  auto joinsOf = [](CDrawObject_Chemistry_Molecula_Formula* pLabel) {
    CFigureGroupServices* f = GetFigureServices(pLabel->GetComboObject());
    int n = 0;
    for (int j = 0; f != nullptr && j < f->GetHotJoinCount(); ++j)
      if (f->GetHotJoin(j).m_pFirst == pLabel || f->GetHotJoin(j).m_pSecond == pLabel) ++n;
    return n;
  };
  auto blankAtAnchor = [this](CDrawObject_Chemistry_Molecula_Formula* pLabel) {
    const CPoint at = ClientOf(PointOf(pLabel, MOLECULA_ANCHOR_POINT));
    return HeadlessWindowPixel(View()->GetSafeHwnd(), at.x, at.y) == RGB(255, 255, 255);
  };
  EXPECT_EQ(2, joinsOf(pOriginal));

  e.GetSelection().SetSelected(nullptr);
  Command(ID_RUBBER_BAND);
  DragOut(ClientOf(2000, 1500), ClientOf(9000, 9000));
  ASSERT_NE(nullptr, e.GetSelection().GetSelected());
  ASSERT_TRUE(e.CopyToClipboard());
  e.PasteFromClipboard();
  const auto labels = All<CDrawObject_Chemistry_Molecula_Formula>(e);
  ASSERT_EQ(2u, labels.size());
  ASSERT_EQ(10u, All<CDrawObject_Chemistry_Bond>(e).size());
  CDrawObject_Chemistry_Molecula_Formula* pCopy = labels[0] == pOriginal ? labels[1] : labels[0];
  EXPECT_NE(pOriginal->GetComboObject(), pCopy->GetComboObject());
  EXPECT_EQ(2, joinsOf(pCopy)) << "the copy's label is joined to its two bonds";
  EXPECT_EQ(2, joinsOf(pOriginal));

  e.GetSelection().SetSelected(nullptr);
  View()->InvalidateRect(nullptr, FALSE);
  View()->UpdateWindow();
  EXPECT_TRUE(blankAtAnchor(pOriginal));
  EXPECT_TRUE(blankAtAnchor(pCopy)) << "no bond drawn through the pasted label's O";
  EXPECT_MODEL_VALID(e);
  ExpectRoundTrip(&e, "ring-label-pasted");
}

// The palette's label entries read the text of the label their command inserts.
TEST_F(StructuralFormulaEndToEndTest, ThePaletteNamesEachLabelByTheTextItInserts) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(192));
  HMENU hPalette = ::GetSubMenu(menu.GetSafeHmenu(), 0);
  ASSERT_NE(nullptr, hPalette);
  int nLabels = 0;
  for (int i = 0; i < ::GetMenuItemCount(hPalette); ++i) {
    const UINT nID = ::GetMenuItemID(hPalette, i);
    if (nID < 43850 || nID > 43865) continue;
    char szText[64] = {};
    ::GetMenuStringA(hPalette, (UINT)i, szText, sizeof szText, MF_BYPOSITION);
    std::unique_ptr<CDrawObject> p(CreateObjectByTypeId(GetConstructionType(Engine(), nID)));
    auto* pLabel = dynamic_cast<CDrawObject_Chemistry_Molecula_Formula*>(p.get());
    ASSERT_NE(nullptr, pLabel) << nID;
    ASSERT_NE(nullptr, pLabel->GetPresetText());
    EXPECT_STREQ(pLabel->GetPresetText(), szText) << nID;
    ++nLabels;
  }
  EXPECT_EQ(16, nLabels);
}

// A label's text takes a formula typed into it while it is being edited: the label's text is
// its one area, met once by the model's check, and the formula is saved and read back with it.
TEST_F(StructuralFormulaEndToEndTest, AFormulaInsertedIntoALabelBeingEditedKeepsTheModelWhole) {
  constexpr UINT ID_INSERT_M = 43864;
  constexpr UINT ID_INSERT_TRIPLE_LOOP_INTEGRAL = 36362;
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  Command(ID_INSERT_M);
  ASSERT_NE(Engine()->GetSelection().GetPending(), nullptr);
  const CPoint at = ClientOf(5000, 5000);
  DragOut(at, at);
  std::vector<CDrawObject_Chemistry_Molecula_Formula*> labels = All<CDrawObject_Chemistry_Molecula_Formula>(*Engine());
  ASSERT_EQ(1u, labels.size());
  ASSERT_EQ(Engine()->GetCurrentArea(), labels[0]->GetTextArea());
  Command(ID_INSERT_TRIPLE_LOOP_INTEGRAL);
  ASSERT_EQ(1, labels[0]->GetChildArea(0)->m_arrObjects.GetSize());
  EXPECT_MODEL_VALID(*Engine());
  ExpectRoundTrip(Engine(), "label_formula");
}

}  // namespace

}  // namespace structuralformula_endtoend_test
