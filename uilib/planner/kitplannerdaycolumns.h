// A plain arrangement of a planner view: a caption band, one column per shown day, and each
// day's appointments as one-line boxes stacked under its caption (a multi-day appointment gets
// a box in every day and its days merge into one bar). The views lay themselves out and paint
// so until their own arrangements (time rows, week cells, month grid) take over.
#pragma once

#include "platform/gdi/afxgdi.h"

class CKitPlannerView;

class CKitPlannerDayColumns {
 public:
  explicit CKitPlannerDayColumns(CKitPlannerView& view) : m_view(view) {}

  void CalculateLayout();
  void AdjustRects();
  void AdjustAppointments();
  void Paint(CDC* dc);

 private:
  CKitPlannerView& m_view;
};
