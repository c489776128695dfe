// CKitTaskGroup: a group of a tasks pane page: an optional caption (name, icon) that collapses
// and expands the group, and its tasks in order. A group with an empty name has no caption and
// never collapses. The pane owns its groups and the groups own their tasks; embedded windows
// belong to whoever made them.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/outlook/kittaskitem.h"

class CKitTasksPane;
class CKitTasksPanePage;

class CKitTaskGroup : public CKitLookTasksGroup {
 public:
  CKitTaskGroup(CKitTasksPane* pPane, CKitTasksPanePage* pPage, LPCSTR lpszName, BOOL bBottomLocation = FALSE,
                BOOL bSpecial = FALSE, BOOL bCollapsed = FALSE, HICON hIcon = nullptr, CSize sizeIcon = CSize(0, 0));

  // ---- The look's questions ----
  CRect GetCaptionRect() override { return m_rect; }
  CString GetName() override { return m_strName; }
  HICON GetIcon() override { return m_hIcon; }
  CSize GetIconSize() override { return m_sizeIcon; }
  BOOL IsSpecial() override { return m_bIsSpecial; }
  BOOL IsCollapsed() override { return m_bIsCollapsed; }
  COLORREF GetTextColor() override { return m_clrText; }
  COLORREF GetTextHotColor() override { return m_clrTextHot; }
  BOOL IsInToolBox() override;
  int GetCaptionTextHorzOffset() override;
  int GetCaptionTextVertOffset() override;

  // The group's tasks, owned; the task's index in the list is its place in the group.
  int GetTaskCount() const { return (int)m_Tasks.size(); }
  CKitTaskItem* GetTask(int nTask) const {
    return nTask >= 0 && nTask < (int)m_Tasks.size() ? m_Tasks[(size_t)nTask].get() : nullptr;
  }
  CKitTaskItem* AddTask(std::unique_ptr<CKitTaskItem> pTask);
  BOOL RemoveTask(int nTask);
  void RemoveAllTasks() { m_Tasks.clear(); }
  int IndexOf(const CKitTaskItem* pTask) const;
  // A named group that is collapsed while its pane lets groups collapse.
  BOOL IsFolded(BOOL bCanCollapse) const { return bCanCollapse && m_bIsCollapsed && !m_strName.IsEmpty(); }

  CKitTasksPane* m_pPane;
  CKitTasksPanePage* m_pPage;
  CString m_strName;
  std::vector<std::unique_ptr<CKitTaskItem>> m_Tasks;
  BOOL m_bIsBottom;
  BOOL m_bIsSpecial;
  CRect m_rect;       // caption
  CRect m_rectGroup;  // the area under the caption
  BOOL m_bIsCollapsed;
  HICON m_hIcon;
  CSize m_sizeIcon;
  COLORREF m_clrText = (COLORREF)-1;
  COLORREF m_clrTextHot = (COLORREF)-1;
};
