// CKitTabDocumentsMenu: the documents menu's entries and icons.
#include "uilib/controls/kittabdocumentsmenu.h"

#include <map>

namespace {

// Icons of the open documents menu, by command id; filled only while the menu is open.
std::map<UINT, HICON>& DocumentsMenuIcons() {
  // Created at first use and never deleted, so the map stays usable while other static objects are
  // destroyed at exit.
  static std::map<UINT, HICON>* pMap = new std::map<UINT, HICON>;
  return *pMap;
}

}  // namespace

CString CKitTabDocumentsMenu::EntryText(const CString& strLabel) {
  CString strOut;
  const int n = strLabel.GetLength();
  for (int i = 0; i < n; i++) {
    const char ch = strLabel[i];
    if (ch == '&') {
      // A pair already doubled is consumed whole and stays one pair: both "A&B" and "A&&B" come
      // out as "A&&B".
      if (i + 1 < n && strLabel[i + 1] == '&') {
        strOut += "&&";
        i++;
      } else {
        strOut += "&&";
      }
      continue;
    }
    strOut += ch;
  }
  return strOut;
}

std::vector<CKitTabDocumentsMenu::Entry> CKitTabDocumentsMenu::Entries(const std::vector<CString>& labels,
                                                                       const std::vector<BOOL>& visible) {
  std::vector<Entry> entries;
  for (size_t i = 0; i < labels.size(); i++) {
    // Tabs beyond the end of a shorter visible vector count as visible.
    if (i < visible.size() && !visible[i]) continue;
    Entry entry;
    entry.strText = EntryText(labels[i]);
    // The cast wraps the negative number: tab 2 gets -102, stored as 0xFFFFFF9A. TabOfCommand
    // expects the signed value.
    entry.uiCmd = (UINT)(kFirstCmd - (int)i);
    entry.iTab = (int)i;
    // Insertion sort: the new entry goes behind equal texts, which keeps those in tab order.
    size_t nPos = 0;
    while (nPos < entries.size() && entries[nPos].strText.CompareNoCase(entry.strText) <= 0) nPos++;
    entries.insert(entries.begin() + (std::ptrdiff_t)nPos, entry);
  }
  return entries;
}

int CKitTabDocumentsMenu::TabOfCommand(int nCmd, int nTabs) {
  // -102 gives tab 2, valid only with at least three tabs; 0 gives -100 and so -1.
  const int iTab = kFirstCmd - nCmd;
  return nCmd <= kFirstCmd && iTab >= 0 && iTab < nTabs ? iTab : -1;
}

void CKitTabDocumentsMenu::SetIcon(UINT uiCmd, HICON hIcon) { DocumentsMenuIcons()[uiCmd] = hIcon; }

HICON CKitTabDocumentsMenu::GetIcon(UINT uiCmd) {
  auto it = DocumentsMenuIcons().find(uiCmd);
  return it == DocumentsMenuIcons().end() ? nullptr : it->second;
}

// Only the handles are forgotten; the icons are not destroyed here.
void CKitTabDocumentsMenu::ClearIcons() { DocumentsMenuIcons().clear(); }
