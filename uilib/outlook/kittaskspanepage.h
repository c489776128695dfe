// CKitTasksPanePage: a page of a tasks pane: its name and its pane. The pane keeps its pages in
// creation order and shows the groups of one of them.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/object.h"

class CKitTasksPane;

class CKitTasksPanePage : public CObject {
 public:
  CKitTasksPanePage(LPCSTR lpszName, CKitTasksPane* pPane) : m_strName(lpszName), m_pPane(pPane) {}

  CString m_strName;
  CKitTasksPane* m_pPane;
};
