// A planner control's drag and drop: the drag of its selected appointments through the OLE
// drag loop (the data is the planner's appointment archive), and what arrives from a drag over
// the control or over the days of its month calendar. The control holds one and forwards its
// drag and drop operations to it.
#pragma once

#include "platform/core/coll_array.h"
#include "platform/core/oledate.h"
#include "platform/win/oledrag.h"
#include "uilib/planner/kitplannerdroptarget.h"

class CKitAppointment;
class CKitPlannerManagerCtrl;
class CKitPlannerView;

class CKitPlannerDragDrop {
 public:
  explicit CKitPlannerDragDrop(CKitPlannerManagerCtrl& planner);
  CKitPlannerDragDrop(const CKitPlannerDragDrop&) = delete;
  CKitPlannerDragDrop& operator=(const CKitPlannerDragDrop&) = delete;

  // A drag of the control's own selection is running.
  BOOL IsDragDrop() const { return m_dragDrop; }
  // The effect last answered to a drag over the control.
  DROPEFFECT GetDragEffect() const { return m_dragEffect; }
  // The date where the running drop puts the appointments (null between drops).
  const COleDateTime& GetDropDate() const { return m_dropDate; }
  CKitPlannerDropSource& GetDropSource() { return m_dropSource; }

  // Runs the drag of the selection when the control lets the press start one and the parent
  // agrees: the selection is offered in the planner's format, moving (copying only from a
  // read-only control) and scrolling; a move to another place removes what stayed behind.
  void StartDragDrop();
  // Forgets the running drag of the control's own selection.
  void EndDragDrop();

  DROPEFFECT OnDragOver(COleDataObject* dataObject, DWORD keyState, CPoint point);
  void OnDragLeave();
  // Adds the dropped appointments where the point's date (or the all-day band of the day
  // views) puts them; a move of the control's own drag takes them from their old place.
  BOOL OnDrop(COleDataObject* dataObject, DROPEFFECT effect, CPoint point);
  // Adds the appointments dropped on a day of the month calendar on that day and shows it.
  BOOL OnDropToDate(COleDataObject* dataObject, DROPEFFECT effect, const COleDateTime& date);

 private:
  using Appointments = CArray<CKitAppointment*, CKitAppointment*>;
  struct Placed;

  // Asks whether the drop may happen (the parent's change operation); FALSE when not.
  BOOL BeginDrop(BOOL ownDrag);
  // Tells the parent the drop's result.
  void EndDrop(BOOL ownDrag, BOOL result);
  // The planner's appointments in the data object (none when damaged or missing).
  void Read(COleDataObject* dataObject, Appointments& read, int type, const COleDateTime& anchor) const;
  // Adds what was read; with `convert` the day views' all-day band rule applies.
  Placed AddDropped(Appointments& read, BOOL ownDrag, BOOL move, BOOL convert, BOOL onBand);
  // The view's selection becomes the interval of the last appointment added.
  void SelectDroppedInterval(const Placed& placed);
  CKitPlannerView* View() const;
  BOOL IsDayType() const;

  CKitPlannerManagerCtrl& m_planner;
  BOOL m_dragDrop = FALSE;
  DROPEFFECT m_dragEffect = DROPEFFECT_NONE;
  COleDateTime m_dropDate;
  BOOL m_dropRefused = FALSE;
  CKitPlannerDropSource m_dropSource;
};
