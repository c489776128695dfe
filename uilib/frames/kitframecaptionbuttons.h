// CKitFrameCaptionButtons: the minimise, maximise/restore and close buttons of a frame whose
// caption the look draws, without the window. It owns the buttons (close first, then maximise
// and minimise as the frame's style allows), places them from the caption's right end leftwards,
// hit-tests them in window coordinates and keeps which one is hot (under the cursor) and which
// one was pressed. The frame holds the capture, repaints its non-client area and posts the
// system command a click gives.
#pragma once

#include "platform/core/coll_list.h"
#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CKitFrameCaptionButton;

class CKitFrameCaptionButtons {
 public:
  CKitFrameCaptionButtons() = default;
  CKitFrameCaptionButtons(const CKitFrameCaptionButtons&) = delete;
  CKitFrameCaptionButtons& operator=(const CKitFrameCaptionButtons&) = delete;
  ~CKitFrameCaptionButtons();

  // Makes the buttons a frame of the style has, when there are none yet: none without
  // WS_SYSMENU (or without a system menu), maximise with WS_MAXIMIZEBOX, minimise with
  // WS_MINIMIZEBOX.
  void Create(DWORD dwStyle, BOOL bHasSystemMenu);
  void RemoveAll();
  const CObList& GetList() const { return m_lstButtons; }
  BOOL IsEmpty() const { return m_lstButtons.IsEmpty(); }

  // Places the buttons side by side from the caption's right end (window coordinates), each of
  // the size but no taller than the caption less 2, centred in its height.
  void Layout(const CRect& rectCaption, CSize sizeButton, BOOL bFrameIconic);
  CKitFrameCaptionButton* Find(UINT nHit) const;
  // The hit code of the button under the point (window coordinates), 0 off the buttons; only
  // enabled buttons count when bEnabledOnly.
  UINT HitTest(CPoint ptWindow, BOOL bEnabledOnly) const;

  UINT GetHot() const { return m_nHot; }
  UINT GetPressed() const { return m_nPressed; }
  // Makes the button with the hit code (0: none) the hot one. FALSE when it already was;
  // otherwise the buttons that lost and got the hot state (null for none).
  BOOL SetHot(UINT nHot, CKitFrameCaptionButton*& pOld, CKitFrameCaptionButton*& pNew);
  // The hot button is pressed; null when none is hot.
  CKitFrameCaptionButton* PressHot();
  // Neither hot nor pressed buttons any more.
  void Release();
  // The system command of a click released over the pressed button (0 for another hit code).
  static UINT SysCommandOf(UINT nHit, BOOL bFrameZoomed, BOOL bFrameIconic);

 private:
  CObList m_lstButtons;
  UINT m_nHot = 0;
  UINT m_nPressed = 0;
};
