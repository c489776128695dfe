// The chemical bond page against a real bond: it opens with the bond's own lengths, a kind
// change relabels the rows and writes the kind's defaults (the first row kept for kinds 14 to
// 17), the reverse box keeps its check while disabled, lengths are stored in hundredths
// rounded to the nearest and refused below 0; and a picture of the 18 list items.
#include <functional>
#include <string>
#include <vector>

#include "editor/properties/propertychemistrybond.h"
#include "objects/chemistry/bond.h"
#include "sheet_test_util.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/platform/gdi/canvas_util.h"

namespace propertychemistrybond_test {

namespace {

using namespace proptest;
using testsupport::SavedBody;
using BondPageTest = SheetTest;
using B = CPropertyChemistryBond;

// The buffer starts zeroed, so a failed read gives an empty string; a text longer than 63 bytes is
// cut.
std::string Text(CWnd* pPage, int nId) {
  char sz[64] = {};
  GetWindowTextA(Item(pPage, nId), sz, (int)sizeof sz);
  return sz;
}

// The four edits, '/'-separated.
std::string Values(CWnd* p) {
  // Hidden rows are read as well, so the result has four parts for any kind; a row the kind does
  // not use still shows up, as the last 0 in "0.3/1/2/0".
  return Text(p, B::IDC_VALUE1) + "/" + Text(p, B::IDC_VALUE2) + "/" + Text(p, B::IDC_VALUE3) + "/" +
         Text(p, B::IDC_VALUE4);
}

TEST_F(BondPageTest, OpensWithTheBondsOwnLengthsAndItsKindsRows) {
  CDrawObject_Chemistry_Bond object;
  object.m_nStyle = BondKindByte(5, 0);
  // Lengths are held in hundredths of the unit shown: 30 opens as "0.3", 100 as "1" and 200 as
  // "2". The fourth edit shows the third measure, which is left as constructed.
  object.m_LineStyle.m_nWidth = 30;
  object.m_nMeasure1 = 100;
  object.m_nMeasure2 = 200;
  // Taken after the setup and before the sheet exists, so the comparison at the end catches a byte
  // changed by merely opening the page and pressing OK.
  const std::vector<BYTE> before = SavedBody(object);
  CDlgProperty sheet(&object);
  std::string strValues, strLabel2, strUnit3;
  BOOL bRow4Shown = TRUE, bReverseEnabled = FALSE;
  int nKindShown = -1;
  // The page's controls can be read only while DoModal runs, so the step copies what it sees into
  // locals and the checks follow once the sheet has closed.
  Steps({[&] {
           CWnd* p = sheet.GetPage(0);
           strValues = Values(p);
           strLabel2 = Text(p, B::IDC_LABEL2);
           strUnit3 = Text(p, B::IDC_UNIT3);
           bRow4Shown = IsWindowVisible(Item(p, B::IDC_VALUE4));
           bReverseEnabled = IsWindowEnabled(Item(p, B::IDC_REVERSED));
           nKindShown = (int)SendMessageA(Item(p, B::IDC_KIND), CB_GETCURSEL, 0, 0);
         },
         [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(strValues, "0.3/1/2/0");
  EXPECT_EQ(strLabel2, "箭头高度(&H)");
  EXPECT_EQ(strUnit3, "毫米");
  EXPECT_FALSE(bRow4Shown);
  EXPECT_TRUE(bReverseEnabled);
  EXPECT_EQ(nKindShown, 5);
  EXPECT_EQ(SavedBody(object), before);
}

TEST_F(BondPageTest, KindChangesWriteTheKindsDefaults) {
  CDrawObject_Chemistry_Bond object;
  CDlgProperty sheet(&object);
  std::string strAfter8, strBack0, strAfter14, strAfter13;
  BOOL bRow2Shown8 = FALSE, bRow2Shown0 = TRUE;
  Steps({[&] {
           CWnd* p = sheet.GetPage(0);
           // Both typed values must vanish when kind 8 is chosen, which puts its own 0.5 and 2 in
           // their place.
           TypeText(p, B::IDC_VALUE1, "3.5");
           TypeText(p, B::IDC_VALUE2, "7");
           ChooseItem(p, B::IDC_KIND, 8);
           strAfter8 = Values(p) + " " + Text(p, B::IDC_LABEL1) + " " + Text(p, B::IDC_LABEL2);
           bRow2Shown8 = IsWindowVisible(Item(p, B::IDC_VALUE2));
           // Kind 0 must clear this 9 too, although it belongs to a row other than the two typed
           // into before.
           TypeText(p, B::IDC_VALUE3, "9");
           ChooseItem(p, B::IDC_KIND, 0);
           strBack0 = Values(p);
           bRow2Shown0 = IsWindowVisible(Item(p, B::IDC_VALUE2));
           // Kind 14 keeps the first row, so 1.23 survives that change while rows 2 and 3 become 5
           // and 2. Kind 13 lies outside the keeping range and sets the first row back to 0.25.
           TypeText(p, B::IDC_VALUE1, "1.23");
           ChooseItem(p, B::IDC_KIND, 14);
           strAfter14 = Values(p);
           ChooseItem(p, B::IDC_KIND, 13);
           strAfter13 = Values(p);
         },
         [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(strAfter8, "0.5/2/0/0 圆点半径(&A) 圆点间隔(&D)");
  EXPECT_TRUE(bRow2Shown8);
  EXPECT_EQ(strBack0, "0.25/0/0/0");
  EXPECT_FALSE(bRow2Shown0);
  EXPECT_EQ(strAfter14, "1.23/5/2/0");
  EXPECT_EQ(strAfter13, "0.25/2/5/0");
  EXPECT_EQ(object.m_nStyle, BondKindByte(13, 0));
  // The edits of kind 13 read 0.25/2/5/0 at OK: the first goes to the line width as 25, the third
  // to the second measure as 500.
  EXPECT_EQ(object.m_LineStyle.m_nWidth, 25u);
  EXPECT_EQ(object.m_nMeasure2, 500u);
}

TEST_F(BondPageTest, DisabledReverseBoxKeepsItsCheck) {
  CDrawObject_Chemistry_Bond object;
  // The style byte carries the kind and the reverse flag together, so a kind change has to leave
  // the flag as it was.
  object.m_nStyle = BondKindByte(1, 1);
  CDlgProperty sheet(&object);
  BOOL bEnabled = TRUE, bChecked = FALSE;
  Steps({[&] {
           CWnd* p = sheet.GetPage(0);
           ChooseItem(p, B::IDC_KIND, 0);
           bEnabled = IsWindowEnabled(Item(p, B::IDC_REVERSED));
           bChecked = IsDlgButtonChecked(p->GetSafeHwnd(), B::IDC_REVERSED);
         },
         [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_FALSE(bEnabled);
  EXPECT_TRUE(bChecked);
  EXPECT_EQ(BondKindOfByte(object.m_nStyle), 0);
  // The flag is written from the check mark even though the box is disabled; choosing a kind that
  // cannot be reversed does not clear it.
  EXPECT_EQ(BondReversedOfByte(object.m_nStyle), 1);
}

TEST_F(BondPageTest, TypedLengthsLoseTheFractionOfAHundredthAndAreNeverNegative) {
  struct Case {
    int nEdit;
    const char* pszTyped;
    // Null means OK accepts the text; otherwise this is the message expected, and the stored
    // length is the one the object had before.
    const char* pszRefusal;
    int nLength;  // which length
    DWORD nStored;
  };
  // In double arithmetic 0.29 x 100 and 4.1 x 100 come out just under 29 and 410, so a bare cast
  // to integer would give 28 and 409. The third case expects the extra digit of 0.255 to be
  // dropped, giving 25.
  const Case kCases[] = {
      {B::IDC_VALUE1, "0.29", nullptr, 0, 29},
      {B::IDC_VALUE1, "4.1", nullptr, 0, 410},
      {B::IDC_VALUE1, "0.255", nullptr, 0, 25},
      {B::IDC_VALUE2, "-0.01", "请输入一个在 0 和 1000 之间的数字。", 1, 0},
      {B::IDC_VALUE1, "-1", "请输入一个在 0 和 1000 之间的数字。", 0, 25},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszTyped);
    CDrawObject_Chemistry_Bond object;
    object.m_nStyle = BondKindByte(1, 0);  // rows 1 and 2 shown
    // The boxes add up over the cases of this loop, so a refusal is recognised by one more than
    // the count at the start of its own case.
    const size_t nBoxes = boxes->Count();
    const std::vector<BYTE> before = SavedBody(object);
    CDlgProperty sheet(&object);
    std::vector<std::function<void()>> steps = {[&] { TypeText(sheet.GetPage(0), c.nEdit, c.pszTyped); },
                                                [&] { ClickOk(sheet); }};
    // A refused OK leaves the sheet open; without this extra step DoModal would not return.
    if (c.pszRefusal) steps.push_back([&] { ClickCancel(sheet); });
    Steps(steps);
    EXPECT_EQ(sheet.DoModal(), c.pszRefusal ? IDCANCEL : IDOK);
    if (c.pszRefusal) {
      ASSERT_EQ(boxes->Count(), nBoxes + 1);
      EXPECT_EQ(boxes->Last().text, c.pszRefusal);
      EXPECT_FALSE(sheet.HasAppliedPages());
      EXPECT_EQ(SavedBody(object), before);
    }
    // Same order as the four edits, so index 0 is the line width and 1 to 3 are the measures.
    const DWORD nLengths[4] = {object.m_LineStyle.m_nWidth, object.m_nMeasure1, object.m_nMeasure2, object.m_nMeasure3};
    EXPECT_EQ(nLengths[c.nLength], c.nStored);
  }
}

// The 18 bond kinds as the list draws them, twice the size; the sixth item selected.
TEST(BondListItems, PictureOfEveryKind) {
  HeadlessInit();
  const int kItem = CComboBoxChemistryBond::ITEM_HEIGHT;
  const int kWidth = 90;
  // One item height per kind, stacked without gaps, so kind i starts at y = i x kItem. The grey
  // ground differs from both the black lines and the blue frame tested below.
  uitest::KitCanvas canvas(kWidth, BOND_KIND_COUNT * kItem, RGB(200, 200, 200));
  for (int i = 0; i < BOND_KIND_COUNT; ++i)
    CComboBoxChemistryBond::DrawBondItem(&canvas.dc, CRect(0, i * kItem, kWidth, (i + 1) * kItem), i, i == 5);
  const COLORREF kBlack = RGB(0, 0, 0);
  // Reads 54 pixels, x 18 to 71, at dy rows from the item's middle. For kind 0 that is 2 dots, 48
  // marks for x 20 to 67, then 4 dots.
  auto Row = [&](int nIndex, int dy) {
    std::string row;
    for (int x = 18; x < 72; ++x) row += canvas.At(x, nIndex * kItem + kItem / 2 + dy) == kBlack ? '#' : '.';
    return row;
  };
  // Kind 0 is one line from x 20 to 68; kind 9 dashes of two pixels; kind 1 has no line on the
  // middle row.
  EXPECT_EQ(Row(0, 0), ".." + std::string(48, '#') + "....");
  // Searching for a piece of the pattern leaves open where the first dash starts.
  EXPECT_NE(Row(9, 0).find("##..##..##"), std::string::npos);
  EXPECT_EQ(Row(1, 0).find('#'), std::string::npos);
  // Two pixels above the middle, kind 1 has a line with exactly the same ends as the single line
  // of kind 0.
  EXPECT_EQ(Row(1, -2), Row(0, 0));
  // The selected item's blue frame.
  EXPECT_EQ(canvas.At(2, 5 * kItem + 5), RGB(0, 0, 255));
  EXPECT_TRUE(canvas.Save("properties/bond_list_items.png", 2));
}

}  // namespace

}  // namespace propertychemistrybond_test
