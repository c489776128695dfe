// CKitOutlookPagesRecord: the stored record of an Outlook bar's custom pages ("KitOutlookCustomPages"):
// the page count, each page's control id and label, and the number of page buttons stacked in
// the 2003 look. Reading stops at the first damage and keeps the pages read so far; a page whose
// id lies outside the custom page ids (0xF000 to 0xFFFF) is skipped. The ids in use live in a
// process-wide table.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CKitOutlookPagesRecord {
 public:
  struct Page {
    int nID = 0;
    CString strLabel;
  };

  static constexpr int kFirstPageID = 0xF000;
  static constexpr int kPageIDs = 0x1000;
  // The registry value the record is stored under.
  static constexpr const char* kValueName = "KitOutlookCustomPages";

  // The record's bytes; FALSE (and nothing) when it could not be made.
  static BOOL Write(const std::vector<Page>& pages, int nVisibleButtons, std::vector<BYTE>& bytes);
  // Reads a record, handing each page to onPage in order. The stacked-button count is read only
  // when bWithVisibleButtons (and then only after every page was read). Answers whether the
  // record was read to its end; the pages handed on before a damage stay handed on.
  static BOOL Read(const BYTE* pData, UINT nBytes, BOOL bWithVisibleButtons, const std::function<void(const Page&)>& onPage,
                   int& nVisibleButtons);
  // Records written by these UI-state data versions carry a stacked-button count that is read.
  static BOOL ReadsVisibleButtons(int nDataVersion) { return nDataVersion > 0x6070F && nDataVersion != 0x70000; }
  // The key under the bar's section path: "<path>KitOutlookBar-<id>", or with an index
  // "<path>sKitOutlookBar-<id><index in hex>".
  static CString KeyName(const CString& strSectionPath, int nBarID, int nIndex);

  // The table of custom page ids in use.
  static BOOL IsValidPageID(int nID) { return nID >= kFirstPageID && nID < kFirstPageID + kPageIDs; }
  static void MarkPageID(int nID);
  static BOOL IsPageIDInUse(int nID);
  static void ClearPageIDs();
};
