// The calendar bar as a control and in a calendar menu button's drop-down: the days it reports,
// the date shared by the buttons of one command, the refusal during customization, the tear-off
// bar, and the archives of bars and buttons (through the toolbar state in the registry too).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../toolbars/menu/menu_fixture.h"
#include "../toolbars/toolbar/toolbar_fixture.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/core/time.h"
#include "platform/win/headless.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/planner/calendarpopup.h"
#include "uilib/planner/kitcalendarbar.h"
#include "uilib/planner/kitcalendarmenubutton.h"
#include "tests/support/seedcorpus.h"
#include "plannertesthelpers.h"
#include "uilib/planner/kitplannerdates.h"

namespace kitcalendarbar_test {

using namespace menutest;

// Every date button in these tests carries this ID, which is what makes them share one date. The
// next ID up must stay without a date, because the first test checks that looking it up gives a
// null one.
constexpr UINT kDateCommand = 47301;

using plannertest::Day;
std::string Text(const COleDateTime& d) { return plannertest::DayText(d); }

// Turns a day into a point a test can click: the centre of the day's cell, converted from the
// calendar's client coordinates to screen coordinates. The calendar must be showing that day. If
// it isn't, the expectation fails with the date in its message, but the function still returns a
// point and the test goes on.
CPoint ScreenCell(CKitCalendar& cal, const COleDateTime& date) {
  CRect rect;
  EXPECT_TRUE(cal.GetDateRect(date, rect)) << Text(date);
  CPoint pt = rect.CenterPoint();
  cal.ClientToScreen(&pt);
  return pt;
}

// A window that counts the commands and selection notices a control bar sends it.
class Owner : public CWnd {
 public:
  // Keyed by the low word of wParam, the command ID. Reading an ID that was never sent through
  // operator[] gives 0, so tests can compare counts directly.
  std::map<UINT, int> commands;
  int notices = 0;
  BOOL CreateOwner() {
    return CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP | WS_VISIBLE, CRect(0, 300, 400, 600), nullptr, 0);
  }
  // Counts first and then passes the message on, so the counting changes nothing about how the
  // window behaves.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) ++commands[LOWORD(wParam)];
    if (message == KitCalendarSelChangedMessage()) ++notices;
    return CWnd::WindowProc(message, wParam, lParam);
  }
  // Tests keep an Owner on the stack, so the end of its window must not delete the object.
  void PostNcDestroy() override {}
};

// A look that records the borders it is asked to draw round a button: rectangle and state.
class CBorderLook : public CKitVisualManager {
  DECLARE_DYNCREATE(CBorderLook)
 public:
  // Static because the test installs the look by its runtime class and never holds the instance.
  // The list outlives a single draw, so it has to be cleared before each one that is checked.
  static inline std::vector<std::pair<CRect, int>> borders;
  void OnDrawButtonBorder(CDC* pDC, CKitLookButton* pButton, CRect rect, int nState) override {
    borders.push_back({rect, nState});
    CKitVisualManager::OnDrawButtonBorder(pDC, pButton, rect, nState);
  }
};
IMPLEMENT_DYNCREATE(CBorderLook, CKitVisualManager)

class CalendarBarTest : public MenuTest {
 protected:
  // The clock is fixed before the base fixture builds its windows, so that anything asking for
  // today gets 15 May 2024. The dates kept by command ID are shared by the whole process, so they
  // are copied here and put back in TearDown.
  void SetUp() override {
    SYSTEMTIME noon = {};
    noon.wYear = 2024;
    noon.wMonth = 5;
    noon.wDay = 15;
    noon.wHour = 12;
    AfxSetFixedTimeForTesting(&noon);
    dates_ = CKitCalendarMenuButton::GetDatesByCmdID();
    MenuTest::SetUp();
  }
  // The windows go first, while the clock and the shared dates are still those of the test. The
  // customization flag is cleared here too, because a test that stops at a failed ASSERT would
  // otherwise leave it set for the next one.
  void TearDown() override {
    MenuTest::TearDown();
    g_bKitToolbarCustomizeMode = FALSE;
    CKitCalendarMenuButton::SetDatesByCmdID(dates_);
    AfxSetFixedTimeForTesting(nullptr);
  }
  // Returns the button that sits in the bar, not the local one, which is gone on return. Layout
  // and idle work run before that, so the button already has its place when a test opens it. The
  // result is null if the bar's button is of another class, hence the ASSERT_NE checks in the
  // callers.
  CKitCalendarMenuButton* AddDateButton() {
    CKitCalendarMenuButton button(kDateCommand, "Date");
    button.SetMessageWnd(&sink);
    button.m_bText = TRUE;
    const int nIndex = bar->InsertButton(button);
    bar->AdjustLayout();
    frame->RecalcLayout();
    HeadlessRunUntilIdle();
    return dynamic_cast<CKitCalendarMenuButton*>(bar->GetButton(nIndex));
  }
  // Looks only at what the sink received, which is where AddDateButton points the buttons. A
  // command sent to another window, such as an Owner, is not counted here.
  int Commands(UINT id) const {
    int n = 0;
    for (const auto& r : sink.received) n += r.first == WM_COMMAND && r.second == id;
    return n;
  }

 private:
  std::map<UINT, COleDateTime> dates_;
};

TEST_F(CalendarBarTest, ADayChosenInOneButtonsDropDownReachesTheOtherButtonAndTheCommandOnce) {
  CKitCalendarMenuButton* first = AddDateButton();
  CKitCalendarMenuButton* second = AddDateButton();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  auto* popup = dynamic_cast<CCalendarPopup*>(Open(first));
  ASSERT_NE(popup, nullptr);
  CKitCalendar& cal = popup->GetCalendarBar()->GetCalendar();
  EXPECT_FALSE(cal.IsWeekNumbersEnabled());
  EXPECT_FALSE(cal.IsMultipleSelection());
  // No date was set for the command, so the calendar opens on the fixed today.
  EXPECT_EQ(Text(cal.GetFirstSelectedDate()), "2024-05-15");
  const CPoint pt = ScreenCell(cal, Day(2024, 5, 22));
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(first->GetPopupMenu(), nullptr);
  EXPECT_EQ(OpenPopupCount(), 0);
  EXPECT_EQ(Text(first->GetDate()), "2024-05-22");
  // The second button was never opened or clicked; it has the new day because both look it up
  // under the same command ID.
  EXPECT_EQ(Text(second->GetDate()), "2024-05-22");
  EXPECT_EQ(Text(CKitCalendarMenuButton::GetDateByCmdID(kDateCommand)), "2024-05-22");
  EXPECT_EQ(Commands(kDateCommand), 1);
  EXPECT_TRUE(IsNullPlannerDate(CKitCalendarMenuButton::GetDateByCmdID(kDateCommand + 1)));
}

// The button draws its own face: its border says pressed while it is pressed, checked or
// dropped down, hot while highlighted and in no other state, and nothing otherwise.
TEST_F(CalendarBarTest, TheButtonsBorderShowsItsState) {
  CKitCalendarMenuButton* button = AddDateButton();
  CClientDC dcScreen(nullptr);
  CDC dc;
  dc.CreateCompatibleDC(&dcScreen);
  const CRect rect(0, 0, 60, 24);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&dcScreen, rect.Width(), rect.Height());
  CBitmap* pOld = dc.SelectObject(&bmp);
  CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CBorderLook));
  struct Case {
    const char* name;
    UINT style;
    BOOL highlight;
    int border;  // the state of the one border drawn, -1 for none
  } cases[] = {
      {"plain", 0, FALSE, -1},
      {"hot", 0, TRUE, 2},
      {"pressed", KIT_TBBS_PRESSED, FALSE, 1},
      {"checked", KIT_TBBS_CHECKED, FALSE, 1},
      {"checked and hot", KIT_TBBS_CHECKED, TRUE, 1},
      {"disabled and hot", KIT_TBBS_DISABLED, TRUE, -1},
  };
  // The loop overwrites the style of a live button, so the original is kept to be put back at the
  // end.
  const UINT nStyle = button->m_nStyle;
  for (const Case& c : cases) {
    CBorderLook::borders.clear();
    button->m_nStyle = c.style;
    button->OnDraw(&dc, rect, nullptr, TRUE, FALSE, c.highlight, TRUE, TRUE);
    if (c.border < 0) {
      EXPECT_TRUE(CBorderLook::borders.empty()) << c.name;
    } else {
      // Has to be an ASSERT, since the next lines read element 0.
      ASSERT_EQ(CBorderLook::borders.size(), 1u) << c.name;
      EXPECT_EQ(CBorderLook::borders[0].first, rect) << c.name;
      EXPECT_EQ(CBorderLook::borders[0].second, c.border) << c.name;
    }
    EXPECT_EQ(button->m_nStyle, c.style) << c.name << ": the style comes back after drawing";
  }
  // In customization no border is drawn.
  CBorderLook::borders.clear();
  button->m_nStyle = KIT_TBBS_CHECKED;
  // The fifth argument is the customization flag, FALSE in the loop above. Checked and highlighted
  // gave one border with state 1 there, so its absence here is due to this flag alone.
  button->OnDraw(&dc, rect, nullptr, TRUE, TRUE, TRUE, TRUE, TRUE);
  EXPECT_TRUE(CBorderLook::borders.empty());
  button->m_nStyle = nStyle;
  CKitVisualManager::SetDefaultManager(nullptr);
  // The bitmap is declared after the DC and so is destroyed before it; it must be selected out by
  // then.
  dc.SelectObject(pOld);
}

TEST_F(CalendarBarTest, TheDropDownIsRefusedDuringCustomization) {
  CKitCalendarMenuButton* button = AddDateButton();
  g_bKitToolbarCustomizeMode = TRUE;
  EXPECT_EQ(Open(button), nullptr);
  EXPECT_EQ(OpenPopupCount(), 0);
  g_bKitToolbarCustomizeMode = FALSE;
  // The same button opens once the flag is cleared, which shows that the flag caused the refusal.
  EXPECT_NE(Open(button), nullptr);
}

TEST_F(CalendarBarTest, ATornOffBarStartsOnTheChosenDayWithoutWeekNumbers) {
  CKitCalendarMenuButton* button = AddDateButton();
  button->SetDate(Day(2024, 9, 3), TRUE);
  auto* popup = dynamic_cast<CCalendarPopup*>(Open(button));
  ASSERT_NE(popup, nullptr);
  CKitControlBar* torn = popup->CreateTearOffBar(frame, 0xE990, "Date");
  ASSERT_NE(torn, nullptr);
  auto* calBar = dynamic_cast<CKitCalendarBar*>(torn);
  ASSERT_NE(calBar, nullptr);
  EXPECT_EQ(Text(calBar->GetCalendar().GetFirstSelectedDate()), "2024-09-03");
  EXPECT_FALSE(calBar->GetCalendar().IsWeekNumbersEnabled());
  EXPECT_EQ(calBar->GetCommandID(), kDateCommand);
  // A date set on any button of the command reaches the torn-off bar's calendar.
  popup->DestroyWindow();
  HeadlessRunUntilIdle();
  button->SetDate(Day(2024, 10, 7), TRUE);
  EXPECT_EQ(Text(calBar->GetCalendar().GetFirstSelectedDate()), "2024-10-07");
  // A click on a day in the torn-off bar sets the buttons and sends the command to the owner.
  Owner owner;
  ASSERT_TRUE(owner.CreateOwner());
  // From here the bar's commands go to this window, where they can be counted.
  calBar->SetOwner(&owner);
  frame->dockManager.DockControlBar(calBar);
  frame->RecalcLayout();
  HeadlessRunUntilIdle();
  CKitCalendar& cal = calBar->GetCalendar();
  CRect rectCal;
  cal.GetClientRect(&rectCal);
  // The bar must be at least one month wide after docking, or the day to be clicked might have no
  // cell on screen.
  ASSERT_GE(rectCal.Width(), cal.GetMonthSize().cx);
  const CPoint pt = ScreenCell(cal, Day(2024, 10, 9));
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(Text(button->GetDate()), "2024-10-09");
  EXPECT_EQ(owner.commands[kDateCommand], 1);
  // The bar leaves the dock manager before its window is destroyed and the object deleted. The
  // owner goes last, as the bar refers to it until then.
  frame->dockManager.RemoveControlBar(calBar);
  calBar->DestroyWindow();
  delete calBar;
  owner.DestroyWindow();
}

// A calendar control is aligned to the top, whatever window style it is made with, and has no
// borders or gripper.
TEST_F(CalendarBarTest, AControlIsAlignedToTheTopWithoutBordersOrGripper) {
  Owner owner;
  ASSERT_TRUE(owner.CreateOwner());
  // One style lacks an alignment and the other already has the top one. Comparing under the full
  // CBRS_ALIGN_ANY mask also rules out a second alignment bit.
  for (const DWORD dwStyle : {(DWORD)(WS_CHILD | WS_VISIBLE), (DWORD)(WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP)}) {
    auto* control = new CKitCalendarBar;
    ASSERT_TRUE(control->CreateControl(&owner, CRect(10, 10, 250, 230), 4711, FALSE, dwStyle));
    EXPECT_EQ(control->GetBarStyle() & CBRS_ALIGN_ANY, (DWORD)CBRS_ALIGN_TOP) << std::hex << dwStyle;
    EXPECT_EQ(control->GetBarStyle() & (CBRS_BORDER_ANY | CBRS_GRIPPER), 0u) << std::hex << dwStyle;
  }
  owner.DestroyWindow();
}

TEST_F(CalendarBarTest, AControlBarReportsClickedDaysButNotScrollingClicks) {
  Owner owner;
  ASSERT_TRUE(owner.CreateOwner());
  auto* control = new CKitCalendarBar;
  ASSERT_TRUE(control->CreateControl(&owner, CRect(10, 10, 250, 230), 4711));
  HeadlessRunUntilIdle();
  CKitCalendar& cal = control->GetCalendar();
  cal.SetFirstMonth(2024, 5);
  HeadlessRunUntilIdle();
  // Setting up the calendar may already have sent notices, so counting starts just before the
  // click.
  owner.notices = 0;
  HeadlessClick(ScreenCell(cal, Day(2024, 5, 9)).x, ScreenCell(cal, Day(2024, 5, 9)).y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(owner.commands[4711], 1);
  EXPECT_EQ(owner.notices, 1);
  // A trailing day of the month after scrolls, selects and reports no day.
  CRect cells[42];
  int first = 0, prev = 0;
  // The grid has 6 rows of 7 cells. For May 2024 it starts on Sunday 28 April, so cell 41, the
  // last, is 28 April plus 41 days: 8 June, the date expected below.
  cal.GetDayRects(0, cells, first, prev);
  CPoint pt = cells[41].CenterPoint();
  cal.ClientToScreen(&pt);
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(cal.GetFirstMonth(), 6);
  EXPECT_EQ(Text(cal.GetFirstSelectedDate()), "2024-06-08");
  // Still the 1 from the click on 9 May, although the selected date has moved to June.
  EXPECT_EQ(owner.commands[4711], 1);
  // Without multiple selection a style change keeps the one day.
  control->SetCalendarStyle(CKitCalendarBar::kStyleWeekNumbers, CKitCalendarBar::kStyleWeekNumbers);
  EXPECT_TRUE(cal.IsWeekNumbersEnabled());
  EXPECT_EQ(Text(cal.GetFirstSelectedDate()), "2024-06-08");
  // Switching multiple selection off discards several days.
  control->SetCalendarStyle(CKitCalendarBar::kStyleMultipleSelection, CKitCalendarBar::kStyleMultipleSelection);
  // Adds to the selection instead of replacing it: 8 June is still selected, so the count becomes
  // 2.
  cal.SelectDate(Day(2024, 6, 9), TRUE);
  ASSERT_EQ(cal.GetSelectedCount(), 2);
  // The second argument names the style bits to change and the first gives their new values, so
  // this clears multiple selection and leaves the week numbers on.
  control->SetCalendarStyle(0, CKitCalendarBar::kStyleMultipleSelection);
  EXPECT_EQ(cal.GetSelectedCount(), 0);
  control->DestroyWindow();
  delete control;
  owner.DestroyWindow();
}

TEST_F(CalendarBarTest, ButtonsAndBarsRoundTripTheirArchives) {
  CKitCalendarMenuButton* live = AddDateButton();
  // Stores the date under the command ID. The button archived below never has a date set itself,
  // yet the loaded one finds this date through its ID.
  live->SetDate(Day(2023, 12, 24), FALSE);
  CKitCalendarMenuButton stored(kDateCommand, "Date");
  stored.m_nReserved1 = 7;
  stored.m_nReserved4 = -9;
  CMemFile file;
  {
    // The inner scope closes the archive, which flushes its buffer into the file before the file
    // is rewound and read.
    CArchive ar(&file, CArchive::store);
    stored.Serialize(ar);
  }
  file.SeekToBegin();
  CKitCalendarMenuButton loaded;
  {
    CArchive ar(&file, CArchive::load);
    loaded.Serialize(ar);
  }
  EXPECT_EQ(loaded.m_nID, kDateCommand);
  EXPECT_EQ(loaded.m_nReserved1, 7);
  // This field was never assigned on the stored button, so it must come back as -1 and not pick up
  // a neighbour's value.
  EXPECT_EQ(loaded.m_nReserved2, -1);
  EXPECT_EQ(loaded.m_nReserved4, -9);
  EXPECT_EQ(Text(loaded.GetDate()), "2023-12-24");  // the live button's date
  CKitCalendarMenuButton copy;
  copy.CopyFrom(loaded);
  EXPECT_EQ(copy.m_nReserved4, -9);
  EXPECT_EQ(Text(CKitCalendarMenuButton::GetDateByCmdID(kDateCommand)), "2023-12-24");

  // A bar keeps its command and notify flag.
  CKitCalendarBar barStored(Day(2024, 1, 2), 4242);
  CMemFile barFile;
  {
    CArchive ar(&barFile, CArchive::store);
    barStored.Serialize(ar);
  }
  barFile.SeekToBegin();
  CKitCalendarBar barLoaded;
  // A new bar has the flag on, while the stored one has it off. The FALSE after loading can
  // therefore only come from the archive.
  ASSERT_TRUE(barLoaded.IsNotifyOwner());
  {
    CArchive ar(&barFile, CArchive::load);
    barLoaded.Serialize(ar);
  }
  EXPECT_EQ(barLoaded.GetCommandID(), 4242u);
  EXPECT_FALSE(barLoaded.IsNotifyOwner());

  // The stored object of a torn-off calendar bar starts the toolbar-state fuzzer's corpus.
  CMemFile objectFile;
  {
    CArchive ar(&objectFile, CArchive::store);
    // Written through a CObject pointer, so the class information goes in ahead of the data,
    // unlike the direct Serialize call above.
    ar << static_cast<CObject*>(&barStored);
  }
  std::vector<BYTE> seed(1, 0x8);
  // The length is read before Detach, which hands the buffer to the caller and leaves the file
  // empty. The buffer comes from malloc, so it is released with free once the seed has its copy.
  const UINT nBytes = (UINT)objectFile.GetLength();
  BYTE* pBytes = objectFile.Detach();
  seed.insert(seed.end(), pBytes, pBytes + nBytes);
  free(pBytes);
  testsupport::KeepFuzzSeed("fuzz_toolbar_state_seeds", "calendar_bar_torn_off", seed.data(), seed.size());
}

TEST_F(CalendarBarTest, CalendarButtonsComeBackFromTheToolbarStateInTheRegistry) {
  CKitCalendarMenuButton* button = AddDateButton();
  // A value other than the default, so that finding it again shows the button's own fields were
  // stored.
  button->m_nReserved3 = 12;
  button->SetDate(Day(2022, 2, 2), TRUE);
  ASSERT_TRUE(bar->SaveState(nullptr, 5));
  tbtest::KeepStoredButtonsSeed(5, "calendar_menu_buttons");
  TestToolBar restored;
  ASSERT_TRUE(restored.Create(frame, WS_CHILD | CBRS_TOP, 0xE902));
  ASSERT_TRUE(restored.LoadState(nullptr, 5));
  CKitCalendarMenuButton* back = nullptr;
  // Searches by class instead of assuming an index, and stops at the first calendar button.
  for (int i = 0; i < restored.GetCount() && back == nullptr; ++i)
    back = dynamic_cast<CKitCalendarMenuButton*>(restored.GetButton(i));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->m_nID, kDateCommand);
  EXPECT_EQ(back->m_nReserved3, 12);
  EXPECT_EQ(Text(back->GetDate()), "2022-02-02");
  restored.DestroyWindow();
}

}  // namespace kitcalendarbar_test
