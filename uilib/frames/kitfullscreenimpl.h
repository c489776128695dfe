// CKitFullScreenImpl: full-screen mode of a library frame. The frame is stretched so that its
// document area (the active view, or the client area with the document tabs) covers the whole
// monitor while caption and borders lie off screen; every bar is floated and hidden, the menu
// bar kept, and a small floating toolbar offers the command that leaves the mode. The layout
// before the switch is saved through the workspace and loaded back when the mode ends; while
// the mode is on the workspace works in its own section "FullScreeenState". One lives in every
// frame implementation object.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CFrameWnd;
class CKitControlBar;
class CKitFrameImpl;
struct tagMINMAXINFO;

class CKitFullScreenImpl {
 public:
  explicit CKitFullScreenImpl(CKitFrameImpl* pFrameImpl) : m_pImpl(pFrameImpl) {}
  virtual ~CKitFullScreenImpl();
  CKitFullScreenImpl(const CKitFullScreenImpl&) = delete;
  CKitFullScreenImpl& operator=(const CKitFullScreenImpl&) = delete;

  // Enters the mode for an MDI or SDI frame of the library.
  void ShowFullScreen(CFrameWnd* pFrame);
  // Leaves the mode and loads the layout saved before it.
  void RestoreState(CFrameWnd* pFrame);
  void ToggleFullScreen();
  // While the mode is on, the frame may grow to the full-screen rectangle.
  void OnGetMinMaxInfo(tagMINMAXINFO* lpMMI);

  BOOL IsFullScreen() const { return m_bFullScreen; }
  // The command of the toolbar's button; -1 (the default) disables the mode.
  void SetCommandID(UINT uiCmd) { m_uiFullScreenID = uiCmd; }
  UINT GetCommandID() const { return m_uiFullScreenID; }
  void EnableMenuBar(BOOL bShowMenu = TRUE) { m_bShowMenu = bShowMenu; }
  CKitControlBar* GetToolbar() const { return m_pwndFullScreenBar; }
  CRect GetFullScreenRect() const { return m_rectFullScreenWindow; }

  // The workspace's section while the mode is on (so spelled in the user's store).
  static constexpr const char* kSection = "FullScreeenState";

 protected:
  void HideBars(CFrameWnd* pFrame);
  // The screen rectangle that must cover the monitor.
  CRect AreaToFit(CFrameWnd* pFrame);
  // A control id no bar or child window of the frame uses, for the toolbar.
  UINT FreeToolbarID(CFrameWnd* pFrame);
  void ShowMenuBar(CFrameWnd* pFrame);
  void DestroyToolbar();

  CRect m_rectFullScreenWindow;
  CKitControlBar* m_pwndFullScreenBar = nullptr;
  BOOL m_bFullScreen = FALSE;
  BOOL m_bShowMenu = TRUE;
  CRect m_rectFramePrev;
  CKitFrameImpl* m_pImpl;
  UINT m_uiFullScreenID = (UINT)-1;
  // With document tabs, the frame's whole client area (not only the active view) is fitted.
  BOOL m_bFitClientArea = TRUE;
  CString m_strRegSection;
};
