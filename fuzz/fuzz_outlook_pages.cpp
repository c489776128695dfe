// Feeds arbitrary bytes to the reader of an Outlook bar's stored custom pages
// ("KitOutlookCustomPages"), with and without the stacked-button count. Every page handed on
// has a custom page id; a record that was read whole, written again from what was read, reads
// back to the same pages. Never a crash, a hang, a leak or an allocation sized from a stored
// count.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "uilib/outlook/kitoutlookpagesrecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (BOOL bWithCount : {FALSE, TRUE}) {
    std::vector<CKitOutlookPagesRecord::Page> pages;
    int nVisible = -1;
    const BOOL bWhole = CKitOutlookPagesRecord::Read(
        data, (UINT)size, bWithCount,
        [&](const CKitOutlookPagesRecord::Page& page) {
          if (!CKitOutlookPagesRecord::IsValidPageID(page.nID)) abort();
          CKitOutlookPagesRecord::MarkPageID(page.nID);
          if (!CKitOutlookPagesRecord::IsPageIDInUse(page.nID)) abort();
          pages.push_back(page);
        },
        nVisible);
    if (!bWhole) continue;
    std::vector<BYTE> bytes;
    if (!CKitOutlookPagesRecord::Write(pages, nVisible, bytes)) abort();
    std::vector<CKitOutlookPagesRecord::Page> again;
    int nAgain = -1;
    if (!CKitOutlookPagesRecord::Read(bytes.data(), (UINT)bytes.size(), TRUE,
                                      [&](const CKitOutlookPagesRecord::Page& page) { again.push_back(page); },
                                      nAgain))
      abort();
    if (again.size() != pages.size() || nAgain != nVisible) abort();
    for (size_t i = 0; i < pages.size(); ++i)
      if (again[i].nID != pages[i].nID || again[i].strLabel != pages[i].strLabel) abort();
  }
  CKitOutlookPagesRecord::ClearPageIDs();
  return 0;
}
