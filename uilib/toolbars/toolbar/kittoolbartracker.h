// CKitToolBarTracker: which of a toolbar's buttons the user points at, and the input that
// changes it. It owns the pressed button (the press that turns into a command when released
// over it), the highlighted and hot buttons, whether a mouse-leave notice is asked for, the
// last mouse position and the window that had the capture before the press. The mouse moves,
// presses, releases and leaves through it; the mnemonic keys and the menu buttons' left and
// right move the hot button among the menu buttons; the help mode's mouse hook feeds moves to
// the bar under the cursor. The bars built on the toolbar read and set these indexes through
// it.
#pragma once

#include <map>

#include "platform/core/geometry.h"
#include "platform/core/types.h"
#include "platform/win/winuser.h"

class CKitToolBar;
class CKitToolbarButton;

class CKitToolBarTracker {
 public:
  explicit CKitToolBarTracker(CKitToolBar& bar) : m_bar(bar) {}
  CKitToolBarTracker(const CKitToolBarTracker&) = delete;
  CKitToolBarTracker& operator=(const CKitToolBarTracker&) = delete;

  // ---- The indexes (-1: none) ----
  // The button pressed and not yet released.
  int PressedIndex() const { return m_iButtonCapture; }
  void SetPressedIndex(int i) { m_iButtonCapture = i; }
  // The button drawn highlighted.
  int HighlightedIndex() const { return m_iHighlighted; }
  void SetHighlightedIndex(int i) { m_iHighlighted = i; }
  // The hot button (the one a menu switch goes to).
  int HotIndex() const { return m_iHot; }
  void SetHotIndex(int i) { m_iHot = i; }
  // A mouse-leave notice is asked for.
  BOOL IsTracked() const { return m_bTracked; }
  void SetTracked(BOOL bTracked) { m_bTracked = bTracked; }
  // The last mouse position the bar handled ((-1, -1): none, the next move counts).
  CPoint LastMouse() const { return m_ptLastMouse; }
  void SetLastMouse(CPoint pt) { m_ptLastMouse = pt; }
  // The window that had the capture before the bar took it for a press.
  HWND PrevCapture() const { return m_hwndPrevCapture; }
  void SetPrevCapture(HWND hwnd) { m_hwndPrevCapture = hwnd; }

  // No button is pressed or highlighted (the hot index stays).
  void ClearPress() { m_iButtonCapture = m_iHighlighted = -1; }
  // The button at the index left the bar: the pressed and highlighted indexes after it move
  // down, those on it become none, and the hot button is the highlighted one.
  void OnButtonRemoved(int iIndex);

  // The button at the index is drawn highlighted: hot, or pressed with the mouse over it.
  BOOL IsButtonHighlighted(int iIndex) const;

  // ---- The mouse (each returns TRUE when the bar passes the message on to its base) ----
  BOOL OnLButtonDown(CPoint point);
  BOOL OnMouseMove(CPoint point);
  BOOL OnLButtonUp(UINT nFlags, CPoint point);
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  void OnMouseLeave();
  // Ends a press and the highlight (the bar's base has had the notice first).
  void OnCancelMode();

  // ---- The hot button ----
  // Makes the index hot; with a menu of the bar open, a hot menu button opens its own menu
  // instead. Returns the index hot before.
  int SetHotButton(int iHot);
  BOOL SetHotButtonByPointer(CKitToolbarButton* pButton);
  // Takes the highlight away and gives the focus back.
  void Deactivate();

  // ---- Keys ----
  // The buttons' mnemonics, read again from their labels.
  void UpdateAccelKeys();
  BOOL TranslateChar(UINT nChar);
  BOOL DropDownMenu(CKitToolbarButton* pButton);
  // With a menu open, the next menu button before (-1) or after (+1) the open one opens its menu.
  BOOL StepMenu(int nStep);

  // ---- Help mode: a thread mouse hook feeds mouse moves to the toolbar under the cursor ----
  static BOOL SetHelpMode(BOOL bOn);
  static BOOL IsHelpMode() { return s_hookHelpMouse != nullptr; }
  // The bar's window goes: the hook no longer takes it for the bar the mouse was over.
  static void ForgetHelpBar(HWND hwnd);

 private:
  static LRESULT CALLBACK HelpMouseProc(int nCode, WPARAM wParam, LPARAM lParam);

  CKitToolBar& m_bar;
  int m_iButtonCapture = -1;
  int m_iHighlighted = -1;
  int m_iHot = -1;
  BOOL m_bTracked = FALSE;
  CPoint m_ptLastMouse{-1, -1};
  HWND m_hwndPrevCapture = nullptr;
  std::map<UINT, CKitToolbarButton*> m_AccelKeys;  // upper-case mnemonic to button
  static HHOOK s_hookHelpMouse;
  static HWND s_hwndLastHelpBar;
};
