// CKitUserToolsManager: the list of user tools (at most one per tool command id of the range
// the application gives), the tool commands, running a tool for its command, the "Tools"
// value in the UI layout key (the archive of the tool list) and removing a deleted tool's
// buttons from every toolbar.
//
// The one manager publishes itself in g_pUserToolsManager while it lives; it owns its tools.
#pragma once

#include "platform/core/collections.h"
#include "platform/core/cstring.h"
#include "platform/core/object.h"

class CKitUserTool;

class CKitUserToolsManager : public CObject {
  DECLARE_DYNAMIC(CKitUserToolsManager)
 public:
  // pToolRTC must be CKitUserTool or derived from it (null: CKitUserTool).
  CKitUserToolsManager(UINT uiCmdToolsDummy, UINT uiCmdFirst, UINT uiCmdLast, CRuntimeClass* pToolRTC = nullptr,
                       UINT uArgMenuID = 0, UINT uInitDirMenuID = 0);
  ~CKitUserToolsManager() override;
  CKitUserToolsManager(const CKitUserToolsManager&) = delete;
  CKitUserToolsManager& operator=(const CKitUserToolsManager&) = delete;

  // A new tool with the lowest free command id; null when every id is taken.
  CKitUserTool* AddNewTool();
  // Deletes the tool and every toolbar button with its command; FALSE for a tool not listed.
  BOOL DeleteTool(CKitUserTool* pTool);
  BOOL MoveToolEarlier(CKitUserTool* pTool);
  BOOL MoveToolLater(CKitUserTool* pTool);
  // Null for an id outside the tool range.
  CKitUserTool* ToolForCommand(UINT uiCmdId) const;
  BOOL InvokeTool(UINT uiCmdId);

  // Reads (writes) "Tools" under BuildRegistryPath("ZADUserToolsManager", lpszProfileName).
  // Loading first deletes every tool; a value that cannot be read whole, or that holds tools
  // the range could not have given out, leaves the list empty and gives FALSE.
  BOOL LoadState(LPCSTR lpszProfileName = nullptr);
  BOOL SaveState(LPCSTR lpszProfileName = nullptr);

  const CObList& GetUserTools() const { return m_lstUserTools; }
  UINT GetToolsCommand() const { return m_uiCmdToolsDummy; }
  UINT GetFirstToolCommand() const { return m_uiCmdFirst; }
  UINT GetLastToolCommand() const { return m_uiCmdLast; }
  UINT GetArgumentsMenuID() const { return m_uiArgumentsMenuID; }
  UINT GetInitialDirMenuID() const { return m_uiInitialDirMenuID; }
  const CString& GetFilter() const { return m_strFilter; }
  const CString& GetDefExt() const { return m_strDefExt; }
  int GetMaxTools() const { return (int)(m_uiCmdLast - m_uiCmdFirst + 1); }

 protected:
  void DeleteAllTools();

  CObList m_lstUserTools;
  UINT m_uiCmdToolsDummy;
  UINT m_uiCmdFirst;
  UINT m_uiCmdLast;
  CRuntimeClass* m_pToolRTC;
  CString m_strFilter;
  CString m_strDefExt;
  UINT m_uiArgumentsMenuID;
  UINT m_uiInitialDirMenuID;
};

extern CKitUserToolsManager* g_pUserToolsManager;
