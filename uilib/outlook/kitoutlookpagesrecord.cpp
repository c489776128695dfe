/*
 * Turns the custom pages and the stacked-button count into bytes and back, using an archive over a
 * memory file. Read must take the fields in the order Write stores them, since nothing in the
 * record names them. The table of used page ids stands apart: neither Write nor Read touches it.
 */
#include "uilib/outlook/kitoutlookpagesrecord.h"

#include <array>
#include <cstdlib>
#include <memory>

#include "platform/core/archive.h"
#include "platform/core/file.h"

namespace {

std::array<BYTE, CKitOutlookPagesRecord::kPageIDs>& PageIDs() {
  static std::array<BYTE, CKitOutlookPagesRecord::kPageIDs> table{};
  return table;
}

}  // namespace

BOOL CKitOutlookPagesRecord::Write(const std::vector<Page>& pages, int nVisibleButtons, std::vector<BYTE>& bytes) {
  bytes.clear();
  try {
    CMemFile file(1024);
    {
      // The archive buffers its output, so it is closed before the file's length is taken.
      CArchive ar(&file, CArchive::store, 4096);
      ar << (int)pages.size();
      for (const Page& page : pages) {
        ar << page.nID;
        ar << page.strLabel;
      }
      ar << nVisibleButtons;
      ar.Close();
    }
    const UINT nBytes = (UINT)file.GetLength();
    BYTE* pData = file.Detach();
    // Detach hands the buffer over to this function; the holder frees it even if the copy below
    // throws.
    std::unique_ptr<BYTE, void (*)(BYTE*)> hold(pData, [](BYTE* p) { free(p); });
    bytes.assign(pData, pData + nBytes);
    return TRUE;
  } catch (CException* e) {
    e->Delete();
    bytes.clear();
    return FALSE;
  }
}

BOOL CKitOutlookPagesRecord::Read(const BYTE* pData, UINT nBytes, BOOL bWithVisibleButtons,
                                  const std::function<void(const Page&)>& onPage, int& nVisibleButtons) {
  if (pData == nullptr) return FALSE;
  try {
    // The cast only satisfies the constructor; the archive loads and does not write to the
    // caller's bytes.
    CMemFile file(const_cast<BYTE*>(pData), nBytes);
    CArchive ar(&file, CArchive::load, 4096);
    int nCount = 0;
    ar >> nCount;
    // No room is set aside by the stored count: a damaged count ends at the record's end.
    for (int i = 0; i < nCount; ++i) {
      // Both fields are read before the id is checked, so a skipped page leaves the archive at the
      // start of the next.
      Page page;
      ar >> page.nID;
      ar >> page.strLabel;
      // An id outside the custom page ids has no place among them.
      if (!IsValidPageID(page.nID)) continue;
      onPage(page);
    }
    if (bWithVisibleButtons) {
      // Read into a local first, so the caller's count keeps its value when the record ends too
      // early.
      int nCountRead = -1;
      ar >> nCountRead;
      nVisibleButtons = nCountRead;
    }
    ar.Close();
    return TRUE;
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
}

// Bar 5 without an index gives "KitOutlookBar-5" after the path; with index 26 it gives
// "sKitOutlookBar-51a".
CString CKitOutlookPagesRecord::KeyName(const CString& strSectionPath, int nBarID, int nIndex) {
  CString strKey;
  if (nIndex == -1)
    strKey.Format("%sKitOutlookBar-%d", (LPCSTR)strSectionPath, nBarID);
  else
    strKey.Format("%ssKitOutlookBar-%d%x", (LPCSTR)strSectionPath, nBarID, nIndex);
  return strKey;
}

void CKitOutlookPagesRecord::MarkPageID(int nID) {
  // Id 0xF005 has slot 5; ids outside the range are ignored.
  if (IsValidPageID(nID)) PageIDs()[nID - kFirstPageID] = 1;
}

BOOL CKitOutlookPagesRecord::IsPageIDInUse(int nID) {
  return IsValidPageID(nID) && PageIDs()[nID - kFirstPageID] != 0;
}

// Forgets the ids of all bars at once, as they share the table.
void CKitOutlookPagesRecord::ClearPageIDs() { PageIDs().fill(0); }
