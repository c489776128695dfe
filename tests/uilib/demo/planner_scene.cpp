// The demo's "planner" scene: a library MDI frame with a calendar bar docked at the left and one
// document whose view is a planner: the week of 2026-09-14 with its appointments, linked to the
// bar's calendar, which shows the planner's days as its selection and marks the timed ones.
//
// Headless it saves the frame ("uilib-demo-planner.png"), then edits a description in place the
// way a person does: a click selects an appointment, a second click on its text starts the
// click-to-edit timer, and a third of the double-click time later the editor opens. Chinese text
// and Enter apply through the control's update (the view's hook sees it), Esc keeps the old text
// and a refusing view brings the old text back. Then the keys move the week view's selected
// day, the planner switches to the month view ("uilib-demo-planner-month.png") and a wheel turn
// scrolls it by a week. Back in the week of 14 September, the key W switches the planner to the
// work week, which gets a busier Monday (overlapping boxes, an all-day bar, a reminder of no
// length): the frame is resized, the grid scrolled, rows selected with Shift and the arrow keys,
// and a subject edited in place; the work week is saved ("uilib-demo-planner-workweek.png").
// Last, in the day view of 30-minute rows, the bottom edge of Monday's lesson dragged to the
// 11:30 row ends it at 12:00 ("uilib-demo-planner-day-resize.png"), and a second drag given up
// with Esc stores nothing. Then a second document opens beside the first and appointments are
// dragged with the mouse within the first planner's week, to the second planner without a key
// and with Ctrl, and onto a day of the calendar bar ("uilib-demo-planner-drag.png"). Then the
// day, week and month views are printed through the view's print command to PDF files
// (rendered back as "uilib-demo-planner-print-<view>.png") and shown in the print preview
// ("uilib-demo-planner-print-<view>-preview.png"), whose repaint must draw the same page. On a
// desktop it prints where xdotool is to click and drag, what each edit and drag did, the
// planner's type and date changes; Ctrl+1 to Ctrl+4 switch it to the day, work-week, week and
// month views there, Ctrl+P prints the first planner's view through the print dialog, Ctrl+F2
// shows it in the print preview (the program says whether the job and the preview left a print
// object behind and whether the preview's page paints the same twice), and D opens the second
// planner.
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "demo_clock.h"
#include "demo_desktop.h"
#include "demo_fonts.h"
#include "demo_frame.h"
#include "platform/app/winapp.h"
#include "platform/win/backend.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "scene_table.h"
#include "uilib/base/kitglobal.h"
#include "uilib/docking/kitdockbar.h"
#include "uilib/frames/kitmdichildwnd.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitappointmentstorage.h"
#include "uilib/planner/kitcalendar.h"
#include "uilib/planner/kitcalendarbar.h"
#include "uilib/planner/kitplannermanagerview.h"
#include "uilib/planner/kitplannerprint.h"
#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitplannerviewday.h"
#include "uilib/preview/kitprintpreviewview.h"

namespace {

constexpr UINT kPlannerBarId = 0xE911;
constexpr DWORD kPlannerDocumentStyle =
    WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

int g_plannerFailures = 0;
void PlannerCheck(bool ok, const std::string& what) {
  if (!ok) {
    ++g_plannerFailures;
    printf("FAILED: %s\n", what.c_str());
  }
}

// The hosting view of the document: it counts the updates its control reports and may refuse
// them.
class CDemoPlannerView : public CKitPlannerManagerView {
 public:
  int updates = 0;
  bool refuseUpdates = false;
  bool print = false;
  std::string dateChanges;  // the dates the view was told of, in order
  // While dragging between the planners: the notifications heard, in order.
  bool record = false;
  std::string heard;
  void Heard(const std::string& what) {
    if (record) heard += (heard.empty() ? "" : " ") + what;
  }
  LRESULT OnBeforeUpdateAppointment(LPARAM) override {
    Heard("before-update");
    return refuseUpdates ? -1 : 0;
  }
  void OnAddAppointment(LPARAM) override { Heard("add"); }
  LRESULT OnRemoveAppointment(LPARAM) override {
    Heard("remove");
    return 0;
  }
  void OnDropAppointments() override { Heard("drop"); }
  void OnDragAppointments(WPARAM effect) override { Heard("drag " + std::to_string(effect)); }
  BOOL OnBeginChangeOperation(WPARAM operation) override {
    Heard("begin " + std::to_string(operation));
    return TRUE;
  }
  void OnEndChangeOperation(WPARAM operation, LPARAM result) override {
    Heard("end " + std::to_string(operation) + "," + std::to_string(result));
  }
  void OnUpdateAppointment(LPARAM lParam) override {
    Heard("update");
    ++updates;
    if (print && lParam != 0)
      printf("updated: %s\n", (LPCSTR) reinterpret_cast<CKitAppointment*>(lParam)->GetDescription());
    fflush(stdout);
  }
  // W shows the work week, with the appointments of a busier Monday.
  void OnPlannerKeyDown(WPARAM key, UINT, UINT) override;
  void OnDateChanged() override {
    const COleDateTime date = GetPlanner().GetDate();
    char text[16];
    snprintf(text, sizeof text, "%04d-%02d-%02d", date.GetYear(), date.GetMonth(), date.GetDay());
    dateChanges += std::string(dateChanges.empty() ? "" : " ") + text;
    if (print) printf("date changed: %s\n", text);
    fflush(stdout);
  }
  void OnTypeChanged(WPARAM, LPARAM newType) override {
    if (print) printf("type changed to %d\n", (int)newType);
    fflush(stdout);
  }
  void PostNcDestroy() override {}
  // The framework's print command (print dialog, job, printer DC) for the scene's print steps.
  void PrintDocument() { OnFilePrint(); }
};

class CPlannerFrame : public CDemoDockingFrame {};

class CDemoPlannerBar : public CKitCalendarBar {
 public:
  void PostNcDestroy() override {}
};

struct PlannerScene {
  CPlannerFrame* frame = nullptr;
  CDemoPlannerBar bar;
  CKitMDIChildWnd* child = nullptr;
  CDemoPlannerView* view = nullptr;
  // The second document's planner, beside the first, for dragging between them.
  CKitMDIChildWnd* secondChild = nullptr;
  CDemoPlannerView* secondView = nullptr;
};

struct SceneAppointment {
  int day, hour, minute, finishDay, finishHour, finishMinute;
  const char* text;
  COLORREF colour;
  bool allDay;
};
const SceneAppointment kWeek[] = {
    {14, 9, 0, 14, 10, 0, "语文备课", 0xFF000000, false},
    {14, 14, 30, 14, 15, 15, "Staff meeting", RGB(200, 230, 255), false},
    {15, 8, 0, 15, 8, 45, "数学 初二(3)班", 0xFF000000, false},
    {15, 0, 0, 17, 0, 0, "物理实验周", RGB(255, 235, 200), true},
    {16, 10, 0, 16, 11, 30, "期中试卷审核", RGB(220, 250, 220), false},
    {17, 22, 0, 18, 1, 0, "Parents' evening", 0xFF000000, false},
    {18, 13, 0, 18, 14, 0, "化学 实验报告", 0xFF000000, false},
    {19, 9, 30, 19, 11, 0, "运动会", RGB(255, 220, 220), false},
};

void SetPlannerSceneClock() { DemoSetClock(2026, 9, 16); }

// The work week's Monday: boxes side by side where they overlap, an all-day bar, a reminder.
const SceneAppointment kBusyMonday[] = {
    {14, 9, 30, 14, 11, 0, "教研会", RGB(200, 230, 255), false},
    {14, 10, 0, 14, 10, 30, "批改作业", 0xFF000000, false},
    {14, 0, 0, 14, 0, 0, "值日", RGB(230, 230, 250), true},
    {15, 11, 0, 15, 11, 0, "提醒", 0xFF000000, false},
};

void AddSceneAppointments(CKitPlannerManagerCtrl& planner, const SceneAppointment* list, size_t count) {
  for (size_t i = 0; i < count; i++) {
    const SceneAppointment& s = list[i];
    auto* appointment = new CKitAppointment;
    appointment->SetInterval(COleDateTime(2026, 9, s.day, s.hour, s.minute, 0),
                             COleDateTime(2026, 9, s.finishDay, s.finishHour, s.finishMinute, 0));
    appointment->SetAllDay(s.allDay);
    appointment->SetDescription(s.text);
    appointment->SetBackgroundColor(s.colour);
    planner.AddAppointment(appointment, FALSE, FALSE);
  }
}

void CDemoPlannerView::OnPlannerKeyDown(WPARAM key, UINT, UINT) {
  CKitPlannerManagerCtrl& planner = GetPlanner();
  if (key != 'W' || planner.GetType() == PlannerTypeWorkWeek) return;
  AddSceneAppointments(planner, kBusyMonday, std::size(kBusyMonday));
  planner.SetType(PlannerTypeWorkWeek);
  // The work week of the scene's week, wherever the other views left the date.
  planner.SetDate(COleDateTime(2026, 9, 14, 0, 0, 0));
  planner.QueryAppointments();
  planner.AdjustLayout(TRUE);
}

std::string SceneTime(const COleDateTime& t) {
  char text[40];
  snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(),
           t.GetMinute());
  return text;
}

// What the work week shows, in the lines the desktop run prints and the headless run checks.
struct WorkWeekState {
  std::string type, rows, scroll, selection;
};
WorkWeekState ReadWorkWeek(CKitPlannerManagerCtrl& planner) {
  WorkWeekState state;
  auto* view = dynamic_cast<CKitPlannerViewDay*>(planner.GetCurrentView());
  if (planner.GetType() != PlannerTypeWorkWeek || view == nullptr) return state;
  state.type = "work week: " + SceneTime(planner.GetDateStart()).substr(0, 10) + " to " +
               SceneTime(planner.GetDateEnd()).substr(0, 10);
  char text[80];
  snprintf(text, sizeof text, "rows: page %d height %d", view->GetScrollPage(), view->GetCaptionHeight());
  state.rows = text;
  snprintf(text, sizeof text, "scroll offset: %d", view->GetScrollOffset());
  state.scroll = text;
  const COleDateTime& a = planner.GetSelectionStart();
  const COleDateTime& b = planner.GetSelectionEnd();
  const COleDateTime& low = a < b ? a : b;
  const COleDateTime& high = a < b ? b : a;
  // The selection ends at the last second of its last row.
  const int minutes = (int)(high - low + COleDateTimeSpan(0, 0, 0, 1)).GetTotalMinutes();
  snprintf(text, sizeof text, "selection: %s rows %d", SceneTime(low).c_str(),
           minutes / GetTimeScaleMinutes(planner.GetTimeScale()));
  state.selection = text;
  return state;
}

// A point of the grid, on the screen: the day column and the row from the top of the grid.
CPoint GridPoint(CKitPlannerManagerCtrl& planner, int day, int row) {
  CKitPlannerView* view = planner.GetCurrentView();
  const CRect column = view->GetDayRects()[day];
  CPoint point(column.left + column.Width() / 2, column.top + row * view->GetCaptionHeight() + 3);
  planner.ClientToScreen(&point);
  return point;
}

BOOL BuildPlanner(PlannerScene& scene) {
  DemoPinFonts();
  scene.frame = new CPlannerFrame;
  CPlannerFrame* frame = scene.frame;
  if (!frame->Create(nullptr, "TAVERIX 日程演示", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(30, 20, 930, 600)))
    return FALSE;
  frame->m_bAutoMenuEnable = FALSE;
  frame->m_dockManager.Create(frame);
  if (!frame->m_dockManager.EnableDocking(CBRS_ALIGN_ANY)) return FALSE;
  if (!scene.bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_GRIPPER, kPlannerBarId, TRUE)) return FALSE;
  scene.bar.SetWindowText("日历");
  scene.bar.EnableDocking(CBRS_ALIGN_ANY);
  frame->m_dockManager.DockControlBar(&scene.bar, KIT_IDW_DOCKBAR_LEFT);
  frame->ShowWindow(SW_SHOW);

  scene.child = new CKitMDIChildWnd;
  if (!scene.child->Create(nullptr, "本周日程", kPlannerDocumentStyle, CFrameWnd::rectDefault, frame)) return FALSE;
  scene.view = new CDemoPlannerView;
  if (!scene.view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), scene.child,
                          AFX_IDW_PANE_FIRST))
    return FALSE;
  scene.child->SetActiveView(scene.view);
  scene.child->ActivateFrame(SW_SHOWMAXIMIZED);

  CKitPlannerManagerCtrl& planner = scene.view->GetPlanner();
  planner.SetType(PlannerTypeWeek, FALSE);
  planner.SetDate(COleDateTime(2026, 9, 14, 0, 0, 0), FALSE);
  AddSceneAppointments(planner, kWeek, std::size(kWeek));
  planner.QueryAppointments();
  planner.AdjustLayout(FALSE);
  planner.SetCalendar(&scene.bar.GetCalendar());
  scene.child->RecalcLayout();
  frame->RecalcLayout();
  frame->UpdateWindow();
  return TRUE;
}

void DestroyPlanner(PlannerScene& scene) {
  scene.bar.GetCalendar().SetPlanner(nullptr);
  if (scene.frame != nullptr) {
    scene.frame->DestroyWindow();
    delete scene.frame;
  }
  delete scene.view;
  delete scene.secondView;
  HeadlessRunUntilIdle();
}

std::string DayText(const COleDateTime& date) {
  char text[16];
  snprintf(text, sizeof text, "%04d-%02d-%02d", date.GetYear(), date.GetMonth(), date.GetDay());
  return text;
}

CKitAppointment* FindShown(CKitPlannerManagerCtrl& planner, const char* description) {
  const auto& query = planner.GetQueryAppointments();
  for (int i = 0; i < (int)query.GetSize(); i++)
    if (query[i] != nullptr && query[i]->GetDescription() == description) return query[i];
  return nullptr;
}

// A point on the screen inside the text of the appointment's box.
CPoint TextPoint(CKitPlannerManagerCtrl& planner, CKitAppointment* appointment) {
  CRect text = appointment->GetRectToolTip(appointment->GetStart());
  if (text.IsRectEmpty()) text = appointment->GetRectDraw(appointment->GetStart());
  CPoint point(text.left + text.Width() * 2 / 3, text.CenterPoint().y);
  planner.ClientToScreen(&point);
  return point;
}

// Runs the queue as the program's message loop does, the windows' filters first (the editor
// ends its edit on Enter, Tab and Esc there).
void PumpWithFilters(HWND top) {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      ::PostQuitMessage((int)msg.wParam);
      break;
    }
    if (CWnd::WalkPreTranslateTree(top, &msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  HeadlessRunUntilIdle();
}

void PlannerKey(HWND top, UINT vk) {
  HeadlessKeyDown(vk);
  PumpWithFilters(top);
  HeadlessKeyUp(vk);
  PumpWithFilters(top);
}

// In the open editor: Shift+End selects the old text from the caret at its start, the typing
// replaces it and Enter applies it.
void ReplaceText(HWND top, const char* text) {
  HeadlessKeyDown(VK_SHIFT);
  PlannerKey(top, VK_END);
  HeadlessKeyUp(VK_SHIFT);
  HeadlessType(text);
  PumpWithFilters(top);
  PlannerKey(top, VK_RETURN);
}

void PlannerClick(CPoint point) {
  HeadlessMouseMove(point.x, point.y);
  HeadlessRunUntilIdle();
  HeadlessMouseDown(point.x, point.y);
  HeadlessRunUntilIdle();
  HeadlessMouseUp(point.x, point.y);
  HeadlessRunUntilIdle();
}

// Select, click the text again, let a third of the double-click time pass: the editor opens.
bool OpenEditor(CKitPlannerManagerCtrl& planner, const char* description) {
  CKitAppointment* appointment = FindShown(planner, description);
  if (appointment == nullptr) return false;
  PlannerClick(TextPoint(planner, appointment));
  appointment = FindShown(planner, description);
  if (appointment == nullptr || !appointment->IsSelected()) return false;
  if (planner.GetCurrentView()->IsEditTimerRunning()) return false;  // a selecting click does not edit
  // Past the double-click time, so that the second click is a click of its own.
  HeadlessAdvanceAndRun(::GetDoubleClickTime() + 10);
  PlannerClick(TextPoint(planner, appointment));
  if (planner.GetEditControl() != nullptr) return false;  // not before the timer
  HeadlessAdvanceAndRun(::GetDoubleClickTime() / 3 + 20);
  return planner.GetEditControl() != nullptr;
}

// The week view's keys, then the month view and its wheel.
bool WeekAndMonthSteps(PlannerScene& scene, const std::string& outDir) {
  CKitPlannerManagerCtrl& planner = scene.view->GetPlanner();
  const HWND top = scene.frame->m_hWnd;
  bool ok = planner.GetType() == PlannerTypeWeek;
  // Saturday and Sunday share the lower right cell.
  const auto& cells = planner.GetCurrentView()->GetDayRects();
  ok = ok && cells.GetSize() == 7 && cells[5].left == cells[6].left && cells[6].top == cells[5].bottom + 1;
  PlannerCheck(ok, "the week view puts Saturday over Sunday");
  planner.SetFocus();
  planner.SetDate(COleDateTime(2026, 9, 16, 0, 0, 0));
  PlannerKey(top, VK_RIGHT);  // Wednesday to Saturday, beside it
  PlannerCheck(DayText(planner.GetSelectionStart()) == "2026-09-19", "Right moves to the cell beside");
  PlannerKey(top, VK_RIGHT);  // on to the next week's Wednesday
  PlannerCheck(DayText(planner.GetDateStart()) == "2026-09-21" && DayText(planner.GetDate()) == "2026-09-23",
               "Right from the right column shows the next week");
  PlannerKey(top, VK_PRIOR);
  PlannerCheck(DayText(planner.GetDateStart()) == "2026-09-14", "Page Up shows the week before");

  planner.SetType(PlannerTypeMonth);
  HeadlessRunUntilIdle();
  PlannerCheck(planner.GetType() == PlannerTypeMonth && DayText(planner.GetDateStart()) == "2026-08-31" &&
                   planner.GetViewDuration() == 35,
               "the month view shows five weeks from the Monday before the 1st");
  PlannerCheck(HeadlessSaveWindowPng(top, (outDir + "/uilib-demo-planner-month.png").c_str()) != FALSE,
               "the month view was saved");
  // A wheel turn toward the user over the planner scrolls a week on.
  scene.view->dateChanges.clear();
  CRect rect;
  planner.GetWindowRect(rect);
  HeadlessMouseMove(rect.CenterPoint().x, rect.CenterPoint().y);
  HeadlessWheel(rect.CenterPoint().x, rect.CenterPoint().y, -WHEEL_DELTA);
  PumpWithFilters(top);
  PlannerCheck(DayText(planner.GetDateStart()) == "2026-09-07" && DayText(planner.GetDate()) == "2026-09-23",
               "the wheel scrolled the month view a week on");
  PlannerCheck(scene.view->dateChanges == "2026-09-23", "the view heard of the new date once");
  HeadlessWheel(rect.CenterPoint().x, rect.CenterPoint().y, 2 * WHEEL_DELTA);
  PumpWithFilters(top);
  PlannerCheck(DayText(planner.GetDateStart()) == "2026-08-24", "two steps back");
  return true;
}

// ---- The day view's edge drag -------------------------------------------------------------------
// In a day view of 30-minute rows the bottom edge of Monday's 9:00 lesson is pressed, dragged to
// the 11:30 row and let go: the lesson runs to 12:00 and the view hears of one update. Dragged
// again and given up with Esc, it keeps 12:00 and nothing more is stored.

// A point of the day view's grid on the screen, in the row that starts at the time.
bool DayRowPoint(CKitPlannerManagerCtrl& planner, const COleDateTime& time, CPoint& point) {
  CKitPlannerView* view = planner.GetCurrentView();
  const CRect& grid = view->GetRectView();
  const int x = grid.CenterPoint().x;
  for (int y = grid.top; y < grid.bottom; y++) {
    if (view->HitTestArea(CPoint(x, y)) != PlannerHitClient || view->GetDateFromPoint(CPoint(x, y)) != time) continue;
    point = CPoint(x, y + 2);
    planner.ClientToScreen(&point);
    return true;
  }
  return false;
}

void PlannerDrag(HWND top, const CPoint& from, const CPoint& to, bool escape) {
  // A press of its own, not the second half of a double click.
  HeadlessAdvanceAndRun(::GetDoubleClickTime() + 10);
  HeadlessMouseMove(from.x, from.y);
  PumpWithFilters(top);
  HeadlessMouseDown(from.x, from.y);
  PumpWithFilters(top);
  HeadlessMouseMove(to.x, to.y);
  PumpWithFilters(top);
  if (escape) PlannerKey(top, VK_ESCAPE);
  HeadlessMouseUp(to.x, to.y);
  PumpWithFilters(top);
}

// Monday's 9:00 lesson, found by its start (its subject is whatever the editing steps made it).
CKitAppointment* MondayLesson(CKitPlannerManagerCtrl& planner) {
  const auto& query = planner.GetQueryAppointments();
  for (int i = 0; i < (int)query.GetSize(); i++)
    if (query[i] != nullptr && !query[i]->IsAllDay() && SceneTime(query[i]->GetStart()) == "2026-09-14 09:00")
      return query[i];
  return nullptr;
}

// The day view of Monday 14 September in 30-minute rows from 8:00; on the screen, the lesson's
// bottom edge and a point of the 11:30 row below it.
bool ShowDayViewEdge(CKitPlannerManagerCtrl& planner, CPoint& edge, CPoint& row) {
  planner.SetTimeScale(PlannerTimeScale30);
  planner.SetType(PlannerTypeDay);
  planner.SetDate(COleDateTime(2026, 9, 14, 0, 0, 0));
  planner.AdjustLayout(TRUE);
  // The grid from 8:00 on.
  planner.GetCurrentView()->OnVScroll(SB_THUMBPOSITION, 16);
  HeadlessRunUntilIdle();
  CKitAppointment* lesson = MondayLesson(planner);
  PlannerCheck(lesson != nullptr, "the day view shows Monday's lesson");
  if (lesson == nullptr) return false;
  const CRect box = lesson->GetRectDraw(COleDateTime());
  edge = CPoint(box.CenterPoint().x, box.bottom - 1);
  PlannerCheck(planner.HitTest(edge) == PlannerHitAppointmentBottom, "the lesson's bottom edge is under the point");
  planner.ClientToScreen(&edge);
  const bool shown = DayRowPoint(planner, COleDateTime(2026, 9, 14, 11, 30, 0), row);
  PlannerCheck(shown, "the 11:30 row shows");
  row.x = edge.x;
  return shown;
}

bool DayViewEdgeSteps(PlannerScene& scene, const std::string& outDir) {
  CKitPlannerManagerCtrl& planner = scene.view->GetPlanner();
  const HWND top = scene.frame->m_hWnd;
  CPoint edge, row;
  if (!ShowDayViewEdge(planner, edge, row)) return false;
  CKitAppointment* lesson = nullptr;
  const int updates = scene.view->updates;
  PlannerDrag(top, edge, row, false);
  lesson = FindShown(planner, "语文公开课");
  PlannerCheck(lesson != nullptr && SceneTime(lesson->GetStart()) == "2026-09-14 09:00" &&
                   SceneTime(lesson->GetFinish()) == "2026-09-14 12:00",
               "the bottom edge dragged to the 11:30 row ends the lesson at 12:00");
  PlannerCheck(scene.view->updates == updates + 1, "the view heard of the resize once");
  PlannerCheck(!planner.IsCaptured() && ::GetCapture() == nullptr, "the release gave the mouse back");
  PlannerCheck(HeadlessSaveWindowPng(top, (outDir + "/uilib-demo-planner-day-resize.png").c_str()) != FALSE,
               "the day view was saved");
  if (lesson == nullptr) return false;
  CPoint later;
  const CRect longer = lesson->GetRectDraw(COleDateTime());
  CPoint edge2(longer.CenterPoint().x, longer.bottom - 1);
  planner.ClientToScreen(&edge2);
  if (DayRowPoint(planner, COleDateTime(2026, 9, 14, 10, 0, 0), later)) {
    later.x = edge2.x;
    PlannerDrag(top, edge2, later, true);
  }
  lesson = FindShown(planner, "语文公开课");
  PlannerCheck(
      lesson != nullptr && SceneTime(lesson->GetFinish()) == "2026-09-14 12:00" && scene.view->updates == updates + 1,
      "Esc gave the lesson its 12:00 back and stored nothing");
  return true;
}

// ---- Dragging appointments between two planners and onto the calendar ---------------------------
// A second document opens beside the first (both tiled side by side, showing the week of 14
// September); appointments are dragged with the mouse: within the first planner's week, to the
// second planner without a key (a move) and with Ctrl (a copy), and from the second planner onto
// a day of the calendar bar, which hands it to the first planner. Each step checks where the
// appointment arrived and what both views heard, in order.

// The scene's week in both planners, and the calendar taking drops for the first.
bool OpenSecondPlanner(PlannerScene& scene) {
  if (scene.secondView != nullptr) return true;
  scene.secondChild = new CKitMDIChildWnd;
  if (!scene.secondChild->Create(nullptr, "第二日程", kPlannerDocumentStyle, CFrameWnd::rectDefault, scene.frame))
    return false;
  scene.secondView = new CDemoPlannerView;
  if (!scene.secondView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), scene.secondChild,
                                AFX_IDW_PANE_FIRST))
    return false;
  scene.secondChild->SetActiveView(scene.secondView);
  scene.secondChild->ActivateFrame(SW_SHOWNORMAL);
  scene.frame->MDITile(MDITILE_VERTICAL);
  for (CDemoPlannerView* view : {scene.view, scene.secondView}) {
    CKitPlannerManagerCtrl& planner = view->GetPlanner();
    planner.SetType(PlannerTypeWeek);
    planner.SetDate(COleDateTime(2026, 9, 14, 0, 0, 0));
    planner.QueryAppointments();
    planner.AdjustLayout(TRUE);
    view->heard.clear();
    view->record = true;
  }
  scene.bar.GetCalendar().SetPlanner(&scene.view->GetPlanner());
  scene.frame->UpdateWindow();
  return true;
}

// On the screen: the middle of the appointment's bar on its first day.
CPoint BarPoint(CKitPlannerManagerCtrl& planner, CKitAppointment* appointment) {
  CPoint point = appointment->GetRectDraw(PlannerDateOnly(appointment->GetStart())).CenterPoint();
  planner.ClientToScreen(&point);
  return point;
}

// On the screen: a point of the week view's cell of the day, below its bars.
CPoint CellPoint(CKitPlannerManagerCtrl& planner, const COleDateTime& day) {
  CKitPlannerView* view = planner.GetCurrentView();
  for (int i = 0; i < (int)view->GetDayRects().GetSize(); i++) {
    const CRect& cell = view->GetDayRects()[i];
    CPoint point(cell.CenterPoint().x, cell.bottom - 4);
    if (PlannerDateOnly(view->GetDateFromPoint(point)) != day) continue;
    planner.ClientToScreen(&point);
    return point;
  }
  return CPoint(-1, -1);
}

struct DragStep {
  const char* text;
  bool fromSecond;
  int target;  // 0 the first planner, 1 the second, 2 the calendar's day
  int day;     // of September 2026
  bool ctrl;
  // Where the appointment is then: in the first and the second planner (on the day, or "-").
  const char* inFirst;
  const char* inSecond;
  const char* firstHeard;
  const char* secondHeard;
};
const DragStep kDragSteps[] = {
    {"化学 实验报告", false, 0, 16, false, "2026-09-16 13:00", "-",
     "begin 3 begin 4 before-update update drop end 4,1 drag 2 end 3,1", ""},
    {"运动会", false, 1, 17, false, "-", "2026-09-17 09:30", "begin 3 remove drag 2 end 3,1",
     "begin 4 add drop end 4,1"},
    {"Staff meeting", false, 1, 15, true, "2026-09-14 14:30", "2026-09-15 14:30", "begin 3 drag 1 end 3,1",
     "begin 4 add drop end 4,1"},
    {"运动会", true, 2, 22, false, "2026-09-22 09:30", "-", "begin 4 add drop end 4,1",
     "begin 3 remove drag 2 end 3,1"},
};

// Where the appointment of the text is stored in the planner: its start, or "-".
std::string StoredStart(CKitPlannerManagerCtrl& planner, const char* text) {
  CArray<CKitAppointment*, CKitAppointment*> all;
  planner.GetStorage()->QueryAll(all);
  for (int i = 0; i < (int)all.GetSize(); i++)
    if (all[i]->GetDescription() == text) return SceneTime(all[i]->GetStart());
  return "-";
}

bool DragStepDone(PlannerScene& scene, const DragStep& step) {
  return StoredStart(scene.view->GetPlanner(), step.text) == step.inFirst &&
         StoredStart(scene.secondView->GetPlanner(), step.text) == step.inSecond;
}

// Where the step's drag starts and ends on the screen; false when a place is not shown.
bool DragStepPoints(PlannerScene& scene, const DragStep& step, CPoint& from, CPoint& to) {
  CKitPlannerManagerCtrl& source = (step.fromSecond ? scene.secondView : scene.view)->GetPlanner();
  CKitAppointment* appointment = FindShown(source, step.text);
  if (appointment == nullptr) return false;
  from = BarPoint(source, appointment);
  const COleDateTime day(2026, 9, step.day, 0, 0, 0);
  if (step.target == 2) {
    CKitCalendar& calendar = scene.bar.GetCalendar();
    CRect cell;
    if (!calendar.GetDayRect(2026, 9, step.day, cell)) return false;
    to = cell.CenterPoint();
    calendar.ClientToScreen(&to);
  } else {
    to = CellPoint((step.target == 1 ? scene.secondView : scene.view)->GetPlanner(), day);
  }
  return to.x >= 0;
}

bool DragBetweenPlannersSteps(PlannerScene& scene, const std::string& outDir) {
  PlannerCheck(OpenSecondPlanner(scene), "the second planner opened beside the first");
  const HWND top = scene.frame->m_hWnd;
  PumpWithFilters(top);
  for (const DragStep& step : kDragSteps) {
    CPoint from, to;
    if (!DragStepPoints(scene, step, from, to)) {
      PlannerCheck(false, std::string("the places of the drag of ") + step.text + " are shown");
      return false;
    }
    const bool ctrl = step.ctrl;
    HeadlessRunSteps({[from] {
                        HeadlessAdvanceClock(::GetDoubleClickTime() + 1);
                        HeadlessMouseMove(from.x, from.y);
                        HeadlessMouseDown(from.x, from.y);
                      },
                      [from] { HeadlessMouseMove(from.x + 14, from.y + 2); },
                      [ctrl] {
                        if (ctrl) HeadlessKeyDown(VK_CONTROL);
                      },
                      [to] { HeadlessMouseMove(to.x, to.y); }, [to] { HeadlessMouseMove(to.x + 2, to.y); },
                      [to] { HeadlessMouseUp(to.x + 2, to.y); },
                      [ctrl] {
                        if (ctrl) HeadlessKeyUp(VK_CONTROL);
                      }});
    PumpWithFilters(top);
    const std::string where = std::string(step.text) + " in the first planner at " +
                              StoredStart(scene.view->GetPlanner(), step.text) + ", in the second at " +
                              StoredStart(scene.secondView->GetPlanner(), step.text);
    PlannerCheck(DragStepDone(scene, step), "the drag arrived where it was dropped (" + where + ")");
    PlannerCheck(scene.view->heard == step.firstHeard, "the first view heard: " + scene.view->heard);
    PlannerCheck(scene.secondView->heard == step.secondHeard, "the second view heard: " + scene.secondView->heard);
    scene.view->heard.clear();
    scene.secondView->heard.clear();
  }
  PlannerCheck(DayText(scene.view->GetPlanner().GetDate()) == "2026-09-22", "the first planner shows the dropped day");
  PlannerCheck(HeadlessSaveWindowPng(top, (outDir + "/uilib-demo-planner-drag.png").c_str()) != FALSE,
               "the two planners were saved");
  return true;
}

// ---- Printing: the day, week and month views to a PDF file and in the print preview ----
std::string g_printPdfPath;
INT_PTR PrintToFileDialog(CPrintInfo* info, CWnd*) {
  info->m_pPD->m_pd.Flags |= PD_PRINTTOFILE;
  return IDOK;
}
INT_PTR PrintToFileName(LPCSTR, CString& path, CWnd*) {
  path = g_printPdfPath.c_str();
  return IDOK;
}

std::string FileBytes(const std::string& path) {
  std::string bytes;
  if (FILE* f = fopen(path.c_str(), "rb")) {
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    fclose(f);
  }
  return bytes;
}

bool PrintSteps(PlannerScene& scene, const std::string& outDir) {
  // The print steps ask the application for its printer.
  CWinApp app{"TAVERIX"};
#if defined(__SANITIZE_ADDRESS__)
  // The PDF surfaces keep a few hundred bytes per document of the made-up bold font the page
  // headers use; the leak checker is told not to count them.
  __lsan::ScopedDisabler boldFontCache;
#endif
  CKitPlannerManagerCtrl& planner = scene.view->GetPlanner();
  const HWND top = scene.frame->m_hWnd;
  const struct {
    int type;
    const char* name;
  } views[] = {{PlannerTypeDay, "day"}, {PlannerTypeWeek, "week"}, {PlannerTypeMonth, "month"}};
  bool ok = true;
  for (const auto& v : views) {
    planner.SetType(v.type);
    planner.SetDate(COleDateTime(2026, 9, 16, 0, 0, 0));
    HeadlessRunUntilIdle();
    const std::string base = outDir + "/uilib-demo-planner-print-" + v.name;
    g_printPdfPath = base + ".pdf";
    std::remove(g_printPdfPath.c_str());
    AfxSetPrintDialogRunner(PrintToFileDialog);
    AfxSetPrintToFileRunner(PrintToFileName);
    scene.view->PrintDocument();
    AfxSetPrintDialogRunner(nullptr);
    AfxSetPrintToFileRunner(nullptr);
    const std::string pdf = FileBytes(g_printPdfPath);
    const bool printed = pdf.compare(0, 5, "%PDF-") == 0 && planner.GetPrintObject() == nullptr;
    PlannerCheck(printed, std::string("the ") + v.name + " view printed to a PDF file");
    ok = ok && printed;
    // The page rendered back for a reader to look at.
    const std::string render = "pdftoppm -r 60 -png -singlefile '" + g_printPdfPath + "' '" + base + "' 2>/dev/null";
    if (std::system("command -v pdftoppm >/dev/null 2>&1") == 0)
      PlannerCheck(std::system(render.c_str()) == 0, std::string("the ") + v.name + " page renders back");

    // The print preview shows the page and paints it the same on a repaint.
    const bool shown = ShowPrintPreview(scene.view) != FALSE;
    HeadlessRunUntilIdle();
    CKitPrintPreviewView* preview = CKitPrintPreviewView::GetActive();
    PlannerCheck(shown && preview != nullptr, std::string("the ") + v.name + " view's print preview opened");
    if (preview == nullptr) return false;
    const std::string first = base + "-preview.png";
    const std::string second = base + "-preview-again.png";
    ::RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    HeadlessSaveWindowPng(top, first.c_str());
    ::RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    HeadlessSaveWindowPng(top, second.c_str());
    const bool same = !FileBytes(first).empty() && FileBytes(first) == FileBytes(second);
    PlannerCheck(same, std::string("the ") + v.name + " preview repaints unchanged");
    const CKitPlannerPrint* printer = planner.GetPrintObject();
    PlannerCheck(printer != nullptr && !printer->GetClientRect().IsRectEmpty() && printer->GetOnePixel().cx > 0,
                 std::string("the ") + v.name + " preview laid its page out");
    std::remove(second.c_str());
    ok = ok && same;
    preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    HeadlessRunUntilIdle();
    PlannerCheck(CKitPrintPreviewView::GetActive() == nullptr && planner.GetPrintObject() == nullptr,
                 std::string("the ") + v.name + " preview closed and its print object went");
  }
  planner.SetType(PlannerTypeWeek);
  planner.SetDate(COleDateTime(2026, 9, 14, 0, 0, 0));
  HeadlessRunUntilIdle();
  return ok;
}

}  // namespace

// The second planner, linked with the calendar bar, is closed with its document: the calendar
// forgets it and takes keys alone; linked again, the first planner marks its days there.
bool ClosedPlannerSteps(PlannerScene& scene, const std::string& outDir) {
  if (scene.secondView == nullptr) return false;
  CKitCalendar& calendar = scene.bar.GetCalendar();
  CKitPlannerManagerCtrl& second = scene.secondView->GetPlanner();
  second.SetCalendar(&calendar);
  calendar.SetPlanner(&second);
  scene.secondChild->SendMessage(WM_CLOSE);
  HeadlessRunUntilIdle();
  delete scene.secondView;  // as a closed document's view goes
  scene.secondView = nullptr;
  scene.secondChild = nullptr;
  PlannerCheck(calendar.GetPlanner() == nullptr, "the calendar has no planner once the second one closed");
  calendar.SetFocus();
  HeadlessKeyPress(VK_RIGHT);
  HeadlessRunUntilIdle();
  CKitPlannerManagerCtrl& first = scene.view->GetPlanner();
  first.SetType(PlannerTypeWeek);
  first.SetDate(COleDateTime(2026, 9, 14, 0, 0, 0));
  first.SetCalendar(&calendar);  // linked again, as the first planner's document is active
  calendar.SetPlanner(&first);
  int marked = 0;
  for (int day = 14; day <= 20; ++day) marked += calendar.IsDateMarked(2026, 9, day) ? 1 : 0;
  PlannerCheck(first.GetCalendar() == &calendar && marked > 0,
               "linked again, the first planner marks its days in the calendar");
  scene.frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  HeadlessRunUntilIdle();
  return HeadlessSaveWindowPng(scene.frame->m_hWnd, (outDir + "/uilib-demo-planner-closed.png").c_str()) != FALSE;
}

int RunPlannerSceneHeadless(const std::string& outDir) {
  HeadlessSetScreenSize(1000, 660);
  SetPlannerSceneClock();
  PlannerScene scene;
  PlannerCheck(BuildPlanner(scene), "the scene is built");
  if (scene.view == nullptr) return 1;
  HeadlessRunUntilIdle();
  CKitPlannerManagerCtrl& planner = scene.view->GetPlanner();
  PlannerCheck(planner.GetQueryAppointments().GetSize() == (INT_PTR)std::size(kWeek), "the week's appointments show");
  PlannerCheck(HeadlessSaveWindowPng(scene.frame->m_hWnd, (outDir + "/uilib-demo-planner.png").c_str()) != FALSE,
               "the frame was saved");

  // Chinese text and Enter apply through the update.
  PlannerCheck(OpenEditor(planner, "语文备课"), "the second click opened the editor after the timer");
  ReplaceText(scene.frame->m_hWnd, "语文公开课");
  PlannerCheck(planner.GetEditControl() == nullptr, "Enter closed the editor");
  PlannerCheck(FindShown(planner, "语文公开课") != nullptr && scene.view->updates == 1,
               "Enter applied the text through the control's update");

  // Esc keeps the old text.
  PlannerCheck(OpenEditor(planner, "Staff meeting"), "the editor opened again");
  HeadlessType("xyz");
  PumpWithFilters(scene.frame->m_hWnd);
  PlannerKey(scene.frame->m_hWnd, VK_ESCAPE);
  PlannerCheck(
      planner.GetEditControl() == nullptr && FindShown(planner, "Staff meeting") != nullptr && scene.view->updates == 1,
      "Esc kept the old text");

  // A refusing view brings the old text back.
  scene.view->refuseUpdates = true;
  PlannerCheck(OpenEditor(planner, "运动会"), "the editor opened a third time");
  HeadlessType("取消");
  PumpWithFilters(scene.frame->m_hWnd);
  PlannerKey(scene.frame->m_hWnd, VK_RETURN);
  PlannerCheck(planner.GetEditControl() == nullptr && FindShown(planner, "运动会") != nullptr,
               "the refused update restored the old text");
  scene.view->refuseUpdates = false;

  PlannerCheck(WeekAndMonthSteps(scene, outDir), "the week and month views");
  // The work week: W on the planner, then the frame narrower and shorter, the wheel, a row and
  // two more with Shift and Down, and a subject edited in place.
  planner.SetFocus();
  PlannerKey(scene.frame->m_hWnd, 'W');
  WorkWeekState state = ReadWorkWeek(planner);
  PlannerCheck(state.type == "work week: 2026-09-14 to 2026-09-18", "W shows the work week (" + state.type + ")");
  const std::string tallRows = state.rows;
  scene.frame->SetWindowPos(nullptr, 0, 0, 820, 480, SWP_NOZORDER | SWP_NOMOVE);
  HeadlessRunUntilIdle();
  state = ReadWorkWeek(planner);
  PlannerCheck(state.rows != tallRows, "the shorter frame shows fewer rows (" + state.rows + ")");
  const CPoint wheelAt = GridPoint(planner, 2, 2);
  HeadlessWheel(wheelAt.x, wheelAt.y, -240);
  HeadlessRunUntilIdle();
  state = ReadWorkWeek(planner);
  PlannerCheck(state.scroll == "scroll offset: 2", "the wheel scrolled two rows (" + state.scroll + ")");
  PlannerClick(GridPoint(planner, 1, 1));
  HeadlessKeyDown(VK_SHIFT);
  PlannerKey(scene.frame->m_hWnd, VK_DOWN);
  PlannerKey(scene.frame->m_hWnd, VK_DOWN);
  HeadlessKeyUp(VK_SHIFT);
  PumpWithFilters(scene.frame->m_hWnd);
  state = ReadWorkWeek(planner);
  PlannerCheck(state.selection == "selection: 2026-09-15 03:00 rows 3",
               "Shift and Down selected three rows (" + state.selection + ")");
  PlannerCheck(OpenEditor(planner, "教研会"), "the editor opened in the work week");
  ReplaceText(scene.frame->m_hWnd, "教研组会议");
  PlannerCheck(FindShown(planner, "教研组会议") != nullptr && scene.view->updates == 2,
               "Enter applied the work week's subject");
  planner.GetCurrentView()->OnVScroll(SB_THUMBPOSITION, 8);
  HeadlessRunUntilIdle();
  PlannerCheck(
      HeadlessSaveWindowPng(scene.frame->m_hWnd, (outDir + "/uilib-demo-planner-workweek.png").c_str()) != FALSE,
      "the work week was saved");
  PlannerCheck(DayViewEdgeSteps(scene, outDir), "the day view's edge drag");
  PlannerCheck(DragBetweenPlannersSteps(scene, outDir), "the drags between the planners");

  PlannerCheck(PrintSteps(scene, outDir), "the day, week and month views print and preview");
  PlannerCheck(ClosedPlannerSteps(scene, outDir), "the calendar outlives a closed planner");

  DestroyPlanner(scene);
  printf("%s\n", g_plannerFailures ? "uilib demo planner: FAILED" : "uilib demo planner: all checks passed");
  return g_plannerFailures ? 1 : 0;
}

namespace {
PlannerScene* g_plannerScene = nullptr;
std::string g_plannerEditState;
WorkWeekState g_workWeekState;
void PrintChanged(std::string& old, const std::string& now) {
  if (now == old) return;
  old = now;
  if (!now.empty()) printf("%s\n", now.c_str());
}
// The drags between the planners on a desktop: each drag's places are printed in turn ("drag N
// from X,Y to X,Y", " with ctrl" when Ctrl is to be held), and once it arrived, where, and what
// both views heard (given a moment for the notifications that are posted).
size_t g_dragStep = 0;
bool g_dragPrinted = false;
bool g_pressPrinted = false;
int g_dragWait = 0;
void WatchDrags(PlannerScene& scene) {
  if (scene.secondView == nullptr || g_dragStep >= std::size(kDragSteps)) return;
  const DragStep& step = kDragSteps[g_dragStep];
  if (!g_dragPrinted) {
    CPoint from, to;
    if (!DragStepPoints(scene, step, from, to)) return;
    printf("drag %d from %d,%d to %d,%d%s\n", (int)g_dragStep + 1, (int)from.x, (int)from.y, (int)to.x, (int)to.y,
           step.ctrl ? " with ctrl" : "");
    g_dragPrinted = true;
    g_pressPrinted = false;
    g_dragWait = 0;
    return;
  }
  // Once the planner took the press (it holds the mouse): a drag that moved on before would
  // start from wherever the pointer was when a busy program read the press.
  CKitPlannerManagerCtrl& source = (step.fromSecond ? scene.secondView : scene.view)->GetPlanner();
  if (!g_pressPrinted && source.IsCaptured()) {
    printf("drag %d pressed\n", (int)g_dragStep + 1);
    g_pressPrinted = true;
  }
  if (!DragStepDone(scene, step)) return;
  const bool heardAll = scene.view->heard == step.firstHeard && scene.secondView->heard == step.secondHeard;
  if (!heardAll && ++g_dragWait < 20) return;
  printf("dropped %d where it was dropped\n", (int)g_dragStep + 1);
  printf("first heard %d: %s\n", (int)g_dragStep + 1, scene.view->heard.c_str());
  printf("second heard %d: %s\n", (int)g_dragStep + 1, scene.secondView->heard.c_str());
  scene.view->heard.clear();
  scene.secondView->heard.clear();
  g_dragStep++;
  g_dragPrinted = false;
}

// After E, when the lesson's end moves (the road drags its bottom edge), where it ends.
bool g_watchLessonEnd = false;
bool g_edgePressPrinted = false;
std::string g_lessonEnd;

void WatchPreview(PlannerScene& scene);
void CALLBACK WatchPlanner(HWND, UINT, UINT_PTR, DWORD) {
  WatchDrags(*g_plannerScene);
  WatchPreview(*g_plannerScene);
  CKitPlannerManagerCtrl& planner = g_plannerScene->view->GetPlanner();
  // Once the planner took the press on the edge, for the hand to move on.
  if (g_watchLessonEnd && !g_edgePressPrinted && planner.IsCaptured()) {
    printf("edge pressed\n");
    g_edgePressPrinted = true;
  }
  if (g_watchLessonEnd && !planner.IsCaptured()) {
    if (CKitAppointment* lesson = MondayLesson(planner)) {
      const std::string end = SceneTime(lesson->GetFinish());
      if (!g_lessonEnd.empty() && end != g_lessonEnd) printf("lesson ends %s\n", end.c_str());
      g_lessonEnd = end;
    }
  }
  const std::string state = planner.GetEditControl() != nullptr ? "editor open" : "editor closed";
  if (state != g_plannerEditState) {
    g_plannerEditState = state;
    printf("%s\n", state.c_str());
  }
  const WorkWeekState week = ReadWorkWeek(planner);
  const bool moved =
      week.type != g_workWeekState.type || week.rows != g_workWeekState.rows || week.scroll != g_workWeekState.scroll;
  if (moved && !week.type.empty()) {
    // Where xdotool is to scroll, select and edit in the work week, again after each move.
    const CPoint wheel = GridPoint(planner, 2, 2);
    const CPoint row = GridPoint(planner, 1, 1);
    printf("grid at %d,%d\n", (int)wheel.x, (int)wheel.y);
    printf("row at %d,%d\n", (int)row.x, (int)row.y);
    if (CKitAppointment* appointment = FindShown(planner, "教研会")) {
      const CPoint text = TextPoint(planner, appointment);
      printf("work week text at %d,%d\n", (int)text.x, (int)text.y);
    }
  }
  PrintChanged(g_workWeekState.type, week.type);
  PrintChanged(g_workWeekState.rows, week.rows);
  PrintChanged(g_workWeekState.scroll, week.scroll);
  PrintChanged(g_workWeekState.selection, week.selection);
  fflush(stdout);
}
}  // namespace

namespace {
// ---- Printing on a desktop: Ctrl+P prints the first planner's view through the print dialog,
// Ctrl+F2 shows it in the print preview ----
const char* ViewName(int type) {
  switch (type) {
    case PlannerTypeDay: return "day";
    case PlannerTypeWorkWeek: return "work week";
    case PlannerTypeWeek: return "week";
    case PlannerTypeMonth: return "month";
    default: return "unknown";
  }
}

void PrintFromDesktop(PlannerScene& scene) {
  CKitPlannerManagerCtrl& planner = scene.view->GetPlanner();
  const char* name = ViewName(planner.GetType());
  printf("printing the %s view\n", name);
  fflush(stdout);
  {
#if defined(__SANITIZE_ADDRESS__)
    // As in the headless steps: the PDF surfaces keep the made-up bold font of the headers.
    __lsan::ScopedDisabler boldFontCache;
#endif
    scene.view->PrintDocument();
  }
  printf("print job of the %s view ended, print object %s\n", name,
         planner.GetPrintObject() == nullptr ? "gone" : "left");
  fflush(stdout);
}

// The composed screen's pixels, to tell whether a repaint changed anything.
std::string ComposedPixels() {
  cairo_surface_t* screen = win::ComposeScreen();
  if (screen == nullptr) return std::string();
  cairo_surface_flush(screen);
  const unsigned char* data = cairo_image_surface_get_data(screen);
  const size_t size = (size_t)cairo_image_surface_get_stride(screen) * cairo_image_surface_get_height(screen);
  return data != nullptr ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
}

bool g_previewOpen = false;
void PreviewFromDesktop(PlannerScene& scene) {
  if (CKitPrintPreviewView::GetActive() != nullptr) return;
  CKitPlannerManagerCtrl& planner = scene.view->GetPlanner();
  const char* name = ViewName(planner.GetType());
  {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler boldFontCache;
#endif
    ShowPrintPreview(scene.view);
  }
  CKitPrintPreviewView* preview = CKitPrintPreviewView::GetActive();
  if (preview == nullptr) {
    printf("the %s view's print preview did not open\n", name);
    fflush(stdout);
    return;
  }
  g_previewOpen = true;
  // The page painted twice over must look the same: the printer lays its page out once.
  const HWND top = scene.frame->m_hWnd;
  ::RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  const std::string first = ComposedPixels();
  ::RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  const bool same = !first.empty() && first == ComposedPixels();
  const CKitPlannerPrint* printer = planner.GetPrintObject();
  const bool laidOut = printer != nullptr && !printer->GetClientRect().IsRectEmpty();
  printf("print preview of the %s view opened, %s, %s\n", name, laidOut ? "page laid out" : "no page",
         same ? "repaints unchanged" : "repaint changed it");
  CKitPrintPreviewToolBar& bar = preview->GetToolBar();
  CRect close;
  bar.GetItemRect(bar.CommandToIndex(AFX_ID_PREVIEW_CLOSE), close);
  bar.ClientToScreen(&close);
  printf("preview close at %d,%d\n", (int)close.CenterPoint().x, (int)close.CenterPoint().y);
  fflush(stdout);
}

// Once the preview's close button ended it: whether the print object went with it.
void WatchPreview(PlannerScene& scene) {
  if (!g_previewOpen || CKitPrintPreviewView::GetActive() != nullptr) return;
  g_previewOpen = false;
  printf("print preview closed, print object %s\n",
         scene.view->GetPlanner().GetPrintObject() == nullptr ? "gone" : "left");
  fflush(stdout);
}
}  // namespace

int RunPlannerSceneDesktop(int seconds, const std::string& shot) {
  // The print steps ask the application for its printer.
  CWinApp app{"TAVERIX"};
  SetPlannerSceneClock();
  PlannerScene scene;
  if (!BuildPlanner(scene)) return 1;
  scene.view->print = true;
  g_plannerScene = &scene;
  CKitPlannerManagerCtrl& planner = scene.view->GetPlanner();
  planner.UpdateWindow();
  if (CKitAppointment* appointment = FindShown(planner, "语文备课")) {
    const CPoint point = TextPoint(planner, appointment);
    printf("appointment text at %d,%d\n", (int)point.x, (int)point.y);
  }
  printf("double-click time %u\n", ::GetDoubleClickTime());
  CRect plannerRect;
  planner.GetWindowRect(plannerRect);
  printf("planner at %d,%d\n", (int)plannerRect.CenterPoint().x, (int)plannerRect.CenterPoint().y);
  // Wednesday's caption in the week view (Monday to Wednesday down the left column).
  const auto& cells = planner.GetCurrentView()->GetDayRects();
  if (cells.GetSize() == 7) {
    CPoint caption(cells[2].CenterPoint().x, cells[2].top + planner.GetCurrentView()->GetCaptionHeight() / 2);
    planner.ClientToScreen(&caption);
    printf("wednesday caption at %d,%d\n", (int)caption.x, (int)caption.y);
  }
  fflush(stdout);
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &WatchPlanner);
  // The windows' filters see each message first, as in the library's programs: the editor
  // ends its edit on Enter there.
  const HWND top = scene.frame->m_hWnd;
  RunDesktopSeconds(seconds, shot, [top, &planner, &scene](const MSG& msg) {
    // Ctrl+1 .. Ctrl+4: the day, work-week, week and month views.
    if (msg.message == WM_KEYDOWN && msg.wParam >= '1' && msg.wParam <= '4' && ::GetKeyState(VK_CONTROL) < 0) {
      planner.SetType((int)(msg.wParam - '1'));
      return true;
    }
    // E: Monday's day view in 30-minute rows, for dragging the lesson's bottom edge.
    if (msg.message == WM_KEYDOWN && msg.wParam == 'E') {
      CPoint edge, row;
      if (ShowDayViewEdge(planner, edge, row)) {
        printf("edge from %d,%d to %d,%d\n", (int)edge.x, (int)edge.y, (int)row.x, (int)row.y);
        g_watchLessonEnd = true;
      }
      fflush(stdout);
      return true;
    }
    // Ctrl+P: the first planner's view printed through the print dialog; Ctrl+F2: its print
    // preview.
    if (msg.message == WM_KEYDOWN && msg.wParam == 'P' && ::GetKeyState(VK_CONTROL) < 0) {
      PrintFromDesktop(scene);
      return true;
    }
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_F2 && ::GetKeyState(VK_CONTROL) < 0) {
      PreviewFromDesktop(scene);
      return true;
    }
    // D: the second planner beside the first, for dragging between them.
    if (msg.message == WM_KEYDOWN && msg.wParam == 'D' && scene.secondView == nullptr) {
      if (OpenSecondPlanner(scene)) printf("second planner open\n");
      fflush(stdout);
      return true;
    }
    MSG copy = msg;
    return CWnd::WalkPreTranslateTree(top, &copy) != FALSE;
  });
  ::KillTimer(nullptr, timer);
  g_plannerScene = nullptr;
  // Asked of the storage: the drags may have left another week shown.
  if (StoredStart(planner, "语文公开课") != "-") printf("final text: 语文公开课\n");
  if (StoredStart(planner, "教研组会议") != "-") printf("work week subject edited\n");
  printf("updates: %d\n", scene.view->updates);
  DestroyPlanner(scene);
  return 0;
}

DEMO_SCENE(planner, RunPlannerSceneHeadless, RunPlannerSceneDesktop);
