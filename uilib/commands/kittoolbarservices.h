// What the managers of this folder ask of the toolbars, the library's frames and the command
// lists that the toolbar classes keep: the list of live toolbars and a few operations on one
// toolbar, the customisation-mode flag, the command lists, the toolbar state the workspace
// saves and loads and the context-menu manager. The toolbar and frame classes
// fill these entries when they start; until then (and for a missing entry) a toolbar list is
// empty, every flag and command test answers FALSE and a frame is not one of the library's.
#pragma once

#include "platform/core/collections.h"
#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CArchive;
class CFrameWnd;
class CKitContextMenuManager;
class CKitToolBar;
class CKitToolBarImages;
class CKitToolbarButton;
class CObList;
class CWnd;
struct tagTOOLINFOA;

struct KitToolbarServices {
  // Every toolbar object that exists, in creation order (CKitToolBar* entries).
  void (*pfnGetAllToolbars)(CPtrList& list) = nullptr;
  // Index of the first button of the toolbar with the command, or -1.
  int (*pfnCommandToIndex)(CKitToolBar* pToolBar, UINT nCmd) = nullptr;
  BOOL (*pfnRemoveButton)(CKitToolBar* pToolBar, int nIndex) = nullptr;
  // Lays the toolbar out again after its buttons changed.
  void (*pfnAdjustLayout)(CKitToolBar* pToolBar) = nullptr;
  // Number of buttons, separators included.
  int (*pfnGetCount)(CKitToolBar* pToolBar) = nullptr;
  // The toolbar's own serialisation of its buttons.
  void (*pfnSerialize)(CKitToolBar* pToolBar, CArchive& ar) = nullptr;

  // True while the toolbars are being customised.
  BOOL (*pfnIsCustomizeMode)() = nullptr;
  // Commands always shown in personalised menus.
  BOOL (*pfnIsBasicCommand)(UINT nCmd) = nullptr;
  // Whether the list of basic commands holds any, and adding one to it.
  BOOL (*pfnHasBasicCommands)() = nullptr;
  void (*pfnAddBasicCommand)(UINT nCmd) = nullptr;
  // The recent-file, system-menu and window-list ranges and the user tools command.
  BOOL (*pfnIsStandardCommand)(UINT nCmd) = nullptr;
  // Commands whose shortcuts the user may not change.
  BOOL (*pfnIsNonCustomizableCommand)(UINT nCmd) = nullptr;

  // For one of the library's frames (MDI, single-document or in-place frame): TRUE and the
  // resource id its frame implementation was loaded with; FALSE for any other frame.
  BOOL (*pfnGetLibraryFrameResourceId)(CFrameWnd* pFrame, UINT* pnIDResource) = nullptr;

  // ---- What the workspace saves and loads under the UI layout key (lpszPath) ----
  // The toolbar options and the command usage counter ("ZADToolbarParameters").
  void (*pfnLoadParameters)(LPCSTR lpszPath) = nullptr;
  void (*pfnSaveParameters)(LPCSTR lpszPath) = nullptr;
  // Writes the user-drawn toolbar images to their own file when there are any.
  void (*pfnSaveUserImages)() = nullptr;
  // The toolbar's window is a permanent window object (not a temporary wrapper).
  BOOL (*pfnIsPermanent)(CKitToolBar* pToolBar) = nullptr;
  BOOL (*pfnIsFloating)(CKitToolBar* pToolBar) = nullptr;
  CFrameWnd* (*pfnGetTopLevelFrame)(CKitToolBar* pToolBar) = nullptr;
  // The toolbar's "ZADToolBar-<id>" key; nID and nIndex -1 for its own id.
  BOOL (*pfnLoadToolbarState)(CKitToolBar* pToolBar, LPCSTR lpszPath, int nID, int nIndex) = nullptr;
  BOOL (*pfnSaveToolbarState)(CKitToolBar* pToolBar, LPCSTR lpszPath, int nID, int nIndex) = nullptr;
  // After loading: the toolbar's resource changed since its state was saved.
  BOOL (*pfnResourcesChanged)(CKitToolBar* pToolBar) = nullptr;
  void (*pfnResetAllImages)(CKitToolBar* pToolBar) = nullptr;

  // ---- What toolbar buttons ask of the bar that holds them (any other window answers no) ----
  BOOL (*pfnIsButtonExtraSizeAvailable)(CWnd* pBar) = nullptr;
  // The bar's buttons in order (CKitToolbarButton* entries) and its customize button (null
  // when it has none); FALSE for a window that is not a toolbar.
  BOOL (*pfnGetBarButtons)(CWnd* pBar, CObList& buttons, CKitToolbarButton** ppCustomizeButton) = nullptr;
  // The toolbars' shared strips (null: none) and the size of menu images.
  CKitToolBarImages* (*pfnGetDefaultImages)() = nullptr;
  CKitToolBarImages* (*pfnGetMenuImages)() = nullptr;
  CKitToolBarImages* (*pfnGetUserImages)() = nullptr;
  CSize (*pfnGetMenuImageSize)() = nullptr;
  // The image of a command in the toolbars' default command images, -1 for none.
  int (*pfnGetDefaultCmdImage)(UINT nCmd) = nullptr;
  // Large toolbar icons; an Alt-drag customisation under way.
  BOOL (*pfnIsLargeIcons)() = nullptr;
  BOOL (*pfnIsAltCustomizeMode)() = nullptr;
  // The frame's answer to a button's tooltip request (the frame's button-tooltip hook).
  BOOL (*pfnGetButtonToolTip)(CWnd* pWnd, CKitToolbarButton* pButton, tagTOOLINFOA* pTI) = nullptr;

  // ---- The context-menu manager (the workspace creates and deletes it) ----
  // Makes the manager; it publishes itself in g_pContextMenuManager.
  CKitContextMenuManager* (*pfnCreateContextMenuManager)() = nullptr;
  void (*pfnDeleteContextMenuManager)(CKitContextMenuManager* pManager) = nullptr;
  BOOL (*pfnLoadContextMenus)(CKitContextMenuManager* pManager, LPCSTR lpszPath) = nullptr;
  BOOL (*pfnSaveContextMenus)(CKitContextMenuManager* pManager, LPCSTR lpszPath) = nullptr;
  BOOL (*pfnShowPopupMenu)(CKitContextMenuManager* pManager, UINT uiMenuResId, int x, int y, CWnd* pWndOwner,
                           BOOL bOwnMessage, BOOL bRightAlign) = nullptr;
  // Shows the menu at the screen point for the owner and answers the chosen command, 0 for none.
  UINT (*pfnTrackPopupMenu)
  (CKitContextMenuManager* pManager, HMENU hMenu, int x, int y, CWnd* pWndOwner, BOOL bRightAlign) = nullptr;
};
extern KitToolbarServices g_KitToolbarServices;

// The process's context-menu manager while one lives (published by the manager itself).
extern CKitContextMenuManager* g_pContextMenuManager;
