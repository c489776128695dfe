// The docking operations every library frame offers its bars. The frame classes share no
// docking base class of the class library, so each derives from this one as well; a bar finds
// its frame by run-time class (CKitBaseControlBar) and calls these. Each frame passes them to
// its dock manager; a frame without one accepts them and changes nothing.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

class CKitBaseControlBar;
class CKitDockManager;

class CKitFrameDocking {
 public:
  virtual ~CKitFrameDocking() = default;

  // Adds the bar at the tail of the frame's list of bars.
  virtual BOOL AddToFrameDockManager(CKitBaseControlBar* /*pBar*/) { return FALSE; }
  virtual void RemoveFromFrameDockManager(CKitBaseControlBar* /*pBar*/, BOOL /*bDestroy*/, BOOL /*bAdjustLayout*/,
                                          BOOL /*bAutoHide*/, CKitBaseControlBar* /*pBarReplacement*/) {}
  // Whether a screen point is near a frame side where a bar may dock: that side and whether
  // the point lies at the outer edge.
  virtual BOOL IsPointNearFrameDockBar(CPoint /*point*/, DWORD& /*dwBarAlignment*/, BOOL& /*bOuterEdge*/) {
    return FALSE;
  }
  // The bar (of pRTCBarType when given) under a screen point.
  virtual CKitBaseControlBar* FrameControlBarFromPoint(CPoint /*point*/, int /*nSensitivity*/, BOOL /*bExactBar*/,
                                                       CRuntimeClass* /*pRTCBarType*/) {
    return nullptr;
  }
  // Inserts the bar before (or after) pTarget in the list of bars.
  virtual BOOL InsertIntoFrameDockManager(CKitBaseControlBar* /*pBar*/, CKitBaseControlBar* /*pTarget*/,
                                          BOOL /*bAfter*/) {
    return FALSE;
  }
  // Docks the bar where the dock manager chooses (no side, no rectangle).
  virtual void DockToFrame(CKitBaseControlBar* /*pBar*/) {}
  // Lays the docked bars out again; with a deferral handle the moves are deferred into it.
  virtual void AdjustDockingLayout(HDWP /*hdwp*/ = nullptr) {}
  // The frame's dock manager, or null for a frame that has none.
  virtual CKitDockManager* GetDockManager() { return nullptr; }
  // Whether a floating mini frame of the frame may be shown (and so closed by hiding it).
  virtual BOOL CanShowMiniFrame(CWnd* /*pMiniFrame*/) { return TRUE; }
  // Takes a bar just torn off a popup menu into the frame's list of torn-off bars, which owns
  // it from then on; FALSE when the frame keeps no such list (the caller keeps the bar).
  virtual BOOL AddTearOffToolbar(CKitBaseControlBar* /*pBar*/) { return FALSE; }
  // Gives back a bar torn off a popup menu whose placing was cancelled (it is about to go):
  // TRUE when the frame's list held it, and the caller now deletes it.
  virtual BOOL RemoveTearOffToolbar(CKitBaseControlBar* /*pBar*/) { return FALSE; }
};
