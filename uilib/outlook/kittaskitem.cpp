/*
 * Builds a task from its caller's values and answers the look's questions that depend on the pane,
 * which is reached through the group. A task without a group or pane gets a gap of -1 and no
 * wrapping.
 */
#include "uilib/outlook/kittaskitem.h"

#include "uilib/outlook/kittaskgroup.h"
#include "uilib/outlook/kittaskspane.h"

CKitTaskItem::CKitTaskItem(CKitTaskGroup* pGroup, LPCSTR lpszName, int nIcon, UINT uiCommandID, DWORD_PTR dwUserData,
                           HWND hwndTask, int nWindowHeight)
    : m_pGroup(pGroup),
      m_strName(lpszName != nullptr ? lpszName : ""),
      m_nIcon(nIcon),
      m_uiCommandID(uiCommandID),
      m_dwUserData(dwUserData),
      m_hwndTask(hwndTask),
      m_nWindowHeight(nWindowHeight) {}

int CKitTaskItem::GetIconTextGap() {
  const CKitTasksPane* pPane = m_pGroup != nullptr ? m_pGroup->m_pPane : nullptr;
  return pPane != nullptr ? pPane->GetMetrics()[CKitTasksLayout::TasksIconHorzOffset] : -1;
}

BOOL CKitTaskItem::IsWrapText() {
  const CKitTasksPane* pPane = m_pGroup != nullptr ? m_pGroup->m_pPane : nullptr;
  if (pPane == nullptr) return FALSE;
  // Commands and plain labels have separate wrap settings; a command id of 0 makes the task a
  // label.
  return m_uiCommandID != 0 ? pPane->IsWrapTasksEnabled() : pPane->IsWrapLabelsEnabled();
}
