// CKitCaptionButton: a small glyph button in the caption a pane or a floating mini frame draws
// itself (close, pin, the window-position menu, scrolling, the drop-down menu button). It is not
// a window: the owner keeps its buttons in a list, places them (the top-left corner relative to
// the owner's window), tracks their hot and pressed states and asks each to draw itself through
// the look. CKitCaptionMenuButton is the drop-down button (hit code 25): it shows a menu below
// itself and keeps the command chosen there.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/object.h"
#include "uilib/base/kitvisualmanager.h"

class CDC;
class CWnd;

// Hit codes of the caption buttons: the close button of a mini frame (of a docking pane, 19), the
// pin, the window-position menu, the scroll buttons and the drop-down menu.
#define KIT_HT_CLOSE 20
#define KIT_HT_PANE_CLOSE 19
#define KIT_HT_PIN 9
#define KIT_HT_WINDOW_MENU 8
#define KIT_HT_PIN2 KIT_HT_WINDOW_MENU
#define KIT_HT_SCROLL_LEFT 23
#define KIT_HT_SCROLL_RIGHT 24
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

  // Shows the menu with its top-left corner at the button's bottom-right corner, the button
  // drawn pushed meanwhile, and keeps the chosen command (0 when dismissed) in m_nMenuResult.
  // The system's popup menu unless the library's context-menu manager is asked to show it.
  void ShowMenu(HMENU hMenu, CWnd* pWndOwner);

  BOOL m_bMenuIsActive = FALSE;
  int m_nMenuResult = 0;
  BOOL m_bOSMenu = TRUE;  // the system's popup menu rather than the context-menu manager's
};
