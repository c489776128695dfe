// CKitOleCntrFrameWnd: the wrapper an in-place frame puts around the container's main frame
// window while it is active, so that the in-place frame's bars dock in the container's frame.
// It has a dock manager of its own; its layout makes the in-place frame's document renegotiate
// its border space and then lays the in-place frame out as well.
#pragma once

#include "platform/app/oleframe.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitframedocking.h"

class CKitOleCntrFrameWnd : public COleCntrFrameWnd, public CKitFrameDocking {
  DECLARE_DYNCREATE(CKitOleCntrFrameWnd)
 public:
  explicit CKitOleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame = nullptr);
  ~CKitOleCntrFrameWnd() override;

  BOOL AddControlBar(CKitBaseControlBar* pBar, BOOL bTail = TRUE);
  BOOL InsertControlBar(CKitBaseControlBar* pBar, CKitBaseControlBar* pTarget, BOOL bAfter = TRUE);
  void RemoveControlBarFromDockManager(CKitBaseControlBar* pBar, BOOL bDestroy = TRUE, BOOL bAdjustLayout = FALSE,
                                       BOOL bAutoHide = FALSE, CKitBaseControlBar* pBarReplacement = nullptr);
  void DockControlBar(CKitBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
  CKitBaseControlBar* ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                          CRuntimeClass* pRTCBarType);
  BOOL IsPointNearDockBar(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge);

  virtual BOOL OnShowControlBars(BOOL bShow);
  // The in-place frame's document renegotiates its border space on the container.
  void AdjustDockingLayout(HDWP hdwp = nullptr) override;
  virtual BOOL OnMoveMiniFrame(CWnd* pFrame);
  // The idle update of the wrapper's floating frames and of its bars and their windows.
  void UpdateBarsCmdUI(WPARAM wParam, LPARAM lParam);

  // ---- CKitFrameDocking ----
  BOOL AddToFrameDockManager(CKitBaseControlBar* pBar) override { return AddControlBar(pBar); }
  void RemoveFromFrameDockManager(CKitBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout, BOOL bAutoHide,
                                  CKitBaseControlBar* pBarReplacement) override {
    RemoveControlBarFromDockManager(pBar, bDestroy, bAdjustLayout, bAutoHide, pBarReplacement);
  }
  BOOL IsPointNearFrameDockBar(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge) override {
    return IsPointNearDockBar(point, dwBarAlignment, bOuterEdge);
  }
  CKitBaseControlBar* FrameControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                               CRuntimeClass* pRTCBarType) override {
    return ControlBarFromPoint(point, nSensitivity, bExactBar, pRTCBarType);
  }
  BOOL InsertIntoFrameDockManager(CKitBaseControlBar* pBar, CKitBaseControlBar* pTarget, BOOL bAfter) override {
    return InsertControlBar(pBar, pTarget, bAfter);
  }
  void DockToFrame(CKitBaseControlBar* pBar) override { DockControlBar(pBar); }
  CKitDockManager* GetDockManager() override { return &m_dockManager; }
  BOOL LaysOutWhenBarFloats() override { return TRUE; }

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void RecalcLayout(BOOL bNotify = TRUE) override;

 protected:
  CKitDockManager m_dockManager;
};
