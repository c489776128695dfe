// What the workspace asks of the library's frame layer, its docking layout and the rebar
// state: the frame implementation object of a library frame (CKitFrameImpl), its user-defined
// and tear-off toolbars, its dock manager, the framework dock state it applies, the
// process-wide deferred-layout flag and current top-level frame, and the rebar bands. The
// frame and docking classes fill these entries when they start; until then a missing entry
// does nothing, a frame implementation has no frame and there is no current top-level frame.
#pragma once

#include "platform/core/types.h"

class CDockState;
class CFrameWnd;
class CKitFrameImpl;

struct KitFrameServices {
  // The frame window the implementation object belongs to.
  CFrameWnd* (*pfnGetFrame)(CKitFrameImpl* pImpl) = nullptr;
  // User-defined toolbars and tear-off bars of the frame under the workspace's section.
  void (*pfnLoadUserToolbars)(CKitFrameImpl* pImpl) = nullptr;
  void (*pfnLoadTearOffBars)(CKitFrameImpl* pImpl) = nullptr;
  void (*pfnSaveUserToolbars)(CKitFrameImpl* pImpl, BOOL bFrameBarsOnly) = nullptr;
  void (*pfnSaveTearOffBars)(CKitFrameImpl* pImpl, BOOL bFrameBarsOnly) = nullptr;
  // The dock manager's layout of bars and sliders ("KitDockManager-" keys) under lpszPath.
  void (*pfnLoadDockState)(CKitFrameImpl* pImpl, LPCSTR lpszPath) = nullptr;
  void (*pfnSaveDockState)(CKitFrameImpl* pImpl, LPCSTR lpszPath) = nullptr;
  // The framework dock state of the frame: taken before saving, applied after loading.
  void (*pfnGetDockState)(CKitFrameImpl* pImpl, CDockState& state) = nullptr;
  void (*pfnSetDockState)(CKitFrameImpl* pImpl, CDockState& state) = nullptr;
  // Lets the frame store its window placement through the workspace.
  void (*pfnStoreWindowPlacement)(CKitFrameImpl* pImpl) = nullptr;
  // The deferred-layout flag: sets it and answers the value it had.
  BOOL (*pfnSetDeferredLayout)(BOOL bDefer) = nullptr;
  // The library frame that last became active, or null.
  CFrameWnd* (*pfnGetCurrentTopLevelFrame)() = nullptr;
  // Rebar bands of every rebar of the frame ("ZADRebar-" keys) under lpszPath.
  void (*pfnLoadRebarState)(LPCSTR lpszPath, CFrameWnd* pFrame) = nullptr;
  void (*pfnSaveRebarState)(LPCSTR lpszPath, CFrameWnd* pFrame) = nullptr;
};
extern KitFrameServices g_KitFrameServices;
