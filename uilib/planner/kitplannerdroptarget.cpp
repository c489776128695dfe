#include "uilib/planner/kitplannerdroptarget.h"

#include "platform/win/winuser.h"
#include "uilib/planner/kitcalendar.h"
#include "uilib/planner/kitplannermanagerctrl.h"

BOOL CKitPlannerDropTarget::Register(CKitPlannerManagerCtrl* planner) {
  m_planner = planner;
  return planner != nullptr && COleDropTarget::Register(planner);
}

BOOL CKitPlannerDropTarget::Register(CKitCalendar* calendar) {
  m_calendar = calendar;
  return calendar != nullptr && COleDropTarget::Register(calendar);
}

void CKitPlannerDropSource::Reset() {
  if (m_moveCursor != nullptr) ::DestroyCursor(m_moveCursor);
  if (m_copyCursor != nullptr) ::DestroyCursor(m_copyCursor);
  m_moveCursor = nullptr;
  m_copyCursor = nullptr;
}
