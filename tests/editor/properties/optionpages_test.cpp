// The small option pages of chemistry, physics and apparatus objects on the objects that own
// them: for each page a table of object value -> what the page shows -> what a choice
// and OK store, and the ranges the pages refuse with the framework's messages.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "option_page_objects.h"
#include "sheet_test_util.h"
#include "tests/support/model/object_bytes.h"

namespace optionpages_test {

namespace {

using namespace proptest;
using testsupport::SavedBody;
using OptionPagesTest = SheetTest;

// Returns the text of a control. The buffer starts zeroed, so a control without text gives an
// empty string, and a text longer than 127 bytes is cut.
std::string Text(CWnd* pPage, int nId) {
  char sz[128] = {};
  GetWindowTextA(Item(pPage, nId), sz, (int)sizeof sz);
  return sz;
}

// Reads the chosen list entry by its index rather than the control's window text. With no
// selection the index is negative and the result is empty. CB_GETLBTEXT takes no buffer size, so
// an entry has to fit in 128 bytes with its terminating zero.
std::string ComboText(CWnd* pPage, int nId) {
  const HWND h = Item(pPage, nId);
  const int n = (int)SendMessageA(h, CB_GETCURSEL, 0, 0);
  if (n < 0) return "";
  char sz[128] = {};
  SendMessageA(h, CB_GETLBTEXT, (WPARAM)n, (LPARAM)sz);
  return sz;
}

// The text of the checked button of the radio group that starts at nFirst (empty when none).
std::string CheckedRadio(CWnd* pPage, int nFirst) {
  for (HWND h = Item(pPage, nFirst); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
    // A later sibling with WS_GROUP starts the next group and ends the search. The first button is
    // exempt because it carries that style itself, and the loop would otherwise stop before
    // reading it.
    if (h != Item(pPage, nFirst) && (GetWindowLongA(h, GWL_STYLE) & WS_GROUP)) break;
    if (SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED) {
      char sz[64] = {};
      GetWindowTextA(h, sz, (int)sizeof sz);
      return sz;
    }
  }
  return "";
}

void Click(CWnd* pPage, int nId) { dlgtest::ClickButton(pPage->GetSafeHwnd(), nId); }

// Runs the object's sheet: look reads the first page as it opened, act changes it as a user
// would, then OK (and Cancel after a refusal, which is then the last message box).
struct SheetRun {
  INT_PTR nResult = 0;
  // Stays empty when no message box appeared during the run.
  std::string strRefusal;
};
// Queues the user's steps first and then enters DoModal, which returns only once a step has closed
// the sheet. The steps hold references to locals of this function and of the caller, which stay
// alive because DoModal ends before they go out of scope. act both reads and changes the page, so
// whatever it should report as opened must be read before its first click.
SheetRun RunSheet(SheetTest& t, CDrawObject& object, const std::function<void(CWnd*)>& act, bool bRefused,
                  CMessageBoxRecorder& boxes, int nPage = 0) {
  CDlgProperty sheet(&object);
  // Counted before the run, so that a box left from an earlier case is not taken for this one's
  // refusal.
  const size_t nBoxes = boxes.Count();
  std::vector<std::function<void()>> steps = {[&] { act(sheet.GetPage(nPage)); }, [&] { ClickOk(sheet); }};
  // Activation is a step of its own in front of act, so that the page is the active one by the
  // time its controls are used.
  if (nPage != 0) steps.insert(steps.begin(), [&] { sheet.SetActivePage(nPage); });
  // A refused OK leaves the sheet open. Without this Cancel, DoModal would not return.
  if (bRefused) steps.push_back([&] { ClickCancel(sheet); });
  Steps(steps);
  SheetRun r;
  r.nResult = sheet.DoModal();
  if (boxes.Count() > nBoxes) r.strRefusal = boxes.Last().text;
  (void)t;
  return r;
}

// The signed kind byte holds both the part and the battery's cell count. The page splits it into a
// radio group and a list, and OK joins the two again.
TEST_F(OptionPagesTest, CircuitPartKindByteToPageAndBack) {
  struct Case {
    signed char nKind;
    const char* pszPart;   // radio shown
    const char* pszCells;  // list shown
    int nChoosePart;       // radio clicked (-1 none)
    int nChooseCells;      // list chosen (-1 none)
    signed char nStored;
  };
  // A part's button stores its index plus one: button 0 gives 1 and button 9 gives 10. Button 11
  // is the battery, which stores the cell count negated. So the fuse, kind 11, opens with the list
  // at 2 cells, and clicking button 11 alone gives -2. Entry 5 of the list gives -5.
  const Case kCases[] = {
      {-3, "电池", "3节", 0, -1, 1},      // a battery of 3 cells becomes a plain resistor
      {11, "保险丝", "2节", 11, -1, -2},  // a fuse turned into a battery keeps the list's 2 cells
      {0, "电池", "电池组", -1, 5, -5},   // the battery pack given 5 cells
      {7, "二极管", "2节", 9, -1, 10},    // the lamp
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE((int)c.nKind);
    CDrawObject_Physics_Electrics_Resistance object;
    object.m_nKind = c.nKind;
    std::string strPart, strCells;
    SheetRun r = RunSheet(
        *this, object,
        [&](CWnd* p) {
          // Both controls are read before anything is clicked, so the strings hold what the stored
          // byte alone produced.
          strPart = CheckedRadio(p, CPropertyElectricsSource::IDC_PART);
          strCells = ComboText(p, CPropertyElectricsSource::IDC_CELLS);
          if (c.nChoosePart >= 0) Click(p, CPropertyElectricsSource::IDC_PART + c.nChoosePart);
          if (c.nChooseCells >= 0) ChooseItem(p, CPropertyElectricsSource::IDC_CELLS, c.nChooseCells);
        },
        false, *boxes);
    EXPECT_EQ(r.nResult, IDOK);
    EXPECT_EQ(strPart, c.pszPart);
    EXPECT_EQ(strCells, c.pszCells);
    EXPECT_EQ(object.m_nKind, c.nStored);
  }
}

TEST_F(OptionPagesTest, MeterSymbolToKindAndBack) {
  struct Case {
    // Two raw bytes without room for a terminating zero, so they must be copied and compared with
    // an explicit length of 2.
    const char symbol[2];
    const char* pszKind;
    // Empty for a symbol that has a button of its own; the edit shows a symbol only under the kind
    // for other meters.
    const char* pszSymbolShown;
    int nChooseKind;
    // An empty string is not the same as null: it clears the edit, and the meter then stores two
    // zero bytes.
    const char* pszTyped;  // null: not typed
    const char stored[2];
    const char* pszRefusal;
  };
  // Buttons 2 and 3 store the fixed symbols uA and V, while button 5 takes the symbol from the
  // edit. The star is one character but fills both bytes, A1 EF in GBK. Two omegas are refused
  // although they are only two characters, so the limit of 2 counts bytes, and the meter keeps its
  // A.
  const Case kCases[] = {
      {{'m', 'A'}, "毫安表", "", 5, "★", {'\xA1', '\xEF'}, nullptr},
      {{'A', 0}, "安培表", "", 3, nullptr, {'V', 0}, nullptr},
      {{'k', 0}, "其它", "k", 2, nullptr, {'u', 'A'}, nullptr},
      {{'A', 0}, "安培表", "", 5, "", {0, 0}, nullptr},
      {{'A', 0}, "安培表", "", 5, "ΩΩ", {'A', 0}, "请输入不多于 2 个的字符。"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszKind);
    CDrawObject_Physics_Electrics_Meter_Ampere object;
    std::memcpy(object.m_szLetters, c.symbol, 2);
    std::string strKind, strSymbol;
    SheetRun r = RunSheet(
        *this, object,
        [&](CWnd* p) {
          strKind = CheckedRadio(p, CPropertyElectricsMeter::IDC_KIND);
          strSymbol = Text(p, CPropertyElectricsMeter::IDC_SYMBOL);
          Click(p, CPropertyElectricsMeter::IDC_KIND + c.nChooseKind);
          if (c.pszTyped != nullptr) TypeText(p, CPropertyElectricsMeter::IDC_SYMBOL, c.pszTyped);
        },
        c.pszRefusal != nullptr, *boxes);
    EXPECT_EQ(strKind, c.pszKind);
    EXPECT_EQ(strSymbol, c.pszSymbolShown);
    EXPECT_EQ(r.nResult, c.pszRefusal ? IDCANCEL : IDOK);
    EXPECT_EQ(r.strRefusal, c.pszRefusal ? c.pszRefusal : "");
    // The explicit length compares the second byte as well. Strings built from the bare pointer
    // would end at the first zero and hide what follows it.
    EXPECT_EQ(std::string(object.m_szLetters, 2), std::string(c.stored, 2));
  }
}

// A tube stores no section count of its own for the page to read: the number of points gives it.
// Choosing another count must therefore change the number of points while the frame stays in
// place.
TEST_F(OptionPagesTest, TubeSectionsFollowThePointCount) {
  struct Case {
    BOOL bUTube;
    int nPoints;
    const char* pszShown;
    int nChoose;  // sections button clicked
    int nStoredPoints;
  };
  // Each section adds two points, and button n stands for n + 1 sections. A plain tube has 6, 8 or
  // 10 points and a U-tube 7, 9 or 11. So the tube with 10 points opens on three sections, and
  // button 0 brings it down to 6.
  const Case kCases[] = {
      {FALSE, 8, "二段(&2)", 2, 10},
      {FALSE, 10, "三段(&3)", 0, 6},
      {TRUE, 9, "二段(&2)", 2, 11},
      {TRUE, 7, "一段(&1)", 1, 9},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.nPoints);
    std::unique_ptr<CGeometryObject> pTube;
    if (c.bUTube) {
      auto* p = new CDrawObject_Physics_Calorifics_U_Tube1;
      // SetUpTube gets the concrete class, and only then does the base pointer take ownership, so
      // the rest of the test is the same for both kinds of tube.
      SetUpTube(*p, TubeSectionsOfPointCount(c.nPoints, UTUBE_BASE_POINTS));
      pTube.reset(p);
    } else {
      auto* p = new CDrawObject_Physics_Calorifics_Tube;
      SetUpTube(*p, TubeSectionsOfPointCount(c.nPoints, TUBE_BASE_POINTS));
      pTube.reset(p);
    }
    // Makes sure that the setup produced the count the case is about; otherwise the shown section
    // would prove nothing.
    ASSERT_EQ(pTube->GetPointCount(), c.nPoints);
    // Copied by value, because the object's points are changed while the sheet runs and the old
    // position is needed afterwards.
    const POINT corner = pTube->m_pPoints[2];
    std::string strShown;
    SheetRun r = RunSheet(
        *this, *pTube,
        [&](CWnd* p) {
          strShown = CheckedRadio(p, CPropertyCalorificsTube::IDC_SECTIONS);
          Click(p, CPropertyCalorificsTube::IDC_SECTIONS + c.nChoose);
        },
        false, *boxes);
    EXPECT_EQ(r.nResult, IDOK);
    EXPECT_EQ(strShown, c.pszShown);
    // A fatal check, so the points are not read below when the count is already wrong.
    ASSERT_EQ(pTube->GetPointCount(), c.nStoredPoints);
    // The frame is kept.
    EXPECT_EQ(pTube->m_pPoints[2].x, corner.x);
    EXPECT_EQ(pTube->m_pPoints[2].y, corner.y);
  }
}

// One typed value per case on pages with an edit: accepted and stored, or refused.
using Arrow = CDrawObject_Chemistry_Electron_Transfer_Arrow;
using Coil = CDrawObject_Physics_Coil_CircleRight;
using SideArmTube = CDrawObject_Chemistry_Test_Tube_SideJaws;
using Gauze = CDrawObject_Chemistry_Iron_Ring_Asbestine_Net;
using Flask = CDrawObject_Chemistry_Conical_Flask;
using Pipe = CDrawObject_Chemistry_Straight_Pipe;
using Element = CDrawObject_Chemistry_Element_Electron;
// Gives the case tables a plain function for each class, so that every case can make an object of
// its own. The caller owns the result and has to delete it, which the tests do through a
// unique_ptr.
template <class T>
CDrawObject* New() {
  return new T;
}

// One text typed into one edit of a new object. Exactly one of pszRefusal and check is set: check
// is called only after an accepted value, so a refused case leaves it null.
struct TypedCase {
  const char* name;
  std::function<CDrawObject*()> make;
  int nEdit;
  const char* pszTyped;
  const char* pszRefusal;                // null: accepted
  std::function<void(CDrawObject&)> check;  // what an accepted value stored
};

TEST_F(OptionPagesTest, TypedValuesAreRangeCheckedAndStored) {
  // The cases sit on and just beyond the limits. The arrow's height takes 25 and 400 but neither
  // 24 nor 401. The neck ratio takes 1 but not 0, although its message names both. The side-arm's
  // ratios are stored in hundredths, so 0.333 becomes 33 and 2.5 becomes 250. A text that is no
  // number, or 1.5 where an integer is wanted, gets a different message from a number out of
  // range. IDC_SHELL_L + 1 is the third shell, hence index 2 of the electrons.
  const TypedCase kCases[] = {
      {"arrow height 25", New<Arrow>, CPropertyChemistryElectronTransferArrow::IDC_HEIGHT, "25", nullptr,
       [](CDrawObject& o) { EXPECT_EQ(static_cast<Arrow&>(o).m_nPercent, 25); }},
      {"arrow height 400", New<Arrow>, CPropertyChemistryElectronTransferArrow::IDC_HEIGHT, "400", nullptr,
       [](CDrawObject& o) { EXPECT_EQ(static_cast<Arrow&>(o).m_nPercent, 400); }},
      {"arrow height 24", New<Arrow>, CPropertyChemistryElectronTransferArrow::IDC_HEIGHT, "24",
       "请输入一个在 25 和 400 之间的整数。", nullptr},
      {"arrow height 401", New<Arrow>, CPropertyChemistryElectronTransferArrow::IDC_HEIGHT, "401",
       "请输入一个在 25 和 400 之间的整数。", nullptr},
      {"arrow height text", New<Arrow>, CPropertyChemistryElectronTransferArrow::IDC_HEIGHT, "1.5", "请输入一个整数。",
       nullptr},
      {"coil turns 0", New<Coil>, CPropertyElectricsCoil::IDC_TURNS, "0", "请输入一个在 1 和 100 之间的整数。",
       nullptr},
      {"coil turns 100", New<Coil>, CPropertyElectricsCoil::IDC_TURNS, "100", nullptr,
       [](CDrawObject& o) { EXPECT_EQ(static_cast<Coil&>(o).m_nTurns, 100); }},
      {"side-arm length 0.333", New<SideArmTube>, CPropertyTestTubeSideJaws::IDC_LENGTH_RATIO, "0.333", nullptr,
       [](CDrawObject& o) { EXPECT_EQ(static_cast<SideArmTube&>(o).m_nArmLength, 33); }},
      {"side-arm length 2.5", New<SideArmTube>, CPropertyTestTubeSideJaws::IDC_LENGTH_RATIO, "2.5", nullptr,
       [](CDrawObject& o) { EXPECT_EQ(static_cast<SideArmTube&>(o).m_nArmLength, 250); }},
      {"side-arm length 2.51", New<SideArmTube>, CPropertyTestTubeSideJaws::IDC_LENGTH_RATIO, "2.51",
       "请输入一个在 0.1 和 2.5 之间的数字。", nullptr},
      {"side-arm radius 0.005", New<SideArmTube>, CPropertyTestTubeSideJaws::IDC_RADIUS_RATIO, "0.005",
       "请输入一个在 0.01 和 1 之间的数字。", nullptr},
      {"side-arm radius text", New<SideArmTube>, CPropertyTestTubeSideJaws::IDC_RADIUS_RATIO, "x", "请输入一个数。",
       nullptr},
      {"gauze 0", New<Gauze>, CPropertyAsbestineNet::IDC_GAUZE_SIZE, "0", nullptr,
       [](CDrawObject& o) { EXPECT_EQ(static_cast<Gauze&>(o).m_dMeshWidth, 0.0); }},
      {"gauze negative", New<Gauze>, CPropertyAsbestineNet::IDC_GAUZE_SIZE, "-0.5",
       "请输入一个在 0 和 1000 之间的数字。", nullptr},
      {"neck ratio 0.5", New<Flask>, CPropertyRatio::IDC_RATIO, "0.5", nullptr,
       [](CDrawObject& o) { EXPECT_EQ(static_cast<Flask&>(o).m_dNeckRatio, 0.5); }},
      {"neck ratio 1", New<Flask>, CPropertyRatio::IDC_RATIO, "1", nullptr,
       [](CDrawObject& o) { EXPECT_EQ(static_cast<Flask&>(o).m_dNeckRatio, 1.0); }},
      {"neck ratio 0", New<Flask>, CPropertyRatio::IDC_RATIO, "0", "请输入一个在 0 和 1 之间的数字。", nullptr},
      {"neck ratio 1.01", New<Flask>, CPropertyRatio::IDC_RATIO, "1.01", "请输入一个在 0 和 1 之间的数字。", nullptr},
      {"pipe radius negative", New<Pipe>, CPropertyStraightPipeDefine::IDC_PIPE_RADIUS, "-2", nullptr,
       [](CDrawObject& o) { EXPECT_EQ(static_cast<Pipe&>(o).m_dPipeRadius, -2.0); }},
      {"pipe rubber length 0", New<Pipe>, CPropertyStraightPipeDefine::IDC_RUBBER_LENGTH, "0", nullptr,
       [](CDrawObject& o) { EXPECT_EQ(static_cast<Pipe&>(o).m_dRubberLength, 0.0); }},
      {"element shells 8", New<Element>, CPropertyElementDefine::IDC_SHELLS, "8", "请输入一个在 1 和 7 之间的整数。",
       nullptr},
      {"element shells 7", New<Element>, CPropertyElementDefine::IDC_SHELLS, "7", nullptr,
       [](CDrawObject& o) { EXPECT_EQ(static_cast<Element&>(o).m_nShells, 7); }},
      {"element occupation empty", New<Element>, CPropertyElementDefine::IDC_SHELL_L, "", "请输入一个整数。", nullptr},
      {"element occupation 40000", New<Element>, CPropertyElementDefine::IDC_SHELL_K, "40000",
       "请输入一个在 -32768 和 32767 之间的整数。", nullptr},
      {"element occupation 18", New<Element>, CPropertyElementDefine::IDC_SHELL_L + 1, "18", nullptr,
       [](CDrawObject& o) { EXPECT_EQ(static_cast<Element&>(o).m_arrElectrons[2], 18); }},
  };
  for (const TypedCase& c : kCases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CDrawObject> object(c.make());
    // The whole saved body is kept, not just the edited field, so that a refusal which altered
    // something else is noticed too.
    const std::vector<BYTE> before = SavedBody(*object);
    // The apparatus' edits are on their sizes, side-arm, gauze and element pages.
    const int nPage = dynamic_cast<Pipe*>(object.get()) != nullptr          ? (int)PIPE_PAGE_SIZES
                      : dynamic_cast<SideArmTube*>(object.get()) != nullptr ? (int)TEST_TUBE_PAGE_PLUG
                      : dynamic_cast<Flask*>(object.get()) != nullptr       ? (int)FLASK_PAGE_RATIO
                      : dynamic_cast<Gauze*>(object.get()) != nullptr       ? 5
                      : dynamic_cast<Element*>(object.get()) != nullptr     ? (int)ELEMENT_PAGE_DEFINE
                                                                            : 0;
    CDlgProperty sheet(object.get());
    const size_t nBoxes = boxes->Count();
    std::vector<std::function<void()>> steps;
    if (nPage != 0) steps.push_back([&] { sheet.SetActivePage(nPage); });
    // The text goes in after the page has been activated and before OK, since it is OK that checks
    // it and either stores it or refuses it.
    steps.push_back([&] { TypeText(sheet.GetPage(nPage), c.nEdit, c.pszTyped); });
    steps.push_back([&] { ClickOk(sheet); });
    if (c.pszRefusal != nullptr) steps.push_back([&] { ClickCancel(sheet); });
    Steps(steps);
    const INT_PTR nResult = sheet.DoModal();
    if (c.pszRefusal == nullptr) {
      EXPECT_EQ(nResult, IDOK);
      // An accepted value must not bring up a box, even if the sheet closes with OK.
      EXPECT_EQ(boxes->Count(), nBoxes);
      c.check(*object);
    } else {
      EXPECT_EQ(nResult, IDCANCEL);
      // Exactly one more box: the refusal appears once, and Cancel adds none. The check is fatal
      // because the next line reads the last box.
      ASSERT_EQ(boxes->Count(), nBoxes + 1);
      EXPECT_EQ(boxes->Last().text, c.pszRefusal);
      EXPECT_EQ(SavedBody(*object), before);
    }
  }
}

// The opposite direction to the typed cases: stored hundredths become ratios without trailing
// zeros, so 250 opens as 2.5 and 33 as 0.33.
TEST_F(OptionPagesTest, SideArmRatiosOpenAsHundredths) {
  CDrawObject_Chemistry_Test_Tube_SideJaws object;
  object.m_nArmLength = 250;
  object.m_nArmRadius = 33;
  std::string strLength, strRadius;
  RunSheet(
      *this, object,
      [&](CWnd* p) {
        strLength = Text(p, CPropertyTestTubeSideJaws::IDC_LENGTH_RATIO);
        strRadius = Text(p, CPropertyTestTubeSideJaws::IDC_RADIUS_RATIO);
      },
      false, *boxes, TEST_TUBE_PAGE_PLUG);
  EXPECT_EQ(strLength, "2.5");
  EXPECT_EQ(strRadius, "0.33");
}

// The two connection boxes share m_nAttach, with 1 for above and 2 for below. The object opens
// with 1, ticking the lower box adds 2, and OK stores 3.
TEST_F(OptionPagesTest, ElectronFormulaConnectionsAreOneByte) {
  CDrawObject_Chemistry_Electron_Formula object;
  object.m_nAttach = 1;  // above only
  object.m_nTop = 3;
  // The starting values are the opposite of what is expected, so the checks fail if the step that
  // reads the boxes never runs.
  BOOL bAbove = FALSE, bBelow = TRUE;
  std::string strTop;
  RunSheet(
      *this, object,
      [&](CWnd* p) {
        bAbove = IsDlgButtonChecked(p->GetSafeHwnd(), CPropertyChemistryElectronFormula::IDC_CONNECTED_ABOVE);
        bBelow = IsDlgButtonChecked(p->GetSafeHwnd(), CPropertyChemistryElectronFormula::IDC_CONNECTED_BELOW);
        strTop = ComboText(p, CPropertyChemistryElectronFormula::IDC_TOP);
        Click(p, CPropertyChemistryElectronFormula::IDC_CONNECTED_BELOW);
        // The list's index is stored as it is, so entry 12 gives m_nLeft 12.
        ChooseItem(p, CPropertyChemistryElectronFormula::IDC_LEFT, 12);
      },
      false, *boxes);
  EXPECT_TRUE(bAbove);
  EXPECT_FALSE(bBelow);
  EXPECT_EQ(strTop, "··");
  EXPECT_EQ(object.m_nAttach, 3);
  EXPECT_EQ(object.m_nLeft, 12);
  EXPECT_EQ(object.m_nTop, 3) << "as it was";
}

// The arrow stores no direction; it follows from which point lies further right. The texts
// likewise follow from which of the two label pointers are set.
TEST_F(OptionPagesTest, TransferArrowDirectionSwapsItsPointsAndTextsMakeAreas) {
  CDrawObject_Chemistry_Electron_Transfer_Arrow object;
  object.m_pPoints[0] = CPoint(100, 5);
  object.m_pPoints[1] = CPoint(900, 7);
  object.m_pUpperLabel = object.MakeLabel();
  std::string strDirection, strTexts;
  RunSheet(
      *this, object,
      [&](CWnd* p) {
        strDirection = ComboText(p, CPropertyChemistryElectronTransferArrow::IDC_DIRECTION);
        strTexts = ComboText(p, CPropertyChemistryElectronTransferArrow::IDC_TEXTS);
        // Entry 1 reverses the arrow by exchanging whole points, heights included: (100, 5) and
        // (900, 7) become (900, 7) and (100, 5).
        ChooseItem(p, CPropertyChemistryElectronTransferArrow::IDC_DIRECTION, 1);
        // Entry 2 asks for a text on both sides. The object starts with an upper label only, so OK
        // has to make the lower one and keep the upper.
        ChooseItem(p, CPropertyChemistryElectronTransferArrow::IDC_TEXTS, 2);
      },
      false, *boxes);
  EXPECT_EQ(strDirection, "向右");
  EXPECT_EQ(strTexts, "上面");
  EXPECT_EQ(CPoint(object.m_pPoints[0]), CPoint(900, 7));
  EXPECT_EQ(CPoint(object.m_pPoints[1]), CPoint(100, 5));
  EXPECT_NE(nullptr, object.m_pUpperLabel);
  EXPECT_NE(nullptr, object.m_pLowerLabel);
}

// These pages share one control id for their radio group but differ in how the button's index is
// stored, so each block checks its own mapping.
TEST_F(OptionPagesTest, OneRadioGroupPagesExchangeTheirIndex) {
  {
    CDrawObject_Geometry_Circle_Point_Tangent object;
    // This choice counts from one: 2 opens on the second tangent, and clicking button 2, the
    // third, stores 3.
    object.m_nChoice = 2;
    std::string strShown;
    RunSheet(
        *this, object,
        [&](CWnd* p) {
          strShown = CheckedRadio(p, IDC_ONE_RADIO_GROUP);
          Click(p, IDC_ONE_RADIO_GROUP + 2);
        },
        false, *boxes);
    EXPECT_EQ(strShown, "画第二条切线");
    EXPECT_EQ(object.m_nChoice, 3);
  }
  {
    CDrawObject_Chemistry_Molecula_Formula object;
    // The arrangement counts from zero, so button 8 stores 8.
    object.m_nArrangement = MOLECULA_UP_RIGHT;
    std::string strShown;
    RunSheet(
        *this, object,
        [&](CWnd* p) {
          strShown = CheckedRadio(p, IDC_ONE_RADIO_GROUP);
          Click(p, IDC_ONE_RADIO_GROUP + 8);
        },
        false, *boxes);
    EXPECT_EQ(strShown, "上右排列");
    EXPECT_EQ(object.m_nArrangement, 8);
  }
  {
    CDrawObject_Physics_Electron_Positive object;
    // This kind also counts from zero. Clicking the first button has to store 0, which shows that
    // 0 is a real choice and not a sign for none.
    object.m_nKind = 2;
    std::string strShown;
    RunSheet(
        *this, object,
        [&](CWnd* p) {
          strShown = CheckedRadio(p, IDC_ONE_RADIO_GROUP);
          Click(p, IDC_ONE_RADIO_GROUP);
        },
        false, *boxes);
    EXPECT_EQ(strShown, "进电流(&I)");
    EXPECT_EQ(object.m_nKind, 0);
  }
}

TEST_F(OptionPagesTest, ElementCustomBoxEnablesTheShellEdits) {
  CDrawObject_Chemistry_Element_Electron object;
  MakeSodium(object);
  CDlgProperty sheet(&object);
  // Each flag starts at the opposite of its expected value, so a step that never ran cannot pass.
  BOOL bBefore = FALSE, bCleared = TRUE, bAgain = FALSE;
  std::string strSymbol;
  Steps({[&] { sheet.SetActivePage(ELEMENT_PAGE_DEFINE); },
         [&] {
           CWnd* p = sheet.GetPage(ELEMENT_PAGE_DEFINE);
           strSymbol = Text(p, CPropertyElementDefine::IDC_SYMBOL);
           // IDC_SHELL_L + 5 is the edit of the seventh shell. It is enabled although sodium has
           // only three shells, so the edits follow the custom box and not the shell count.
           bBefore = IsWindowEnabled(Item(p, CPropertyElementDefine::IDC_SHELL_L + 5));
           // The box is hidden: a click message as the keyboard would give it.
           SendMessageA(Item(p, CPropertyElementDefine::IDC_CUSTOM), BM_SETCHECK, BST_UNCHECKED, 0);
           // BM_SETCHECK changes the mark without telling the parent, so the page learns of it
           // only through this command.
           SendMessageA(p->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(CPropertyElementDefine::IDC_CUSTOM, BN_CLICKED),
                        (LPARAM)Item(p, CPropertyElementDefine::IDC_CUSTOM));
           // Despite its name this is true when either edit is still enabled after the box was
           // cleared; the test expects false, which needs both to be disabled.
           bCleared = IsWindowEnabled(Item(p, CPropertyElementDefine::IDC_SHELL_L + 5)) ||
                      IsWindowEnabled(Item(p, CPropertyElementDefine::IDC_SHELLS));
           // The box is ticked again before OK, so that the sheet closes with the edits enabled
           // and the element keeps its own shells.
           SendMessageA(Item(p, CPropertyElementDefine::IDC_CUSTOM), BM_SETCHECK, BST_CHECKED, 0);
           SendMessageA(p->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(CPropertyElementDefine::IDC_CUSTOM, BN_CLICKED),
                        (LPARAM)Item(p, CPropertyElementDefine::IDC_CUSTOM));
           bAgain = IsWindowEnabled(Item(p, CPropertyElementDefine::IDC_SHELL_K));
         },
         [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(strSymbol, "Na");
  EXPECT_TRUE(bBefore);
  EXPECT_FALSE(bCleared);
  EXPECT_TRUE(bAgain);
  EXPECT_EQ(object.m_nShells, 3);
  // Sodium holds 2, 8 and 1 electrons, so index 1 is the second shell. Switching the edits off and
  // on must not have emptied it.
  EXPECT_EQ(object.m_arrElectrons[1], 8);
}

// Each rubber joint has a flag and a box of its own. Ticking the middle box must set only that
// flag, leaving the start at 1 and the end at 0.
TEST_F(OptionPagesTest, ApparatusFlagsFollowTheirBoxes) {
  CDrawObject_Chemistry_Curved_Pipe2 object;
  object.m_bRubberStart = 1;
  object.m_bRubberMiddle = 0;
  RunSheet(
      *this, object, [&](CWnd* p) { Click(p, CPropertyRubber2Define::IDC_MIDDLE); }, false, *boxes, PIPE_PAGE_PARTS);
  EXPECT_EQ(object.m_bRubberStart, 1);
  EXPECT_EQ(object.m_bRubberEnd, 0);
  EXPECT_EQ(object.m_bRubberMiddle, 1);
}

// The objects name their pages by class name (their layer cannot see the page classes).
TEST(OptionPageClasses, AreFoundByTheirNames) {
  for (const char* psz : {"CPropertyChartType",
                          "CPropertyChartData",
                          "CPropertyChartAxis",
                          "CPropertyChemistryBond",
                          "CPropertyChemistryElectronFormula",
                          "CPropertyChemistryElectronTransferArrow",
                          "CPropertyChemistryMoleculaFormulaDirection",
                          "CPropertyElementDefine",
                          "CPropertyAsbestineNet",
                          "CPropertyDryTubeDefine",
                          "CPropertyElicitationCom",
                          "CPropertyElectricsSource",
                          "CPropertyElectricsMeter",
                          "CPropertyElectricsCoil",
                          "CPropertyElectricsElectron",
                          "CPropertyCalorificsTube",
                          "CPropertyCalorificsUTube",
                          "CPropertyCircleTangent",
                          "CPropertyPlug",
                          "CPropertyRubberDefine",
                          "CPropertyRubber2Define",
                          "CPropertyStraightPipeDefine",
                          "CPropertyTestTubeSideJaws"}) {
    CRuntimeClass* pClass = CRuntimeClass::FromName(psz);
    // Fatal, because the next line calls through this pointer.
    ASSERT_NE(pClass, nullptr) << psz;
    std::unique_ptr<CObject> pPage(pClass->CreateObject());
    // The cast gives null both for an object that is no property page and for one that could not
    // be created, so one check covers both failures.
    EXPECT_NE(dynamic_cast<CObjectPerpertySheet*>(pPage.get()), nullptr) << psz;
  }
}

// The spin buttons beside the coil's turns and the arrow's height step the number within its
// range, as the user's clicks do.
TEST_F(OptionPagesTest, SpinsStepWithinTheRange) {
  struct Case {
    std::function<CDrawObject*()> make;
    int nEdit, nSpin;
    const char* pszStart;
    int nDelta;
    const char* pszAfter;
  };
  // A delta of -1 raises the number and 1 lowers it: 99 becomes 100, and 26 becomes 25. At a limit
  // the step has no effect, so 100 turns stay 100, 1 stays 1 and a height of 400 stays 400.
  const Case kCases[] = {
      {New<Coil>, CPropertyElectricsCoil::IDC_TURNS, CPropertyElectricsCoil::IDC_SPIN, "99", -1, "100"},
      {New<Coil>, CPropertyElectricsCoil::IDC_TURNS, CPropertyElectricsCoil::IDC_SPIN, "100", -1, "100"},
      {New<Coil>, CPropertyElectricsCoil::IDC_TURNS, CPropertyElectricsCoil::IDC_SPIN, "1", 1, "1"},
      {New<Arrow>, CPropertyChemistryElectronTransferArrow::IDC_HEIGHT,
       CPropertyChemistryElectronTransferArrow::IDC_SPIN, "26", 1, "25"},
      {New<Arrow>, CPropertyChemistryElectronTransferArrow::IDC_HEIGHT,
       CPropertyChemistryElectronTransferArrow::IDC_SPIN, "400", -1, "400"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszStart);
    std::unique_ptr<CDrawObject> object(c.make());
    CDlgProperty sheet(object.get());
    std::string strAfter;
    Steps({[&] {
             CWnd* p = sheet.GetPage(0);
             // The step must start from the number in the edit, not from the one stored in the
             // object, so the start is typed first.
             TypeText(p, c.nEdit, c.pszStart);
             NMUPDOWN nm{};
             nm.hdr.hwndFrom = Item(p, c.nSpin);
             nm.hdr.idFrom = (UINT_PTR)c.nSpin;
             nm.hdr.code = UDN_DELTAPOS;
             nm.iDelta = c.nDelta;
             // Sends the page the notification that a click on the spin button would cause.
             // SendMessageA returns after the page has handled it, so the edit can be read on the
             // next line.
             SendMessageA(p->GetSafeHwnd(), WM_NOTIFY, (WPARAM)c.nSpin, (LPARAM)&nm);
             strAfter = Text(p, c.nEdit);
           },
           [&] { ClickOk(sheet); }});
    // OK closing the sheet shows that the number left by the step is one the page accepts.
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(strAfter, c.pszAfter);
  }
}

}  // namespace

}  // namespace optionpages_test
