// The demo's "calendar" scene: a library frame with a toolbar holding two calendar menu buttons
// of one command, a calendar bar docked at the left (week numbers, Today button) and a date
// field in the client area. Beside it, headless only, a sheet of calendars for the reference
// pictures: one block with week numbers, marked, coloured and selected days and today's frame,
// and four blocks with gradient captions and a selected range.
//
// Headless it saves the frame ("uilib-demo-calendar.png") and the sheet in the base look, the
// VS2005 look and the English test locale, then drops a button's calendar down and picks a day,
// holds the bar's next arrow, picks a month in the bar's month picker and picks a day in the
// date field's drop-down, checking what each did. On a desktop it prints where xdotool is to
// press and what each press did.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "demo_clock.h"
#include "demo_desktop.h"
#include "demo_fonts.h"
#include "demo_frame.h"
#include "platform/controls/kitdatetimectrl.h"
#include "platform/core/locale.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "scene_table.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/base/kitvm_vs2005.h"
#include "uilib/docking/kitdockbar.h"
#include "uilib/planner/calendarpopup.h"
#include "uilib/planner/kitcalendar.h"
#include "uilib/planner/kitcalendarbar.h"
#include "uilib/planner/kitcalendarmenubutton.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace {

constexpr UINT kDateCommand = 47401;
constexpr UINT kCalendarBarId = 0xE901;

int g_failures = 0;
void Check(bool ok, const std::string& what) {
  if (!ok) {
    ++g_failures;
    printf("FAILED: %s\n", what.c_str());
  }
}

std::string DayText(const COleDateTime& d) {
  char buf[32];
  snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.GetYear(), d.GetMonth(), d.GetDay());
  return buf;
}

// Its update handler checks the date command while `checkDate` is set (as a command that shows
// a state would).
class CCalendarFrame : public CDemoDockingFrame {
 public:
  bool checkDate = false;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) override {
    if (nID == kDateCommand && nCode == (int)CN_UPDATE_COMMAND_UI && pExtra != nullptr) {
      auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
      pCmdUI->Enable(TRUE);
      pCmdUI->SetCheck(checkDate ? 1 : 0);
      return TRUE;
    }
    return CDemoDockingFrame::OnCmdMsg(nID, nCode, pExtra, pInfo);
  }
};

class CDemoToolBar : public CKitToolBar {
 public:
  void PostNcDestroy() override {}
};

class CDemoCalendarBar : public CKitCalendarBar {
 public:
  void PostNcDestroy() override {}
};

class CDemoDateField : public CKitDateTimeCtrl {
 public:
  int changes = 0;
  bool print = false;
  void OnDateChanged() override {
    ++changes;
    if (print) printf("date field changed: %s\n", DayText(GetDate()).c_str());
  }
};

struct Scene {
  CCalendarFrame* frame = nullptr;
  CDemoToolBar toolbar;
  CDemoCalendarBar bar;
  CDemoDateField field;
  CKitCalendarMenuButton* buttons[2] = {nullptr, nullptr};
};

// The scene's day: set before the scene's calendars are made, since they select today.
void SetSceneClock() { DemoSetClock(2026, 9, 15); }

BOOL Build(Scene& scene) {
  DemoPinFonts();
  scene.frame = new CCalendarFrame;
  CCalendarFrame* frame = scene.frame;
  if (!frame->Create(nullptr, "TAVERIX 日历演示", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(30, 20, 830, 560)))
    return FALSE;
  frame->m_bAutoMenuEnable = FALSE;
  frame->m_dockManager.Create(frame);
  if (!frame->m_dockManager.EnableDocking(CBRS_ALIGN_ANY)) return FALSE;

  // Two buttons of one command, a separator between them.
  if (!scene.toolbar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE900)) return FALSE;
  scene.toolbar.SetWindowText("日期");
  for (int i = 0; i < 2; ++i) {
    CKitCalendarMenuButton button(kDateCommand, i == 0 ? "开始日期" : "同一日期");
    button.m_bText = TRUE;
    button.SetMessageWnd(frame);
    if (i == 1) scene.toolbar.InsertSeparator();
    const int nIndex = scene.toolbar.InsertButton(button);
    scene.buttons[i] = dynamic_cast<CKitCalendarMenuButton*>(scene.toolbar.GetButton(nIndex));
  }
  scene.toolbar.EnableDocking(CBRS_ALIGN_ANY);
  frame->m_dockManager.DockControlBar(&scene.toolbar);

  // The calendar bar at the left: week numbers and the Today button.
  if (!scene.bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_GRIPPER, kCalendarBarId, FALSE)) return FALSE;
  scene.bar.SetWindowText("日历");
  scene.bar.GetCalendar().EnableTodayButton(TRUE);
  scene.bar.SetCalendarStyle(CKitCalendarBar::kStyleWeekNumbers, CKitCalendarBar::kStyleWeekNumbers);
  scene.bar.EnableDocking(CBRS_ALIGN_ANY);
  frame->m_dockManager.DockControlBar(&scene.bar, KIT_IDW_DOCKBAR_LEFT);

  // The date field in the client area, above the documents' area.
  if (!scene.field.Create(CRect(0, 0, 160, 24), frame, 0xE840)) return FALSE;
  scene.field.SetDate(COleDateTime(2026, 10, 8, 14, 30, 0));
  frame->ShowWindow(SW_SHOW);
  frame->RecalcLayout();
  ::SetWindowLongPtrA(frame->m_hWndMDIClient, GWL_STYLE,
                      ::GetWindowLongPtrA(frame->m_hWndMDIClient, GWL_STYLE) | WS_CLIPSIBLINGS);
  CRect rectBar;
  scene.bar.GetWindowRect(&rectBar);
  frame->ScreenToClient(&rectBar);
  scene.field.SetWindowPos(&CWnd::wndTop, rectBar.right + 200, rectBar.top + 40, 160, 24, SWP_NOACTIVATE);
  frame->UpdateWindow();
  return scene.buttons[0] != nullptr && scene.buttons[1] != nullptr;
}

void Destroy(Scene& scene) {
  scene.field.DestroyWindow();
  scene.bar.DestroyWindow();
  scene.toolbar.DestroyWindow();
  scene.frame->DestroyWindow();
  delete scene.frame;
  scene.frame = nullptr;
  DemoSetClock(0, 0, 0);
}

// The sheet of the reference pictures: one block and four blocks.
class CSheet : public CWnd {
 public:
  CKitCalendar one, four;
  void PostNcDestroy() override {}
};

BOOL BuildSheet(CSheet& sheet) {
  if (!sheet.CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_BTNFACE + 1)), "日历样张",
                      WS_POPUP | WS_VISIBLE, 0, 0, 620, 360, nullptr, nullptr))
    return FALSE;
  if (!sheet.one.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 200, 230), &sheet, 1)) return FALSE;
  if (!sheet.four.Create(WS_CHILD | WS_VISIBLE, CRect(210, 10, 610, 350), &sheet, 2)) return FALSE;
  CKitCalendar& one = sheet.one;
  one.EnableWeekNumbers(TRUE);
  one.EnableTodayButton(TRUE);
  one.SetFirstMonth(2026, 9);
  one.SelectDate(COleDateTime(2026, 9, 17, 0, 0, 0), FALSE, FALSE, TRUE);
  CArray<COleDateTime, const COleDateTime&> marked;
  marked.Add(COleDateTime(2026, 9, 3, 0, 0, 0));
  marked.Add(COleDateTime(2026, 9, 10, 0, 0, 0));
  marked.Add(COleDateTime(2026, 9, 17, 0, 0, 0));
  one.SetMarkedDates(marked);
  one.SetDateColor(COleDateTime(2026, 9, 24, 0, 0, 0), RGB(200, 0, 0));
  CKitCalendar& four = sheet.four;
  four.EnableMultipleSelection(TRUE, TRUE);
  four.EnableWeekNumbers(TRUE);
  four.EnableGradientFillCaption(TRUE);
  four.SetFirstDayOfWeek(1);
  four.SetFirstMonth(2026, 9);
  CList<COleDateTime, const COleDateTime&> range;
  for (int d = 21; d <= 25; ++d) range.AddTail(COleDateTime(2026, 9, d, 0, 0, 0));
  range.AddTail(COleDateTime(2026, 11, 2, 0, 0, 0));
  four.SetSelectedDates(range, FALSE, TRUE);
  four.SetMarkedDates(marked);
  return TRUE;
}

void SaveSheet(CSheet& sheet, const std::string& path, const char* what) {
  sheet.one.RecalcLayout(FALSE);
  sheet.four.RecalcLayout(FALSE);
  sheet.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  HeadlessRunUntilIdle();
  Check(HeadlessSaveWindowPng(sheet.m_hWnd, path.c_str()) != FALSE, std::string("the sheet was saved ") + what);
}

CPoint ScreenCenter(CWnd* pWnd, const CRect& rect) {
  CPoint pt = rect.CenterPoint();
  pWnd->ClientToScreen(&pt);
  return pt;
}
CPoint DayPoint(CKitCalendar& cal, const COleDateTime& day) {
  CRect rect;
  cal.GetDateRect(day, rect);
  return ScreenCenter(&cal, rect);
}
CPoint ButtonPoint(Scene& scene, int i) { return ScreenCenter(&scene.toolbar, scene.buttons[i]->Rect()); }
CPoint CaptionPoint(CKitCalendar& cal) {
  CRect rect;
  cal.GetMonthRect(0, rect);
  return ScreenCenter(&cal, CRect(rect.left, rect.top, rect.right, rect.top + cal.GetCellSize().cy + 2));
}
CPoint FieldArrowPoint(Scene& scene) { return ScreenCenter(&scene.field, scene.field.GetArrowRect()); }
// Row 5 of an open month picker (two months after the pressed one).
CPoint PickerRowPoint() {
  CRect rect;
  ::GetWindowRect(::GetCapture(), &rect);
  const int nRow = (rect.Height() - 2) / 7;
  return CPoint(rect.CenterPoint().x, rect.top + 1 + 5 * nRow + nRow / 2);
}
int MonthNumber(CKitCalendar& cal) { return cal.GetFirstYear() * 12 + cal.GetFirstMonth() - 1; }

void Click(CPoint pt) {
  HeadlessMouseMove(pt.x, pt.y);
  HeadlessRunUntilIdle();
  HeadlessMouseDown(pt.x, pt.y);
  HeadlessRunUntilIdle();
  HeadlessMouseUp(pt.x, pt.y);
  HeadlessRunUntilIdle();
}

void Redraw(Scene& scene) {
  scene.frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  HeadlessRunUntilIdle();
}

}  // namespace

int RunCalendarSceneHeadless(const std::string& outDir) {
  HeadlessSetScreenSize(900, 600);
  SetSceneClock();
  Scene scene;
  const BOOL built = Build(scene);
  Check(built != FALSE, "the scene could be made");
  if (!built) return 1;
  Redraw(scene);
  Check(HeadlessSaveWindowPng(scene.frame->m_hWnd, (outDir + "/uilib-demo-calendar.png").c_str()) != FALSE,
        "the frame's picture was written");
  {
    CSheet sheet;
    Check(BuildSheet(sheet) != FALSE, "the sheet could be made");
    SaveSheet(sheet, outDir + "/uilib-demo-calendar-sheet.png", "in the base look");
    CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitVisualManagerVS2005));
    SaveSheet(sheet, outDir + "/uilib-demo-calendar-sheet-vs2005.png", "in the VS2005 look");
    CKitVisualManager::SetDefaultManager(nullptr);
    AfxSetUserDefaultLocale(AFX_LCID_EN_US);
    SaveSheet(sheet, outDir + "/uilib-demo-calendar-sheet-english.png", "in the English locale");
    AfxSetUserDefaultLocale(AFX_LCID_ZH_CN);
    sheet.DestroyWindow();
  }
  Redraw(scene);

  // A day picked in the first button's drop-down reaches both buttons and the frame once.
  Click(ButtonPoint(scene, 0));
  auto* popup = dynamic_cast<CCalendarPopup*>(scene.buttons[0]->GetPopupMenu());
  Check(popup != nullptr, "the first button dropped its calendar down");
  if (popup != nullptr) {
    CKitCalendar& cal = popup->GetCalendarBar()->GetCalendar();
    Check(DayText(cal.GetFirstSelectedDate()) == "2026-09-15", "the drop-down shows the button's day");
    Click(DayPoint(cal, COleDateTime(2026, 9, 22, 0, 0, 0)));
  }
  Check(scene.buttons[0]->GetPopupMenu() == nullptr, "the drop-down closed");
  Check(DayText(scene.buttons[1]->GetDate()) == "2026-09-22", "the other button has the day");
  Check(DayText(CKitCalendarMenuButton::GetDateByCmdID(kDateCommand)) == "2026-09-22", "the command has the day");
  Check(std::count(scene.frame->commands.begin(), scene.frame->commands.end(), kDateCommand) == 1,
        "the command reached the frame once");

  // Checked by the command's handler, both buttons of the command are framed as pressed in round
  // their whole rectangles: the second one's outer left and right columns change too, which its
  // label's face leaves alone.
  {
    const CRect rect = scene.buttons[1]->Rect();
    auto edge = [&]() {
      std::vector<COLORREF> pixels;
      for (int y = rect.top; y < rect.bottom; ++y)
        for (int x : {(int)rect.left, (int)rect.right - 1})
          pixels.push_back(HeadlessWindowPixel(scene.toolbar.m_hWnd, x, y));
      return pixels;
    };
    const std::vector<COLORREF> plain = edge();
    scene.frame->checkDate = true;
    scene.toolbar.OnUpdateCmdUI(scene.frame, FALSE);
    Redraw(scene);
    const std::vector<COLORREF> checked = edge();
    size_t changed = 0;
    for (size_t i = 0; i < plain.size() && i < checked.size(); ++i) changed += plain[i] != checked[i];
    Check((scene.buttons[1]->m_nStyle & KIT_TBBS_CHECKED) != 0 && changed > (size_t)rect.Height(),
          "a checked date button is framed as pressed in");
    Check(HeadlessSaveWindowPng(scene.toolbar.m_hWnd, (outDir + "/uilib-demo-calendar-button-checked.png").c_str()) !=
              FALSE,
          "the toolbar's picture was written");
    scene.frame->checkDate = false;
    scene.toolbar.OnUpdateCmdUI(scene.frame, FALSE);
    Redraw(scene);
  }

  // The bar's next arrow held for 700 ms: at once, at 300 and at 600 ms.
  CKitCalendar& barCal = scene.bar.GetCalendar();
  const int nStart = MonthNumber(barCal);
  const CPoint next = ScreenCenter(&barCal, barCal.GetNextRect());
  HeadlessMouseMove(next.x, next.y);
  HeadlessMouseDown(next.x, next.y);
  HeadlessAdvanceAndRun(700);
  HeadlessMouseUp(next.x, next.y);
  HeadlessRunUntilIdle();
  Check(MonthNumber(barCal) == nStart + 3, "the held arrow scrolled three months");

  // The caption pressed, the row two months on chosen.
  const CPoint caption = CaptionPoint(barCal);
  HeadlessMouseMove(caption.x, caption.y);
  HeadlessMouseDown(caption.x, caption.y);
  HeadlessRunUntilIdle();
  Check(barCal.IsMonthPickerOpen(), "the month picker opened");
  if (barCal.IsMonthPickerOpen()) {
    Redraw(scene);
    const CPoint row = PickerRowPoint();
    HeadlessMouseMove(row.x, row.y);
    HeadlessRunUntilIdle();
    HeadlessMouseUp(row.x, row.y);
    HeadlessRunUntilIdle();
  }
  Check(!barCal.IsMonthPickerOpen() && MonthNumber(barCal) == nStart + 5, "the picked month shows");

  // The date field's calendar: a day picked closes it and changes the field once.
  Click(FieldArrowPoint(scene));
  auto* pDrop = dynamic_cast<CKitCalendar*>(scene.field.GetDropDown());
  Check(pDrop != nullptr, "the date field dropped its calendar down");
  if (pDrop != nullptr) {
    CRect rectDrop, rectField;
    pDrop->GetWindowRect(&rectDrop);
    scene.field.GetWindowRect(&rectField);
    Check(rectDrop.right == rectField.right && rectDrop.top == rectField.bottom, "it opened under the field");
    Click(DayPoint(*pDrop, COleDateTime(2026, 10, 20, 0, 0, 0)));
  }
  Check(scene.field.GetDropDown() == nullptr && scene.field.changes == 1 &&
            DayText(scene.field.GetDate()) == "2026-10-20",
        "the picked day closed the drop-down and changed the field once");

  Destroy(scene);
  printf("%s\n", g_failures ? "uilib demo calendar: FAILED" : "uilib demo calendar: all checks passed");
  return g_failures ? 1 : 0;
}

namespace {
// What the desktop run reports as xdotool drives it: where to press next, and what changed.
Scene* g_pScene = nullptr;
bool g_popupPrinted = false, g_pickerPrinted = false, g_dropPrinted = false;
int g_pickerBase = -1, g_lastMonth = -1;
std::string g_lastDates;
void CALLBACK WatchCalendar(HWND, UINT, UINT_PTR, DWORD) {
  Scene& scene = *g_pScene;
  auto* popup = dynamic_cast<CCalendarPopup*>(scene.buttons[0]->GetPopupMenu());
  if (popup != nullptr && popup->IsWindowVisible() && !g_popupPrinted) {
    g_popupPrinted = true;
    const CPoint pt = DayPoint(popup->GetCalendarBar()->GetCalendar(), COleDateTime(2026, 9, 22, 0, 0, 0));
    printf("popup day at %d,%d\n", (int)pt.x, (int)pt.y);
  }
  CKitCalendar& cal = scene.bar.GetCalendar();
  if (cal.IsMonthPickerOpen() && !g_pickerPrinted) {
    g_pickerPrinted = true;
    g_pickerBase = MonthNumber(cal);
    const CPoint pt = PickerRowPoint();
    printf("picker row at %d,%d\n", (int)pt.x, (int)pt.y);
  }
  if (MonthNumber(cal) != g_lastMonth) {
    g_lastMonth = MonthNumber(cal);
    printf("bar shows %d-%d\n", cal.GetFirstYear(), cal.GetFirstMonth());
    if (g_pickerBase >= 0 && !cal.IsMonthPickerOpen() && g_lastMonth == g_pickerBase + 2)
      printf("picker chose two months on\n");
  }
  auto* pDrop = dynamic_cast<CKitCalendar*>(scene.field.GetDropDown());
  if (pDrop != nullptr && !g_dropPrinted) {
    g_dropPrinted = true;
    const CPoint pt = DayPoint(*pDrop, COleDateTime(2026, 10, 20, 0, 0, 0));
    printf("drop-down day at %d,%d\n", (int)pt.x, (int)pt.y);
  }
  const std::string dates = DayText(scene.buttons[0]->GetDate()) + " " + DayText(scene.buttons[1]->GetDate());
  if (dates != g_lastDates) {
    g_lastDates = dates;
    printf("button dates: %s\n", dates.c_str());
  }
  fflush(stdout);
}
}  // namespace

int RunCalendarSceneDesktop(int seconds, const std::string& shot) {
  SetSceneClock();
  Scene scene;
  if (!Build(scene)) return 1;
  scene.frame->printCommands = true;
  scene.field.print = true;
  g_pScene = &scene;
  const CPoint b = ButtonPoint(scene, 0),
               n = ScreenCenter(&scene.bar.GetCalendar(), scene.bar.GetCalendar().GetNextRect());
  const CPoint c = CaptionPoint(scene.bar.GetCalendar()), f = FieldArrowPoint(scene);
  printf("button at %d,%d\n", (int)b.x, (int)b.y);
  printf("next arrow at %d,%d\n", (int)n.x, (int)n.y);
  printf("caption at %d,%d\n", (int)c.x, (int)c.y);
  printf("date arrow at %d,%d\n", (int)f.x, (int)f.y);
  fflush(stdout);
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &WatchCalendar);
  RunDesktopSeconds(seconds, shot);
  ::KillTimer(nullptr, timer);
  g_pScene = nullptr;
  printf("frame commands: %d\n",
         (int)std::count(scene.frame->commands.begin(), scene.frame->commands.end(), kDateCommand));
  printf("date field changes: %d\n", scene.field.changes);
  Destroy(scene);
  return 0;
}

DEMO_SCENE(calendar, RunCalendarSceneHeadless, RunCalendarSceneDesktop);
