// CKitFrameMenuHooks: joins the popup menus and the library frames, which sit below the menu
// library and cannot name its classes. It answers the popups' questions to their frame
// (g_KitPopupMenuFrameHooks) through the MDI frame's popup hooks, and the frame's questions about
// popups (g_KitFramePopupHooks) with the menu classes: the active popup, the bar that opened a
// chain, the Window menu's items, the bars menu, and the toolbar-options menus' "Add or Remove
// Buttons" lists. It is the one installer of both tables.
#pragma once

#include "platform/core/types.h"

class CKitPopupMenu;
class CKitToolBar;

class CKitFrameMenuHooks {
 public:
  // Fills both tables (done once at start-up; tests that clear the tables call it again).
  static void Install();

  // The toolbar whose buttons the last filled "Add or Remove Buttons" list shows, and whether
  // the command is listed there.
  static CKitToolBar* GetQuickCustomizeToolbar();
  static BOOL IsListedCommand(UINT nID);
};
