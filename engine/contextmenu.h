// The document window's context menus and the provider that shows them.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CWnd;

// Context menus of the document window (resources 112, 532, 907).
enum : UINT {
  ENGINE_MENU_TEXT = 112,
  ENGINE_MENU_OBJECT = 532,
  ENGINE_MENU_TABLE = 907,
};
// Shows a context menu of the document window at a screen point. The editor installs the
// UI library's context-menu manager here; without a provider the engine tracks the menu
// resource's first popup itself.
typedef void (*PFN_SHOW_CONTEXT_MENU)(UINT nMenuId, CPoint ptScreen, CWnd* pOwner);
PFN_SHOW_CONTEXT_MENU SetContextMenuProvider(PFN_SHOW_CONTEXT_MENU pfn);
