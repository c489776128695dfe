// CKitDlgImpl: the companion that the library's dialog, property page and property sheet embed.
// While a library popup menu opened from a control of its window is open (a colour menu
// button's menu, for instance), the companion closes it on clicks and keys outside it: a thread
// mouse hook watches presses outside the dialog, and the dialog's message filter sends it the
// dialog's own mouse and key messages first. Accelerator commands are counted, swallowed while
// a menu is open, or handed to the user tools. The caption keeps its active look while the
// dialog's menu (a window of its own) holds the activation.
//
// The popup menus and toolbars live in the folders above the controls; the companion reaches
// them through g_KitDialogMenuServices, which they fill when they start.
#pragma once

#include "platform/app/wnd.h"
#include "platform/core/geometry.h"
#include "platform/core/types.h"

// What the companion asks of the library's popup menus and toolbars. A missing entry answers
// "no menu", FALSE or nothing.
struct KitDialogMenuServices {
  // The popup menu class's process-wide active menu (the innermost open popup menu), or null.
  CWnd* (*pfnGetActiveMenu)() = nullptr;
  void (*pfnSetActiveMenu)(CWnd* pMenu) = nullptr;
  // A popup menu's hit test at a screen point: 0 menu area, 1 right shadow, 2 bottom shadow,
  // 3 logo strip, 4 outside, 5 the extra caption area.
  int (*pfnHitTest)(CWnd* pMenu, CPoint ptScreen) = nullptr;
  // The menu button that opened the menu: the bar that holds it and its rectangle in the bar's
  // client coordinates; FALSE when the menu has no such button.
  BOOL (*pfnGetParentButton)(CWnd* pMenu, CWnd** ppBar, CRect* pRectButton) = nullptr;
  // The bar is the item bar of a popup menu (its parent window is that menu).
  BOOL (*pfnIsPopupMenuBar)(CWnd* pBar) = nullptr;
  void (*pfnCloseDelayedSubMenu)(CWnd* pBar) = nullptr;
  // The menu is running the command of one of its cells.
  BOOL (*pfnIsInCommand)(CWnd* pMenu) = nullptr;
  // Whether one of the parent menus of the menu, or the toolbar that opened them, lies under
  // the point.
  BOOL (*pfnFindDestBar)(CWnd* pMenu, CPoint ptScreen) = nullptr;
  BOOL (*pfnHasScrollButtons)(CWnd* pMenu) = nullptr;
  // Toolbar customisation is under way.
  BOOL (*pfnIsCustomizeMode)() = nullptr;
  // The window is one of the library's toolbars.
  BOOL (*pfnIsToolBar)(CWnd* pWnd) = nullptr;
  // Counts one use of a command.
  void (*pfnAddCommandUsage)(UINT nCmd) = nullptr;
  // Runs the user tool of the command; FALSE when the command is no tool's.
  BOOL (*pfnInvokeTool)(UINT nCmd) = nullptr;
};
extern KitDialogMenuServices g_KitDialogMenuServices;

class CKitDlgImpl {
 public:
  explicit CKitDlgImpl(CWnd& dlg);
  virtual ~CKitDlgImpl();
  CKitDlgImpl(const CKitDlgImpl&) = delete;
  CKitDlgImpl& operator=(const CKitDlgImpl&) = delete;

  // A popup menu whose message owner is this window opened (pMenu) or the active one closed
  // (null). The mouse hook is there exactly while a menu is registered.
  void SetActiveMenu(CWnd* pMenu);
  // TRUE when the message is handled and the window must not process it.
  BOOL PreTranslateMessage(MSG* pMsg);
  // Screen coordinates; TRUE when the click is consumed.
  BOOL CheckClickOutsideMenu(int x, int y);
  BOOL CheckMoveOutsideMenu(int x, int y);
  BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  void OnActivate(UINT nState, CWnd* pWndOther);
  BOOL OnNcActivate(BOOL& bActive);
  void OnDestroy();

  CWnd& GetWindow() const { return m_Dlg; }

  // The companion whose window owns the open menu, or null; and the hook while one is set.
  static CKitDlgImpl* GetMenuOwner();
  static BOOL IsHookInstalled();
  // TRUE while a library popup menu opened over a dialog is open.
  static BOOL IsDialogMenuActive();

 protected:
  // The active menu when its window still exists.
  static CWnd* GetLiveActiveMenu();
  static LRESULT CALLBACK DialogMouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);

  CWnd& m_Dlg;
};
