// CKitGlobalUtils: the geometric and lookup rules the docking classes share: the dock manager
// of a window, on which side of a bar or frame edge a point docks, keeping floating windows on
// the work area, forcing a frame to lay itself out again, moving bars to a new parent, a
// window's small icon and the rotation of margins. The library keeps one instance
// (g_KitGlobalUtils); short-lived ones may be made on the stack.
#pragma once

#include "platform/core/coll_list.h"
#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CWnd;
class CKitBaseControlBar;
class CKitDockManager;
class CKitBarContainerManager;

// Docking sensitivity of the library's point tests, in pixels.
#define KIT_DOCK_SENSITIVITY 15

class CKitGlobalUtils {
 public:
  CKitGlobalUtils() = default;
  virtual ~CKitGlobalUtils() = default;

  // The dock manager of a library frame or of a mini frame; null for anything else. A dialog
  // or a property sheet has none and marks bars as hosted outside a frame.
  CKitDockManager* GetDockManagerOfWindow(CWnd* pWnd);
  // Moves a screen rectangle lying wholly outside the work area (of the monitor under the
  // cursor, or under the rectangle's top-left corner) back until it reaches the margins
  // inside it.
  void AdjustRectToWorkArea(CRect& rect, CRect* pRectDelta = nullptr);
  // Makes the dock manager's frame lay itself out again by resizing it one pixel and back.
  void ForceAdjustLayout(CKitDockManager* pDockManager, BOOL bForce = FALSE, BOOL bForceInvisible = FALSE);
  // Whether a screen point lies in one of the side bands of the bar's (or the given) rectangle
  // (outer bands beyond the edges, or inner bands across them); the first band in the order
  // top, left, bottom, right whose side is enabled gives dwAlignment.
  BOOL CheckAlignment(CPoint point, CKitBaseControlBar* pBar, int nSensitivity,
                      const CKitDockManager* pDockManager, BOOL bOuterEdge, DWORD& dwAlignment,
                      DWORD dwEnabledDockBars = 0xF000, LPCRECT lpRectBounds = nullptr) const;
  // The bar of a container layout under a screen point, the side of it where the point lies
  // and whether the point is on its tab area or caption.
  BOOL GetDockingBarAndAlignment(CKitBarContainerManager* pManager, CPoint point, CKitBaseControlBar*& pBar,
                                 DWORD& dwAlignment, BOOL& bTabArea, BOOL& bCaption);
  // Where a dragged bar (or mini frame) would go in a container layout: the target bar (null
  // for none), the expected rectangle and whether it would become a tab.
  void CalcDockTarget(CKitBarContainerManager* pManager, CWnd* pDragged, CPoint point, CRect& rectExpected,
                      BOOL& bTab, CKitBaseControlBar*& pTargetBar);
  BOOL CanBeAttached(CWnd* pWnd) const;
  BOOL CanFloatMulti(CWnd* pWnd) const;
  // Gives every listed bar (visible ones only with bVisibleOnly) the new parent, placed just
  // beyond its top-left corner so that the next layout pass puts it in place.
  void ReparentBars(CObList& lstBars, CWnd* pWndNewParent, BOOL bVisibleOnly = FALSE);
  // The window's small icon, or a 16 by 16 copy of its large icon, or its class's icons.
  HICON GetWndIcon(CWnd* pWnd);
  // Turns four margins by 90, 180 or -90 degrees.
  static void RotateMargins(int& nLeft, int& nTop, int& nRight, int& nBottom, int nAngle);

  // A bar was found in a dialog, a property sheet or an application bar instead of a frame.
  BOOL m_bDialogApp = FALSE;
  // AdjustRectToWorkArea takes the monitor under the cursor.
  BOOL m_bUseCursorMonitor = FALSE;
};

extern CKitGlobalUtils g_KitGlobalUtils;

// Set by the dock manager while it applies a saved dock state: bars then answer IsVisible
// with the visibility read back with the state.
extern BOOL g_bKitRestoringDockState;
// The library's docking mode (KIT_DT_STANDARD unless the application chooses another); the
// dock manager keeps a requested smart mode as KIT_DT_SMART | KIT_DT_IMMEDIATE.
extern int g_nKitDefaultDockMode;
