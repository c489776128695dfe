/*
 * Keeps the command bound to a double click for each view id, next to the names and icons the
 * views were registered with. Only the commands are persistent: SaveState runs Serialize into a
 * memory file and stores the bytes as one binary registry value, and LoadState runs the same
 * Serialize over the bytes read back. Archive exceptions end in these two methods as FALSE, while
 * a direct caller of Serialize has to expect them.
 */
#include "uilib/commands/kitmousemanager.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "uilib/commands/kitregistry.h"

IMPLEMENT_SERIAL(CKitMouseManager, CObject, 1)

CKitMouseManager* g_pMouseManager = nullptr;

CKitMouseManager::CKitMouseManager() { g_pMouseManager = this; }

CKitMouseManager::~CKitMouseManager() {
  // A manager constructed later has taken over the pointer, so an earlier one that dies must leave
  // it alone.
  if (g_pMouseManager == this) g_pMouseManager = nullptr;
}

BOOL CKitMouseManager::AddView(int iViewId, LPCSTR lpszViewName, UINT uiIconId) {
  int iExisting = 0;
  // Only the name has to be unique. Two names may share one view id, and a non-zero icon given
  // with the second then replaces the first one's.
  if (lpszViewName == nullptr || m_ViewsNames.Lookup(lpszViewName, iExisting)) return FALSE;
  m_ViewsNames.SetAt(lpszViewName, iViewId);
  if (uiIconId != 0) m_ViewsToIcons.SetAt(iViewId, uiIconId);
  return TRUE;
}

void CKitMouseManager::ListViewNames(CStringList& listOfNames) const {
  listOfNames.RemoveAll();
  for (POSITION pos = m_ViewsNames.GetStartPosition(); pos != nullptr;) {
    CString strName;
    int iId = 0;
    m_ViewsNames.GetNextAssoc(pos, strName, iId);
    listOfNames.AddTail(strName);
  }
}

int CKitMouseManager::FindViewId(LPCSTR lpszName) const {
  int iId = -1;
  if (lpszName == nullptr || !m_ViewsNames.Lookup(lpszName, iId)) return -1;
  return iId;
}

UINT CKitMouseManager::FindViewIcon(int iViewId) const {
  UINT uiIcon = 0;
  return m_ViewsToIcons.Lookup(iViewId, uiIcon) ? uiIcon : 0;
}

void CKitMouseManager::SetDoubleClickCommand(int iViewId, UINT uiCmd) {
  // Lookups answer 0 for a view without a binding, so command 0 is expressed by having no entry.
  if (uiCmd == 0)
    m_ViewsToCommands.RemoveKey(iViewId);
  else
    m_ViewsToCommands.SetAt(iViewId, uiCmd);
}

UINT CKitMouseManager::FindDoubleClickCommand(int iViewId) const {
  UINT uiCmd = 0;
  return m_ViewsToCommands.Lookup(iViewId, uiCmd) ? uiCmd : 0;
}

void CKitMouseManager::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar << (DWORD)m_ViewsToCommands.GetCount();
    for (POSITION pos = m_ViewsToCommands.GetStartPosition(); pos != nullptr;) {
      int iViewId = 0;
      UINT uiCmd = 0;
      m_ViewsToCommands.GetNextAssoc(pos, iViewId, uiCmd);
      ar << iViewId << uiCmd;
    }
  } else {
    DWORD dwCount = 0;
    ar >> dwCount;
    // Read everything first: the bindings change only when the whole form was there. The
    // count is not trusted for sizing; a short form ends the loop with an exception.
    std::vector<std::pair<int, UINT>> pairs;
    for (DWORD i = 0; i < dwCount; i++) {
      int iViewId = 0;
      UINT uiCmd = 0;
      ar >> iViewId >> uiCmd;
      pairs.emplace_back(iViewId, uiCmd);
    }
    m_ViewsToCommands.RemoveAll();
    // SetAt overwrites, so a view id that occurs twice in the data ends up with its last command.
    for (const auto& [iViewId, uiCmd] : pairs) m_ViewsToCommands.SetAt(iViewId, uiCmd);
  }
}

BOOL CKitMouseManager::LoadState(LPCSTR lpszProfileName) {
  CString strPath = BuildRegistryPath("ZADMouseManager", lpszProfileName);
  CKitRegistryPtr reg;
  CKitRegistry& registry = reg.Create(FALSE, TRUE);
  if (!registry.Open(strPath)) return FALSE;
  BYTE* pData = nullptr;
  UINT nBytes = 0;
  if (!registry.ReadBinary("Mouse", pData, nBytes)) return FALSE;
  // ReadBinary hands over a new[] array. The holder is declared outside the try block, so it
  // outlives the memory file built over the array and frees it on every return.
  std::unique_ptr<BYTE[]> hold(pData);
  try {
    CMemFile file(pData, nBytes);
    CArchive ar(&file, CArchive::load);
    Serialize(ar);
    ar.Close();
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
  return TRUE;
}

BOOL CKitMouseManager::SaveState(LPCSTR lpszProfileName) {
  CString strPath = BuildRegistryPath("ZADMouseManager", lpszProfileName);
  try {
    CMemFile file;
    {
      // The archive buffers its output; it is closed before GetData and GetLength are used so that
      // the file holds every byte.
      CArchive ar(&file, CArchive::store);
      Serialize(ar);
      ar.Close();
    }
    CKitRegistryPtr reg;
    CKitRegistry& registry = reg.Create(FALSE, FALSE);
    if (!registry.CreateKey(strPath)) return FALSE;
    return registry.WriteBinary("Mouse", file.GetData(), (UINT)file.GetLength());
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
}
