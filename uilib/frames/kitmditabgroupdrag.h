// CKitMDITabGroupDrag: a document tab dragged out of its strip in tab-groups mode, while its tab
// window holds the capture. Over its own strip the strip reorders its tabs; outside the client
// the pointer shows that the tab goes nowhere; over a group's new-group zone an XOR frame on the
// screen shows the half the new group would take, over another group's strip that group's
// document area. The drop moves the document where the frame showed, or, with no frame shown,
// offers the tab menu and does what it chose. It owns the frame shown and whether the new group
// would stand beside the target (vertical) or below it.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CKitMainClientAreaWnd;

class CKitMDITabGroupDrag {
 public:
  explicit CKitMDITabGroupDrag(CKitMainClientAreaWnd& client) : m_client(client) {}
  CKitMDITabGroupDrag(const CKitMDITabGroupDrag&) = delete;
  CKitMDITabGroupDrag& operator=(const CKitMDITabGroupDrag&) = delete;

  // The tab window's pointer moves (its client coordinates in lParam): 1 when the client took
  // the move (a cursor or frame of its own), 0 when the tab window goes on as usual.
  LRESULT OnMouseMove(LPARAM lParam);
  // The tab of the source tab window (wParam) was dropped at lParam (its client coordinates).
  LRESULT OnDrop(WPARAM wParam, LPARAM lParam);
  // The drag ended without a drop: the frame goes.
  void Cancel();

  // The frame the drag shows (screen; empty when none) and its orientation.
  const CRect& GetFrame() const { return m_rectFrame; }
  BOOL IsVertical() const { return m_bVertical; }

  // Draws the new frame and erases the old one, XOR on the screen; an empty rectangle is none.
  static void DrawFrame(LPCRECT rectNew, LPCRECT rectOld);

 private:
  CKitMainClientAreaWnd& m_client;
  CRect m_rectFrame;
  BOOL m_bVertical = FALSE;
};
