// The rotation, single-value and size pages: what each opens with, the ranges they refuse with
// the framework's messages (hidden rows too), rows shown or enabled by the object's values, an
// untouched row handed back exactly, and an idle OK on every quadrilateral changing nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/model/object_bytes.h"
#include "editor/properties/propertyrotate.h"
#include "editor/properties/propertysinglevalue.h"
#include "editor/properties/propertyuserdefine.h"
#include "editor/properties/propertyuserdefinepoint.h"
#include "model/typetable.h"
#include "objects/shapes/rect.h"
#include "platform/core/file.h"
#include "page_test_object.h"
#include "sheet_test_util.h"
#include "tests/support/model/geom_test_objects.h"

namespace shapepages_test {

namespace {

using testsupport::SavedBody;

using namespace proptest;
using ShapePagesTest = SheetTest;

// Runs property sheets modally under scripted input and checks what their pages show, refuse and
// hand back. A test queues closures with Steps before it calls DoModal, and the closures then work
// the controls of the open sheet. What they read goes into locals that are checked mostly after
// DoModal returns, so the last closure has to close the sheet with OK or Cancel. Message boxes are
// collected in the fixture's boxes, where a refusal shows up as one more entry. Some tests use
// COnePageObject, whose fill and take hooks supply and receive the page's record; others open real
// shapes and compare their geometry or saved bytes.
std::string Text(CWnd* pPage, int nId) {
  char sz[64] = {};
  GetWindowTextA(Item(pPage, nId), sz, (int)sizeof sz);
  return sz;
}

// One text typed into one control and the outcome expected of OK. The page class is the only page
// of the sheet, so nEdit is looked up on page 0.
struct RangeCase {
  const char* name;
  CRuntimeClass* pPage;
  int nEdit;
  const char* pszTyped;
  const char* pszRefusal;  // null: accepted
};

TEST_F(ShapePagesTest, RangesOfTheSingleValueAndSizePages) {
  // Shared by the length, side and radius rows, which are tried with 0.5, 5000.1 and 0.
  const char* kOneTo5000 = "请输入一个在 1 和 5000 之间的数字。";
  const RangeCase kCases[] = {
      {"rotation 360", RUNTIME_CLASS(CPropertyRotate), CPropertyRotate::IDC_ANGLE, "360", nullptr},
      {"rotation 360.01", RUNTIME_CLASS(CPropertyRotate), CPropertyRotate::IDC_ANGLE, "360.01",
       "请输入一个在 0 和 360 之间的数字。"},
      {"scale 9", RUNTIME_CLASS(CPropertySolidSpreadScale), CPropertySolidSpreadScale::IDC_SCALE, "9",
       "请输入一个在 10 和 100 之间的整数。"},
      {"scale 101", RUNTIME_CLASS(CPropertySolidSpreadScale), CPropertySolidSpreadScale::IDC_SCALE, "101",
       "请输入一个在 10 和 100 之间的整数。"},
      {"scale 10", RUNTIME_CLASS(CPropertySolidSpreadScale), CPropertySolidSpreadScale::IDC_SCALE, "10", nullptr},
      {"scale 100", RUNTIME_CLASS(CPropertySolidSpreadScale), CPropertySolidSpreadScale::IDC_SCALE, "100", nullptr},
      {"scale 12.5", RUNTIME_CLASS(CPropertySolidSpreadScale), CPropertySolidSpreadScale::IDC_SCALE, "12.5",
       "请输入一个整数。"},
      {"wave gap 0.49", RUNTIME_CLASS(CPropertyWaveGap), CPropertyWaveGap::IDC_GAP, "0.49",
       "请输入一个在 0.5 和 10 之间的数字。"},
      {"wave gap 0.5", RUNTIME_CLASS(CPropertyWaveGap), CPropertyWaveGap::IDC_GAP, "0.5", nullptr},
      {"shadow 0", RUNTIME_CLASS(CPropertyShadowline), CPropertyShadowline::IDC_LENGTH, "0", nullptr},
      {"shadow 10.5", RUNTIME_CLASS(CPropertyShadowline), CPropertyShadowline::IDC_LENGTH, "10.5",
       "请输入一个在 0 和 10 之间的数字。"},
      {"ratio -3", RUNTIME_CLASS(CPropertyRatio), CPropertyRatio::IDC_RATIO, "-3", "请输入一个在 0 和 1 之间的数字。"},
      {"ratio 1", RUNTIME_CLASS(CPropertyRatio), CPropertyRatio::IDC_RATIO, "1", nullptr},
      {"ratio text", RUNTIME_CLASS(CPropertyRatio), CPropertyRatio::IDC_RATIO, "abc", "请输入一个数。"},
      {"rectangle length 0.5", RUNTIME_CLASS(CPropertyUserDefineRectangle), IDC_USER_DEFINE_LENGTH, "0.5", kOneTo5000},
      {"square side 5000.1", RUNTIME_CLASS(CPropertyUserDefineSquare), IDC_USER_DEFINE_LENGTH, "5000.1", kOneTo5000},
      {"line direction 361", RUNTIME_CLASS(CPropertyUserDefineLine), IDC_USER_DEFINE_ANGLE, "361",
       "请输入一个在 0 和 360 之间的数字。"},
      {"angle 180.5", RUNTIME_CLASS(CPropertyUserDefineAngle), IDC_USER_DEFINE_ANGLE, "180.5",
       "请输入一个在 0 和 180 之间的数字。"},
      {"circle radius 0", RUNTIME_CLASS(CPropertyUserDefineCircle), IDC_USER_DEFINE_RADIUS, "0", kOneTo5000},
  };
  for (const RangeCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // The boxes pile up over the cases of this loop, so a case compares against the count at its
    // own start.
    const size_t nBoxes = boxes->Count();
    COnePageObject object(c.pPage);
    // Values every row accepts, so that only the typed row decides.
    object.fill = [](CObject* p) {
      // The hook does not know which page it serves, so it tries the record types in turn; a cast
      // that fails gives null and is skipped. Records of the other pages, such as rotation or
      // ratio, keep the values they were created with.
      if (auto* r = dynamic_cast<CRectSizePageRecord*>(p)) r->m_dLength = r->m_dHeight = 10;
      if (auto* r = dynamic_cast<CSquareSizePageRecord*>(p)) r->m_dSide = 10;
      if (auto* r = dynamic_cast<CLineSizePageRecord*>(p)) r->m_dLength = 10;
      if (auto* r = dynamic_cast<CCircleSizePageRecord*>(p)) r->m_dRadius = 10;
      if (auto* r = dynamic_cast<CWaveGapPageRecord*>(p)) r->m_dGap = 1;
    };
    CDlgProperty sheet(&object);
    std::vector<std::function<void()>> steps = {[&] { TypeText(sheet.GetPage(0), c.nEdit, c.pszTyped); },
                                                [&] { ClickOk(sheet); }};
    // A refused OK leaves the sheet open, so a third step has to cancel it or DoModal would not
    // return. An accepted OK has already closed the sheet, and the step is left out.
    if (c.pszRefusal != nullptr) steps.push_back([&] { ClickCancel(sheet); });
    Steps(steps);
    const INT_PTR nResult = sheet.DoModal();
    if (c.pszRefusal == nullptr) {
      EXPECT_EQ(nResult, IDOK);
      EXPECT_EQ(boxes->Count(), nBoxes);
      // The record was handed back exactly once; after a refusal the count must stay 0.
      EXPECT_EQ(object.nTaken, 1);
    } else {
      EXPECT_EQ(nResult, IDCANCEL);
      // The assertion stops the whole test when no box came up, before Last() is asked for one.
      ASSERT_EQ(boxes->Count(), nBoxes + 1);
      EXPECT_EQ(boxes->Last().text, c.pszRefusal);
      EXPECT_EQ(object.nTaken, 0);
    }
  }
}

// Opens two sheets on one object. In the first the height of 0 is refused although its row is
// hidden; in the second a height of 1 lets OK through and the record that comes back is examined.
TEST_F(ShapePagesTest, PointPageShowsItsArrowRowsOnlyForArrowKindsAndChecksThemHidden) {
  // A round point whose height was never set: the hidden height row still refuses 0.
  COnePageObject object(RUNTIME_CLASS(CPropertyUserDefinePoint));
  int nKind = 1;
  double dHeight = 0;
  // nKind and dHeight are captured by reference, so assigning dHeight later changes what the next
  // sheet opens with.
  object.fill = [&](CObject* p) {
    auto* r = dynamic_cast<CPointSizePageRecord*>(p);
    r->m_nKind = nKind;
    r->m_dSize = 2.34;
    r->m_dHeight = dHeight;
    r->m_dDirection = 90;
  };
  CPointSizePageRecord taken;
  // Copies the record out during the hand-back, so its values can be checked once the sheet has
  // closed.
  object.take = [&](CObject* p) { taken = *dynamic_cast<CPointSizePageRecord*>(p); };
  {
    CDlgProperty sheet(&object);
    // The starting values are the opposite of the expected ones, so a step that never ran fails
    // the checks below.
    bool bHeightShown = true, bArrowShown = false;
    int nKinds = 0, nKindShown = -1;
    std::string strSize;
    Steps({[&] {
             CWnd* pPage = sheet.GetPage(0);
             bHeightShown = IsWindowVisible(Item(pPage, CPropertyUserDefinePoint::IDC_POINT_HEIGHT)) != FALSE;
             nKinds = (int)SendMessageA(Item(pPage, CPropertyUserDefinePoint::IDC_POINT_KIND), CB_GETCOUNT, 0, 0);
             nKindShown = (int)SendMessageA(Item(pPage, CPropertyUserDefinePoint::IDC_POINT_KIND), CB_GETCURSEL, 0, 0);
             strSize = Text(pPage, CPropertyUserDefinePoint::IDC_POINT_SIZE);
             // Index 7 is an arrow kind and brings up the direction label. The list then goes back
             // to index 2, so that OK is pressed with the arrow rows hidden again.
             ChooseItem(pPage, CPropertyUserDefinePoint::IDC_POINT_KIND, 7);
             bArrowShown = IsWindowVisible(Item(pPage, CPropertyUserDefinePoint::IDC_POINT_DIRECTION_LABEL)) != FALSE;
             ChooseItem(pPage, CPropertyUserDefinePoint::IDC_POINT_KIND, 2);
           },
           [&] { ClickOk(sheet); }, [&] { ClickCancel(sheet); }});
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(nKinds, 9);
    EXPECT_EQ(nKindShown, 1);
    EXPECT_FALSE(bHeightShown);
    EXPECT_TRUE(bArrowShown);
    // The size of 2.34 is shown with one decimal.
    EXPECT_EQ(strSize, "2.3");
    ASSERT_EQ(boxes->Count(), 1u);
    // Only the height can cause this message: the size of 2.34 lies inside 0.1 to 2.5, while the
    // height of 0 does not.
    EXPECT_EQ(boxes->Last().text, "请输入一个在 0.1 和 2.5 之间的数字。");
  }
  // A new round point (height 1) passes; the untouched size comes back exact.
  dHeight = 1;
  CDlgProperty sheet(&object);
  Steps({[&] { ChooseItem(sheet.GetPage(0), CPropertyUserDefinePoint::IDC_POINT_KIND, 3); }, [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(taken.m_nKind, 3);
  // The field showed 2.3, so parsing its text would give 2.3 here; an untouched row has to return
  // the value it was opened with.
  EXPECT_DOUBLE_EQ(taken.m_dSize, 2.34);
  EXPECT_DOUBLE_EQ(taken.m_dHeight, 1.0);
  EXPECT_DOUBLE_EQ(taken.m_dDirection, 90.0);
}

// The record's m_bEditable decides whether the radius field is enabled; the radius is shown in
// both cases.
TEST_F(ShapePagesTest, CircleRadiusIsDisabledInsideAFigure) {
  for (int nEditable : {0, 1}) {
    SCOPED_TRACE(nEditable);
    COnePageObject object(RUNTIME_CLASS(CPropertyUserDefineCircle));
    object.fill = [&](CObject* p) {
      auto* r = dynamic_cast<CCircleSizePageRecord*>(p);
      r->m_dRadius = 12.345;
      r->m_bEditable = nEditable;
    };
    CDlgProperty sheet(&object);
    BOOL bEnabled = -1;
    std::string strRadius;
    Steps({[&] {
      bEnabled = IsWindowEnabled(Item(sheet.GetPage(0), IDC_USER_DEFINE_RADIUS));
      strRadius = Text(sheet.GetPage(0), IDC_USER_DEFINE_RADIUS);
      ClickCancel(sheet);
    }});
    sheet.DoModal();
    // IsWindowEnabled promises only a nonzero value for an enabled window, so both sides are
    // reduced to bool before they are compared.
    EXPECT_EQ(bEnabled != FALSE, nEditable != 0);
    // The radius keeps its three decimals, unlike the point size, which is cut to one.
    EXPECT_EQ(strRadius, "12.345");
  }
}

// The rectangle's sheet: its length shown to 0.1 mm, a changed height leaves the length exact,
// the rotation opens in degrees.
TEST_F(ShapePagesTest, RectangleSheetKeepsAnUntouchedLengthExact) {
  // Sizes are in hundredths of a millimetre: 1234 is 12.34 mm and is shown as 12.3, and 2000 is
  // shown as 20.
  CDrawObject_Basic_Rect rect(4, 1234, 2000);
  rect.m_nLayoutMode = LAYOUT_IN_FRONT;
  CDlgProperty sheet(&rect);
  ASSERT_EQ(sheet.GetPageCount(), 4);
  std::string strLength, strHeight;
  Steps({[&] { sheet.SetActivePage(RECT_PAGE_SIZE); },
         [&] {
           CWnd* pPage = sheet.GetPage(RECT_PAGE_SIZE);
           strLength = Text(pPage, IDC_USER_DEFINE_LENGTH);
           strHeight = Text(pPage, IDC_USER_DEFINE_HEIGHT);
           TypeText(pPage, IDC_USER_DEFINE_HEIGHT, "7.77");
         },
         [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(strLength, "12.3");
  EXPECT_EQ(strHeight, "20");
  CRect rc;
  rect.GetRect(rc);
  // Reading the length back from its text would give 1230. The typed height of 7.77 has to arrive
  // in full as 777, although lengths are displayed to one decimal.
  EXPECT_EQ(rc.Width(), 1234);
  EXPECT_EQ(rc.Height(), 777);
}

// This shape keeps its angle in m_nRotation, in hundredths of a degree, so 12345 opens as exactly
// 123.45 and the text can be compared without a tolerance.
TEST_F(ShapePagesTest, AStoredRotationOpensAsItsDegrees) {
  geomtest::CTestShape shape(geomtest::CTestShape::Rect(1000, 500));
  shape.m_bStoresRotation = TRUE;
  shape.m_nRotation = 12345;
  CDlgProperty sheet(&shape);
  std::string strAngle;
  Steps({[&] { sheet.SetActivePage(2); },
         [&] {
           strAngle = Text(sheet.GetPage(2), CPropertyRotate::IDC_ANGLE);
           ClickCancel(sheet);
         }});
  sheet.DoModal();
  EXPECT_EQ(strAngle, "123.45");
}

// Unlike the stored angle above, this rotation is worked out from the rectangle's corners, so the
// text is compared as a number, within 0.02 degrees.
TEST_F(ShapePagesTest, RotationOpensInDegrees) {
  CDrawObject_Basic_Rect rect;
  rect.m_nLayoutMode = LAYOUT_IN_FRONT;
  rect.SetRotation(12345);
  CDlgProperty sheet(&rect);
  std::string strAngle;
  Steps({[&] { sheet.SetActivePage(RECT_PAGE_ROTATE); },
         [&] {
           strAngle = Text(sheet.GetPage(RECT_PAGE_ROTATE), CPropertyRotate::IDC_ANGLE);
           ClickCancel(sheet);
         }});
  sheet.DoModal();
  // The turn is held in the corners, so it reads back to the rounding of a corner.
  EXPECT_NEAR(std::stod(strAngle), 123.45, 0.02);
}

// OK on a sheet whose pages were only looked at leaves every quadrilateral as it was.
TEST_F(ShapePagesTest, IdleOkLeavesEveryQuadrilateralUnchanged) {
  for (int nType : {100, 101, 102, 103, 104, 105, 106, 107, 115, 116}) {
    SCOPED_TRACE(nType);
    std::unique_ptr<CDrawObject> p(CreateObjectByTypeId(nType));
    ASSERT_NE(p, nullptr);
    auto* g = dynamic_cast<CGeometryObject*>(p.get());
    g->m_nLayoutMode = LAYOUT_IN_FRONT;
    g->m_pPoints[1].x -= 17;  // lengths that the pages show rounded
    // Turns the shape by 29.5 degrees, so its corners are no longer at the plain positions it was
    // created with.
    g->SetRotation(2950);
    // Taken after the corner shift and the turn but before the sheet opens, so a difference later
    // can only come from the sheet.
    const std::vector<BYTE> before = SavedBody(*p);
    CDlgProperty sheet(p.get());
    std::vector<std::function<void()>> steps;
    // The index is captured by value because the steps run inside DoModal, after this loop has
    // ended.
    for (int i = 0; i < sheet.GetPageCount(); ++i) steps.push_back([&sheet, i] { sheet.SetActivePage(i); });
    steps.push_back([&] { ClickOk(sheet); });
    Steps(steps);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(SavedBody(*p), before);
  }
}

}  // namespace

}  // namespace shapepages_test
