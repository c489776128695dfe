// The docking operations every library frame offers its bars, and what the bars ask of the
// frame they live in. The frame classes share no docking base class of the class library, so
// each derives from this one as well; a bar finds its frame's side of it by a cast of the frame
// window (CKitBaseControlBar::FrameDocking) and calls these, without knowing the frame classes,
// which stand in the floor above. Each frame passes the operations to its dock manager; a frame
// without one accepts them and changes nothing.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

class CFrameWnd;
class CKitBaseControlBar;
class CKitControlBar;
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

  // ---- What the bars ask of the frame ----
  // Makes the docking pane a tabbed document of the frame: FALSE when the frame makes none.
  virtual BOOL CreateTabbedDocumentFromPane(CKitBaseControlBar* /*pBar*/) { return FALSE; }
  // Gives a docking pane shown as a tabbed document back to docking; pChild is the document
  // window that hosts it. FALSE when the frame makes no such documents or pChild is none of them.
  virtual BOOL ReturnPaneFromTabbedDocument(CWnd* /*pChild*/) { return FALSE; }
  // Whether the docking pane may close (its close button was pressed): library frames agree.
  virtual BOOL OnCloseDockingBar(CKitControlBar* /*pBar*/) { return TRUE; }
  // The frame shows its documents as tabs, so that a pane dropped on the middle of its client
  // area may become one.
  virtual BOOL AreMDITabs() const { return FALSE; }
  // The frame shows its documents in groups of tabs.
  virtual BOOL IsMDITabbedGroup() const { return FALSE; }
  // The frame lets a docking pane become a tabbed document.
  virtual BOOL GetFrameFlag() { return FALSE; }
  // The frame is an MDI frame in full-screen mode: its panes become no tabbed documents then.
  virtual BOOL IsFullScreenMDIFrame() const { return FALSE; }
  // The frame is an MDI child: its floating mini frames hide while it is inactive.
  virtual BOOL IsMDIChild() const { return FALSE; }
  // The frame lays its docked bars out again once one of them floats off (the wrapper around
  // an in-place container's frame, whose document renegotiates its border space).
  virtual BOOL LaysOutWhenBarFloats() { return FALSE; }

  // The frame window registered by the last activated in-place frame (null when none): bars of
  // an in-place session are parented there rather than to their own top-level frame.
  static inline CFrameWnd* CurrentInPlaceFrame = nullptr;
};
