// The line-arrow page, the arrow-head page and the arc page: what they open with, lengths
// typed kept in 0.01 mm without the fraction and refused outside 1 to 100, the dash lists enabled for the
// open V only and still handed back, untouched fields handed back byte for byte, the owner-drawn
// head lists, and the real line's and circle's sheets.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/properties/comboboxlinearrowtype.h"
#include "editor/properties/propertyarrow.h"
#include "editor/properties/propertycirclearc.h"
#include "editor/properties/propertylinearrow.h"
#include "editor/properties/propertyuserdefine.h"
#include "objects/shapes/circle.h"
#include "objects/shapes/line.h"
#include "platform/core/file.h"
#include "sheet_test_util.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/platform/gdi/canvas_util.h"

namespace arrowpages_test {

namespace {

using namespace proptest;
using ArrowPagesTest = SheetTest;

// An object showing one page, filled and taken back through the page's record.
class COnePageObject : public CDrawObject {
 public:
  explicit COnePageObject(CRuntimeClass* pPage) : CDrawObject(1000, 500), m_pPage(pPage) {}
  int GetObjectType() const override { return 31996; }
  BOOL HasProperties() const override { return TRUE; }
  // The sheet learns its pages from here: one runtime class and one caption id go into slot 0, and
  // the returned 1 says how many slots were filled.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override {
    ppPages[0] = m_pPage;
    pCaptionIds[0] = 9854;
    return 1;
  }
  void GetPropertyData(int, void* pPage) override {
    // The three record casts are tried in turn, and one that does not fit the page yields null.
    // The same object can therefore stand behind the line-arrow, head or arc page without knowing
    // which it was given.
    if (auto* p = PropertyPageRecord<CLineArrowPageRecord>(pPage)) p->m_Arrows = arrows;
    if (auto* p = PropertyPageRecord<CArrowPageRecord>(pPage)) p->m_Arrow = arrow;
    if (auto* p = PropertyPageRecord<CCircleArcPageRecord>(pPage)) p->m_nArc = nArc;
  }
  int SetPropertyData(int, void* pPage) override {
    // Counts the hand-backs, so a test can tell an OK that delivered data from one that found
    // nothing changed. The values alone could not show that, since an unchanged page would write
    // back equal ones.
    ++nTaken;
    if (auto* p = PropertyPageRecord<CLineArrowPageRecord>(pPage)) arrows = p->m_Arrows;
    if (auto* p = PropertyPageRecord<CArrowPageRecord>(pPage)) arrow = p->m_Arrow;
    if (auto* p = PropertyPageRecord<CCircleArcPageRecord>(pPage)) nArc = p->m_nArc;
    return 1;
  }
  CRuntimeClass* m_pPage;
  tagLineArrowStyle arrows;
  tagArrowStyle arrow;
  int nArc = 0;
  int nTaken = 0;
};

std::string Text(CWnd* pPage, int nId) {
  char sz[64] = {};
  GetWindowTextA(Item(pPage, nId), sz, (int)sizeof sz);
  return sz;
}

// Gives the style as the bytes its own Write puts out, so two styles can be compared over
// everything that gets stored and not field by field.
std::vector<BYTE> Stored(const tagLineArrowStyle& s) {
  CMemFile f;
  s.Write(&f);
  std::vector<BYTE> b((size_t)f.GetLength());
  // Writing leaves the file position at the end, so without the rewind the read would get no bytes
  // and the vector would keep its zeros.
  f.SeekToBegin();
  f.Read(b.data(), (UINT)b.size());
  return b;
}

TEST_F(ArrowPagesTest, TheLineArrowPageOpensOnTheRecord) {
  COnePageObject object(RUNTIME_CLASS(CPropertyLineArrow));
  object.arrows.m_nStartShape = ARROW_TRIANGLE;
  object.arrows.m_nEndShape = ARROW_OPEN;
  object.arrows.m_nEndLength = 1234;
  object.arrows.m_nEndDash = 0x32000000;
  CDlgProperty sheet(&object);
  std::string strFrontLength, strRearLength;
  // The starting values here and on the next line are ones the checks below reject, so a step that
  // never ran shows up as a failure and not as a chance match.
  int nFrontShape = -1, nRearShape = -1, nRearDash = -1, nShapes = 0;
  BOOL bFrontDash = TRUE, bRearDash = FALSE, bFrontLabel = TRUE;
  // The steps are queued before DoModal because that call does not return until the sheet closes.
  // The lambda reads the controls into locals while the windows exist, and the expectations run
  // afterwards.
  Steps({[&] {
    CWnd* pPage = sheet.GetPage(0);
    strFrontLength = Text(pPage, CPropertyLineArrow::IDC_FRONT_LENGTH);
    strRearLength = Text(pPage, CPropertyLineArrow::IDC_REAR_LENGTH);
    nFrontShape = (int)SendMessageA(Item(pPage, CPropertyLineArrow::IDC_FRONT_SHAPE), CB_GETCURSEL, 0, 0);
    nRearShape = (int)SendMessageA(Item(pPage, CPropertyLineArrow::IDC_REAR_SHAPE), CB_GETCURSEL, 0, 0);
    nShapes = (int)SendMessageA(Item(pPage, CPropertyLineArrow::IDC_REAR_SHAPE), CB_GETCOUNT, 0, 0);
    nRearDash = (int)SendMessageA(Item(pPage, CPropertyLineArrow::IDC_REAR_DASH), CB_GETCURSEL, 0, 0);
    bFrontDash = IsWindowEnabled(Item(pPage, CPropertyLineArrow::IDC_FRONT_DASH));
    bFrontLabel = IsWindowEnabled(Item(pPage, CPropertyLineArrow::IDC_FRONT_DASH_LABEL));
    bRearDash = IsWindowEnabled(Item(pPage, CPropertyLineArrow::IDC_REAR_DASH));
    // Some step has to close the sheet, or DoModal would never return. Cancel does it without
    // handing anything back.
    ClickCancel(sheet);
  }});
  sheet.DoModal();
  // The front length is not set above, so this checks the style's default: 300 hundredths of a
  // millimetre show as 3, without trailing zeros.
  EXPECT_EQ(strFrontLength, "3") << "300 units";
  EXPECT_EQ(strRearLength, "12.34");
  EXPECT_EQ(nFrontShape, 1);
  EXPECT_EQ(nRearShape, 2);
  EXPECT_EQ(nShapes, 6);
  EXPECT_EQ(nRearDash, 15) << "the last entry of the code";
  EXPECT_FALSE(bFrontDash);
  EXPECT_FALSE(bFrontLabel);
  EXPECT_TRUE(bRearDash);
}

// One typed width and its outcome. For a refused row nStored is a filler and is not compared.
struct TypedCase {
  const char* name;
  const char* pszTyped;
  const char* pszRefusal;  // null: accepted
  WORD nStored;
};

TEST_F(ArrowPagesTest, LengthsLoseTheFractionOfAHundredthWithinOneToAHundred) {
  const char* kRange = "请输入一个在 1 和 100 之间的数字。";
  // 12.345 gives 1234.5 hundredths and must be stored as 1234, so the fraction is cut and not
  // rounded up. 1.15 guards the other side: in binary, 1.15 * 100 comes out just below 115, and a
  // bare cast would store 114. Both limits, 1 and 100, are themselves accepted.
  const TypedCase kCases[] = {
      {"12.345 mm", "12.345", nullptr, 1234}, {"1.15 mm", "1.15", nullptr, 115}, {"1 mm", "1", nullptr, 100},
      {"100 mm", "100", nullptr, 10000},      {"0.99 mm", "0.99", kRange, 0},    {"100.5 mm", "100.5", kRange, 0},
      {"text", "abc", "请输入一个数。", 0},
  };
  for (CRuntimeClass* pClass : {RUNTIME_CLASS(CPropertyLineArrow), RUNTIME_CLASS(CPropertyArrow)}) {
    for (const TypedCase& c : kCases) {
      SCOPED_TRACE(testing::Message() << pClass->m_lpszClassName << " " << c.name);
      // The box list keeps growing over the rows of the loop, so each row compares against the
      // count taken at its own start.
      const size_t nBoxes = boxes->Count();
      COnePageObject object(pClass);
      CDlgProperty sheet(&object);
      // The rear width on the line page, the width on the head page (the same edit 1443 is
      // the front width there).
      const int nEdit = pClass == RUNTIME_CLASS(CPropertyArrow) ? (int)CPropertyArrow::IDC_WIDTH
                                                                : (int)CPropertyLineArrow::IDC_REAR_WIDTH;
      std::vector<std::function<void()>> steps = {[&] { TypeText(sheet.GetPage(0), nEdit, c.pszTyped); },
                                                  [&] { ClickOk(sheet); }};
      // A refused OK leaves the sheet open, so those rows need a further step to close it. That is
      // also why they end in IDCANCEL.
      if (c.pszRefusal != nullptr) steps.push_back([&] { ClickCancel(sheet); });
      Steps(steps);
      const INT_PTR nResult = sheet.DoModal();
      if (c.pszRefusal == nullptr) {
        EXPECT_EQ(nResult, IDOK);
        EXPECT_EQ(boxes->Count(), nBoxes);
        EXPECT_EQ(pClass == RUNTIME_CLASS(CPropertyArrow) ? object.arrow.m_nWidth : object.arrows.m_nEndWidth,
                  c.nStored);
      } else {
        EXPECT_EQ(nResult, IDCANCEL);
        // An ASSERT and not an EXPECT, because Last() on the next line needs the box to be there.
        ASSERT_EQ(boxes->Count(), nBoxes + 1);
        EXPECT_EQ(boxes->Last().text, c.pszRefusal);
        EXPECT_EQ(object.nTaken, 0);
      }
    }
  }
}

TEST_F(ArrowPagesTest, AZeroLengthIsRefusedUntilOneToAHundredIsEntered) {
  COnePageObject object(RUNTIME_CLASS(CPropertyLineArrow));
  object.arrows.m_nStartLength = 0;
  CDlgProperty sheet(&object);
  std::string strShown;
  Steps({[&] {
           strShown = Text(sheet.GetPage(0), CPropertyLineArrow::IDC_FRONT_LENGTH);
           // A colour picked: the page is changed, the zero still stands.
           static_cast<CPropertyLineArrow*>(sheet.GetPage(0))->m_rear.m_btnColor.ApplyChosenColor(RGB(0, 0, 255));
           // The colour was set straight on the button, without a click, so the click notice is
           // sent by hand for the page to learn that something changed. Without a change, OK would
           // hand nothing back and the zero would go unchecked.
           SendMessageA(sheet.GetPage(0)->GetSafeHwnd(), WM_COMMAND,
                        MAKEWPARAM(CPropertyLineArrow::IDC_REAR_COLOR, BN_CLICKED),
                        (LPARAM)Item(sheet.GetPage(0), CPropertyLineArrow::IDC_REAR_COLOR));
         },
         [&] { ClickOk(sheet); }, [&] { TypeText(sheet.GetPage(0), CPropertyLineArrow::IDC_FRONT_LENGTH, "7"); },
         [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(strShown, "0");
  // Exactly one box: the first OK is refused over the zero, and the second passes once 7 has been
  // typed, which is stored as 700.
  ASSERT_EQ(boxes->Count(), 1u);
  EXPECT_EQ(boxes->Last().text, "请输入一个在 1 和 100 之间的数字。");
  EXPECT_EQ(object.arrows.m_nStartLength, 700);
  EXPECT_EQ(object.arrows.m_crEndColor, 0xFF0000FFu);
}

TEST_F(ArrowPagesTest, DashListsFollowTheOpenHeadAndAreHandedBackAnyway) {
  COnePageObject object(RUNTIME_CLASS(CPropertyLineArrow));
  object.arrows.m_nStartShape = ARROW_TRIANGLE;
  CDlgProperty sheet(&object);
  BOOL bAfterOpen = FALSE, bAfterDiamond = TRUE;
  Steps({[&] {
           CWnd* pPage = sheet.GetPage(0);
           // The shape constants serve as list positions too, so ARROW_OPEN can be passed as the
           // index to choose.
           ChooseItem(pPage, CPropertyLineArrow::IDC_FRONT_SHAPE, ARROW_OPEN);
           bAfterOpen = IsWindowEnabled(Item(pPage, CPropertyLineArrow::IDC_FRONT_DASH));
           // The dash is picked while the list is still enabled. The change to the diamond then
           // disables it, and the pick must survive that.
           ChooseItem(pPage, CPropertyLineArrow::IDC_FRONT_DASH, 12);
           ChooseItem(pPage, CPropertyLineArrow::IDC_FRONT_SHAPE, ARROW_DIAMOND);
           bAfterDiamond = IsWindowEnabled(Item(pPage, CPropertyLineArrow::IDC_FRONT_DASH_LABEL));
         },
         [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(bAfterOpen);
  EXPECT_FALSE(bAfterDiamond);
  EXPECT_EQ(object.arrows.m_nStartShape, ARROW_DIAMOND);
  EXPECT_EQ(object.arrows.m_nStartDash, g_LineDashCodes[12]) << "handed back from the disabled list";
}

TEST_F(ArrowPagesTest, UntouchedFieldsComeBackByteForByte) {
  // Lengths the edits show rounded, and dash codes and a shape the lists do not have.
  COnePageObject object(RUNTIME_CLASS(CPropertyLineArrow));
  // The shape list has six entries, so 9 has no place in it and the page cannot select a matching
  // one. It must still come back as 9.
  object.arrows.m_nStartShape = 9;
  object.arrows.m_nEndShape = ARROW_OPEN;
  object.arrows.m_nStartLength = 1234;
  object.arrows.m_nEndWidth = 101;
  object.arrows.m_crStartColor = 0x80112233;
  object.arrows.m_nStartDash = 0x77;
  object.arrows.m_nEndDash = 0x11110000;
  // A copy taken before either sheet opens. It is the base for the expected result at the end.
  const tagLineArrowStyle before = object.arrows;
  {
    // OK on the untouched page: nothing is handed back.
    CDlgProperty sheet(&object);
    Steps({[&] { ClickOk(sheet); }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(object.nTaken, 0);
  }
  // A colour change at the rear: every other byte stays.
  CDlgProperty sheet(&object);
  Steps({[&] {
           auto* pPage = static_cast<CPropertyLineArrow*>(sheet.GetPage(0));
           pPage->m_rear.m_btnColor.ApplyChosenColor(RGB(1, 2, 3));
           SendMessageA(pPage->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(CPropertyLineArrow::IDC_REAR_COLOR, BN_CLICKED),
                        (LPARAM)Item(pPage, CPropertyLineArrow::IDC_REAR_COLOR));
         },
         [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(object.nTaken, 1);
  tagLineArrowStyle expected = before;
  // The picked colour is a COLORREF, with red in the low byte, while the style keeps alpha, red,
  // green, blue from the top byte down. RGB(1, 2, 3) therefore becomes 0xFF010203, with full
  // alpha.
  expected.m_crEndColor = 0xFF010203;
  EXPECT_EQ(Stored(object.arrows), Stored(expected));
}

TEST_F(ArrowPagesTest, TheArcPageSwitchesWholeAndArc) {
  COnePageObject object(RUNTIME_CLASS(CPropertyCircleArc));
  // Starts as an arc, so that both the opening state and the switch are tested: 1 must check the
  // arc button, and clicking the whole button must bring back 0.
  object.nArc = 1;
  CDlgProperty sheet(&object);
  BOOL bArcChecked = FALSE;
  Steps({[&] {
           bArcChecked = IsDlgButtonChecked(sheet.GetPage(0)->GetSafeHwnd(), CPropertyCircleArc::IDC_ARC);
           dlgtest::ClickButton(sheet.GetPage(0)->GetSafeHwnd(), CPropertyCircleArc::IDC_WHOLE);
         },
         [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(bArcChecked);
  EXPECT_EQ(object.nArc, 0);
}

TEST_F(ArrowPagesTest, ARealLineOpensItsLengthPageRoundedAndKeepsItUntouched) {
  geomtest::CGeomTestEngine engine;
  CDrawObject_Basic_Line line;
  line.m_pPoints[1] = POINT{1234, 0};
  line.m_nWidth = 1234;
  engine.Place(&line, 1000, 1000);
  CDlgProperty sheet(&line);
  std::string strLength;
  // The third page is brought up in a step of its own, before the next step reads and types in its
  // controls.
  Steps({[&] { sheet.SetActivePage(2); },
         [&] {
           strLength = Text(sheet.GetPage(2), IDC_USER_DEFINE_LENGTH);
           // Typing an angle marks the page as changed, so OK really does apply it. The length
           // edit beside it is left alone and shows 12.3; read back, that would shrink the line
           // from 1234 to 1230.
           TypeText(sheet.GetPage(2), IDC_USER_DEFINE_ANGLE, "0");
         },
         [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(strLength, "12.3");
  EXPECT_EQ(line.m_pPoints[1].x - line.m_pPoints[0].x, 1234) << "the shown 12.3 was not taken back";
}

TEST_F(ArrowPagesTest, ARealCircleTurnsToItsArcOnThePage) {
  geomtest::CGeomTestEngine engine;
  CDrawObject_Basic_Circle circle;
  engine.Place(&circle, 1000, 1000);
  CDlgProperty sheet(&circle);
  Steps({[&] { sheet.SetActivePage(2); },
         [&] { dlgtest::ClickButton(sheet.GetPage(2)->GetSafeHwnd(), CPropertyCircleArc::IDC_ARC); },
         [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  // Read from the circle itself, so the check covers the whole way from the button through the
  // page's record into the shape.
  EXPECT_EQ(circle.m_Arc.m_nArcMode, 1);
}

TEST(ArrowTypeItems, PictureOfBothLists) {
  const int w = 120, h = CComboBoxLineBase::ITEM_HEIGHT;
  // Two columns of seven rows: the front list's items on the left, the rear list's on the right.
  uitest::KitCanvas canvas(2 * w, 7 * h, RGB(255, 255, 255));
  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i < 7; ++i) {
      const RECT rc{side * w, i * h, side * w + w, i * h + h};
      // Row 3 is drawn with the flag set, so the saved picture shows both states in each column.
      CComboBoxLineArrowType::DrawArrowTypeItem(&canvas.dc, rc, i, i == 3, side == 0);
    }
  }
  canvas.Save("properties/arrow_type_items.png");
  // The front list's filled triangle has its tip at the left end, the rear list's at the right.
  const int cy = h + h / 2;
  // Row 1 holds the triangle, and cy is its middle. Eleven pixels in from the edge the head is
  // still narrow near its tip, so the middle pixel is filled while the one 5 pixels above is
  // background. At the broad end both would be filled and equal, so a head drawn the wrong way
  // round fails.
  EXPECT_NE(canvas.At(8 + 3, cy), canvas.At(8 + 3, cy - 5));
  // The same probe mirrored for the rear column: x is 240 - 11 = 229, just inside the right edge.
  EXPECT_NE(canvas.At(2 * w - 8 - 3, cy), canvas.At(2 * w - 8 - 3, cy - 5));
}

}  // namespace

}  // namespace arrowpages_test
