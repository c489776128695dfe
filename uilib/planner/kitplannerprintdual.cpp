/*
 * Prints two views on one page by owning a day printer and a week printer and giving each one half
 * of its own client rectangle. The page-header setting and the start of printing go to both
 * halves, the end-time setting only to the week. Both halves keep their layout in the same
 * appointments, so each must be laid out and drawn before the other is laid out.
 */
#include "uilib/planner/kitplannerprintdual.h"

#include "platform/gdi/printer.h"
#include "uilib/planner/kitplannermanagerctrl.h"
#include "uilib/planner/kitplannerprintday.h"
#include "uilib/planner/kitplannerprintweek.h"

IMPLEMENT_DYNCREATE(CKitPlannerPrintDual, CKitPlannerPrint)

CKitPlannerPrintDual::CKitPlannerPrintDual() {
  m_printDay = static_cast<CKitPlannerPrintDay*>(RUNTIME_CLASS(CKitPlannerPrintDay)->CreateObject());
  m_printWeek = static_cast<CKitPlannerPrintWeek*>(RUNTIME_CLASS(CKitPlannerPrintWeek)->CreateObject());
}

CKitPlannerPrintDual::~CKitPlannerPrintDual() {
  delete m_printDay;
  delete m_printWeek;
}

void CKitPlannerPrintDual::SetShowEndTime(BOOL show) { m_printWeek->SetShowEndTime(show); }
BOOL CKitPlannerPrintDual::IsShowEndTime() const { return m_printWeek->IsShowEndTime(); }

void CKitPlannerPrintDual::SetDrawPageHeader(BOOL draw) {
  CKitPlannerPrint::SetDrawPageHeader(draw);
  m_printDay->SetDrawPageHeader(draw);
  m_printWeek->SetDrawPageHeader(draw);
}

void CKitPlannerPrintDual::CalculateHeaderRect(CDC* /*dc*/) { m_rectHeader.SetRectEmpty(); }

void CKitPlannerPrintDual::OnBeginPrinting(CDC* dc, CPrintInfo* info, CKitPlannerManagerCtrl* planner) {
  if (planner == nullptr || planner->GetSafeHwnd() == nullptr) return;
  CKitPlannerPrint::OnBeginPrinting(dc, info, planner);
  m_printDay->SetDrawPageFooter(FALSE);
  m_printDay->OnBeginPrinting(dc, info, planner);
  m_printWeek->SetDrawPageFooter(FALSE);
  m_printWeek->OnBeginPrinting(dc, info, planner);
}

void CKitPlannerPrintDual::OnPrint(CDC* dc, CPrintInfo* info) {
  if (dc == nullptr || info == nullptr) return;
  const CRect saved = info->m_rectDraw;
  CKitPlannerPrint::OnPrint(dc, info);
  info->m_rectDraw = m_rectClient;
  // Each half stops three pixels short of the middle: with a client from 0 to 1000 and a pixel of
  // 2, the day gets 0 to 494 and the week 506 to 1000.
  info->m_rectDraw.right = m_rectClient.left + m_rectClient.Width() / 2 - 3 * m_onePixel.cx;
  m_printDay->AdjustAppointments();
  m_printDay->OnPrint(dc, info);
  info->m_rectDraw.left = info->m_rectDraw.right + 6 * m_onePixel.cx;
  info->m_rectDraw.right = m_rectClient.right;
  m_printWeek->AdjustAppointments();
  m_printWeek->OnPrint(dc, info);
  info->m_rectDraw = saved;
}
