// CKitControlBarImpl: the non-client area of a bar (its border bits and gripper) for the bars
// that draw it themselves (toolbars): the widths a non-client size calculation takes off the
// window rectangle, the gripper's place, and the painting through the visual manager.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CDC;
class CKitControlBar;

class CKitControlBarImpl {
 public:
  explicit CKitControlBarImpl(CKitControlBar* pBar) : m_pBar(pBar) {}
  virtual ~CKitControlBarImpl() = default;
  CKitControlBarImpl(const CKitControlBarImpl&) = delete;
  CKitControlBarImpl& operator=(const CKitControlBarImpl&) = delete;

  // Takes the border and gripper widths off the proposed window rectangle (screen), leaving
  // the client rectangle.
  void CalcNonClientSize(CRect& rectWindow);
  // The gripper of a bar in a dock bar, in the bar's client coordinates (bClientCoords) or its
  // window coordinates; empty for a bar without dock bar.
  void GetGripperRect(CRect& rectGripper, BOOL bClientCoords = FALSE);
  // Paints the non-client area into the bar's window DC, within the region of a non-client
  // paint request (null or 1: the whole window).
  void DrawNcArea(HRGN hRgnUpdate = (HRGN)1);
  // Paints the non-client area into pDC, whose origin is the window's top-left corner: border,
  // background and (docked with a gripper) the gripper.
  void PaintNcArea(CDC* pDC);
  // Paints what the bar's parent shows beneath the bar.
  void DrawParentBackground(CDC* pDC);

 private:
  CKitControlBar* m_pBar;
};
