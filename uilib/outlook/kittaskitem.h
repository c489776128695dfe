// CKitTaskItem: one entry of a tasks pane group: a command link (command id not 0) with an icon,
// a plain label (command 0), a separator, or a child window embedded in the list. The pane lays
// it out (rectangle) and the look draws it through the task query interface.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "uilib/base/kitvisualmanager.h"

class CKitTaskGroup;

class CKitTaskItem : public CKitLookTask {
 public:
  CKitTaskItem(CKitTaskGroup* pGroup, LPCSTR lpszName, int nIcon, UINT uiCommandID, DWORD_PTR dwUserData = 0,
               HWND hwndTask = nullptr, int nWindowHeight = 0);

  // ---- The look's questions ----
  CRect GetRect() override { return m_rect; }
  BOOL IsSeparator() override { return m_bIsSeparator; }
  int GetImageIndex() override { return m_nIcon; }
  CString GetName() override { return m_strName; }
  BOOL HasCommand() override { return m_uiCommandID != 0; }
  BOOL IsCommandEnabled() override { return m_bEnabled; }
  BOOL IsBold() override { return m_bIsBold; }
  COLORREF GetTextColor() override { return m_clrText; }
  COLORREF GetTextHotColor() override { return m_clrTextHot; }
  // The pane's metric (its own value or the look's) and its wrap setting for this kind of task.
  int GetIconTextGap() override;
  BOOL IsWrapText() override;

  // A task that is laid out as text (not an embedded window).
  BOOL IsWindowless() const { return m_hwndTask == nullptr; }

  CKitTaskGroup* m_pGroup;
  CString m_strName;
  int m_nIcon;
  UINT m_uiCommandID;
  DWORD_PTR m_dwUserData;
  HWND m_hwndTask;
  CRect m_rect;
  BOOL m_bVisible = TRUE;
  BOOL m_bEnabled = TRUE;
  int m_nWindowHeight;
  BOOL m_bIsSeparator = FALSE;
  COLORREF m_clrText = (COLORREF)-1;
  COLORREF m_clrTextHot = (COLORREF)-1;
  BOOL m_bIsBold = FALSE;
};
