// AutoHideBarSaveInfo: the docking layout's record of one pane shown in auto-hide mode: its
// control id, side, visibility, rectangle and the three state words of its auto-hide toolbar.
// The dock manager writes one per auto-hide slider and applies the records read back once the
// bars exist; the pane it describes is held only in memory.
#pragma once

#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CArchive;
class CKitDockingControlBar;

// Bytes of a loading archive that are still unread (buffered or in the file): counts read from
// stored data are checked against them before anything is made for the counted items.
ULONGLONG KitArchiveBytesLeft(CArchive& ar);
// Reads a count of items that take at least nMinItemBytes each; a negative count or one the
// remaining bytes cannot hold raises an archive exception.
int KitReadCheckedCount(CArchive& ar, UINT nMinItemBytes);

class AutoHideBarSaveInfo {
 public:
  AutoHideBarSaveInfo() = default;
  AutoHideBarSaveInfo(const AutoHideBarSaveInfo&) = default;
  AutoHideBarSaveInfo& operator=(const AutoHideBarSaveInfo&) = default;

  void Serialize(CArchive& ar);

  int m_nBarID = -1;
  DWORD m_dwBarAlignment = 0;
  BOOL m_bIsVisible = FALSE;
  // Companion ids: read and kept, never written (the list is stored empty).
  std::vector<int> m_lstSiblingBars;
  CRect m_rectBar;
  DWORD m_dwState[3] = {1, 1, 1};
  CKitDockingControlBar* m_pSavedBar = nullptr;
};
