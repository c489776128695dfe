/*
 * Keeps command images in two maps that exclude each other, and beside them the two collections
 * that govern images in menus. GetCommandManager creates the single object on first use and
 * registers its clean-up hook. LoadState and SaveState move the menu collections through the
 * registry, the list first and the map second, and stop at the first failure. Reading goes through
 * ReadCollection, which fills a temporary object before it touches the target.
 */
#include "uilib/commands/kitcommandmanager.h"

#include "platform/core/archive.h"
#include "platform/core/cstring.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "uilib/base/kitglobal.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/commands/kitworkspace.h"

namespace {

const char kRegEntryName[] = "ZADCommandManager";
const char kCommandsWithoutImages[] = "CommandsWithoutImages";
const char kMenuUserImages[] = "MenuUserImages";

void CleanUpCommandManager() { GetCommandManager()->ClearAllCmdImages(); }

// A stored collection read into a fresh object, so that a damaged value changes nothing.
template <class COLLECTION>
BOOL ReadCollection(CKitRegistry& registry, LPCSTR lpszValue, COLLECTION& target) {
  COLLECTION read;
  if (!registry.ReadSerializable(lpszValue, read)) return FALSE;
  target.RemoveAll();
  for (POSITION pos = read.GetHeadPosition(); pos != nullptr;) target.AddTail(read.GetNext(pos));
  return TRUE;
}

// Maps are walked by association, not from a head position, so they need this overload. Unlike the
// list version it merges: a target of {10: 1, 11: 2} and a stored {11: 5} give {10: 1, 11: 5}.
BOOL ReadCollection(CKitRegistry& registry, LPCSTR lpszValue, CMap<UINT, UINT, int, int>& target) {
  CMap<UINT, UINT, int, int> read;
  if (!registry.ReadSerializable(lpszValue, read)) return FALSE;
  for (POSITION pos = read.GetStartPosition(); pos != nullptr;) {
    UINT uiCmd = 0;
    int iImage = 0;
    read.GetNextAssoc(pos, uiCmd, iImage);
    target.SetAt(uiCmd, iImage);
  }
  return TRUE;
}

// The key of the state: "<path>ZADCommandManager", the path being the profile key given or
// the workspace's layout key.
CString StateKey(LPCSTR lpszProfileName) {
  CKitWorkspace* pWorkspace = TheWorkspace();
  CString strPath = BuildRegistryPath(pWorkspace != nullptr ? pWorkspace->GetRegistryBase() : "", lpszProfileName);
  CString strKey;
  strKey.Format("%s%s", (LPCSTR)strPath, kRegEntryName);
  return strKey;
}

}  // namespace

CKitCommandManager::CKitCommandManager() = default;

CKitCommandManager::~CKitCommandManager() = default;

CKitCommandManager* GetCommandManager() {
  // Lives for the whole process.
  static CKitCommandManager* pManager = new CKitCommandManager;
  // Set on every call, so the hook exists only once the manager has been asked for. Clean-up
  // empties the collections but keeps the object, so pointers handed out earlier stay valid.
  g_KitLibraryHooks.pfnCleanUpCommandManager = CleanUpCommandManager;
  return pManager;
}

int GetCmdImage(UINT uiCmd, BOOL bUserImage) { return GetCommandManager()->GetCmdImage(uiCmd, bUserImage); }

int CKitCommandManager::GetCmdImage(UINT uiCmd, BOOL bUserImage) const {
  int iImage = -1;
  if (bUserImage) {
    if (!m_CommandIndexUser.Lookup(uiCmd, iImage)) return -1;
  } else {
    if (!m_CommandIndex.Lookup(uiCmd, iImage)) return -1;
  }
  return iImage;
}

void CKitCommandManager::SetCmdImage(UINT uiCmd, int iImage, BOOL bUserImage) {
  if (uiCmd == 0 || uiCmd == (UINT)-1) return;
  int iOther = -1;
  if (bUserImage) {
    // The other map is searched only for presence; iOther is not used. With command 100 in the
    // standard map, a user image for 100 is ignored until ClearCmdImage(100) takes the standard
    // entry out.
    if (!m_CommandIndex.Lookup(uiCmd, iOther)) m_CommandIndexUser.SetAt(uiCmd, iImage);
  } else {
    if (!m_CommandIndexUser.Lookup(uiCmd, iOther)) m_CommandIndex.SetAt(uiCmd, iImage);
  }
}

// An entry in the user map stays; in this class only ClearAllCmdImages removes one.
void CKitCommandManager::ClearCmdImage(UINT uiCmd) { m_CommandIndex.RemoveKey(uiCmd); }

void CKitCommandManager::ClearAllCmdImages() {
  m_CommandIndex.RemoveAll();
  m_CommandIndexUser.RemoveAll();
  m_lstCommandsWithoutImages.RemoveAll();
  m_mapMenuUserImages.RemoveAll();
}

void CKitCommandManager::EnableMenuItemImage(UINT uiCmd, BOOL bEnable, int nUserImage) {
  POSITION pos = m_lstCommandsWithoutImages.Find(uiCmd);
  if (bEnable) {
    if (pos != nullptr) m_lstCommandsWithoutImages.RemoveAt(pos);
    // Enabling with the default -1 therefore also drops a user image set earlier.
    if (nUserImage >= 0) m_mapMenuUserImages.SetAt(uiCmd, nUserImage);
    else m_mapMenuUserImages.RemoveKey(uiCmd);
  } else {
    m_mapMenuUserImages.RemoveKey(uiCmd);
    if (pos == nullptr) m_lstCommandsWithoutImages.AddTail(uiCmd);
  }
}

int CKitCommandManager::GetMenuUserImage(UINT uiCmd) const {
  int iImage = -1;
  return m_mapMenuUserImages.Lookup(uiCmd, iImage) ? iImage : -1;
}

BOOL CKitCommandManager::LoadState(LPCSTR lpszProfileName) {
  CKitRegistryPtr reg;
  CKitRegistry& registry = reg.Create(FALSE, TRUE);
  if (!registry.Open(StateKey(lpszProfileName))) return FALSE;
  // Emptied before the read, so a missing or damaged value leaves an empty list, and the menu
  // images then stay as they are.
  m_lstCommandsWithoutImages.RemoveAll();
  if (!ReadCollection(registry, kCommandsWithoutImages, m_lstCommandsWithoutImages)) return FALSE;
  return ReadCollection(registry, kMenuUserImages, m_mapMenuUserImages);
}

BOOL CKitCommandManager::SaveState(LPCSTR lpszProfileName) {
  CKitRegistryPtr reg;
  CKitRegistry& registry = reg.Create(FALSE, FALSE);
  if (!registry.CreateKey(StateKey(lpszProfileName))) return FALSE;
  if (!registry.WriteSerializable(kCommandsWithoutImages, m_lstCommandsWithoutImages)) return FALSE;
  return registry.WriteSerializable(kMenuUserImages, m_mapMenuUserImages);
}
