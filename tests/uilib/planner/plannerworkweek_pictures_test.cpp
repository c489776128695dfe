// A busy work week in the day view's drawing, to look at: overlapping lessons side by side, a
// meeting off the row grid with its times before the subject, a reminder of no length, all-day
// and multi-day bars (one with clock pictures at its ends), a daily series with one changed
// occurrence, images and a selected box; each picture holds two drawing variants, in the base
// and the VS2005 looks, in the Chinese locale and in English with a 12-hour clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/locale.h"
#include "plannerhost.h"
#include "plannertesthelpers.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/base/kitvm_vs2005.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitplannerviewday.h"
#include "uilib/planner/kitrecurrence.h"
#include "uilib/planner/kitrecurrencerules.h"

namespace plannerworkweek_pictures_test {

using plannertest::Day;
using plannertest::NewAppointment;

CKitAppointment* Find(CKitPlannerManagerCtrl& ctrl, const char* text, int day = 0) {
  const auto& query = ctrl.GetQueryAppointments();
  for (int i = 0; i < (int)query.GetSize(); i++)
    if (query[i] != nullptr && query[i]->GetDescription() == text && (day == 0 || query[i]->GetStart().GetDay() == day))
      return query[i];
  return nullptr;
}

void AddBusyWeek(CKitPlannerManagerCtrl& ctrl) {
  struct Entry {
    COleDateTime start, finish;
    const char* text;
    COLORREF back, duration;
    BOOL allDay;
  } entries[] = {
      {Day(2024, 5, 13, 9), Day(2024, 5, 13, 10), "语文课", 0xFF000000, RGB(0, 120, 215), FALSE},
      {Day(2024, 5, 13, 9, 30), Day(2024, 5, 13, 11), "教研会", RGB(200, 230, 255), RGB(200, 0, 0), FALSE},
      {Day(2024, 5, 13, 10), Day(2024, 5, 13, 10, 30), "批改作业", 0xFF000000, 0xFF000000, FALSE},
      {Day(2024, 5, 14, 14, 10), Day(2024, 5, 14, 14, 40), "家长电话", RGB(220, 250, 220), RGB(0, 150, 0), FALSE},
      {Day(2024, 5, 14, 11), Day(2024, 5, 14, 11), "提醒", 0xFF000000, RGB(230, 120, 0), FALSE},
      {Day(2024, 5, 15), Day(2024, 5, 17), "运动会", RGB(255, 220, 220), RGB(200, 0, 0), TRUE},
      {Day(2024, 5, 13), Day(2024, 5, 13), "值日", 0xFF000000, 0xFF000000, TRUE},
      {Day(2024, 5, 15, 20), Day(2024, 5, 17, 8), "夜间值班", RGB(255, 235, 200), 0xFF000000, FALSE},
      {Day(2024, 5, 17, 15), Day(2024, 5, 17, 17), "Staff meeting", RGB(200, 230, 255), 0xFF000000, FALSE},
      {Day(2024, 5, 16, 13), Day(2024, 5, 16, 14), "图片", 0xFF000000, 0xFF000000, FALSE},
  };
  for (const Entry& e : entries) {
    CKitAppointment* a = NewAppointment(e.start, e.finish, e.text);
    a->SetAllDay(e.allDay);
    a->SetBackgroundColor(e.back);
    a->SetDurationColor(e.duration);
    if (std::string(e.text) == "图片") {
      CList<int, int> images;
      images.AddTail(2);
      images.AddTail(3);
      a->SetImages(images);
    }
    ctrl.AddAppointment(a, FALSE, FALSE);
  }
  CKitRecurrenceRuleDaily rule;
  rule.SetDateStart(Day(2024, 5, 13));
  rule.SetTimeInterval(COleDateTimeSpan(0, 7, 30, 0), COleDateTimeSpan(0, 8, 0, 0));
  auto* recurrence = new CKitRecurrence;
  recurrence->SetRule(&rule);
  auto* master = new CKitAppointment;
  master->SetDescription("晨读");
  master->SetRecurrence(recurrence);
  ctrl.AddAppointment(master, FALSE, FALSE);
  ctrl.QueryAppointments();
  // One occurrence changed: it shows the exception's image.
  if (CKitAppointment* wednesday = Find(ctrl, "晨读", 15)) {
    const COleDateTime start = wednesday->GetStart();
    wednesday->SetDescription("晨读 背诵");
    ctrl.UpdateAppointment(wednesday, start, TRUE, FALSE);
  }
  if (CKitAppointment* selected = Find(ctrl, "教研会")) ctrl.SelectAppointment(selected, TRUE, FALSE);
  ctrl.AdjustLayout(FALSE);
  ctrl.GetCurrentView()->OnVScroll(SB_THUMBPOSITION, 7);
}

class WorkWeekPictures : public plannertest::PlannerFixture {
 protected:
  void TearDown() override {
    for (auto& ctrl : ctrls)
      if (ctrl != nullptr && ctrl->GetSafeHwnd() != nullptr) ctrl->DestroyWindow();
    CKitVisualManager::SetDefaultManager(nullptr);
    AfxSetUserDefaultLocale(AFX_LCID_ZH_CN);
    PlannerFixture::TearDown();
  }
  std::unique_ptr<CKitPlannerManagerCtrl> ctrls[2];
};

TEST_F(WorkWeekPictures, LooksLocalesAndDrawingVariants) {
  struct Picture {
    const char* name;
    CRuntimeClass* look;
    LCID locale;
    DWORD flags[2];
  } pictures[] = {
      {"planner_work_week_base_zh.png",
       nullptr,
       AFX_LCID_ZH_CN,
       {PlannerDrawGradient | PlannerDrawRounded, PlannerDrawNoStrip | PlannerDrawNoImages | PlannerDrawNoBusyStrip}},
      {"planner_work_week_base_en.png",
       nullptr,
       AFX_LCID_EN_US,
       {0, PlannerDrawCompact | PlannerDrawStripInside | PlannerDrawLongTimesAsText}},
      {"planner_work_week_vs2005_zh.png",
       RUNTIME_CLASS(CKitVisualManagerVS2005),
       AFX_LCID_ZH_CN,
       {PlannerDrawGradient | PlannerDrawRounded, PlannerDrawRounded | PlannerDrawStripInside}},
      {"planner_work_week_vs2005_en.png",
       RUNTIME_CLASS(CKitVisualManagerVS2005),
       AFX_LCID_EN_US,
       {0, PlannerDrawNoRecurrenceImage | PlannerDrawCompact}},
  };
  host.SetWindowPos(nullptr, 0, 0, 760, 2 * 340, SWP_NOZORDER);
  for (const Picture& p : pictures) {
    AfxSetUserDefaultLocale(p.locale);
    CKitVisualManager::SetDefaultManager(p.look);
    for (int i = 0; i < 2; i++) {
      if (ctrls[i] != nullptr && ctrls[i]->GetSafeHwnd() != nullptr) ctrls[i]->DestroyWindow();
      ctrls[i] = std::make_unique<CKitPlannerManagerCtrl>();
      CKitPlannerManagerCtrl& ctrl = *ctrls[i];
      ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, i * 340, 760, i * 340 + 338), &host, 10 + i));
      ctrl.SetDrawFlags(p.flags[i]);
      ctrl.SetType(PlannerTypeWorkWeek, FALSE);
      ctrl.SetDate(Day(2024, 5, 13), FALSE);
      AddBusyWeek(ctrl);
    }
    HeadlessRunUntilIdle();
    host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/" + p.name;
    EXPECT_TRUE(HeadlessSaveWindowPng(host.m_hWnd, path.c_str())) << p.name;
    // Every box that shows its text recorded it inside its own piece.
    const auto& query = ctrls[0]->GetQueryAppointments();
    for (int i = 0; i < (int)query.GetSize(); i++) {
      CKitAppointment* a = query[i];
      if (a == nullptr) continue;
      const COleDateTime day = a->GetStart();
      if (!a->IsVisibleDraw(day) || a->IsAllDay() || a->IsMultiDay()) continue;
      const CRect box = a->GetRectDraw(day);
      const CRect edit = a->GetRectEdit(day);
      EXPECT_TRUE(box.left <= edit.left && edit.right <= box.right) << (LPCSTR)a->GetDescription();
    }
  }
}

}  // namespace plannerworkweek_pictures_test
