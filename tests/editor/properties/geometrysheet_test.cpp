// The sheet on real objects: a shape's line, fill and rotation pages through the engine's
// properties command with the editor's hooks (one undo record, Cancel changing nothing), typed
// degrees without the fraction of a hundredth, and a save and load of the edited shape; a rectangle's
// size, fill and turn edited and undone step by step.
#include <string>
#include <vector>

#include "editor/editordialogs.h"
#include "editor/properties/propertyfill.h"
#include "editor/properties/propertyline.h"
#include "editor/properties/propertyrotate.h"
#include "editor/properties/propertyuserdefine.h"
#include "engine/pelmoratables.h"
#include "model/geometry.h"
#include "objects/shapes/rect.h"
#include "platform/core/file.h"
#include "sheet_test_util.h"
#include "tests/support/engine/arrange_testdoc.h"
#include "tests/support/model/geom_test_objects.h"

namespace geometrysheet_test {

namespace {

using namespace proptest;

CDlgProperty* ActiveSheet() { return static_cast<CDlgProperty*>(CWnd::FromHandle(GetActiveWindow())); }

class GeometrySheetTest : public arrangetest::ArrangeFixture {
 protected:
  void SetUp() override {
    ArrangeFixture::SetUp();
    InitCommonControls();
    m_pPrevious = CEditorDialogs::Install();
    boxes = std::make_unique<CMessageBoxRecorder>();
  }
  void TearDown() override {
    dlgtest::DrainIdleSteps();
    boxes.reset();
    SetEngineDialogs(m_pPrevious);
    ArrangeFixture::TearDown();
  }
  int UndoCount() { return E().GetUndo().GetCount(); }
  CEngineDialogs* m_pPrevious = nullptr;
  std::unique_ptr<CMessageBoxRecorder> boxes;
};

// New line colour, width and dash and a hatch fill with OK: one undo record that restores the
// shape; Cancel changes nothing and records nothing.
TEST_F(GeometrySheetTest, ThePropertiesCommandEditsTheSelectedShapeAsOneUndoStep) {
  arrangetest::CArrangeRect* x = AddRect(1000, 2000, 1000, 800);
  E().GetSelection().SetSelected(x);
  const std::string before = BodyOf(x);
  int nPages = 0;
  Steps({[&] {
           CDlgProperty* pSheet = ActiveSheet();
           nPages = pSheet->GetPageCount();
           CPropertyLine* pLine = static_cast<CPropertyLine*>(pSheet->GetPage(0));
           pLine->m_btnColor.ApplyChosenColor(RGB(0x12, 0x34, 0x56));
           ChooseItem(pLine, CPropertyLine::IDC_LINE_WIDTH, 7);
           ChooseItem(pLine, CPropertyLine::IDC_LINE_TYPE, 3);
           ASSERT_TRUE(pSheet->SetActivePage(1));
         },
         [&] {
           CPropertyFill* pFill = static_cast<CPropertyFill*>(ActiveSheet()->GetPage(1));
           pFill->m_tabs.SetActiveTab(CPropertyFill::TAB_PATTERN);
           const CRect rc = CPropertyFillHatchDialog::CellRect(pFill->m_hatch.m_rcGrid, 10);
           ClickAt(pFill->m_hatch.GetSafeHwnd(), rc.CenterPoint().x, rc.CenterPoint().y);
         },
         [&] { ClickOk(*ActiveSheet()); }});
  E().OnObjectProperties();
  EXPECT_EQ(nPages, 3);
  EXPECT_EQ(x->m_LineStyle.m_crColor, 0xFF123456u);
  EXPECT_EQ(x->m_LineStyle.m_nWidth, 200);
  EXPECT_EQ(x->m_LineStyle.m_nDash, 1u);
  EXPECT_EQ(x->m_FillStyle.m_nKind, FILL_KIND_HATCH);
  EXPECT_EQ(x->m_FillStyle.m_nHatch, 10);
  ASSERT_EQ(UndoCount(), 1);
  EXPECT_NE(0, E().nModified);
  const std::string after = BodyOf(x);
  E().UndoLastGroup();
  EXPECT_EQ(BodyOf(x), before);
  E().RedoNextGroup();
  EXPECT_EQ(BodyOf(x), after);

  // Cancel after changes on the pages: nothing changes, nothing is recorded.
  Steps({[&] {
           CPropertyLine* pLine = static_cast<CPropertyLine*>(ActiveSheet()->GetPage(0));
           pLine->m_btnColor.ApplyChosenColor(RGB(0xFF, 0, 0));
           ChooseItem(pLine, CPropertyLine::IDC_LINE_WIDTH, 16);
         },
         [&] { ClickCancel(*ActiveSheet()); }});
  E().OnObjectProperties();
  EXPECT_EQ(BodyOf(x), after);
  EXPECT_EQ(UndoCount(), 1);
}

// A rectangle edited through the properties command, one sheet per change: its size, a hatch
// fill and a turn of 30 degrees; undo steps back through each, and the result saves and loads
// the same.
TEST_F(GeometrySheetTest, ARectanglesSizeFillAndTurnAreEditedAndUndoneStepByStep) {
  auto* x = new CDrawObject_Basic_Rect(4, 4000, 2000);
  x->m_nLayoutMode = LAYOUT_IN_FRONT;
  x->m_pParent = &E();
  E().AddFloatingObject(x);
  E().AnchorObjectAt(1000, 2000, x);
  x->MakeAbsolutePoints();
  E().GetSelection().SetSelected(x);
  std::vector<std::string> bodies{BodyOf(x)};

  Steps({[&] { ActiveSheet()->SetActivePage(RECT_PAGE_SIZE); },
         [&] {
           CWnd* pPage = ActiveSheet()->GetPage(RECT_PAGE_SIZE);
           TypeText(pPage, IDC_USER_DEFINE_LENGTH, "55.5");
           TypeText(pPage, IDC_USER_DEFINE_HEIGHT, "22.25");
         },
         [&] { ClickOk(*ActiveSheet()); }});
  E().OnObjectProperties();
  CRect rc;
  x->GetRect(rc);
  EXPECT_EQ(rc.Width(), 5550);
  EXPECT_EQ(rc.Height(), 2225);
  bodies.push_back(BodyOf(x));

  Steps({[&] { ActiveSheet()->SetActivePage(1); },
         [&] {
           CPropertyFill* pFill = static_cast<CPropertyFill*>(ActiveSheet()->GetPage(1));
           pFill->m_tabs.SetActiveTab(CPropertyFill::TAB_PATTERN);
           const CRect cell = CPropertyFillHatchDialog::CellRect(pFill->m_hatch.m_rcGrid, 7);
           ClickAt(pFill->m_hatch.GetSafeHwnd(), cell.CenterPoint().x, cell.CenterPoint().y);
         },
         [&] { ClickOk(*ActiveSheet()); }});
  E().OnObjectProperties();
  EXPECT_EQ(x->m_FillStyle.m_nKind, FILL_KIND_HATCH);
  EXPECT_EQ(x->m_FillStyle.m_nHatch, 7);
  bodies.push_back(BodyOf(x));

  Steps({[&] { ActiveSheet()->SetActivePage(RECT_PAGE_ROTATE); },
         [&] { TypeText(ActiveSheet()->GetPage(RECT_PAGE_ROTATE), CPropertyRotate::IDC_ANGLE, "30"); },
         [&] { ClickOk(*ActiveSheet()); }});
  E().OnObjectProperties();
  EXPECT_NEAR(x->GetRotationCentre(nullptr) * 180 / geomtest::kPi, 30.0, 0.05);
  bodies.push_back(BodyOf(x));
  ASSERT_EQ(UndoCount(), 3);

  // Saved and loaded: the same body.
  CMemFile mem;
  x->Save(&mem);
  mem.SeekToBegin();
  CDrawObject_Basic_Rect loaded;
  loaded.Load(&mem);
  EXPECT_EQ(BodyOf(&loaded), bodies.back());

  for (int i = 2; i >= 0; --i) {
    E().UndoLastGroup();
    EXPECT_EQ(BodyOf(x), bodies[i]) << "after undoing step " << i + 1;
  }
}

// A page that ends the sheet for a pick leaves it with the engine; the next button-up brings
// it back on its return page with the entries kept, and its OK is recorded then.
TEST_F(GeometrySheetTest, ASheetKeptForAPickComesBackThroughTheEngine) {
  arrangetest::CArrangeRect* x = AddRect(1000, 2000, 1000, 800);
  E().GetSelection().SetSelected(x);
  const std::string before = BodyOf(x);
  Steps({[&] {
    CDlgProperty* pSheet = ActiveSheet();
    static_cast<CPropertyLine*>(pSheet->GetPage(0))->m_btnColor.ApplyChosenColor(RGB(0, 0x80, 0));
    EXPECT_TRUE(pSheet->EndForPick(1));
  }});
  E().OnObjectProperties();
  ASSERT_NE(E().GetTables().GetPickDialog(), nullptr);
  EXPECT_EQ(UndoCount(), 0);
  EXPECT_EQ(BodyOf(x), before);

  E().GetSelection().SetSelected(nullptr);  // the user picked something else in the document
  int nActive = -1;
  Steps({[&] {
    nActive = ActiveSheet()->GetActiveIndex();
    ClickOk(*ActiveSheet());
  }});
  E().ResumePickDialog();
  EXPECT_EQ(nActive, 1);
  EXPECT_EQ(E().GetTables().GetPickDialog(), nullptr);
  EXPECT_EQ(E().GetSelection().GetSelected(), x);
  EXPECT_EQ(x->m_LineStyle.m_crColor, 0xFF008000u);
  ASSERT_EQ(UndoCount(), 1);
  E().UndoLastGroup();
  EXPECT_EQ(BodyOf(x), before);
}

// Degrees typed into the rotation page lose the fraction of a hundredth of a degree (359.999 is
// 35999, 1.15 stays 115); the edited shape saves and loads back the same.
TEST_F(GeometrySheetTest, TypedDegreesLoseTheFractionOfAHundredthAndTheShapeRoundTrips) {
  struct Case {
    const char* pszTyped;
    WORD nStored;
  };
  for (const Case& c : {Case{"0.29", 29}, Case{"4.1", 410}, Case{"1.15", 115}, Case{"359.999", 35999},
                        Case{"360", 36000}, Case{"359.994", 35999}}) {
    geomtest::CTestShape shape(geomtest::CTestShape::Rect(1000, 500));
    shape.m_bStoresRotation = TRUE;
    shape.m_nRotation = 1234;
    CDlgProperty sheet(&shape);
    ASSERT_EQ(sheet.GetPageCount(), 3);
    sheet.SetActivePage(2);
    Steps({[&] { TypeText(sheet.GetPage(2), CPropertyRotate::IDC_ANGLE, c.pszTyped); }, [&] { ClickOk(sheet); }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(shape.m_nRotation, c.nStored) << c.pszTyped;

    CMemFile mem;
    shape.Save(&mem);
    mem.SeekToBegin();
    geomtest::CTestShape loaded(geomtest::CTestShape::Rect(10, 10));
    loaded.Load(&mem);
    EXPECT_EQ(BodyOf(&loaded), BodyOf(&shape));
    EXPECT_EQ(loaded.m_nRotation, c.nStored);
  }
  // A degree value outside 0 .. 360 is refused with the framework's message.
  geomtest::CTestShape shape(geomtest::CTestShape::Rect(1000, 500));
  shape.m_bStoresRotation = TRUE;
  CDlgProperty sheet(&shape);
  sheet.SetActivePage(2);
  Steps({[&] { TypeText(sheet.GetPage(2), CPropertyRotate::IDC_ANGLE, "400"); }, [&] { ClickOk(sheet); },
         [&] { ClickCancel(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  ASSERT_EQ(boxes->Count(), 1u);
  EXPECT_EQ(boxes->Last().text, "请输入一个在 0 和 360 之间的数字。");
  EXPECT_EQ(shape.m_nRotation, 0);
}

}  // namespace

}  // namespace geometrysheet_test
