// CKitMenuPage: the sheet's "Menu" page. It shows, in the frame's own menu bar, the menu of a
// chosen document template or the default menu so that its items can be edited in place, opens a
// chosen context menu as a floating popup to edit, reloads either kind of menu from the
// resources, and holds the menu animation and shadow options, which apply when the sheet closes.
// Edited contents go to the menu hash whenever the page switches away from a menu.
#pragma once

#include "platform/app/propsheet.h"
#include "platform/core/cstring.h"
#include "platform/gdi/afxgdi.h"
#include "uilib/toolbars/menu/kitmenubar.h"

class CFrameWnd;
class CKitPopupMenu;

class CKitMenuPage : public CPropertyPage, public CKitMenuBarPageLink {
 public:
  CKitMenuPage(CFrameWnd* pParentFrame = nullptr, BOOL bAutoSet = FALSE);

  // Selects the frame-menus entry of the template (null: "Default Menu") and shows its menu;
  // FALSE when no entry has it. Without bSaveEdited the menu shown so far is not saved.
  BOOL SelectFrameMenu(CDocTemplate* pTemplate, BOOL bSaveEdited) override;
  // The context popup's window is going.
  void OnContextPopupClosed();

  void OnSelchangeMenuList();
  void OnResetMenu();
  void OnSelchangeContextMenuList();
  void OnResetContextMenu();

  CKitPopupMenu* GetContextPopup() const { return m_pContextMenu; }
  HMENU GetEditedMenu() const { return m_hmenuSelected; }
  HMENU GetOpeningMenu() const { return m_hmenuCurr; }

  CString m_strMenuDescr;
  CString m_strContextMenuName;
  CString m_strMenuName;
  int m_iMenuAnimationType = 0;
  int m_bMenuShadows = 0;

  // Where context popups open: the top-left corner of the last one the page saved.
  static CPoint s_ptContextMenuPos;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDestroyPage();
  // The popup's place and contents go to the menu hash.
  void SaveMenu();
  void SetMenuIcon(HICON hIcon);

  CKitMenuBar* m_pMenuBar = nullptr;
  HMENU m_hmenuCurr = nullptr;      // what the menu bar showed when the page opened
  HMENU m_hmenuSelected = nullptr;  // what the menu bar shows for editing now
  CKitPopupMenu* m_pContextMenu = nullptr;
  HMENU m_hContextMenu = nullptr;  // the context menu's first sub-menu, the manager's
  UINT m_uiContextMenuResId = 0;
  BOOL m_bIsDefaultMDIMenu = FALSE;
  int m_nAnimationEntries = 0;  // the last one stands for the system default
  BOOL m_bAutoSet = FALSE;
  CFrameWnd* m_pParentFrame = nullptr;
};
