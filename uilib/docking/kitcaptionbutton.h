// CKitCaptionButton: a small glyph button in the caption a floating mini frame draws itself
// (close, pin, the second pin-style button, the drop-down menu button). It is not a window: the
// frame keeps its buttons in a list, places them (the top-left corner relative to the frame's
// window), tracks their hot and pressed states and asks each to draw itself through the look.
// CKitCaptionMenuButton is the drop-down button (hit code 25) with its menu-open flag.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/object.h"
#include "uilib/base/kitvisualmanager.h"

class CDC;

// Hit codes of the caption buttons.
#define KIT_HT_CLOSE 20
#define KIT_HT_PIN 9
#define KIT_HT_PIN2 8
#define KIT_HT_MENU 25

// The size every caption button takes: the look's extra border plus the menu glyph with 3
// pixels on each side across and 4 pixels above and below.
CSize GetCaptionButtonSize();

class CKitCaptionButton : public CObject, public CKitLookCaptionButton {
 public:
  CKitCaptionButton() = default;
  explicit CKitCaptionButton(UINT nHit, BOOL bLeftAlign = FALSE) : m_bLeftAlign(bLeftAlign), m_nHit(nHit) {}

  UINT GetHitCode() const { return m_nHit; }
  // The rectangle in the owner window's coordinates; a hidden button has an empty one at its
  // place.
  CRect GetRect() override;
  int GetIconID(BOOL bHorz, BOOL bMaximized) override;
  BOOL IsPushed() override { return m_bPushed; }
  BOOL IsHighlighted() override { return m_bFocused; }
  BOOL IsFocused() override { return m_bFocused; }
  COLORREF GetForegroundColor() override { return m_clrForeground; }
  virtual void OnDraw(CDC* pDC, BOOL bActive, BOOL bHorz, BOOL bMaximized, BOOL bDisabled);

  void Move(CPoint ptTopLeft, BOOL bHide = FALSE) {
    m_ptOrg = ptTopLeft;
    m_bHidden = bHide;
  }

  BOOL m_bPushed = FALSE;
  BOOL m_bFocused = FALSE;  // the cursor is over the button
  BOOL m_bHidden = FALSE;
  BOOL m_bEnabled = TRUE;
  BOOL m_bDroppedDown = FALSE;
  COLORREF m_clrForeground = (COLORREF)-1;
  BOOL m_bLeftAlign = FALSE;
  BOOL m_bIsMiniFrameButton = FALSE;  // drawn flat by the looks

 protected:
  UINT m_nHit = 0;
  CPoint m_ptOrg{0, 0};
};

class CKitCaptionMenuButton : public CKitCaptionButton {
 public:
  CKitCaptionMenuButton() : CKitCaptionButton(KIT_HT_MENU) {}
  explicit CKitCaptionMenuButton(UINT nHit, BOOL bLeftAlign = FALSE) : CKitCaptionButton(nHit, bLeftAlign) {}
  void OnDraw(CDC* pDC, BOOL bActive, BOOL bHorz, BOOL bMaximized, BOOL bDisabled) override;

  BOOL m_bMenuIsActive = FALSE;
  int m_nMenuResult = 0;
};
