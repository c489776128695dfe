// The coordinate-axis pages: the up-down buttons step within their own ranges (an interval down
// to any positive number, the single axis's minor count from 1), OK checks the page's ranges
// (a typed minor count of 0 passes), captions are at most 20 characters and lose their blanks,
// the coordinate system keeps a caption's side and offset in one value, typed lengths become
// hundredths to the nearest, and OK on untouched pages leaves the axis byte for byte.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/properties/propertycoordinateaxis.h"
#include "model/typetable.h"
#include "objects/shapes/coordinateaxis.h"
#include "objects/analytic/analyticcoordinate.h"
#include "page_test_object.h"
#include "platform/core/file.h"
#include "sheet_test_util.h"

namespace axispages_test {

namespace {

using namespace proptest;
using AxisPagesTest = SheetTest;
using CTwo = CPropertyCoordinateAxis;
using COne = CPropertyBasicCoordinateAxis;
using Axis = CDrawObject_Basic_Coordinate_Axis;
using CSystem = CDrawObject_Geometry_Analytic_Coordinate;

std::string Text(CWnd* pPage, int nId) {
  char sz[600] = {};
  GetWindowTextA(Item(pPage, nId), sz, (int)sizeof sz);
  return sz;
}

std::vector<BYTE> SavedBody(const CDrawObject& o) {
  CMemFile f;
  o.Save(&f);
  std::vector<BYTE> b((size_t)f.GetLength());
  f.SeekToBegin();
  if (!b.empty()) f.Read(b.data(), (UINT)b.size());
  return b;
}

std::unique_ptr<Axis> NewAxis() {
  std::unique_ptr<Axis> p(dynamic_cast<Axis*>(CreateObjectByTypeId(SHAPE_TYPE_COORDINATE_AXIS)));
  p->m_nLayoutMode = LAYOUT_IN_FRONT;
  return p;
}

// A click on an up-down button: its UDN_DELTAPOS to the page (delta 0 or less: up).
void Spin(CWnd* pPage, int nSpin, int nDelta) {
  NMUPDOWN nm{};
  nm.hdr.hwndFrom = Item(pPage, nSpin);
  nm.hdr.idFrom = (UINT_PTR)nSpin;
  nm.hdr.code = UDN_DELTAPOS;
  nm.iDelta = nDelta;
  SendMessageA(pPage->GetSafeHwnd(), WM_NOTIFY, (WPARAM)nSpin, (LPARAM)&nm);
}

// The analytic coordinate system, whose first page is the two-axis page.
std::unique_ptr<CSystem> NewSystem() {
  std::unique_ptr<CSystem> p(dynamic_cast<CSystem*>(CreateObjectByTypeId(ANALYTIC_TYPE_COORDINATE)));
  p->m_nLayoutMode = LAYOUT_IN_FRONT;
  return p;
}

struct SpinCase {
  const char* name;
  bool bTwoAxes;
  int nEdit, nSpin;
  const char* before;
  int nDelta;
  const char* after;
};

TEST_F(AxisPagesTest, UpDownButtonsStepWithinTheirRanges) {
  const SpinCase kCases[] = {
      {"interval 1.5 down", false, COne::IDC_INTERVAL, COne::IDC_INTERVAL_SPIN, "1.5", 1, "0.5"},
      {"interval 50 up", false, COne::IDC_INTERVAL, COne::IDC_INTERVAL_SPIN, "50", -1, "50"},
      {"height 0.5 down", false, COne::IDC_TICK_HEIGHT, COne::IDC_TICK_HEIGHT_SPIN, "0.5", 1, "0.5"},
      {"increment 3 down", false, COne::IDC_INCREMENT, COne::IDC_INCREMENT_SPIN, "3", 1, "2"},
      {"minor count at 1 down", false, COne::IDC_MINOR_COUNT, COne::IDC_MINOR_COUNT_SPIN, "1", 1, "1"},
      {"minor count at 0 up", false, COne::IDC_MINOR_COUNT, COne::IDC_MINOR_COUNT_SPIN, "0", -1, "2"},
      {"decimals at 6 up", false, COne::IDC_DECIMALS, COne::IDC_DECIMALS_SPIN, "6", -1, "6"},
      {"X interval 1.5 down", true, CTwo::IDC_X_INTERVAL, CTwo::IDC_X_INTERVAL_SPIN, "1.5", 1, "0.5"},
      {"Y minor count at 1 down", true, CTwo::IDC_Y_MINOR_COUNT, CTwo::IDC_Y_MINOR_COUNT_SPIN, "1", 1, "0"},
      {"Y tick height at 10 up", true, CTwo::IDC_Y_TICK_HEIGHT, CTwo::IDC_Y_TICK_HEIGHT_SPIN, "10", -1, "10"},
      {"X decimals up", true, CTwo::IDC_X_DECIMALS, CTwo::IDC_X_DECIMALS_SPIN, "2", -1, "3"},
      {"Y offset 49.5 up", true, CTwo::IDC_Y_CAPTION_OFFSET, CTwo::IDC_Y_CAPTION_OFFSET_SPIN, "49.5", -1, "49.5"},
      {"X increment up", true, CTwo::IDC_X_INCREMENT, CTwo::IDC_X_INCREMENT_SPIN, "0.25", -1, "1.25"},
  };
  auto axis = NewAxis();
  auto system = NewSystem();
  for (const SpinCase& c : kCases) {
    SCOPED_TRACE(c.name);
    CDlgProperty sheet(c.bTwoAxes ? static_cast<CDrawObject*>(system.get()) : axis.get());
    std::string strAfter;
    Steps({[&] {
      CWnd* pPage = sheet.GetPage(0);
      TypeText(pPage, c.nEdit, c.before);
      Spin(pPage, c.nSpin, c.nDelta);
      strAfter = Text(pPage, c.nEdit);
      ClickCancel(sheet);
    }});
    sheet.DoModal();
    EXPECT_EQ(strAfter, c.after);
  }
}

struct TypedCase {
  const char* name;
  int nEdit;
  const char* typed;
  const char* refusal;  // null: accepted
};

TEST_F(AxisPagesTest, OkChecksTheSingleAxisPageRanges) {
  const TypedCase kCases[] = {
      {"interval 0.5", COne::IDC_INTERVAL, "0.5", "请输入一个在 1 和 50 之间的数字。"},
      {"interval 50.5", COne::IDC_INTERVAL, "50.5", "请输入一个在 1 和 50 之间的数字。"},
      {"tick height 10.5", COne::IDC_TICK_HEIGHT, "10.5", "请输入一个在 0 和 10 之间的数字。"},
      {"minor count 0", COne::IDC_MINOR_COUNT, "0", nullptr},
      {"minor count 11", COne::IDC_MINOR_COUNT, "11", "请输入一个在 0 和 10 之间的整数。"},
      {"decimals 7", COne::IDC_DECIMALS, "7", "请输入一个在 0 和 6 之间的整数。"},
      {"origin value text", COne::IDC_ORIGIN_VALUE, "abc", "请输入一个数。"},
      {"negative increment", COne::IDC_INCREMENT, "-2.5", nullptr},
  };
  for (const TypedCase& c : kCases) {
    SCOPED_TRACE(c.name);
    auto axis = NewAxis();
    const size_t nBoxes = boxes->Count();
    const std::vector<BYTE> before = SavedBody(*axis);
    CDlgProperty sheet(axis.get());
    std::vector<std::function<void()>> steps = {[&] { TypeText(sheet.GetPage(0), c.nEdit, c.typed); },
                                                [&] { ClickOk(sheet); }};
    if (c.refusal != nullptr) steps.push_back([&] { ClickCancel(sheet); });
    Steps(steps);
    const INT_PTR nResult = sheet.DoModal();
    if (c.refusal == nullptr) {
      EXPECT_EQ(nResult, IDOK);
      EXPECT_EQ(boxes->Count(), nBoxes);
      EXPECT_NE(SavedBody(*axis), before);
    } else {
      EXPECT_EQ(nResult, IDCANCEL);
      ASSERT_EQ(boxes->Count(), nBoxes + 1);
      EXPECT_EQ(boxes->Last().text, c.refusal);
      EXPECT_EQ(SavedBody(*axis), before);
    }
  }
  // The typed minor count of 0 is stored as it stands.
  auto axis = NewAxis();
  CDlgProperty sheet(axis.get());
  Steps({[&] { TypeText(sheet.GetPage(0), COne::IDC_MINOR_COUNT, "0"); }, [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(axis->m_nSubdivisions, 0);
}

TEST_F(AxisPagesTest, TheSingleAxisPageShowsTheAxisAndTakesWhatWasChanged) {
  auto axis = NewAxis();
  CDlgProperty sheet(axis.get());
  std::string strInterval, strHeight, strSize, strMinor;
  int nMode = -1;
  Steps({[&] {
           CWnd* pPage = sheet.GetPage(0);
           strInterval = Text(pPage, COne::IDC_INTERVAL);
           strHeight = Text(pPage, COne::IDC_TICK_HEIGHT);
           strSize = Text(pPage, COne::IDC_LABEL_SIZE);
           strMinor = Text(pPage, COne::IDC_MINOR_COUNT);
           nMode = (int)SendMessageA(Item(pPage, COne::IDC_LABEL_MODE), CB_GETCURSEL, 0, 0);
           TypeText(pPage, COne::IDC_INTERVAL, "12.345");
           ChooseItem(pPage, COne::IDC_LABEL_SIZE, 0);
           ChooseItem(pPage, COne::IDC_LABEL_POSITION, 1);
           SendMessageA(Item(pPage, COne::IDC_ORIGIN_AT_START), BM_SETCHECK, BST_CHECKED, 0);
         },
         [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(strInterval, "10");
  EXPECT_EQ(strHeight, "1");
  EXPECT_EQ(strSize, "六号");
  EXPECT_EQ(strMinor, "1");
  EXPECT_EQ(nMode, AXIS_LABEL_VALUES);
  EXPECT_EQ(axis->m_nTickInterval, 1234);
  EXPECT_EQ(axis->m_nTickHeight, 100);
  EXPECT_EQ(axis->m_nLabelSize, 16);
  EXPECT_EQ(axis->m_nLabelPosition, AXIS_LABEL_ABOVE);
  EXPECT_EQ(axis->m_bOriginAtStart, 1);
  EXPECT_EQ(axis->m_pPoints[2].x, axis->m_pPoints[0].x);
}

TEST_F(AxisPagesTest, OkOnUntouchedPagesLeavesTheAxisByteForByte) {
  auto axis = NewAxis();
  // Values the page shows otherwise than the axis keeps them: a size without a name, a label
  // mode the list does not offer, lengths of odd hundredths, a value step of many digits.
  axis->m_nLabelSize = 11;
  axis->m_nLabelMode = 5;
  axis->m_nTickInterval = 1237;
  axis->m_nTickHeight = 29;
  axis->m_dValueStep = 1.0 / 3;
  axis->m_dOriginValue = -0.1;
  axis->m_nSubdivisions = 3;
  const std::vector<BYTE> before = SavedBody(*axis);
  CDlgProperty sheet(axis.get());
  int nPages = 0;
  Steps({[&] {
           nPages = sheet.GetPageCount();
           for (int i = 0; i < sheet.GetPageCount(); ++i) sheet.SetActivePage(i);
         },
         [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(nPages, 4);
  EXPECT_EQ(SavedBody(*axis), before);

  // With the decimals changed, only the decimals change.
  auto expected = NewAxis();
  expected->CopyFrom(axis.get());
  expected->m_nDecimals = 2;
  CDlgProperty again(axis.get());
  Steps({[&] { TypeText(again.GetPage(0), COne::IDC_DECIMALS, "2"); }, [&] { ClickOk(again); }});
  EXPECT_EQ(again.DoModal(), IDOK);
  EXPECT_EQ(SavedBody(*axis), SavedBody(*expected));
}

TEST_F(AxisPagesTest, TheCoordinateSystemKeepsACaptionsSideAndOffsetInOneValue) {
  auto system = NewSystem();
  system->m_nNameOffsetX = 300;   // below, 3 mm
  system->m_nNameOffsetY = ~500;  // left, 5 mm
  system->m_nLabelSizeY = 11;
  CDlgProperty sheet(system.get());
  std::string strXOffset, strYOffset;
  int nYSide = -1;
  Steps({[&] {
           CWnd* pPage = sheet.GetPage(0);
           strXOffset = Text(pPage, CTwo::IDC_X_CAPTION_OFFSET);
           strYOffset = Text(pPage, CTwo::IDC_Y_CAPTION_OFFSET);
           nYSide = (int)SendMessageA(Item(pPage, CTwo::IDC_Y_CAPTION_SIDE), CB_GETCURSEL, 0, 0);
           ChooseItem(pPage, CTwo::IDC_Y_CAPTION_SIDE, 1);
           TypeText(pPage, CTwo::IDC_Y_CAPTION_OFFSET, "2.5");
           ChooseItem(pPage, CTwo::IDC_X_CAPTION_SIDE, 1);
           TypeText(pPage, CTwo::IDC_X_CAPTION, "  ");
           TypeText(pPage, CTwo::IDC_Y_CAPTION, " y轴 ");
         },
         [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(strXOffset, "3");
  EXPECT_EQ(strYOffset, "5");
  EXPECT_EQ(nYSide, 1);
  EXPECT_EQ(system->m_nNameOffsetY, -251);
  EXPECT_EQ(system->m_nNameOffsetX, ~300);
  EXPECT_STREQ((LPCSTR)system->m_strNameX, "");
  EXPECT_STREQ((LPCSTR)system->m_strNameY, "y轴");
  EXPECT_EQ(system->m_nLabelSizeY, 11) << "a size without a name, left alone";
}

TEST_F(AxisPagesTest, TheCoordinateSystemPageChecksItsRanges) {
  const TypedCase kCases[] = {
      {"21-character caption", CTwo::IDC_X_CAPTION, "abcdefghijklmnopqrstu", "请输入不多于 20 个的字符。"},
      {"20-character caption", CTwo::IDC_Y_CAPTION, "abcdefghijklmnopqrst", nullptr},
      {"X interval 0.5", CTwo::IDC_X_INTERVAL, "0.5", "请输入一个在 1 和 50 之间的数字。"},
      {"Y offset 51", CTwo::IDC_Y_CAPTION_OFFSET, "51", "请输入一个在 0 和 50 之间的数字。"},
      {"Y minor count 0", CTwo::IDC_Y_MINOR_COUNT, "0", nullptr},
      {"X decimals 7", CTwo::IDC_X_DECIMALS, "7", "请输入一个在 0 和 6 之间的整数。"},
  };
  for (const TypedCase& c : kCases) {
    SCOPED_TRACE(c.name);
    auto system = NewSystem();
    const std::vector<BYTE> before = SavedBody(*system);
    const size_t nBoxes = boxes->Count();
    CDlgProperty sheet(system.get());
    std::vector<std::function<void()>> steps = {[&] { TypeText(sheet.GetPage(0), c.nEdit, c.typed); },
                                                [&] { ClickOk(sheet); }};
    if (c.refusal != nullptr) steps.push_back([&] { ClickCancel(sheet); });
    Steps(steps);
    const INT_PTR nResult = sheet.DoModal();
    if (c.refusal == nullptr) {
      EXPECT_EQ(nResult, IDOK);
      EXPECT_EQ(boxes->Count(), nBoxes);
    } else {
      EXPECT_EQ(nResult, IDCANCEL);
      ASSERT_EQ(boxes->Count(), nBoxes + 1);
      EXPECT_EQ(boxes->Last().text, c.refusal);
      EXPECT_EQ(SavedBody(*system), before);
    }
  }
  // The 20 characters are taken; a minor count of 0 becomes 1 in the system.
  auto system = NewSystem();
  CDlgProperty sheet(system.get());
  Steps({[&] {
           TypeText(sheet.GetPage(0), CTwo::IDC_Y_CAPTION, "abcdefghijklmnopqrst");
           TypeText(sheet.GetPage(0), CTwo::IDC_Y_MINOR_COUNT, "0");
         },
         [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_STREQ((LPCSTR)system->m_strNameY, "abcdefghijklmnopqrst");
  EXPECT_EQ(system->m_nSubdivisionsY, 1);
}

// A unit length the page takes but which would map nothing, or one no 16-bit field holds, is
// refused: the sheet stays open and the system keeps its units.
TEST_F(AxisPagesTest, TheCoordinateSystemRefusesUnitsThatMapNothing) {
  const TypedCase kCases[] = {
      {"X value per unit 0", CTwo::IDC_X_INCREMENT, "0", ""},
      {"Y value per unit 0", CTwo::IDC_Y_INCREMENT, "0", ""},
  };
  for (const TypedCase& c : kCases) {
    SCOPED_TRACE(c.name);
    auto system = NewSystem();
    const std::vector<BYTE> before = SavedBody(*system);
    CDlgProperty sheet(system.get());
    Steps(
        {[&] { TypeText(sheet.GetPage(0), c.nEdit, c.typed); }, [&] { ClickOk(sheet); }, [&] { ClickCancel(sheet); }});
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(SavedBody(*system), before);
  }
}

// Only the decimals of the X axis are changed: every other value goes back as it was, and OK
// on all eight untouched pages leaves the system byte for byte.
TEST_F(AxisPagesTest, UntouchedPagesOfTheCoordinateSystemLeaveItByteForByte) {
  auto system = NewSystem();
  // Values the page shows otherwise than the system keeps them: odd hundredths, a value per
  // unit of many digits, a size without a name, a label position other than 1, a name offset
  // of 0 on the negative side.
  system->m_nUnitX = 1237;
  system->m_dValuePerUnitX = 1.0 / 7;
  system->m_strNameX = "x";
  system->m_nNameOffsetY = ~0;
  system->m_nLabelSizeY = 9;
  system->m_nTickY = 33;
  system->m_nLabelPositionY = 5;
  system->m_nSubdivisionsX = 3;
  system->m_bShowY = 0;
  system->m_MajorGridX.m_nDash = LINE_DASH_DOT;
  system->m_NameFont.m_nSize = 300;
  const std::vector<BYTE> before = SavedBody(*system);
  CDlgProperty sheet(system.get());
  int nPages = 0;
  Steps({[&] {
           nPages = sheet.GetPageCount();
           for (int i = 0; i < sheet.GetPageCount(); ++i) sheet.SetActivePage(i);
         },
         [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(nPages, 8);
  EXPECT_EQ(SavedBody(*system), before);
  EXPECT_EQ(system->m_bShowY, 0);

  auto expected = NewSystem();
  expected->CopyFrom(system.get());
  expected->m_nDecimalsX = 2;
  CDlgProperty again(system.get());
  Steps({[&] { TypeText(again.GetPage(0), CTwo::IDC_X_DECIMALS, "2"); }, [&] { ClickOk(again); }});
  EXPECT_EQ(again.DoModal(), IDOK);
  EXPECT_EQ(SavedBody(*system), SavedBody(*expected));
}

}  // namespace

}  // namespace axispages_test
