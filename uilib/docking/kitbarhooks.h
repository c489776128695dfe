// The hooks through which the frames and the dock manager reach the toolbar class and the
// popup menus, which stand in the floors above them; each is installed by the library that
// answers it (one installer).
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

class CFrameWnd;
class CKitControlBar;
class CKitPopupMenu;
class CWnd;

// What the frame asks of the toolbar class for its user-defined and torn-off toolbars (the dock
// manager too, telling toolbars from other bars in a saved layout).
struct KitUserToolbarHooks {
  // The class of user-defined toolbars; torn-off bars must be of this class or derived from it.
  CRuntimeClass* pToolbarClass = nullptr;
  // Creates the toolbar's window as a child of pParent with the style and control id.
  BOOL (*pfnCreateWindow)(CKitControlBar* pBar, CWnd* pParent, DWORD dwStyle, UINT nID) = nullptr;
  // Removes the toolbar's saved state under the section path.
  BOOL (*pfnRemoveState)(CKitControlBar* pBar, LPCSTR lpszPath) = nullptr;
  // Loads the large-icons option saved under the section path.
  BOOL (*pfnLoadLargeIconsState)(LPCSTR lpszPath) = nullptr;
  // True while the toolbars are being customised.
  BOOL (*pfnIsCustomizeMode)() = nullptr;
  // Creates the full-screen toolbar (it cannot be closed) floating over the frame, with the id
  // and one locked button of the command; null when its window cannot be made.
  CKitControlBar* (*pfnCreateFullScreenToolbar)(CFrameWnd* pFrame, UINT uiCmd, UINT nID) = nullptr;
};
extern KitUserToolbarHooks g_KitUserToolbarHooks;

// What the frame asks of the popup menus when one is about to show, and of the toolbar-options
// menus it fills. The popup menu library installs these (one installer); without them every
// popup is accepted and nothing is filled.
struct KitFramePopupHooks {
  // The popup becomes the active one (null: none is).
  void (*pfnSetActivePopup)(CKitPopupMenu* pMenu) = nullptr;
  // The control bar that holds the outermost parent button of the popup's chain, and whether
  // that bar is a popup menu's item bar.
  CKitControlBar* (*pfnGetTopParentBar)(CKitPopupMenu* pMenu, BOOL* pbPopupBar) = nullptr;
  BOOL (*pfnIsAddRemoveButtonsMenu)(CKitPopupMenu* pMenu) = nullptr;
  // Lists the quick-customize toolbar's buttons in the "Add or Remove Buttons" submenu; answers
  // the resource id the toolbar was loaded from, or -1 when nothing was filled.
  int (*pfnFillAddRemoveButtonsMenu)(CKitPopupMenu* pMenu) = nullptr;
  // Appends the reset item after the frame had its say.
  void (*pfnEndAddRemoveButtonsMenu)(CKitPopupMenu* pMenu) = nullptr;
  void (*pfnFillCustomizePaneMenu)(CKitPopupMenu* pMenu, UINT uiToolbarID) = nullptr;
  // Whether the popup was built from a menu holding a command in [first, last].
  BOOL (*pfnHasCommandInRange)(CKitPopupMenu* pMenu, UINT uiFirst, UINT uiLast) = nullptr;
  // Appends a plain item (id 0: a separator) with its check mark.
  void (*pfnAppendItem)(CKitPopupMenu* pMenu, UINT nID, LPCSTR lpszText, BOOL bChecked) = nullptr;
  // The popup painted its shadow since it was last shown.
  BOOL (*pfnIsShadowReady)(CKitPopupMenu* pMenu) = nullptr;
  // Opens the menu as a library popup at the screen point with the frame as parent; the popup
  // owns the menu from then on. FALSE when it could not be shown (the caller keeps the menu).
  BOOL (*pfnShowMenu)(CFrameWnd* pFrame, HMENU hMenu, CPoint ptScreen) = nullptr;
};
extern KitFramePopupHooks g_KitFramePopupHooks;
