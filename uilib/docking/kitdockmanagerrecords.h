// CKitDockManagerRecords: the last items of a stored docking layout, the part of it that names
// no window: one record per pane shown in auto-hide mode (its control id, side, rectangle in the
// frame's client area and the group words of its auto-hide toolbar), then the control ids of the
// panes shown as tabbed documents. The dock manager's layout state fills them from the bars
// before it writes them and applies them to the bars after it read them.
#pragma once

#include <vector>

#include "platform/core/types.h"
#include "uilib/docking/kitautohidebarsaveinfo.h"

class CArchive;

class CKitDockManagerRecords {
 public:
  // Writes both lists, or reads them back: every count is checked against the bytes left before
  // its items are read, and a damaged list raises an archive exception. Archives of workspaces
  // older than the tabbed documents (bWithTabbedDocuments FALSE) end after the auto-hide
  // records; stores always write both.
  void Serialize(CArchive& ar, BOOL bWithTabbedDocuments);
  void Clear();
  BOOL IsEmpty() const { return m_autoHide.empty() && m_tabbedDocuments.empty(); }

  std::vector<AutoHideBarSaveInfo> m_autoHide;
  // Control ids as stored: -1 for a pane that had none.
  std::vector<int> m_tabbedDocuments;
};
