// CKitPopupMenuKeys: the keys of an open popup menu.
#include "uilib/toolbars/menu/kitpopupmenukeys.h"

#include "platform/win/winuser.h"

// Turns a key and a snapshot of the menu's state into an action, keeping nothing between calls.
// ForKey expects a key that has been through Mirrored, as it gives left and right fixed meanings.
// OnRightGoesOn is the second step after ACTION_OPEN.
UINT CKitPopupMenuKeys::Mirrored(UINT nChar, BOOL bRTL) {
  if (!bRTL) return nChar;
  if (nChar == VK_LEFT) return VK_RIGHT;
  if (nChar == VK_RIGHT) return VK_LEFT;
  return nChar;
}

CKitPopupMenuKeys::Action CKitPopupMenuKeys::OnRightGoesOn(int nParent) {
  switch (nParent) {
    case PARENT_MENU_BAR: return ACTION_NEXT_TITLE;
    case PARENT_TOOLBAR: return ACTION_NONE;
    default: return ACTION_TO_PARENT;
  }
}

CKitPopupMenuKeys::Action CKitPopupMenuKeys::ForKey(UINT nChar, const State& state) {
  switch (nChar) {
    case VK_ESCAPE: return ACTION_CLOSE;
    case VK_LEFT:
      if (state.nParent == PARENT_MENU_BAR) return ACTION_PREV_TITLE;
      if (state.nParent == PARENT_TOOLBAR) return ACTION_NONE;
      return ACTION_BACK;
    case VK_RIGHT: return ACTION_OPEN;
    case VK_DOWN:
      // Without Ctrl, or with nothing hidden, Down falls through to the move or scroll answer, so
      // this case has to stay directly above VK_UP.
      if (state.bCtrl && !state.bAllCommandsShown) return ACTION_SHOW_ALL;
      [[fallthrough]];
    case VK_UP:
    case VK_HOME:
    case VK_END: return state.bCustomizing ? ACTION_SCROLL : ACTION_MOVE;
    case VK_PRIOR:
    case VK_NEXT: return state.bScrollBar ? ACTION_MOVE : ACTION_TO_BAR;
    case VK_RETURN: return state.bCustomizing ? ACTION_NONE : ACTION_CHOOSE;
    default: return ACTION_TO_BAR;
  }
}
