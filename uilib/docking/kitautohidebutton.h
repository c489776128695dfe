// CKitAutoHideButton: the button that stands for one pane in auto-hide mode on an auto-hide
// toolbar at the frame's edge. It is not a window: its toolbar lays it out at its own client
// origin, draws it (through the look) and hit-tests it. Resting the mouse on it or clicking it
// slides its pane in. Buttons of the left and right sides run their text from top to bottom.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

class CDC;
class CKitAutoHideToolBar;
class CKitDockingControlBar;

class CKitAutoHideButton : public CObject {
  DECLARE_DYNCREATE(CKitAutoHideButton)
 public:
  CKitAutoHideButton() = default;
  ~CKitAutoHideButton() override = default;

  // ---- Class-wide values and switches ----
  static constexpr int m_nBorderSize = 1;
  static constexpr int m_nMarginSize = 2;       // text margin
  static constexpr int m_nTextMargin = 10;      // between the icon and the text
  static constexpr int m_nTextSizeNoIcon = 20;  // extra length of a button without icon
  // The text shows only on the active toolbar's buttons (an inactive one with an icon shows
  // the icon alone): set by the base look, cleared by the VS2005 look.
  static BOOL& m_bTextOnActiveOnly;
  // Buttons of one group overlap in the rounded shape the VS2005 look draws.
  static BOOL& m_bOverlappingTabs;
  // The VS2005 look's button margin (0 here: square buttons).
  static int& m_nButtonMargin;

  // ---- Virtual operations ----
  // Tells the pane its button and toolbar; the alignment's side bits are kept.
  virtual BOOL Create(CKitAutoHideToolBar* pParentBar, CKitDockingControlBar* pAutoHideWnd, DWORD dwAlignment);
  virtual void ShowButton(BOOL bShow) { m_bVisible = bShow; }
  virtual BOOL IsVisible() const { return m_bVisible; }
  virtual void OnDraw(CDC* pDC);
  virtual void OnFillBackground(CDC* pDC, CRect rect);
  // rectBorderSize holds the border widths: left, top, right, bottom.
  virtual void OnDrawBorder(CDC* pDC, CRect rectBounds, CRect rectBorderSize);
  // The pane leaves auto-hide mode (as a tab of the given first pane when there is one).
  virtual void UnSetAutoHideMode(CKitDockingControlBar* pFirstBarInGroup);
  // The text's width and height as it stands on the button (a vertical button's text runs
  // along its height), margins included; the part along the button is 0 on an inactive
  // toolbar while the text shows on the active one only.
  virtual CSize GetTextSize() const;

  // ---- Operations ----
  // Width and height from the border, margins, icon and text.
  CSize GetSize() const;
  // Slides the pane in or out unless it already is so; the toolbar becomes active or not.
  void ShowAttachedWindow(BOOL bShow);
  BOOL IsHorizontal() const { return (m_dwAlignment & 0xA000) != 0; }
  BOOL IsTop() const { return (m_dwAlignment & 0x2000) != 0; }
  BOOL IsBottom() const { return (m_dwAlignment & 0x8000) != 0; }
  BOOL IsLeft() const { return (m_dwAlignment & 0x1000) != 0; }
  BOOL IsRight() const { return (m_dwAlignment & 0x4000) != 0; }
  DWORD GetAlignment() const { return m_dwAlignment; }
  CRect GetRect() const { return m_rect; }
  BOOL IsActive() const;
  CKitDockingControlBar* GetAutoHideWindow() const { return m_pAutoHideWindow; }
  CKitAutoHideToolBar* GetParentToolBar() const { return m_pParentBar; }

  BOOL m_bIsTopButton = FALSE;  // hit-tested first, drawn last

 protected:
  CRect m_rect;
  DWORD m_dwAlignment = 0;
  BOOL m_bVisible = FALSE;
  CKitAutoHideToolBar* m_pParentBar = nullptr;
  CKitDockingControlBar* m_pAutoHideWindow = nullptr;
};
