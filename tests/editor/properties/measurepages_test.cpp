// The dimension page on the marks, the magnetic field and meter pages on the fields and meter
// faces, and the header and footer page on the box: what each opens with, the
// rules that show, hide and rewrite controls, the conversions to what the objects keep, and the
// ranges they refuse.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/properties/propertydimension.h"
#include "editor/properties/propertyheaderfooter.h"
#include "engine/docfile.h"
#include "objects/constructions/dimensionmark.h"
#include "objects/geometry/headerfooterbox.h"
#include "platform/app/afxmsg.h"
#include "platform/core/file.h"
#include "sheet_test_util.h"
#include "meter_page_objects.h"
#include "editor/properties/propertymagneticfield.h"
#include "objects/physics/magneticcirclefield.h"
#include "objects/physics/magneticfield.h"
#include "tests/support/engine/floatframe_testdoc.h"
#include "tests/support/engine/paint_testdoc.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/model/object_bytes.h"

// Drives the property sheet of a drawing object with window messages and checks what ends up in
// the object. A test queues callbacks with Steps before the blocking DoModal, usually through
// RunSheet; the callbacks work the controls of a page and copy what they see into locals. The
// assertions on those locals and on the object's fields follow once DoModal has returned. Refused
// input is recognised by the message recorded in boxes and by the Cancel that has to end the
// sheet. The rounding test skips the sheet and calls the page records directly, while the header
// and footer tests work on a box inside a document and finish by saving and reloading it.
class CPelmora;

// The test document's view (declared by the engine's test support) is defined once per test
// program; this program's is here.
BEGIN_MESSAGE_MAP(painttest::CEngineView, CWnd)
ON_WM_PAINT()
ON_WM_MOUSEWHEEL()
ON_WM_VSCROLL()
ON_WM_HSCROLL()
END_MESSAGE_MAP()

namespace measurepages_test {

namespace {

using namespace proptest;
using MeasurePagesTest = SheetTest;

// Also reads the chosen name of a combo box, as the label size test does. The zeroed buffer yields
// an empty string when there is no text, and text beyond 127 bytes is cut.
std::string Text(CWnd* pPage, int nId) {
  char sz[128] = {};
  GetWindowTextA(Item(pPage, nId), sz, (int)sizeof sz);
  return sz;
}

// IsWindowVisible also requires the parents to be visible, so this answers true only while the
// page itself is showing.
bool Visible(CWnd* pPage, int nId) { return IsWindowVisible(Item(pPage, nId)) != FALSE; }
bool Enabled(CWnd* pPage, int nId) { return IsWindowEnabled(Item(pPage, nId)) != FALSE; }
// CB_GETCURSEL gives -1 when no item is chosen, so -1 is a real answer here.
int Selection(CWnd* pPage, int nId) { return (int)SendMessageA(Item(pPage, nId), CB_GETCURSEL, 0, 0); }

// A click on a button of the page: its check and its notification, as a click gives them.
void Click(CWnd* pPage, int nId) { SendMessageA(Item(pPage, nId), BM_CLICK, 0, 0); }

// Runs the sheet of the object with the steps on its page nPage, then OK; answers the result.
// An OK the test expects refused is followed by Cancel.
INT_PTR RunSheet(CDrawObject& object, std::function<void(CWnd*)> onPage, bool bRefused = false, int nPage = 0) {
  // The steps hold sheet and onPage by reference. Both outlive them, because DoModal returns
  // before this function does.
  CDlgProperty sheet(&object);
  // GetPage is called when the step runs, not when it is queued, so onPage gets the page of a
  // sheet that is already up.
  std::vector<std::function<void()>> steps = {[&] { onPage(sheet.GetPage(nPage)); }, [&] { ClickOk(sheet); }};
  // Put in front as a step of its own, so that the page is active before onPage touches its
  // controls. Page 0 needs no such step, since the sheet opens on it.
  if (nPage != 0) steps.insert(steps.begin(), [&] { sheet.SetActivePage(nPage); });
  // A refused OK leaves the sheet open. Without this step DoModal would not return, and its
  // IDCANCEL is what the callers check.
  if (bRefused) steps.push_back([&] { ClickCancel(sheet); });
  // Has to come before DoModal, which blocks until the sheet closes.
  Steps(steps);
  return sheet.DoModal();
}

// ---- Dimension ----------------------------------------------------------------------------------

// The text box's points of a mark, to tell whether it was placed again.
std::vector<POINT> PointsOf(const CGeometryObject& mark) {
  // A copy, so a later change to the mark's own array cannot alter the snapshot.
  return std::vector<POINT>(mark.m_pPoints, mark.m_pPoints + mark.GetPointCount());
}

// POINT has no comparison operator, so the vectors cannot be compared with == and the coordinates
// are compared one by one.
bool SamePoints(const std::vector<POINT>& a, const std::vector<POINT>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
  return true;
}

// Goes from inside to outside and back within one run, for both marks. The two position lists are
// separate: the choice made in the outside list must not reach the mark when inside is the kind
// checked at OK.
TEST_F(MeasurePagesTest, DimensionPageShowsTheListOfItsKindAndStoresThePositionOfTheKindChosen) {
  for (bool bVertical : {false, true}) {
    SCOPED_TRACE(bVertical);
    std::unique_ptr<CDrawObject_Geometry_Dimension_Horz> pMark(bVertical ? new CDrawObject_Geometry_Dimension_Vert
                                                                         : new CDrawObject_Geometry_Dimension_Horz);
    CDrawObject_Geometry_Dimension_Horz& mark = *pMark;
    // The vertical mark has a page class of its own.
    CRuntimeClass* pages[8] = {};
    UINT captions[8] = {};
    ASSERT_EQ(mark.GetPropertyPages(pages, captions), 5);
    EXPECT_EQ(pages[0], bVertical ? RUNTIME_CLASS(CPropertyDimensionVert) : RUNTIME_CLASS(CPropertyDimension));
    EXPECT_EQ(captions[0], 9884u);
    // Position 2 differs from the outside list's first item, so the test can tell which list a
    // selection came from.
    mark.m_nTextPosition = 2;
    // Distances are kept in hundredths of a millimetre: 150 opens as "1.5".
    mark.m_arrDistances[DIMENSION_GAP] = 150;
    const std::vector<POINT> before = PointsOf(mark);
    // Each flag starts at the opposite of what is expected, so a callback that never ran fails the
    // test.
    bool bInsideShown = false, bOutsideShown = true, bTextEnabled = true, bTextEnabledOutside = false;
    int nInside = -1, nOutsideAfterSwitch = -1;
    std::string strGap;
    EXPECT_EQ(RunSheet(mark,
                       [&](CWnd* p) {
                         bInsideShown = Visible(p, CPropertyDimension::IDC_INSIDE_POSITION);
                         bOutsideShown = Visible(p, CPropertyDimension::IDC_OUTSIDE_POSITION);
                         bTextEnabled = Enabled(p, CPropertyDimension::IDC_TEXT_DISTANCE);
                         nInside = Selection(p, CPropertyDimension::IDC_INSIDE_POSITION);
                         strGap = Text(p, CPropertyDimension::IDC_GAP);
                         Click(p, CPropertyDimension::IDC_OUTSIDE);
                         bTextEnabledOutside = Enabled(p, CPropertyDimension::IDC_TEXT_BLANK_SPIN) &&
                                               Visible(p, CPropertyDimension::IDC_OUTSIDE_POSITION);
                         // Expected to be 0, not 2: the inside position is not carried over to the
                         // outside list.
                         nOutsideAfterSwitch = Selection(p, CPropertyDimension::IDC_OUTSIDE_POSITION);
                         // Leaves a 3 in the list that is about to be hidden. If OK read the wrong
                         // list, m_nTextPosition would become 3 instead of staying 2.
                         ChooseItem(p, CPropertyDimension::IDC_OUTSIDE_POSITION, 3);  // "左侧靠下"
                         Click(p, CPropertyDimension::IDC_INSIDE);
                         TypeText(p, CPropertyDimension::IDC_GAP, "0.29");
                       }),
              IDOK);
    EXPECT_TRUE(bInsideShown);
    EXPECT_FALSE(bOutsideShown);
    EXPECT_FALSE(bTextEnabled);
    EXPECT_EQ(nInside, 2);
    EXPECT_EQ(strGap, "1.5");
    EXPECT_TRUE(bTextEnabledOutside);
    EXPECT_EQ(nOutsideAfterSwitch, 0);
    // Back inside before OK: the inside position, and nothing to lay out again.
    EXPECT_EQ(mark.m_nPlacement, 0);
    EXPECT_EQ(mark.m_nTextPosition, 2);
    // With kind and position as they were, the mark must not be placed again, even though its gap
    // has changed.
    EXPECT_TRUE(SamePoints(PointsOf(mark), before));
    EXPECT_EQ(mark.m_arrDistances[DIMENSION_GAP], 29) << "0.29 mm rounded, not cut to 28";
  }
}

// The counterpart of the previous test: here outside is still checked at OK, so the outside list's
// item 1 and the typed text distance must both be stored, and the points must be computed anew
// from them.
TEST_F(MeasurePagesTest, DimensionPageGoingOutsideRelaysTheMarkOut) {
  CDrawObject_Geometry_Dimension_Horz mark;
  EXPECT_EQ(RunSheet(mark,
                     [&](CWnd* p) {
                       Click(p, CPropertyDimension::IDC_OUTSIDE);
                       ChooseItem(p, CPropertyDimension::IDC_OUTSIDE_POSITION, 1);
                       TypeText(p, CPropertyDimension::IDC_TEXT_DISTANCE, "2.5");
                     }),
            IDOK);
  EXPECT_EQ(mark.m_nPlacement, 1);
  EXPECT_EQ(mark.m_nTextPosition, 1);
  EXPECT_EQ(mark.m_arrDistances[DIMENSION_TEXT_DISTANCE], 250);
  // Placed again: the text box 2.5 mm right of the right end, below the line.
  const POINT* p = mark.m_pPoints;
  // The larger x of points 4 and 5 is the right end whichever way the mark runs; 2.5 mm is 250
  // units.
  EXPECT_EQ(p[0].x, std::max(p[4].x, p[5].x) + 250);
  EXPECT_EQ(p[0].y, p[4].y);
}

// One typed value and its outcome. bRefused both adds the Cancel step in RunSheet and selects the
// assertions that follow.
struct RangeCase {
  const char* name;
  int nEdit;
  const char* pszTyped;
  bool bRefused;
};

// Both limits belong to the range: 10 and 0 pass, 10.01 and -0.1 do not. A new mark opens inside,
// which disables the text distance and text blank rows, yet an 11 typed there still stops OK.
TEST_F(MeasurePagesTest, DimensionDistancesAreRefusedOutside0To10EvenInADisabledRow) {
  const RangeCase kCases[] = {
      {"gap 10", CPropertyDimension::IDC_GAP, "10", false},
      {"gap 10.01", CPropertyDimension::IDC_GAP, "10.01", true},
      {"end blank -0.1", CPropertyDimension::IDC_END_BLANK, "-0.1", true},
      {"disabled text distance 11", CPropertyDimension::IDC_TEXT_DISTANCE, "11", true},
      {"disabled blank after text 0", CPropertyDimension::IDC_TEXT_BLANK, "0", false},
  };
  for (const RangeCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // The recorded messages add up over the cases, so each case compares with the count at its own
    // start.
    const size_t nBoxes = boxes->Count();
    // A new mark for each case, so that a value stored by an accepted case cannot influence the
    // next one.
    CDrawObject_Geometry_Dimension_Horz mark;
    const std::vector<BYTE> before = testsupport::SavedBody(mark);
    const INT_PTR nResult = RunSheet(mark, [&](CWnd* p) { TypeText(p, c.nEdit, c.pszTyped); }, c.bRefused);
    if (c.bRefused) {
      EXPECT_EQ(nResult, IDCANCEL);
      // Fatal on purpose: Last() must not be read when no message was recorded.
      ASSERT_EQ(boxes->Count(), nBoxes + 1);
      EXPECT_EQ(boxes->Last().text, "请输入一个在 0 和 10 之间的数字。");
      // Refusal followed by Cancel has to leave the stored body unchanged as a whole, not just the
      // distance typed.
      EXPECT_EQ(testsupport::SavedBody(mark), before);
    } else {
      EXPECT_EQ(nResult, IDOK);
      EXPECT_EQ(boxes->Count(), nBoxes);
    }
  }
}

// ---- Magnetic fields -----------------------------------------------------------------------------

// The field's kind switch on its kind page (the first): "出磁场" and "进磁场" write their usual
// symbol sizes, a click on the kind already checked leaves the size typed.
template <class TField>
void ExpectKindSwitchWritesTheUsualSymbolSize() {
  // TField has to offer m_nKind, m_nMarkSize and m_nSpacing and open the magnetic field page
  // first. The size starts at 3 mm, which is neither of the usual sizes, so "0.25" and "1.50" can
  // only come from the switch. Going back to the first kind does not bring the 3 mm back.
  TField field;
  field.m_nKind = MAGNETIC_IN;
  field.m_nMarkSize = 300;
  std::string strOut, strIn, strAgain;
  EXPECT_EQ(RunSheet(field,
                     [&](CWnd* p) {
                       Click(p, CPropertyMegneticField::IDC_KIND_OUT);
                       strOut = Text(p, CPropertyMegneticField::IDC_SYMBOL_SIZE);
                       Click(p, CPropertyMegneticField::IDC_KIND_IN);
                       strIn = Text(p, CPropertyMegneticField::IDC_SYMBOL_SIZE);
                       // Differs from the usual 1.50, so a second click that rewrote the size
                       // would show in strAgain and in the stored 200.
                       TypeText(p, CPropertyMegneticField::IDC_SYMBOL_SIZE, "2");
                       Click(p, CPropertyMegneticField::IDC_KIND_IN);  // already checked: nothing
                       strAgain = Text(p, CPropertyMegneticField::IDC_SYMBOL_SIZE);
                       TypeText(p, CPropertyMegneticField::IDC_SPACING, "12.34");
                     }),
            IDOK);
  EXPECT_EQ(strOut, "0.25");
  EXPECT_EQ(strIn, "1.50");
  EXPECT_EQ(strAgain, "2");
  EXPECT_EQ(field.m_nKind, MAGNETIC_IN);
  EXPECT_EQ(field.m_nMarkSize, 200);
  EXPECT_EQ(field.m_nSpacing, 1234);
}

TEST_F(MeasurePagesTest, MagneticKindSwitchWritesTheUsualSymbolSize) {
  {
    SCOPED_TRACE("rectangular field");
    ExpectKindSwitchWritesTheUsualSymbolSize<CDrawObject_Physics_MagneticField_In>();
  }
  {
    SCOPED_TRACE("circular field");
    ExpectKindSwitchWritesTheUsualSymbolSize<CDrawObject_Physics_MagneticCircleField_In>();
  }
}

// Three runs on the same field, each starting from what the one before left. The first is refused
// and changes nothing, the second stores a spacing, and the third changes the kind.
TEST_F(MeasurePagesTest, ADirectionFieldOpensWithItsSizeDisabledButStillChecked) {
  CDrawObject_Physics_MagneticField_In field;
  field.m_nKind = MAGNETIC_UP;
  // The bad size comes from the field and not from typing: the page checks it at OK although the
  // user cannot edit it.
  field.m_nMarkSize = 5;  // 0.05 mm: below the range
  bool bEnabled = true;
  EXPECT_EQ(RunSheet(field,
                     [&](CWnd* p) {
                       bEnabled = Enabled(p, CPropertyMegneticField::IDC_SYMBOL_SIZE);
                       TypeText(p, CPropertyMegneticField::IDC_SPACING, "12.34");
                     },
                     true),
            IDCANCEL);
  EXPECT_FALSE(bEnabled);
  // Exactly one message: OK stops at the size and reports nothing else.
  ASSERT_EQ(boxes->Count(), 1u);
  EXPECT_EQ(boxes->Last().text, "请输入一个在 0.1 和 10 之间的数字。");
  // A size in range: the spacing is kept in hundredths, the kind as it was.
  field.m_nMarkSize = 100;
  EXPECT_EQ(RunSheet(field, [&](CWnd* p) { TypeText(p, CPropertyMegneticField::IDC_SPACING, "12.34"); }), IDOK);
  EXPECT_EQ(field.m_nSpacing, 1234);
  EXPECT_EQ(field.m_nKind, MAGNETIC_UP);
  EXPECT_EQ(field.m_nMarkSize, 100);
  // Choosing a direction disables the size; "出磁场" enables it again.
  bool bAfterLeft = true, bAfterOut = false;
  EXPECT_EQ(RunSheet(field,
                     [&](CWnd* p) {
                       Click(p, CPropertyMegneticField::IDC_KIND_LEFT);
                       bAfterLeft = Enabled(p, CPropertyMegneticField::IDC_SYMBOL_SIZE);
                       Click(p, CPropertyMegneticField::IDC_KIND_OUT);
                       bAfterOut = Enabled(p, CPropertyMegneticField::IDC_SYMBOL_SIZE);
                     }),
            IDOK);
  EXPECT_FALSE(bAfterLeft);
  EXPECT_TRUE(bAfterOut);
  EXPECT_EQ(field.m_nKind, MAGNETIC_OUT);
  // Not the 100 set above: the click on the outward kind wrote 0.25 into the size, and OK stored
  // it as 25.
  EXPECT_EQ(field.m_nMarkSize, 25);
}

// What the objects keep of typed millimetres: the nearest hundredth, also where cutting the
// fraction off would lose one to the binary double just below.
TEST_F(MeasurePagesTest, TypedMillimetresAreKeptToTheNearestHundredth) {
  // 0.29 and 4.1 times 100 fall just below 29 and 410 in binary, so cutting would give 28 and 409.
  // 0.125 is exact in binary and gives 12.5, which pins down that a half goes up, to 13.
  const struct {
    double dTyped;
    WORD nKept;
  } kCases[] = {{0.126, 13}, {12.34, 1234}, {0.29, 29}, {4.1, 410}, {0.125, 13}, {0, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.dTyped);
    // The record is used without a sheet, so the page's ranges do not apply: 0 and 12.34 are
    // converted here, though the page refuses a symbol size outside 0.1 to 10.
    CMagneticFieldPageRecord field;
    field.m_nKind = MAGNETIC_OUT;
    field.m_dSize = c.dTyped;
    field.m_dSpacing = c.dTyped;
    BYTE nKind = 0;
    WORD nSize = 0, nSpacing = 0;
    field.TakeToField(nKind, nSize, nSpacing);
    EXPECT_EQ(nKind, MAGNETIC_OUT);
    EXPECT_EQ(nSize, c.nKept);
    EXPECT_EQ(nSpacing, c.nKept);
    CDimensionPageRecord mark;
    mark.m_dGap = mark.m_dTextBlank = c.dTyped;
    BYTE bOutside = 0, nPosition = 0;
    WORD arrDistances[4] = {};
    mark.TakeToMark(bOutside, nPosition, arrDistances);
    EXPECT_EQ(arrDistances[DIMENSION_GAP], c.nKept);
    EXPECT_EQ(arrDistances[DIMENSION_TEXT_BLANK], c.nKept);
    CMeterArcPageRecord meter;
    // This record holds a float, so the value is rounded once before the conversion: 0.29 becomes
    // about 0.28999999 and must still be kept as 29.
    meter.m_fGap = (float)c.dTyped;
    tagMeterArcScales scales;
    meter.TakeToMeter(scales);
    EXPECT_EQ(scales.nGap, c.nKept);
  }
}

// ---- Meters --------------------------------------------------------------------------------------

TEST_F(MeasurePagesTest, MeterLabelSizesByName) {
  // What the inner scale stores, the name the list shows for it, the item chosen and the size
  // stored afterwards. Two names can share a stored size: items 8 and 9 both give 10, and a stored
  // 10 opens under the name of item 8.
  struct Case {
    BYTE nStored;
    const char* pszShown;
    int nChoose;  // item of the list, -1: left alone
    BYTE nTaken;
  };
  // List items: 三号 小三 四号 小四 五号 小五 六号 小六 七号 八号 不标注.
  const Case kCases[] = {
      {0, "不标注", 4, 20},   // 五号
      {20, "五号", 8, 10},    // 七号
      {20, "五号", 9, 10},    // 八号
      {10, "七号", 10, 0},    // 不标注
      {10, "七号", -1, 10},   // left as it opened
      {21, "五号", -1, 21},   // a size the list names only roughly stays as the meter had it
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.pszShown) + " " + std::to_string(c.nChoose));
    CDrawObject_Physics_Electrics_ArcMeter meter;
    SetUpArcMeter(meter);
    // Only the inner scale is changed. The outer one keeps the 18 from SetUpArcMeter, which shows
    // that the two lists do not write to each other's scale.
    meter.m_Meter.scales[METER_INNER].nLabelSize = c.nStored;
    std::string strShown;
    EXPECT_EQ(RunSheet(meter,
                       [&](CWnd* p) {
                         strShown = Text(p, CPropertyMeterArc::IDC_INNER_LABEL_SIZE);
                         if (c.nChoose >= 0) ChooseItem(p, CPropertyMeterArc::IDC_INNER_LABEL_SIZE, c.nChoose);
                         // Changes the page in every case, so OK hands its values back to the
                         // meter. Without it the rows that leave the list alone would pass merely
                         // because nothing was written.
                         Click(p, CPropertyMeterArc::IDC_POINTER);
                       }),
              IDOK);
    EXPECT_EQ(strShown, c.pszShown);
    EXPECT_EQ(meter.m_Meter.scales[METER_INNER].nLabelSize, c.nTaken);
    EXPECT_EQ(meter.m_Meter.scales[METER_OUTER].nLabelSize, 18);
    EXPECT_EQ(meter.m_Meter.bPointer, 1);
  }
}

// Each row spoils one control of an otherwise valid page. A null pszRefusal means that OK must
// accept the value, as it does for the negative increment.
TEST_F(MeasurePagesTest, MeterRangesAreCheckedAfterTheWholePage) {
  const struct {
    int nEdit;
    const char* pszTyped;
    const char* pszRefusal;
  } kCases[] = {
      {CPropertyMeterArc::IDC_OUTER_MAJOR_COUNT, "51", "请输入一个在 1 和 50 之间的整数。"},
      {CPropertyMeterArc::IDC_INNER_MIDDLE_COUNT, "0", "请输入一个在 1 和 5 之间的整数。"},
      {CPropertyMeterArc::IDC_INNER_DECIMALS, "7", "请输入一个在 0 和 6 之间的整数。"},
      {CPropertyMeterArc::IDC_INNER_MAJOR_HEIGHT, "10.5", "请输入一个在 0 和 10 之间的数字。"},
      {CPropertyMeterArc::IDC_GAP, "-1", "请输入一个在 0 和 10 之间的数字。"},
      {CPropertyMeterArc::IDC_OUTER_START, "x", "请输入一个数。"},
      {CPropertyMeterArc::IDC_OUTER_INCREMENT, "-3", nullptr},  // typed, any increment passes
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.pszTyped);
    const size_t nBoxes = boxes->Count();
    CDrawObject_Physics_Electrics_ArcMeter meter;
    SetUpArcMeter(meter);
    HWND hFocus = nullptr, hPointer = nullptr;
    // Built here and not through RunSheet, because the focus has to be read between the refused OK
    // and the Cancel.
    CDlgProperty sheet(&meter);
    std::vector<std::function<void()>> steps = {[&] { TypeText(sheet.GetPage(0), c.nEdit, c.pszTyped); },
                                                [&] { ClickOk(sheet); }};
    if (c.pszRefusal != nullptr)
      steps.push_back([&] {
        // Both handles are taken before ClickCancel, while the sheet's windows still exist.
        hFocus = GetFocus();
        hPointer = Item(sheet.GetPage(0), CPropertyMeterArc::IDC_POINTER);
        ClickCancel(sheet);
      });
    Steps(steps);
    const INT_PTR nResult = sheet.DoModal();
    // The accepted row has no message and no focus to check, so it ends with the stored increment.
    if (c.pszRefusal == nullptr) {
      EXPECT_EQ(nResult, IDOK);
      EXPECT_FLOAT_EQ(meter.m_Meter.scales[METER_OUTER].fIncrement, -3.0f);
      continue;
    }
    EXPECT_EQ(nResult, IDCANCEL);
    ASSERT_EQ(boxes->Count(), nBoxes + 1);
    EXPECT_EQ(boxes->Last().text, c.pszRefusal);
    // "x" fails because it is not a number, not because of a range, so the rule about the focus is
    // not claimed for that row.
    if (c.nEdit != CPropertyMeterArc::IDC_OUTER_START) {
      EXPECT_EQ(hFocus, hPointer) << "the ranges run after the last control";
    }
  }
}

// A step that would leave the range is dropped and not cut to the limit: the increment stays "1"
// and the count stays "50". The height has room, so its step from 3 mm to 4 mm shows that the same
// messages do work.
TEST_F(MeasurePagesTest, MeterUpDownsStepWithinTheirRanges) {
  CDrawObject_Physics_Electrics_ArcMeter meter;
  SetUpArcMeter(meter);
  meter.m_Meter.scales[METER_OUTER].fIncrement = 1;
  meter.m_Meter.scales[METER_OUTER].nMajorCount = 50;
  std::string strIncrement, strCount, strHeight;
  // Sends the page the notification an up-down control gives before it moves. A positive iDelta
  // lowers the value and a negative one raises it.
  auto spin = [](CWnd* p, int nSpin, int nDelta) {
    NMUPDOWN nm = {};
    nm.hdr.hwndFrom = Item(p, nSpin);
    nm.hdr.idFrom = (UINT_PTR)nSpin;
    nm.hdr.code = UDN_DELTAPOS;
    nm.iDelta = nDelta;
    // SendMessageA returns after the page has handled the message, so the structure can live on
    // the stack.
    SendMessageA(p->GetSafeHwnd(), WM_NOTIFY, (WPARAM)nSpin, (LPARAM)&nm);
  };
  EXPECT_EQ(RunSheet(meter,
                     [&](CWnd* p) {
                       spin(p, CPropertyMeterArc::IDC_OUTER_INCREMENT_SPIN, 1);  // down: 0 is below 8.43e-37
                       strIncrement = Text(p, CPropertyMeterArc::IDC_OUTER_INCREMENT);
                       spin(p, CPropertyMeterArc::IDC_OUTER_MAJOR_COUNT_SPIN, -1);  // up: 51 is beyond 50
                       strCount = Text(p, CPropertyMeterArc::IDC_OUTER_MAJOR_COUNT);
                       spin(p, CPropertyMeterArc::IDC_INNER_MAJOR_HEIGHT_SPIN, -1);
                       strHeight = Text(p, CPropertyMeterArc::IDC_INNER_MAJOR_HEIGHT);
                     }),
            IDOK);
  EXPECT_EQ(strIncrement, "1");
  EXPECT_EQ(strCount, "50");
  EXPECT_EQ(strHeight, "4");
  EXPECT_EQ(meter.m_Meter.scales[METER_INNER].nMajorHeight, 400);
}

// The angles are not stored as such but follow from the points. With y growing downwards, the
// start lies at (1732, -1000) from the centre, which is 30 degrees at radius 2000, and the end at
// (-1732, -1000), which is 150 degrees.
TEST_F(MeasurePagesTest, ADialKeepsItsRadiusWhenItsAnglesChange) {
  CDrawObject_Physics_Electrics_Meter_Dial dial;
  SetUpDial(dial);
  // Reads the array at the time of the call, so after the sheet it gives the new points and not
  // the ones set up.
  auto pt = [&dial](int i) { return dial.m_pPoints[i]; };  // centre, end, start
  std::string strStart, strEnd;
  EXPECT_EQ(RunSheet(
                dial,
                [&](CWnd* p) {
                  strStart = Text(p, CPropertyMeterDial::IDC_START_ANGLE);
                  strEnd = Text(p, CPropertyMeterDial::IDC_END_ANGLE);
                  TypeText(p, CPropertyMeterDial::IDC_START_ANGLE, "0");
                  TypeText(p, CPropertyMeterDial::IDC_END_ANGLE, "180");
                },
                false, kDialPage),
            IDOK);
  EXPECT_EQ(strStart, "30");
  EXPECT_EQ(strEnd, "150");
  // Both ends at the radius 2000 about the centre (the dial's points are kept relative to its
  // bounds, which follow them).
  EXPECT_EQ(pt(2).x - pt(0).x, 2000);
  // At 0 and 180 degrees both ends lie level with the centre, so the whole radius is in x: +2000
  // for the start and -2000 for the end.
  EXPECT_EQ(pt(2).y, pt(0).y);
  EXPECT_EQ(pt(1).x - pt(0).x, -2000);
  EXPECT_EQ(pt(1).y, pt(0).y);
  // Out of range.
  for (const char* psz : {"360.5", "-1"}) {
    const size_t nBoxes = boxes->Count();
    EXPECT_EQ(RunSheet(
                  dial, [&](CWnd* p) { TypeText(p, CPropertyMeterDial::IDC_START_ANGLE, psz); }, true, kDialPage),
              IDCANCEL);
    ASSERT_EQ(boxes->Count(), nBoxes + 1);
    EXPECT_EQ(boxes->Last().text, "请输入一个在 0 和 360 之间的数字。");
  }
  EXPECT_EQ(RunSheet(
                dial, [&](CWnd* p) { TypeText(p, CPropertyMeterDial::IDC_STEP, "0.05"); }, true, kDialPage),
            IDCANCEL);
  // This text differs from the angle message of the loop above, so a message left over from there
  // could not satisfy it.
  EXPECT_EQ(boxes->Last().text, "请输入一个在 0.1 和 30 之间的数字。");
}

// ---- Header and footer ---------------------------------------------------------------------------

class HeaderFooterPageTest : public SheetTest {
 protected:
  // Switches every heading level off with kind 255, so each test turns on just the records it
  // needs. The three page flags start at 1, so a single click on one must store 0. Level 7 is the
  // eighth record, which no test turns on, so finding it unchanged proves that no list item was
  // stored.
  void SetUp() override {
    SheetTest::SetUp();
    m_doc = painttest::MakeDocument(nullptr, 800, 600, {{"页眉测试\r", 0}});
    for (CItemDescr& level : m_doc->GetStyles().LevelItems()) level.m_nKind = 255;
    m_pBox = floatframetest::AddFrame<CDrawObject_Geometry_HeaderFooterBox>(*m_doc, 1000, 500);
    m_pBox->m_bFirstPage = 1;
    m_pBox->m_bOddPages = 1;
    m_pBox->m_bEvenPages = 1;
    m_pBox->m_bRelatedToHeading = 0;
    m_pBox->m_nHeadingLevel = 7;
  }
  // The box's bytes after a save and a load of the document, and the model's check.
  void ExpectSavedAndLoaded() {
    m_doc->SetCurrentArea(m_doc.get());
    EXPECT_MODEL_VALID(*m_doc);
    CMemFile file;
    WriteDocument(*m_doc, &file);
    const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/headerfooter_page.svf";
    // A fatal check leaves this helper but not the test that called it, which is why the tests
    // call the helper last.
    ASSERT_TRUE(SaveDocumentFile(*m_doc, path.c_str()));
    // Loads into a second document without a box, so the one found below must have come from the
    // file.
    auto again = painttest::MakeDocument(nullptr, 800, 600, {{"\r", 0}});
    CString strError;
    ASSERT_TRUE(OpenDocumentFile(*again, path.c_str(), strError)) << strError.str();
    CDrawObject_Geometry_HeaderFooterBox* pRead = nullptr;
    // Stops at the first box found; the fixture adds just one.
    for (int i = 0; i < again->m_arrFrontObjects.GetSize() && pRead == nullptr; ++i)
      pRead = dynamic_cast<CDrawObject_Geometry_HeaderFooterBox*>(again->m_arrFrontObjects[i]);
    ASSERT_NE(pRead, nullptr);
    // Compares with the live box and not with constants, so the helper fits whatever state a test
    // has produced.
    EXPECT_EQ(pRead->m_bFirstPage, m_pBox->m_bFirstPage);
    EXPECT_EQ(pRead->m_bOddPages, m_pBox->m_bOddPages);
    EXPECT_EQ(pRead->m_bEvenPages, m_pBox->m_bEvenPages);
    EXPECT_EQ(pRead->m_bRelatedToHeading, m_pBox->m_bRelatedToHeading);
    EXPECT_EQ(pRead->m_nHeadingLevel, m_pBox->m_nHeadingLevel);
  }
  std::unique_ptr<CPelmora> m_doc;
  CDrawObject_Geometry_HeaderFooterBox* m_pBox = nullptr;
};

// CB_GETLBTEXT is given no buffer size, so 64 bytes must hold the longest item with its
// terminator. A list without items gives an empty vector.
std::vector<std::string> Items(CWnd* pPage, int nId) {
  std::vector<std::string> items;
  const int n = (int)SendMessageA(Item(pPage, nId), CB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; ++i) {
    char sz[64] = {};
    SendMessageA(Item(pPage, nId), CB_GETLBTEXT, (WPARAM)i, (LPARAM)sz);
    items.push_back(sz);
  }
  return items;
}

TEST_F(HeaderFooterPageTest, TheBoxOpensWithThePageFirstAndItsHeadingsInRecordOrder) {
  // Built before the level kinds are set below. The list still shows them, because the page reads
  // the records when it opens and not when the sheet is constructed.
  CDlgProperty sheet(m_pBox);
  ASSERT_EQ(sheet.GetPageCount(), 3);
  EXPECT_NE(dynamic_cast<CPropertyHeaderFooter*>(sheet.GetPage(0)), nullptr);
  // Records 1, 2, 5 and 10 qualify (kinds 0 and 1); the others are not in use.
  m_doc->GetStyles().LevelItems()[0].m_nKind = 0;
  m_doc->GetStyles().LevelItems()[1].m_nKind = 1;
  m_doc->GetStyles().LevelItems()[4].m_nKind = 0;
  m_doc->GetStyles().LevelItems()[9].m_nKind = 1;
  // A record that is in use but of a kind that does not qualify: the third level must be missing
  // from the list.
  m_doc->GetStyles().LevelItems()[2].m_nKind = 2;
  std::vector<std::string> items;
  // Starts at -2, since -1 is what an empty selection would give.
  int nShown = -2;
  bool bListEnabled = true, bEnabledAfterCheck = false;
  Steps({[&] {
           CWnd* p = sheet.GetPage(0);
           items = Items(p, CPropertyHeaderFooter::IDC_HEADING);
           nShown = Selection(p, CPropertyHeaderFooter::IDC_HEADING);
           bListEnabled = Enabled(p, CPropertyHeaderFooter::IDC_HEADING);
           Click(p, CPropertyHeaderFooter::IDC_HEADING_RELATED);
           bEnabledAfterCheck = Enabled(p, CPropertyHeaderFooter::IDC_HEADING) &&
                                Enabled(p, CPropertyHeaderFooter::IDC_APPEARANCE) &&
                                Enabled(p, CPropertyHeaderFooter::IDC_HEADING_TEXT);
           // Item 2 is the third entry, which stands for record 5 and is stored as index 4.
           // Storing the item number itself would give 2.
           ChooseItem(p, CPropertyHeaderFooter::IDC_HEADING, 2);
           Click(p, CPropertyHeaderFooter::IDC_EVEN_PAGES);
         },
         [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(items, (std::vector<std::string>{"第1级标题", "第2级标题", "第5级标题", "第10级标题"}));
  // The box's level 7 is not in the list, so the page shows the first item instead.
  EXPECT_EQ(nShown, 0);
  EXPECT_FALSE(bListEnabled);
  EXPECT_TRUE(bEnabledAfterCheck);
  EXPECT_EQ(m_pBox->m_nHeadingLevel, 4) << "the third item is record 5";
  EXPECT_EQ(m_pBox->m_bRelatedToHeading, 1);
  EXPECT_EQ(m_pBox->m_bEvenPages, 0);
  EXPECT_EQ(m_pBox->m_bOddPages, 1);
  ExpectSavedAndLoaded();
}

TEST_F(HeaderFooterPageTest, AHeadingListLeftOnItsFirstItemKeepsTheBoxLevel) {
  m_doc->GetStyles().LevelItems()[0].m_nKind = 0;
  m_doc->GetStyles().LevelItems()[3].m_nKind = 0;
  EXPECT_EQ(RunSheet(*m_pBox, [&](CWnd* p) { Click(p, CPropertyHeaderFooter::IDC_FIRST_PAGE); }), IDOK);
  EXPECT_EQ(m_pBox->m_bFirstPage, 0);
  EXPECT_EQ(m_pBox->m_nHeadingLevel, 7);
  ExpectSavedAndLoaded();
}

TEST_F(HeaderFooterPageTest, WithoutHeadingsOnlyANegativeAppearanceChoiceStoresNoLevel) {
  // Starts with an entry, so the empty result below proves that the list was read and had no
  // items.
  std::vector<std::string> items{"?"};
  EXPECT_EQ(RunSheet(*m_pBox,
                     [&](CWnd* p) {
                       items = Items(p, CPropertyHeaderFooter::IDC_HEADING);
                       Click(p, CPropertyHeaderFooter::IDC_ODD_PAGES);
                     }),
            IDOK);
  EXPECT_TRUE(items.empty());
  EXPECT_EQ(m_pBox->m_nHeadingLevel, 7);
  EXPECT_EQ(m_pBox->m_bOddPages, 0);
  // No appearance chosen at all.
  EXPECT_EQ(RunSheet(*m_pBox,
                     [&](CWnd* p) {
                       // CB_SETCURSEL sends the page no notification, so the click on the odd
                       // pages that follows is what marks the page as changed. That click also
                       // turns the flag, cleared by the first run, back on.
                       SendMessageA(Item(p, CPropertyHeaderFooter::IDC_APPEARANCE), CB_SETCURSEL, (WPARAM)-1, 0);
                       Click(p, CPropertyHeaderFooter::IDC_ODD_PAGES);
                     }),
            IDOK);
  // An appearance selection of -1 replaces the level 7 that the first run kept, and this value has
  // to survive saving and loading too.
  EXPECT_EQ(m_pBox->m_nHeadingLevel, HEADER_FOOTER_NO_LEVEL);
  ExpectSavedAndLoaded();
}

}  // namespace

}  // namespace measurepages_test
