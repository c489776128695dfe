// The OLE drop target of a planner control or of a month calendar, and the drop source of a
// planner's own drags. The control registers its target on its window when it is created.
#pragma once

#include "platform/win/oledrag.h"

class CKitPlannerManagerCtrl;
class CKitCalendar;

// Takes only data that offers the planner's clipboard format and hands every drag event to the
// control it serves; near the edges of a view that scrolls while dragged over (the day-type
// views) it scrolls the view, first after the platform's scroll delay, then at its interval.
class CKitPlannerDropTarget : public COleDropTarget {
 public:
  CKitPlannerDropTarget() = default;

  // Serves the control and registers on its window.
  BOOL Register(CKitPlannerManagerCtrl* planner);
  // Serves the calendar and registers on its window.
  BOOL Register(CKitCalendar* calendar);

  CKitPlannerManagerCtrl* GetPlanner() const { return m_planner; }
  CKitCalendar* GetCalendar() const { return m_calendar; }

  DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* dataObject, DWORD keyState, CPoint point) override;
  DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* dataObject, DWORD keyState, CPoint point) override;
  // The drop's effect when the control takes the data, else none.
  DROPEFFECT OnDropEx(CWnd* wnd, COleDataObject* dataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                      CPoint point) override;
  void OnDragLeave(CWnd* wnd) override;
  DROPEFFECT OnDragScroll(CWnd* wnd, DWORD keyState, CPoint point) override;

 private:
  CKitPlannerManagerCtrl* m_planner = nullptr;
  CKitCalendar* m_calendar = nullptr;
};

// Shows its own cursors, when it has them, for a move and a copy.
class CKitPlannerDropSource : public COleDropSource {
 public:
  CKitPlannerDropSource() = default;
  ~CKitPlannerDropSource() override { Reset(); }

  SCODE GiveFeedback(DROPEFFECT dropEffect) override;
  // Forgets (and destroys) the cursors of the last drag.
  virtual void Reset();

 protected:
  HCURSOR m_moveCursor = nullptr;
  HCURSOR m_copyCursor = nullptr;
};
