// CKitPopupMenuTearOff: a popup menu torn off by its caption becomes a floating toolbar of its
// items. The toolbar has the id the menu's parent button names; when the frame already has a
// bar of that id, that bar is shown and floated where the cursor is instead. A new bar is listed
// with the frame, which owns it from then on (deleting it with itself and keeping it with the
// layout), and the frame may refuse it.
#pragma once

#include "platform/app/frame.h"

class CKitControlBar;
class CKitPopupMenu;
class CKitToolbarMenuButton;

class CKitPopupMenuTearOff {
 public:
  // Floats the menu's bar with its top left at the screen point; FALSE when there is none.
  static BOOL TearOff(CKitPopupMenu* pMenu, CPoint ptScreen);
  // A toolbar of the menu's items: sub-menus become menu buttons, commands become buttons with
  // their images (or their text), separators stay (but the last). The menu is hMenuGiven, else the one
  // the parent button makes; a palette keeps its rows.
  static CKitControlBar* MakeBar(CFrameWnd* pWndMain, UINT uiID, LPCSTR lpszName, HMENU hMenuGiven,
                                 CKitToolbarMenuButton* pParentBtn);
};
