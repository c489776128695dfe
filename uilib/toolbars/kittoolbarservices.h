// What the managers of this folder ask of the toolbars, the library's frames and the command
// lists that the toolbar classes keep: the list of live toolbars and a few operations on one
// toolbar, the customisation-mode flag and the command lists. The toolbar and frame classes
// fill these entries when they start; until then (and for a missing entry) a toolbar list is
// empty, every flag and command test answers FALSE and a frame is not one of the library's.
#pragma once

#include "platform/core/collections.h"
#include "platform/core/types.h"

class CArchive;
class CFrameWnd;
class CKitToolBar;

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
  // The recent-file, system-menu and window-list ranges and the user tools command.
  BOOL (*pfnIsStandardCommand)(UINT nCmd) = nullptr;
  // Commands whose shortcuts the user may not change.
  BOOL (*pfnIsNonCustomizableCommand)(UINT nCmd) = nullptr;

  // For one of the library's frames (MDI, single-document or in-place frame): TRUE and the
  // resource id its frame implementation was loaded with; FALSE for any other frame.
  BOOL (*pfnGetLibraryFrameResourceId)(CFrameWnd* pFrame, UINT* pnIDResource) = nullptr;
};
extern KitToolbarServices g_KitToolbarServices;
