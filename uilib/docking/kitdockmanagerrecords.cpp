/*
 * One routine handles both directions, each list stored as a count followed by its items, so the
 * store and load branches must keep the same order and widths.
 */
#include "uilib/docking/kitdockmanagerrecords.h"

#include "platform/core/archive.h"

void CKitDockManagerRecords::Clear() {
  m_autoHide.clear();
  m_tabbedDocuments.clear();
}

void CKitDockManagerRecords::Serialize(CArchive& ar, BOOL bWithTabbedDocuments) {
  if (ar.IsStoring()) {
    ar << (int)m_autoHide.size();
    for (AutoHideBarSaveInfo& info : m_autoHide) info.Serialize(ar);
    ar << (int)m_tabbedDocuments.size();
    for (int nID : m_tabbedDocuments) ar << nID;
    return;
  }
  // Loading replaces the old contents, so both lists are already empty if an early return follows.
  Clear();
  // An auto-hide record takes at least 36 bytes, a tabbed document's id 4.
  const int nAutoHide = KitReadCheckedCount(ar, 36);
  for (int i = 0; i < nAutoHide; ++i) {
    AutoHideBarSaveInfo info;
    info.Serialize(ar);
    // A read that throws midway leaves earlier records here; the dock manager's state clears them
    // when it undoes the load.
    m_autoHide.push_back(info);
  }
  if (!bWithTabbedDocuments) return;
  const int nHidden = KitReadCheckedCount(ar, 4);
  for (int i = 0; i < nHidden; ++i) {
    int nID = -1;
    ar >> nID;
    m_tabbedDocuments.push_back(nID);
  }
}
