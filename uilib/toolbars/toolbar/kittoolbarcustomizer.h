// CKitToolBarCustomizer: a toolbar's customization by the mouse and by its button context menu.
// It owns the press on a button while the bars are customized (or with Alt held outside the
// mode): the button dragged (moved, or copied with Ctrl, to a place on this bar or another, or
// off the bars) and where the drag started, whether a drop on this bar replaced it by its copy,
// and the widening of a control button by its right edge with the rectangle that tracks it. It
// keeps which bar holds the selected button and whether an Alt drag runs. The context menu's
// commands act on the bar's selected button; the reset prompt asks before the bar's original
// buttons come back. The bar's drop handling asks it for the button dragged from the bar.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CKitToolBar;
class CKitToolbarButton;

class CKitToolBarCustomizer {
 public:
  // The commands of the button context menu.
  enum : UINT {
    kCmdReset = 16910,
    kCmdCopyImage = 16911,
    kCmdDelete = 16912,
    kCmdAppearance = 16913,
    kCmdImage = 16914,
    kCmdText = 16915,
    kCmdImageAndText = 16916,
    kCmdStartGroup = 16917,
    kCmdNewMenu = 16918,
  };

  explicit CKitToolBarCustomizer(CKitToolBar& bar) : m_bar(bar) {}
  CKitToolBarCustomizer(const CKitToolBarCustomizer&) = delete;
  CKitToolBarCustomizer& operator=(const CKitToolBarCustomizer&) = delete;

  // What became of a press of the bar's left button.
  enum EPress {
    kNotTaken,  // no customization: the bar's own press
    kTaken,     // a button selected, dragged or widened
    kBeside,    // a customizing press beside the buttons: the bar passes it on as a press on itself
  };
  // The left button went down over the button iHit (-1: none). While the bars are customized,
  // or with Alt held on a button of a bar that allows Alt drags, the press is the
  // customization's, and the drag it starts runs to its end before this returns.
  EPress OnPress(CPoint point, int iHit);
  // The mouse moved (the widening's tracking rectangle follows it); TRUE when the move is the
  // customization's.
  BOOL OnMouseMove(CPoint point);
  // The left button came up; TRUE when it ended a widening (the button takes the new width).
  BOOL OnRelease(CPoint point);
  // The stretch cursor while widening or over the selected button's right edge; TRUE when set.
  BOOL OnSetCursor();
  // The button context menu for the button at the screen point (-1, -1: from the keyboard).
  void OnContextMenu(CPoint point);
  // Runs one of the context menu's commands on the selected button; FALSE for other commands.
  BOOL OnCommand(UINT nID);
  // Asks whether the bar's original buttons should come back, and brings them back on OK.
  LRESULT OnResetPrompt();
  // The button becomes the selected one (-1: none); the bar holding the selection before loses
  // it.
  void SelectButton(int iIndex);

  // The button a press on this bar is dragging (null: none, or the drag came from elsewhere).
  CKitToolbarButton* GetDragButton() const { return m_pDragButton; }
  void SetDragButton(CKitToolbarButton* pButton) { m_pDragButton = pButton; }
  // Where the drag started, in the bar's client coordinates.
  CPoint GetDragStart() const { return m_ptStartDrag; }
  // A drop within the bar took the dragged button out and put its copy in.
  void SetDragButtonGone() { m_bDragButtonGone = TRUE; }

  // The bar holding the selected button (null: none). A bar that goes forgets it.
  static CKitToolBar* GetSelectionHolder() { return s_pSelToolbar; }
  static void ForgetSelectionHolder() { s_pSelToolbar = nullptr; }
  // An Alt drag runs (the bars count as customized for its duration only).
  static BOOL IsAltDrag() { return s_bAltDrag; }

 private:
  // The press on a button in customization.
  EPress Press(CPoint point, int iHit);

  CKitToolBar& m_bar;
  CKitToolbarButton* m_pDragButton = nullptr;  // dragged or widened; not owned
  CPoint m_ptStartDrag{-1, -1};
  BOOL m_bStretchButton = FALSE;
  BOOL m_bDragButtonGone = FALSE;  // a move within the bar replaced the dragged button
  CRect m_rectTrack{0, 0, 0, 0};
  static CKitToolBar* s_pSelToolbar;
  static BOOL s_bAltDrag;
};
