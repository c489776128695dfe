// The planner storage's query of a month view: the five weeks a month view shows asked of a
// storage holding 10,000 appointments over two years and 200 recurring series (daily, weekly,
// monthly and yearly rules, some with changed and deleted occurrences); the occurrences the
// query makes are deleted as the views do.
//
// The month view on screen: a planner control showing six weeks that hold 1,000 appointments
// (one in ten all-day or over several days), laid out (cells, bars, visibility, icons) and
// painted into a memory bitmap as the control's paint does.
//
// The work week's layout and paint: a planner control showing a work week of 500 appointments,
// many of them overlapping (a hundred a day between 8:00 and 18:00, some all-day), laid out and
// painted into a memory bitmap as a resize does.
//
// The month view printed: the same six weeks of 1,000 appointments printed through the control
// as one page to the PDF printer at 300 dpi (job set-up, layout, drawing, the PDF file written).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

#include <unistd.h>

#include "platform/app/wnd.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/printer.h"
#include "platform/win/headless.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitappointmentstorage.h"
#include "uilib/planner/kitplannermanagerctrl.h"
#include "uilib/planner/kitrecurrence.h"
#include "uilib/planner/kitrecurrencerules.h"

namespace {

CKitRecurrenceBaseRule* MakeRule(int kind, const COleDateTime& start) {
  CKitRecurrenceBaseRule* rule = nullptr;
  switch (kind) {
    case 0: {
      auto* weekdays = new CKitRecurrenceRuleDaily;
      weekdays->SetType(1);
      rule = weekdays;
      break;
    }
    case 1: {
      auto* weekly = new CKitRecurrenceRuleWeekly;
      weekly->SetWeekDays(1 | 4 | 16);
      rule = weekly;
      break;
    }
    case 2: {
      auto* monthly = new CKitRecurrenceRuleMonthly;
      monthly->SetType(1);
      monthly->SetDayTypeWeek(3);
      monthly->SetDayType(6);
      rule = monthly;
      break;
    }
    default: {
      auto* yearly = new CKitRecurrenceRuleYearly;
      yearly->SetMonth(start.GetMonth());
      yearly->SetDay(start.GetDay());
      rule = yearly;
      break;
    }
  }
  rule->SetDateStart(start);
  rule->SetTimeInterval(COleDateTimeSpan(0, 9, 0, 0), COleDateTimeSpan(0, 10, 0, 0));
  return rule;
}

void Fill(CKitAppointmentStorage& storage) {
  std::mt19937 random(11);
  const COleDateTime first(2023, 1, 1, 0, 0, 0);
  for (int i = 0; i < 10000; i++) {
    const COleDateTime start =
        first + COleDateTimeSpan((double)(random() % 730), (int)(random() % 24), (int)(random() % 4) * 15, 0);
    auto* appointment = new CKitAppointment;
    // One in twenty runs over several days.
    const double length = random() % 20 == 0 ? 1.0 + random() % 3 : (1 + random() % 8) / 48.0;
    appointment->SetInterval(start, start + COleDateTimeSpan(length));
    appointment->SetDescription(i % 2 ? "课程" : "Meeting");
    storage.Add(appointment);
  }
  for (int i = 0; i < 200; i++) {
    const COleDateTime start = first + COleDateTimeSpan((double)(random() % 500));
    CKitRecurrenceBaseRule* rule = MakeRule(i % 4, start);
    auto* recurrence = new CKitRecurrence;
    recurrence->SetRule(rule);
    delete rule;
    auto* master = new CKitAppointment;
    master->SetDescription("Series");
    master->SetRecurrence(recurrence);
    storage.Add(master);
    // Every fourth series has a changed and a deleted occurrence in the queried weeks.
    if (i % 4 == 0) {
      CKitAppointmentPropertyList properties;
      master->GetProperties(properties);
      recurrence->DoException(COleDateTime(2024, 3, 6, 0, 0, 0), properties, TRUE);
    }
  }
}

void BM_MonthViewQuery(benchmark::State& state) {
  CKitAppointmentStorage storage;
  Fill(storage);
  const COleDateTime date1(2024, 2, 26, 0, 0, 0), date2(2024, 3, 31, 23, 59, 59);
  CArray<CKitAppointment*, CKitAppointment*> found;
  for (auto _ : state) {
    storage.Query(found, date1, date2);
    for (int i = 0; i < found.GetSize(); i++)
      if (found[i]->IsRecurrenceClone()) delete found[i];
    state.counters["found"] = found.GetSize();
  }
}
BENCHMARK(BM_MonthViewQuery)->Unit(benchmark::kMillisecond);

class CBenchPlannerHost : public CWnd {
 public:
  void PostNcDestroy() override {}
};

// Six weeks from 4 March 2024 holding 1,000 appointments in the month view: a tenth of them
// run over several days (half of those all-day), the rest 30 to 75 minutes.
void FillSixBusyWeeks(CKitPlannerManagerCtrl& planner) {
  const COleDateTime first(2024, 3, 4, 0, 0, 0);
  std::mt19937 random(7);
  for (int i = 0; i < 1000; i++) {
    const COleDateTime start =
        first + COleDateTimeSpan((double)(random() % 42), 7 + (int)(random() % 12), (int)(random() % 4) * 15, 0);
    auto* appointment = new CKitAppointment;
    if (i % 10 == 0) {
      appointment->SetInterval(start, start + COleDateTimeSpan(1 + (int)(random() % 6), 0, 0, 0));
      appointment->SetAllDay(i % 20 == 0);
    } else {
      appointment->SetInterval(start, start + COleDateTimeSpan(0, 0, 30 + (int)(random() % 4) * 15, 0));
    }
    appointment->SetDescription(i % 2 ? "课程" : "Meeting");
    planner.AddAppointment(appointment, FALSE, FALSE);
  }
  planner.GetCurrentView()->SetDateInterval(first, first + COleDateTimeSpan(41, 0, 0, 0));
  planner.QueryAppointments();
}

void BM_MonthViewLayoutAndPaint(benchmark::State& state) {
  HeadlessInit();
  HeadlessSetScreenSize(1600, 1000);
  CBenchPlannerHost host;
  if (!host.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1200, 800), nullptr, 0))
    abort();
  CKitPlannerManagerCtrl planner;
  if (!planner.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1200, 800), &host, 1)) abort();
  planner.SetType(PlannerTypeMonth, FALSE);
  FillSixBusyWeeks(planner);
  CRect client;
  planner.GetClientRect(client);
  CClientDC screen(&planner);
  CDC memory;
  memory.CreateCompatibleDC(&screen);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height());
  CBitmap* oldBitmap = memory.SelectObject(&bitmap);
  CFont* oldFont = planner.GetCurrentView()->SelectFont(&memory);
  for (auto _ : state) {
    planner.AdjustLayout(FALSE);
    planner.OnDraw(&memory);
  }
  state.counters["days"] = planner.GetViewDuration();
  state.counters["shown"] = (double)planner.GetQueryAppointments().GetSize();
  memory.SelectObject(oldFont);
  memory.SelectObject(oldBitmap);
  planner.DestroyWindow();
  host.DestroyWindow();
}
BENCHMARK(BM_MonthViewLayoutAndPaint)->Unit(benchmark::kMillisecond);

// range(0): 1 lays out, 2 paints, 3 does both.
void BM_WorkWeekLayoutAndPaint(benchmark::State& state) {
  HeadlessInit();
  HeadlessSetScreenSize(1600, 1000);
  CBenchPlannerHost host;
  if (!host.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1200, 800), nullptr, 0))
    abort();
  CKitPlannerManagerCtrl planner;
  if (!planner.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1200, 800), &host, 1)) abort();
  planner.SetTimeScale(PlannerTimeScale30);
  planner.SetType(PlannerTypeWorkWeek, FALSE);
  planner.SetDate(COleDateTime(2024, 5, 13, 0, 0, 0), FALSE);
  std::mt19937 random(7);
  for (int i = 0; i < 500; i++) {
    const int day = 13 + i % 5;
    auto* appointment = new CKitAppointment;
    if (i % 50 == 0) {
      appointment->SetInterval(COleDateTime(2024, 5, day, 0, 0, 0), COleDateTime(2024, 5, day, 0, 0, 0));
      appointment->SetAllDay(TRUE);
    } else {
      const COleDateTime start(2024, 5, day, 8 + (int)(random() % 10), (int)(random() % 4) * 15, 0);
      appointment->SetInterval(start, start + COleDateTimeSpan(0, 0, 30 + (int)(random() % 4) * 30, 0));
    }
    appointment->SetDescription(i % 2 ? "课程" : "Meeting");
    planner.AddAppointment(appointment, FALSE, FALSE);
  }
  planner.QueryAppointments();
  planner.AdjustLayout(FALSE);
  CClientDC screen(&planner);
  CDC dc;
  dc.CreateCompatibleDC(&screen);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&screen, 1200, 800);
  CBitmap* old = dc.SelectObject(&bitmap);
  const int what = (int)state.range(0);
  for (auto _ : state) {
    if (what & 1) planner.AdjustLayout(FALSE);
    if (what & 2) planner.OnDraw(&dc);
  }
  state.counters["shown"] = planner.GetQueryAppointments().GetSize();
  dc.SelectObject(old);
  planner.DestroyWindow();
  host.DestroyWindow();
}
BENCHMARK(BM_WorkWeekLayoutAndPaint)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_MonthViewPrint(benchmark::State& state) {
  HeadlessInit();
  HeadlessSetScreenSize(1600, 1000);
  CBenchPlannerHost host;
  if (!host.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1200, 800), nullptr, 0))
    abort();
  CKitPlannerManagerCtrl planner;
  if (!planner.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1200, 800), &host, 1)) abort();
  planner.SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), FALSE);
  planner.SetType(PlannerTypeMonth, FALSE);
  FillSixBusyWeeks(planner);
  DEVMODEA dm{};
  HANDLE printer = nullptr;
  if (!OpenPrinterA(const_cast<LPSTR>(gdi::PdfPrinterName()), &printer, nullptr)) abort();
  DocumentPropertiesA(nullptr, printer, nullptr, &dm, nullptr, DM_OUT_BUFFER);
  ClosePrinter(printer);
  dm.dmFields |= DM_PRINTQUALITY | DM_YRESOLUTION;
  dm.dmPrintQuality = 300;
  dm.dmYResolution = 300;
  char path[] = "/tmp/planner_bench_XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) abort();
  close(fd);
  for (auto _ : state) {
    HDC hdc = gdi::PrinterCreateDC("WINSPOOL", gdi::PdfPrinterName(), nullptr, &dm, false);
    CDC dc;
    dc.Attach(hdc);
    dc.m_bPrinting = TRUE;
    CPrintInfo info;
    planner.OnPreparePrinting(&info, nullptr);
    DOCINFOA doc = {};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = "planner";
    doc.lpszOutput = path;
    StartDocA(hdc, &doc);
    StartPage(hdc);
    info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    planner.OnBeginPrinting(&dc, &info, nullptr);
    planner.OnPrint(&dc, &info);
    EndPage(hdc);
    EndDoc(hdc);
    planner.OnEndPrinting(&dc, &info);
    dc.Detach();
    DeleteDC(hdc);
  }
  std::remove(path);
  state.counters["days"] = planner.GetViewDuration();
  state.counters["shown"] = (double)planner.GetQueryAppointments().GetSize();
  planner.DestroyWindow();
  host.DestroyWindow();
}
BENCHMARK(BM_MonthViewPrint)->Unit(benchmark::kMillisecond);

}  // namespace
