// A document view whose whole client area is one planner control. It hands sizing, the focus,
// the clipboard commands, printing and system time changes to the control, and turns the
// control's notifications into hooks a derived view overrides. A derived view may name a
// control class of its own (ctrlClass) to be created instead of the built-in control.
#pragma once

#include "platform/app/view.h"
#include "uilib/planner/kitplannermanagerctrl.h"

class CKitPlannerManagerView : public CView {
  DECLARE_DYNCREATE(CKitPlannerManagerView)

 public:
  CKitPlannerManagerView();
  ~CKitPlannerManagerView() override;

  // The control in use: the one made from ctrlClass, else the built-in one.
  CKitPlannerManagerCtrl& GetPlanner() { return m_customCtrl != nullptr ? *m_customCtrl : m_plannerCtrl; }

  void OnDraw(CDC* /*dc*/) override {}
  BOOL OnPreparePrinting(CPrintInfo* info) override;
  void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
  void OnPrint(CDC* dc, CPrintInfo* info) override;
  void OnEndPrinting(CDC* dc, CPrintInfo* info) override;

  virtual int HitTest(CPoint point);
  virtual void OnAddAppointment(LPARAM /*appointment*/) {}
  virtual void OnUpdateAppointment(LPARAM /*appointment*/) {}
  virtual LRESULT OnBeforeUpdateAppointment(LPARAM /*appointment*/) { return 0; }
  virtual LRESULT OnRemoveAppointment(LPARAM /*appointment*/) { return 0; }
  virtual void OnRemoveAllAppointments() {}
  // FALSE refuses the selection change.
  virtual BOOL OnBeforeSelectAppointment(LPARAM /*appointment*/, WPARAM /*select*/) { return TRUE; }
  virtual void OnSelectAppointment(LPARAM /*appointment*/, WPARAM /*select*/) {}
  virtual void OnDropAppointments() {}
  virtual void OnDragAppointments(WPARAM /*effect*/) {}
  // FALSE refuses the operation.
  virtual BOOL OnBeginChangeOperation(WPARAM /*operation*/) { return TRUE; }
  virtual void OnEndChangeOperation(WPARAM /*operation*/, LPARAM /*result*/) {}
  virtual void OnPlannerLButtonDblClk(WPARAM /*flags*/, UINT /*x*/, UINT /*y*/) {}
  virtual void OnPlannerKeyDown(WPARAM /*key*/, UINT /*repeat*/, UINT /*flags*/) {}
  virtual void OnSelectTimeInterval(COleDateTime /*start*/, COleDateTime /*end*/) {}
  // TRUE when the click on the more-above (up) or more-below icon was handled.
  virtual BOOL OnIconUpDownClick(BOOL /*up*/) { return FALSE; }
  virtual void OnTypeChanged(WPARAM /*oldType*/, LPARAM /*newType*/) {}
  virtual void OnDateChanged() {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnEditCopy();
  void OnEditCut();
  void OnEditPaste();
  void OnUpdateEditCopy(CCmdUI* cmdUI);
  void OnUpdateEditCut(CCmdUI* cmdUI);
  void OnUpdateEditPaste(CCmdUI* cmdUI);

  CKitPlannerManagerCtrl m_plannerCtrl;
  CKitPlannerManagerCtrl* m_customCtrl = nullptr;
  // Set by a derived view's constructor: the class of the control to create instead.
  CRuntimeClass* m_ctrlClass = nullptr;

  DECLARE_MESSAGE_MAP()
};
