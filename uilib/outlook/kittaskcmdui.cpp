/*
 * Carries what an update handler decides about a command over to the tasks of one group that have
 * that command. Both methods look the group up again from the pane and the index, do nothing when
 * either is gone, and redraw only the tasks whose state or text differs.
 */
#include "uilib/outlook/kittaskcmdui.h"

#include "uilib/outlook/kittaskspane.h"

void CTaskCmdUI::Enable(BOOL bOn) {
  // Set before the group is looked up, so the update counts as answered even when no task is there
  // to change.
  m_bEnableChanged = TRUE;
  CKitTaskGroup* pGroup = m_pPane != nullptr ? m_pPane->GetGroup(m_nGroup) : nullptr;
  if (pGroup == nullptr) return;
  for (int i = 0; i < pGroup->GetTaskCount(); ++i) {
    CKitTaskItem* pTask = pGroup->GetTask(i);
    if (pTask->m_uiCommandID != m_nID || (pTask->m_bEnabled != FALSE) == (bOn != FALSE)) continue;
    pTask->m_bEnabled = bOn;
    m_pPane->RedrawTask(pTask);
    if (pTask->m_hwndTask != nullptr) ::EnableWindow(pTask->m_hwndTask, bOn);
  }
}

void CTaskCmdUI::SetText(LPCSTR lpszText) {
  CKitTaskGroup* pGroup = m_pPane != nullptr ? m_pPane->GetGroup(m_nGroup) : nullptr;
  if (pGroup == nullptr || lpszText == nullptr) return;
  CString strText = lpszText;
  const int nTab = strText.Find('\t');
  // A menu-style text such as "Open\tCtrl+O" leaves only "Open" in the task.
  if (nTab >= 0) strText = strText.Left(nTab);
  for (int i = 0; i < pGroup->GetTaskCount(); ++i) {
    CKitTaskItem* pTask = pGroup->GetTask(i);
    if (pTask->m_uiCommandID != m_nID || pTask->m_strName == strText) continue;
    pTask->m_strName = strText;
    m_pPane->RedrawTask(pTask);
  }
}
