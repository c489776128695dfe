// The OLE drop target of a planner control or of a month calendar, and the drop source of a
// planner's own drags. The control registers its target on its window when it is created.
#pragma once

#include "platform/win/oledrag.h"

class CKitPlannerManagerCtrl;
class CKitCalendar;

class CKitPlannerDropTarget : public COleDropTarget {
 public:
  CKitPlannerDropTarget() = default;

  // Serves the control and registers on its window.
  BOOL Register(CKitPlannerManagerCtrl* planner);
  // Serves the calendar and registers on its window.
  BOOL Register(CKitCalendar* calendar);

  CKitPlannerManagerCtrl* GetPlanner() const { return m_planner; }
  CKitCalendar* GetCalendar() const { return m_calendar; }

 private:
  CKitPlannerManagerCtrl* m_planner = nullptr;
  CKitCalendar* m_calendar = nullptr;
};

class CKitPlannerDropSource : public COleDropSource {
 public:
  CKitPlannerDropSource() = default;
  ~CKitPlannerDropSource() override { Reset(); }

  // Forgets (and destroys) the cursors of the last drag.
  virtual void Reset();

 protected:
  HCURSOR m_moveCursor = nullptr;
  HCURSOR m_copyCursor = nullptr;
};
