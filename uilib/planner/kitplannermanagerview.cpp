/*
 * Runs one planner control as the content of a document view. WindowProc creates the control on
 * WM_CREATE, keeps it at the client size, and maps each of the control's registered messages to a
 * virtual hook whose result becomes the message's answer. In the other direction, print calls and
 * edit commands from the framework go on to the control. Both directions fetch the control through
 * GetPlanner, and calls into it are guarded by a test for its window, which does not exist before
 * WM_CREATE has succeeded.
 */
#include "uilib/planner/kitplannermanagerview.h"

#include "platform/app/afxids.h"
#include "platform/app/cmdtarget.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNCREATE(CKitPlannerManagerView, CView)

BEGIN_MESSAGE_MAP(CKitPlannerManagerView, CView)
  ON_COMMAND(ID_EDIT_COPY, &CKitPlannerManagerView::OnEditCopy)
  ON_COMMAND(ID_EDIT_CUT, &CKitPlannerManagerView::OnEditCut)
  ON_COMMAND(ID_EDIT_PASTE, &CKitPlannerManagerView::OnEditPaste)
  ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CKitPlannerManagerView::OnUpdateEditCopy)
  ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CKitPlannerManagerView::OnUpdateEditCut)
  ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CKitPlannerManagerView::OnUpdateEditPaste)
END_MESSAGE_MAP()

CKitPlannerManagerView::CKitPlannerManagerView() = default;

// Only a control made from m_ctrlClass lives on the heap and is deleted here; the built-in one is
// a member and goes with the view. With the pointer null, GetPlanner falls back to the built-in
// control.
CKitPlannerManagerView::~CKitPlannerManagerView() {
  delete m_customCtrl;
  m_customCtrl = nullptr;
}

// The point needs no conversion: WM_SIZE places the control at 0, 0 of the client area, so both
// windows share their client coordinates.
int CKitPlannerManagerView::HitTest(CPoint point) {
  CKitPlannerManagerCtrl& planner = GetPlanner();
  return planner.GetSafeHwnd() != nullptr ? planner.HitTest(point) : PlannerHitNowhere;
}

// ---- Printing ---------------------------------------------------------------------------------------------

BOOL CKitPlannerManagerView::OnPreparePrinting(CPrintInfo* info) {
  CKitPlannerManagerCtrl& planner = GetPlanner();
  // The control goes first because DoPreparePrinting shows the print dialog, which must open with
  // whatever the control has put into info.
  if (planner.GetSafeHwnd() != nullptr) planner.OnPreparePrinting(info, nullptr);
  if (DoPreparePrinting(info)) return TRUE;
  // A cancelled dialog ends the job here: its print object goes at once.
  if (planner.GetSafeHwnd() != nullptr) planner.OnEndPrinting(nullptr, info);
  return FALSE;
}

void CKitPlannerManagerView::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
  CKitPlannerManagerCtrl& planner = GetPlanner();
  if (planner.GetSafeHwnd() != nullptr) planner.OnBeginPrinting(dc, info, nullptr);
}

void CKitPlannerManagerView::OnPrint(CDC* dc, CPrintInfo* info) {
  CKitPlannerManagerCtrl& planner = GetPlanner();
  if (planner.GetSafeHwnd() != nullptr) planner.OnPrint(dc, info);
}

void CKitPlannerManagerView::OnEndPrinting(CDC* dc, CPrintInfo* info) {
  CKitPlannerManagerCtrl& planner = GetPlanner();
  if (planner.GetSafeHwnd() != nullptr) planner.OnEndPrinting(dc, info);
}

// ---- Commands ---------------------------------------------------------------------------------------------

void CKitPlannerManagerView::OnEditCopy() {
  CKitPlannerManagerCtrl& planner = GetPlanner();
  // The enabled test is repeated in the command itself, so it does not rely on the state a menu or
  // button last showed.
  if (planner.GetSafeHwnd() != nullptr && planner.IsCopyEnabled()) planner.Copy();
}
void CKitPlannerManagerView::OnEditCut() {
  CKitPlannerManagerCtrl& planner = GetPlanner();
  if (planner.GetSafeHwnd() != nullptr && planner.IsCutEnabled()) planner.Cut();
}
void CKitPlannerManagerView::OnEditPaste() {
  CKitPlannerManagerCtrl& planner = GetPlanner();
  if (planner.GetSafeHwnd() != nullptr && planner.IsPasteEnabled()) planner.Paste(COleDateTime());
}
void CKitPlannerManagerView::OnUpdateEditCopy(CCmdUI* cmdUI) {
  CKitPlannerManagerCtrl& planner = GetPlanner();
  // The window test must stand first: the short circuit keeps a control without a window from
  // being asked.
  cmdUI->Enable(planner.GetSafeHwnd() != nullptr && planner.IsCopyEnabled());
}
void CKitPlannerManagerView::OnUpdateEditCut(CCmdUI* cmdUI) {
  CKitPlannerManagerCtrl& planner = GetPlanner();
  cmdUI->Enable(planner.GetSafeHwnd() != nullptr && planner.IsCutEnabled());
}
void CKitPlannerManagerView::OnUpdateEditPaste(CCmdUI* cmdUI) {
  CKitPlannerManagerCtrl& planner = GetPlanner();
  cmdUI->Enable(planner.GetSafeHwnd() != nullptr && planner.IsPasteEnabled());
}

// ---- Messages ---------------------------------------------------------------------------------------------

LRESULT CKitPlannerManagerView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const KitPlannerMessages& ids = KitPlannerMessageIds();
  switch (message) {
    case WM_CREATE: {
      if (CView::WindowProc(message, wParam, lParam) == -1) return -1;
      // A class that is not a planner control is ignored and the built-in control is used; the
      // test also makes the cast below valid. A suitable class that cannot create its object makes
      // the window creation fail instead, since -1 refuses WM_CREATE.
      if (m_ctrlClass != nullptr && m_ctrlClass->IsDerivedFrom(RUNTIME_CLASS(CKitPlannerManagerCtrl))) {
        m_customCtrl = static_cast<CKitPlannerManagerCtrl*>(m_ctrlClass->CreateObject());
        if (m_customCtrl == nullptr) return -1;
      }
      // The empty rectangle is enough here, as the WM_SIZE that follows gives the control its real
      // size.
      if (!GetPlanner().Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 0)) return -1;
      return 0;
    }
    case WM_SIZE: {
      const LRESULT result = CView::WindowProc(message, wParam, lParam);
      // Sizing can arrive while the control has no window, hence the test. The words of lParam are
      // the new client width and height.
      if (GetPlanner().GetSafeHwnd() != nullptr)
        GetPlanner().SetWindowPos(nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam), SWP_NOZORDER);
      return result;
    }
    case WM_SETFOCUS: {
      const LRESULT result = CView::WindowProc(message, wParam, lParam);
      // Passing the focus on lets keystrokes reach the control rather than this view.
      if (GetPlanner().GetSafeHwnd() != nullptr) GetPlanner().SetFocus();
      return result;
    }
    // Claiming the background as erased avoids flicker, as the control covers the whole client
    // area.
    case WM_ERASEBKGND: return TRUE;
    case WM_TIMECHANGE:
      // The system sends this message to top-level windows, so a child learns of a clock change
      // only when it is handed down.
      if (GetPlanner().GetSafeHwnd() != nullptr) GetPlanner().SendMessage(WM_TIMECHANGE, wParam, lParam);
      return 0;
    default: break;
  }
  // The message numbers are known only at run time and cannot be case labels, so they are compared
  // one by one after the switch.
  if (message == ids.addAppointment) {
    OnAddAppointment(lParam);
    return 0;
  }
  if (message == ids.beforeUpdateAppointment) return OnBeforeUpdateAppointment(lParam);
  if (message == ids.updateAppointment) {
    OnUpdateAppointment(lParam);
    return 0;
  }
  if (message == ids.removeAppointment) return OnRemoveAppointment(lParam);
  if (message == ids.removeAllAppointments) {
    OnRemoveAllAppointments();
    return 0;
  }
  // The hook's BOOL is turned into the answer the control gets: TRUE becomes 0 and FALSE becomes
  // -1. The beginChangeOperation message below follows the same rule.
  if (message == ids.beforeSelectAppointment) return OnBeforeSelectAppointment(lParam, wParam) ? 0 : -1;
  if (message == ids.selectAppointment) {
    OnSelectAppointment(lParam, wParam);
    return 0;
  }
  if (message == ids.typeChanged) {
    OnTypeChanged(wParam, lParam);
    return 0;
  }
  if (message == ids.dateChanged) {
    OnDateChanged();
    return 0;
  }
  if (message == ids.lButtonDblClk) {
    OnPlannerLButtonDblClk(wParam, LOWORD(lParam), HIWORD(lParam));
    return 0;
  }
  if (message == ids.keyDown) {
    OnPlannerKeyDown(wParam, LOWORD(lParam), HIWORD(lParam));
    return 0;
  }
  // Here the answer runs the other way: 1 means the click was handled, 0 that it was not.
  if (message == ids.iconUpDownClick) return OnIconUpDownClick(wParam == PlannerHitUpIcon) ? 1 : 0;
  if (message == ids.dropAppointments) {
    OnDropAppointments();
    return 0;
  }
  if (message == ids.dragAppointments) {
    OnDragAppointments(wParam);
    return 0;
  }
  if (message == ids.beginChangeOperation) return OnBeginChangeOperation(wParam) ? 0 : -1;
  if (message == ids.endChangeOperation) {
    OnEndChangeOperation(wParam, lParam);
    return 0;
  }
  return CView::WindowProc(message, wParam, lParam);
}
