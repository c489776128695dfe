// CKitTaskPaneMiniFrameWnd: the floating frame of a tasks pane. Its caption carries, besides the
// usual buttons, the pane's Back, Forward and pages drop-down, shown while the pane has more
// than one page and no navigation toolbar; while the drop-down is open no other caption button
// follows the pointer.
#pragma once

#include "uilib/docking/kitminiframewnd.h"

class CKitTasksPane;

class CKitTaskPaneMiniFrameWnd : public CKitMiniFrameWnd {
  DECLARE_SERIAL(CKitTaskPaneMiniFrameWnd)
 public:
  CKitTaskPaneMiniFrameWnd() = default;

  void SetCaptionButtons(DWORD dwButtons) override;
  void CalcBorderSize(CRect& rectBorderSize) override { rectBorderSize.SetRect(3, 3, 3, 3); }
  void DrawCaptionButtons(CDC* pDC) override;
  void ShowCaptionMenu(UINT nHit) override;
  CKitCaptionButton* AddCaptionButton(UINT nHit) override;
  void TrackCaptionButtons(CPoint point) override;
  void StopCaptionButtonsTracking() override;

  // The hosted tasks pane, or null.
  CKitTasksPane* GetTasksPane();
  BOOL IsMenuBusy() const { return m_bMenuBusy; }
  // The tooltip of a caption button by its hit code (empty for the mini frame's own buttons).
  static CString GetNavigationTipText(UINT nHit);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Shows or hides the navigation buttons for the hosted pane and sets Back and Forward.
  void UpdateNavigationButtons();

  BOOL m_bMenuBusy = FALSE;
};
