// CKitPopupMenuKeys: what a key pressed in an open popup menu does, without the menu. Left and
// right swap in a right-to-left menu. Escape closes the menu. Left goes back: to the menu
// bar's previous title for a title's menu, nowhere for a toolbar's menu, to the parent menu for
// a sub-menu. Right opens the selected item's sub-menu, else goes on: to the menu bar's next
// title, nowhere, or on to the parent menu. Ctrl+Down shows all commands when some are hidden;
// the arrows, Home and End move the highlight (only scrolling to it while the toolbars are
// customized); Page Up and Page Down move it a page when the menu has a scroll bar; Enter
// chooses the highlighted item (nothing while customizing). Any other key is the item bar's.
#pragma once

#include "platform/core/types.h"

class CKitPopupMenuKeys {
 public:
  // The bar the menu's parent button stands on.
  enum Parent { PARENT_NONE = 0, PARENT_MENU_BAR = 1, PARENT_TOOLBAR = 2, PARENT_POPUP = 3 };
  enum Action {
    ACTION_TO_BAR = 0,      // the item bar's (an access key), the frame's when the bar takes none
    ACTION_CLOSE = 1,       // the menu closes, by Escape
    ACTION_PREV_TITLE = 2,  // the menu bar's previous title
    ACTION_NEXT_TITLE = 3,  // the menu bar's next title
    ACTION_NONE = 4,        // nothing
    ACTION_BACK = 5,        // back to the parent menu: this one closes while its button is dropped down
    ACTION_OPEN = 6,        // the selected item's sub-menu opens, else the key goes on (OnRightGoesOn)
    ACTION_SHOW_ALL = 7,    // the commands hidden are shown
    ACTION_MOVE = 8,        // the highlight moves and the menu scrolls to it
    ACTION_SCROLL = 9,      // the menu scrolls to the highlight, which stays
    ACTION_CHOOSE = 10,     // the highlighted item is chosen
    ACTION_TO_PARENT = 11,  // the key goes on to the parent menu
  };
  struct State {
    BOOL bCtrl = FALSE;
    int nParent = PARENT_NONE;
    BOOL bAllCommandsShown = TRUE;
    BOOL bScrollBar = FALSE;
    BOOL bCustomizing = FALSE;
  };

  // The key as the menu takes it: left and right swapped in a right-to-left menu.
  static UINT Mirrored(UINT nChar, BOOL bRTL);
  // What the key (as taken) does.
  static Action ForKey(UINT nChar, const State& state);
  // Where right goes when the selected item opened no sub-menu: the menu bar's next title,
  // nowhere on a toolbar, or on to the parent menu.
  static Action OnRightGoesOn(int nParent);
};
