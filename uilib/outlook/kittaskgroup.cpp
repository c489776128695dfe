/*
 * Keeps the tasks of one group in order and owns them, while caption offsets and the tool box
 * question are passed on to the pane. Without a pane the offsets answer -1 and the group is not in
 * a tool box.
 */
#include "uilib/outlook/kittaskgroup.h"

#include "uilib/outlook/kittaskspane.h"

CKitTaskGroup::CKitTaskGroup(CKitTasksPane* pPane, CKitTasksPanePage* pPage, LPCSTR lpszName, BOOL bBottomLocation,
                             BOOL bSpecial, BOOL bCollapsed, HICON hIcon, CSize sizeIcon)
    : m_pPane(pPane),
      m_pPage(pPage),
      m_strName(lpszName != nullptr ? lpszName : ""),
      m_bIsBottom(bBottomLocation),
      m_bIsSpecial(bSpecial),
      m_bIsCollapsed(bCollapsed),
      m_hIcon(hIcon),
      m_sizeIcon(sizeIcon) {}

BOOL CKitTaskGroup::IsInToolBox() { return m_pPane != nullptr && m_pPane->IsToolBox(); }

int CKitTaskGroup::GetCaptionTextHorzOffset() {
  return m_pPane != nullptr ? m_pPane->GetMetrics()[CKitTasksLayout::GroupCaptionHorzOffset] : -1;
}

int CKitTaskGroup::GetCaptionTextVertOffset() {
  return m_pPane != nullptr ? m_pPane->GetMetrics()[CKitTasksLayout::GroupCaptionVertOffset] : -1;
}

// The task must not be null: its back pointer is set before the list takes it over. The returned
// pointer survives later additions, because a growing list moves the owning pointers and not the
// tasks.
CKitTaskItem* CKitTaskGroup::AddTask(std::unique_ptr<CKitTaskItem> pTask) {
  pTask->m_pGroup = this;
  m_Tasks.push_back(std::move(pTask));
  return m_Tasks.back().get();
}

BOOL CKitTaskGroup::RemoveTask(int nTask) {
  if (nTask < 0 || nTask >= (int)m_Tasks.size()) return FALSE;
  // Destroys the task and moves the later ones down one index, so kept pointers to it and kept
  // indices go stale.
  m_Tasks.erase(m_Tasks.begin() + nTask);
  return TRUE;
}

int CKitTaskGroup::IndexOf(const CKitTaskItem* pTask) const {
  for (size_t i = 0; i < m_Tasks.size(); ++i)
    if (m_Tasks[i].get() == pTask) return (int)i;
  return -1;
}
