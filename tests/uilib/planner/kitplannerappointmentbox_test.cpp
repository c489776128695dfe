// The standard appointment box as the week and month views draw it, in its flag variants
// (plain, gradient, rounded, rounded and compact, no images, clock pictures), in one picture to
// look at; and what each box records for the editor and the tooltip.
#include <gtest/gtest.h>

#include <string>

#include "plannerhost.h"
#include "plannertesthelpers.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitplannerview.h"
#include "uilib/planner/kitrecurrence.h"
#include "uilib/planner/kitrecurrencerules.h"

namespace kitplannerappointmentbox_test {

using plannertest::Day;
using plannertest::NewAppointment;

// The week of 2024-05-13: a selected lesson, a coloured meeting, a three-day all-day bar, an
// appointment with two images, a bar over midnight and a daily series from Saturday.
void AddWeek(CKitPlannerManagerCtrl& ctrl) {
  ctrl.AddAppointment(NewAppointment(Day(2024, 5, 13, 9), Day(2024, 5, 13, 10), "讲课"), FALSE, FALSE);
  auto* meeting = NewAppointment(Day(2024, 5, 14, 14), Day(2024, 5, 14, 15, 30), "Meeting");
  meeting->SetBackgroundColor(RGB(200, 230, 255));
  ctrl.AddAppointment(meeting, FALSE, FALSE);
  auto* week = NewAppointment(Day(2024, 5, 15), Day(2024, 5, 17), "实验周");
  week->SetAllDay(TRUE);
  week->SetBackgroundColor(RGB(255, 235, 200));
  ctrl.AddAppointment(week, FALSE, FALSE);
  auto* images = NewAppointment(Day(2024, 5, 16, 16), Day(2024, 5, 16, 17), "图片");
  CList<int, int> list;
  list.AddTail(2);
  list.AddTail(3);
  images->SetImages(list);
  ctrl.AddAppointment(images, FALSE, FALSE);
  ctrl.AddAppointment(NewAppointment(Day(2024, 5, 13, 20), Day(2024, 5, 15, 8), "夜班"), FALSE, FALSE);
  CKitRecurrenceRuleDaily rule;
  rule.SetDateStart(Day(2024, 5, 18));
  rule.SetTimeInterval(COleDateTimeSpan(0, 7, 30, 0), COleDateTimeSpan(0, 8, 0, 0));
  auto* recurrence = new CKitRecurrence;
  recurrence->SetRule(&rule);
  auto* master = new CKitAppointment;
  master->SetDescription("晨跑");
  master->SetRecurrence(recurrence);
  ctrl.AddAppointment(master, FALSE, FALSE);
  ctrl.QueryAppointments();
  const auto& query = ctrl.GetQueryAppointments();
  for (int i = 0; i < (int)query.GetSize(); i++)
    if (query[i]->GetDescription() == "讲课") ctrl.SelectAppointment(query[i], TRUE, FALSE);
  ctrl.AdjustLayout(TRUE);
}

class AppointmentBoxes : public plannertest::PlannerFixture {
 protected:
  void TearDown() override {
    for (auto& ctrl : ctrls)
      if (ctrl.GetSafeHwnd() != nullptr) ctrl.DestroyWindow();
    PlannerFixture::TearDown();
  }
  CKitPlannerManagerCtrl ctrls[6];
};

TEST_F(AppointmentBoxes, FlagVariants) {
  struct Variant {
    DWORD flags;
    BOOL clocks;
  } variants[] = {
      {0, FALSE},
      {PlannerDrawGradient, FALSE},
      {PlannerDrawRounded, FALSE},
      {PlannerDrawRounded | PlannerDrawCompact | PlannerDrawGradient, FALSE},
      {PlannerDrawNoImages | PlannerDrawNoRecurrenceImage, FALSE},
      {PlannerDrawLongTimesAsText, TRUE},
  };
  // Two columns of three week views, each tall enough for a few bars in every cell.
  host.SetWindowPos(nullptr, 0, 0, 1000, 750, SWP_NOZORDER);
  for (int i = 0; i < 6; i++) {
    CKitPlannerManagerCtrl& ctrl = ctrls[i];
    const CRect place(CPoint(i % 2 * 500, i / 2 * 250), CSize(498, 248));
    ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE, place, &host, 10 + i));
    ctrl.SetDrawFlags(variants[i].flags);
    ctrl.SetType(PlannerTypeWeek, FALSE);
    ctrl.SetDate(Day(2024, 5, 13), FALSE);
    ctrl.GetCurrentView()->SetTimeAsClockIcons(variants[i].clocks);
    AddWeek(ctrl);
  }
  HeadlessRunUntilIdle();
  host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/planner_appointment_boxes.png";
  EXPECT_TRUE(HeadlessSaveWindowPng(host.m_hWnd, path.c_str()));

  // Every visible box recorded where its text went, inside its own rectangle.
  const auto& query = ctrls[0].GetQueryAppointments();
  for (int i = 0; i < (int)query.GetSize(); i++) {
    CKitAppointment* a = query[i];
    const COleDateTime day = a->GetStart();
    if (!a->IsVisibleDraw(day)) continue;
    const CRect box = a->GetRectDraw(day);
    const CRect tip = a->GetRectToolTip(day);
    EXPECT_FALSE(tip.IsRectEmpty()) << (LPCSTR)a->GetDescription();
    EXPECT_TRUE(box.left <= tip.left && tip.right <= box.right) << (LPCSTR)a->GetDescription();
  }
}

}  // namespace kitplannerappointmentbox_test
