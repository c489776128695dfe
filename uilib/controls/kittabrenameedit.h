// CKitTabRenameEdit: the edit box in which a tab's label is renamed in place, and the tab it
// renames. The tab window opens it over the label and holds the capture while it is open; the
// messages that reach the tab window meanwhile are routed by RouteMessage: Enter renames,
// Escape cancels, other keys go on to the box, the mouse over the box goes to it, and a click
// anywhere else closes it.
#pragma once

#include "platform/app/wnd.h"
#include "platform/controls/ctlwrap.h"

class CKitTabRenameEdit {
 public:
  // What a message to the tab window does while the box is open.
  enum Route {
    ROUTE_NONE = 0,     // not the box's: the tab window's own
    ROUTE_RENAME = 1,   // Enter: rename the tab with the box's text
    ROUTE_CANCEL = 2,   // Escape: close the box, the label unchanged
    ROUTE_KEY = 3,      // any other key goes on to the box
    ROUTE_TO_EDIT = 4,  // the mouse over the box: sent to it
    ROUTE_CLOSE = 5,    // a click elsewhere closes the box
    ROUTE_SWALLOW = 6,  // the mouse moving elsewhere: nothing
  };

  CKitTabRenameEdit() = default;
  CKitTabRenameEdit(const CKitTabRenameEdit&) = delete;
  CKitTabRenameEdit& operator=(const CKitTabRenameEdit&) = delete;
  ~CKitTabRenameEdit();

  // Opens the box over rect (the parent's client) with the label selected, for tab iTab.
  BOOL Open(CWnd* pParent, const CRect& rect, const CString& strLabel, CFont* pFont, int iTab);
  // Closes the box (nothing when none is open).
  void Close();
  BOOL IsOpen() const { return m_pEdit != nullptr; }
  CEdit* GetEdit() const { return m_pEdit; }
  // The tab being renamed; -1 when the box is closed.
  int GetTab() const { return m_iTab; }
  CString GetText() const;

  // The route of a message while the box is open; bOverBox: the cursor is over the box.
  static Route RouteMessage(UINT message, WPARAM wParam, BOOL bOverBox);

 private:
  CEdit* m_pEdit = nullptr;
  int m_iTab = -1;
};
