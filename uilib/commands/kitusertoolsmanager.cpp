/*
 * Keeps an ordered list of user tools, each with its own command id from a fixed range, and owns
 * them. Tools enter through AddNewTool or LoadState; a command goes from InvokeTool through
 * ToolForCommand to the tool's Launch. Deleting a tool also takes its buttons off the toolbars
 * through g_KitToolbarServices, since its id becomes free for a later tool.
 */
#include "uilib/commands/kitusertoolsmanager.h"

#include <set>

#include "uilib/commands/kitregistry.h"
#include "uilib/commands/kittoolbarservices.h"
#include "uilib/commands/kitusertool.h"

IMPLEMENT_DYNAMIC(CKitUserToolsManager, CObject)

CKitUserToolsManager* g_pUserToolsManager = nullptr;

namespace {
constexpr UINT kIdsToolFilter = 16023;
}

// A last id below the first is raised to it: 500 to 400 becomes 500 to 500, room for one tool. A
// runtime class not derived from CKitUserTool is replaced by CKitUserTool itself.
CKitUserToolsManager::CKitUserToolsManager(UINT uiCmdToolsDummy, UINT uiCmdFirst, UINT uiCmdLast,
                                           CRuntimeClass* pToolRTC, UINT uArgMenuID, UINT uInitDirMenuID)
    : m_uiCmdToolsDummy(uiCmdToolsDummy),
      m_uiCmdFirst(uiCmdFirst),
      m_uiCmdLast(uiCmdLast < uiCmdFirst ? uiCmdFirst : uiCmdLast),
      m_pToolRTC(pToolRTC != nullptr && pToolRTC->IsDerivedFrom(RUNTIME_CLASS(CKitUserTool)) ? pToolRTC
                                                                                              : RUNTIME_CLASS(CKitUserTool)),
      m_strDefExt("*.exe"),
      m_uiArgumentsMenuID(uArgMenuID),
      m_uiInitialDirMenuID(uInitDirMenuID) {
  m_strFilter.LoadString(kIdsToolFilter);
  g_pUserToolsManager = this;
}

CKitUserToolsManager::~CKitUserToolsManager() {
  DeleteAllTools();
  // If a manager constructed later has taken over the pointer, it must stay.
  if (g_pUserToolsManager == this) g_pUserToolsManager = nullptr;
}

void CKitUserToolsManager::DeleteAllTools() {
  while (!m_lstUserTools.IsEmpty()) delete m_lstUserTools.RemoveHead();
}

CKitUserTool* CKitUserToolsManager::AddNewTool() {
  if (m_lstUserTools.GetCount() >= GetMaxTools()) return nullptr;
  UINT uiCmdId = 0;
  // With 100 to 104 as the range and 100, 101 and 103 in use, the search stops at 102.
  for (UINT id = m_uiCmdFirst; id <= m_uiCmdLast; id++) {
    bool bTaken = false;
    for (POSITION pos = m_lstUserTools.GetHeadPosition(); pos != nullptr && !bTaken;)
      bTaken = static_cast<CKitUserTool*>(m_lstUserTools.GetNext(pos))->m_uiCmdId == id;
    if (!bTaken) {
      uiCmdId = id;
      break;
    }
  }
  // Zero doubles as the mark for no free id, so it is not given out as a tool id.
  if (uiCmdId == 0) return nullptr;
  CObject* pObject = m_pToolRTC->CreateObject();
  CKitUserTool* pTool = DYNAMIC_DOWNCAST(CKitUserTool, pObject);
  if (pTool == nullptr) {
    delete pObject;
    return nullptr;
  }
  pTool->m_uiCmdId = uiCmdId;
  m_lstUserTools.AddTail(pTool);
  return pTool;
}

BOOL CKitUserToolsManager::DeleteTool(CKitUserTool* pTool) {
  POSITION pos = pTool ? m_lstUserTools.Find(pTool) : nullptr;
  if (pos == nullptr) return FALSE;
  m_lstUserTools.RemoveAt(pos);
  // Copied before the delete, as the button search below still needs it.
  UINT uiCmdId = pTool->m_uiCmdId;
  delete pTool;

  const KitToolbarServices& tb = g_KitToolbarServices;
  if (tb.pfnGetAllToolbars == nullptr || tb.pfnCommandToIndex == nullptr || tb.pfnRemoveButton == nullptr)
    return TRUE;
  CPtrList toolbars;
  tb.pfnGetAllToolbars(toolbars);
  for (POSITION posBar = toolbars.GetHeadPosition(); posBar != nullptr;) {
    CKitToolBar* pToolBar = static_cast<CKitToolBar*>(toolbars.GetNext(posBar));
    bool bRemoved = false;
    // The index is looked up afresh after each removal because later buttons move down. A refused
    // removal ends the loop, which would otherwise keep finding the same button.
    for (int i; (i = tb.pfnCommandToIndex(pToolBar, uiCmdId)) >= 0;) {
      if (!tb.pfnRemoveButton(pToolBar, i)) break;
      bRemoved = true;
    }
    if (bRemoved && tb.pfnAdjustLayout) tb.pfnAdjustLayout(pToolBar);
  }
  return TRUE;
}

BOOL CKitUserToolsManager::MoveToolEarlier(CKitUserTool* pTool) {
  POSITION pos = pTool ? m_lstUserTools.Find(pTool) : nullptr;
  if (pos == nullptr) return FALSE;
  // GetPrev steps the position back and leaves it null for the head, which cannot move. In A, B,
  // C, moving C removes it and inserts it before B: A, C, B.
  POSITION posPrev = pos;
  m_lstUserTools.GetPrev(posPrev);
  if (posPrev == nullptr) return FALSE;
  m_lstUserTools.RemoveAt(pos);
  m_lstUserTools.InsertBefore(posPrev, pTool);
  return TRUE;
}

BOOL CKitUserToolsManager::MoveToolLater(CKitUserTool* pTool) {
  POSITION pos = pTool ? m_lstUserTools.Find(pTool) : nullptr;
  if (pos == nullptr) return FALSE;
  // Null after the step means the tool is already last.
  POSITION posNext = pos;
  m_lstUserTools.GetNext(posNext);
  if (posNext == nullptr) return FALSE;
  m_lstUserTools.RemoveAt(pos);
  m_lstUserTools.InsertAfter(posNext, pTool);
  return TRUE;
}

CKitUserTool* CKitUserToolsManager::ToolForCommand(UINT uiCmdId) const {
  if (uiCmdId < m_uiCmdFirst || uiCmdId > m_uiCmdLast) return nullptr;
  for (POSITION pos = m_lstUserTools.GetHeadPosition(); pos != nullptr;) {
    CKitUserTool* pTool = static_cast<CKitUserTool*>(m_lstUserTools.GetNext(pos));
    if (pTool->m_uiCmdId == uiCmdId) return pTool;
  }
  return nullptr;
}

BOOL CKitUserToolsManager::InvokeTool(UINT uiCmdId) {
  CKitUserTool* pTool = ToolForCommand(uiCmdId);
  // FALSE covers both an id with no tool and a program that failed to start.
  return pTool != nullptr && pTool->Launch();
}

BOOL CKitUserToolsManager::LoadState(LPCSTR lpszProfileName) {
  DeleteAllTools();
  CString strPath = BuildRegistryPath("ZADUserToolsManager", lpszProfileName);
  CKitRegistryPtr reg;
  CKitRegistry& registry = reg.Create(FALSE, TRUE);
  if (!registry.Open(strPath)) return FALSE;
  // A read that fails midway may have added tools, so the list is emptied again.
  if (!registry.ReadObList("Tools", m_lstUserTools, RUNTIME_CLASS(CKitUserTool))) {
    DeleteAllTools();
    return FALSE;
  }
  // Only a list this manager could have written is taken: no more tools than ids, each id in
  // the range and used once.
  bool bValid = m_lstUserTools.GetCount() <= GetMaxTools();
  std::set<UINT> ids;
  for (POSITION pos = m_lstUserTools.GetHeadPosition(); pos != nullptr && bValid;) {
    UINT id = static_cast<CKitUserTool*>(m_lstUserTools.GetNext(pos))->m_uiCmdId;
    // insert answers false for an id seen before, so the ids 100, 100 fail at the second tool.
    bValid = id >= m_uiCmdFirst && id <= m_uiCmdLast && ids.insert(id).second;
  }
  if (!bValid) {
    DeleteAllTools();
    return FALSE;
  }
  return TRUE;
}

BOOL CKitUserToolsManager::SaveState(LPCSTR lpszProfileName) {
  CString strPath = BuildRegistryPath("ZADUserToolsManager", lpszProfileName);
  CKitRegistryPtr reg;
  CKitRegistry& registry = reg.Create(FALSE, FALSE);
  if (!registry.CreateKey(strPath)) return FALSE;
  return registry.Write("Tools", m_lstUserTools);
}
