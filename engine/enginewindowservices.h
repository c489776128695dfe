// CEngineWindowServices: what the components of a document engine (the caret, the undo
// history, the layout's host, the selection, the tables) ask of the window that shows the
// document: the modified flag of the document it belongs to, the caret, the cursor, the status
// bar and the format bar, the rulers and the vertical scroll bar. The engine implements it,
// and its subclasses decide what each does where there is no such window (an engine inside a
// dialog, a preview, the slide player). Everything else a component needs it takes from the
// sibling components it is given.
#pragma once

#include "platform/core/types.h"

class CFontDescr;

class CEngineWindowServices {
 public:
  // Passes the flag to the document of the window.
  virtual void SetModifiedFlag(BOOL bModified) = 0;
  // Places and shows the caret, refreshing the status bar and the format bar.
  virtual void UpdateCaret() = 0;
  // Scrolls the caret into the window; nonzero when it scrolled.
  virtual BOOL ScrollToCaret() = 0;
  // Lays the pages out on the window's canvas again (after their size or count changed).
  virtual void RecalcLayout() = 0;
  // Sets the cursor for the mouse position and mode; nonzero when it set one.
  virtual BOOL UpdateCursor() = 0;
  // The window's key press as the engine takes it (the Delete key deletes the selected object).
  virtual void OnKeyDown(UINT nKey, UINT nRepCnt, UINT nFlags) = 0;
  // The status bar's panes of the document.
  virtual void UpdateStatusBar() = 0;
  // The status pane of what the pending object waits to be clicked on.
  virtual void UpdatePromptPane() = 0;
  // The format bar's boxes for the caret's font (null: the boxes showing a font stay).
  virtual void RefreshFormatBar(const CFontDescr* pFont) = 0;
  // The width of the vertical ruler and the height of the horizontal one, 0 while not shown.
  virtual int GetVertRulerWidth() const = 0;
  virtual int GetHorzRulerHeight() const = 0;
  // The vertical scroll bar's range 0 .. nMax; a vertical scroll by the bar's code (a negative
  // code sets the offset nPos directly, clamped).
  virtual void SetVertScrollRange(int nMax) = 0;
  virtual void OnVScroll(int nCode, int nPos) = 0;

 protected:
  virtual ~CEngineWindowServices() = default;
};
