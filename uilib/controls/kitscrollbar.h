// CKitScrollBar: a scroll-bar control that the library paints and operates itself when the look
// asks for owner-drawn scroll bars (arrows with auto-repeat, page areas, a thumb dragged with
// snap-back, notifications to the parent as the system bar sends them). With a look that does
// not, or in the system draw mode, every message goes to the system's scroll bar.
#pragma once

#include "platform/controls/ctlwrap.h"
#include "platform/core/types.h"

class CDC;

// What the owner gets with "KITM_ON_DRAW_SCROLLBAR" in the owner draw mode.
struct CKitScrollBarDrawInfo {
  enum { ELEMENT_BACKGROUND = 0, ELEMENT_BUTTON = 1, ELEMENT_THUMB = 2 };
  CWnd* m_pScrollBar = nullptr;
  int m_nElement = ELEMENT_BACKGROUND;
  CDC* m_pDC = nullptr;
  CRect m_rect;
  BOOL m_bHorz = FALSE;
  BOOL m_bHighlighted = FALSE;
  BOOL m_bPressed = FALSE;
  BOOL m_bFirst = FALSE;
  BOOL m_bDisabled = FALSE;
};

class CKitScrollBar : public CScrollBar {
  DECLARE_DYNAMIC(CKitScrollBar)
 public:
  // Draw modes.
  enum { DRAW_SYSTEM = 0, DRAW_VISUAL_MANAGER = 1, DRAW_OWNER = 3 };
  // Parts of the bar (hit-test results).
  enum {
    PART_NONE = 0,
    PART_FIRST_ARROW = 1,
    PART_SECOND_ARROW = 2,
    PART_THUMB = 3,
    PART_PAGE_BEFORE = 4,
    PART_PAGE_AFTER = 5,
    PART_NO_THUMB = 6
  };
  // The first-delay and the repeat timer of a held arrow or page area.
  enum { TIMER_FIRST_DELAY = 1111, TIMER_REPEAT = 2222 };
  // Moving this far across the bar while dragging puts the thumb back where the drag began.
  static constexpr int kSnapBackDistance = 150;

  static UINT WM_ON_DRAW_SCROLLBAR;

  CKitScrollBar() = default;

  BOOL m_bAutoDestroyWindow = FALSE;  // deletes itself once its window is gone
  int m_nDrawMode = DRAW_VISUAL_MANAGER;

  // Owner-drawn: the look asks for it and the draw mode is not the system's.
  BOOL IsOwnerDrawn() const;
  BOOL IsVertical() const;
  int GetHotPart() const { return m_nHotPart; }
  int GetPressedPart() const { return m_nPressedPart; }
  BOOL IsDraggingThumb() const { return m_nPressedPart == PART_THUMB; }
  int GetTrackPos() const { return m_nTrackPos; }

  // Arrow length for a client rectangle: the system's, but at most half the bar.
  int GetArrowSize(const CRect& rect) const;
  void GetArrowRects(const CRect& rect, CRect& rectFirst, CRect& rectSecond) const;
  // The thumb within a client rectangle; empty when the bar shows none.
  CRect GetThumbRect(const CRect& rect) const;

  virtual int HitTest(const CPoint& ptScreen) const;
  virtual void DoPaint(CDC* pDC);
  virtual void DrawThumb(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled);
  virtual void DrawButton(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                          BOOL bDisabled);
  virtual void FillBackground(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                              BOOL bDisabled);
  // The line or page step of the pressed part, when the mouse is still on it.
  virtual void SendScrollNotification();

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg void OnCancelMode();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  DECLARE_MESSAGE_MAP()

  void Notify(UINT nCode, int nPos = 0);
  void Repaint();
  // Stops the timers, gives the capture back and settles the hot and pressed parts.
  void EndPress();
  // The scroll info as the system bar holds it.
  SCROLLINFO GetInfo() const;
  void DrawElement(int nElement, CDC* pDC, const CRect& rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed,
                   BOOL bFirst, BOOL bDisabled);

  BOOL m_bTracking = FALSE;
  int m_nHotPart = PART_NONE;
  int m_nPressedPart = PART_NONE;
  HWND m_hPrevCapture = nullptr;
  UINT m_nDisabledArrows = 0;
  BOOL m_bFirstDelayTimer = FALSE;
  BOOL m_bRepeatTimer = FALSE;
  CPoint m_ptDragStart{0, 0};
  CRect m_rectDrag;
  CRect m_rectDragStart;
  int m_nTrackPos = 0;
};
