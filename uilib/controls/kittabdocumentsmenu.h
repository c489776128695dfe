// CKitTabDocumentsMenu: the entries of a tab window's documents menu, without the window. The
// menu lists the visible tabs by label in alphabetical order (letter case aside; equal labels
// in tab order), each label's ampersands doubled so that none is taken for an access key; the
// command of tab i is kFirstCmd - i. While the menu is open the tabs' window icons are kept by
// command for the menu to draw.
#pragma once

#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CKitTabDocumentsMenu {
 public:
  static constexpr int kFirstCmd = -100;

  struct Entry {
    CString strText;
    UINT uiCmd = 0;
    int iTab = -1;
  };

  // The entries, in menu order, for tabs of these labels; hidden tabs have none.
  static std::vector<Entry> Entries(const std::vector<CString>& labels, const std::vector<BOOL>& visible);
  // A label as a menu entry.
  static CString EntryText(const CString& strLabel);
  // The tab a chosen command names among nTabs; -1 for none (a cancelled menu answers 0).
  static int TabOfCommand(int nCmd, int nTabs);

  // The icons of the open menu, by command.
  static void SetIcon(UINT uiCmd, HICON hIcon);
  static HICON GetIcon(UINT uiCmd);
  static void ClearIcons();
};
