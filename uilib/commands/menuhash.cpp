/*
 * Keeps a byte image of a toolbar's buttons for a menu handle and reads it back into a toolbar on
 * request. Both directions go through the serialise hook in g_KitToolbarServices and a memory
 * file, with m_bInUse raised for as long as the hook runs. Storing replaces the older image;
 * restoring leaves it in place. A CException in either direction is deleted here and becomes
 * FALSE.
 */
#include "uilib/commands/menuhash.h"

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "uilib/base/kitglobal.h"
#include "uilib/commands/kittoolbarservices.h"

CMenuHash& g_menuHash = *new CMenuHash;

namespace {
void CloseMenuHashAtCleanUp() { g_menuHash.CloseAll(); }
}  // namespace

CMenuHash::CMenuHash() { g_KitLibraryHooks.pfnCleanUpMenuHash = CloseMenuHashAtCleanUp; }

BOOL CMenuHash::StoreMenuContents(HMENU hMenu, CKitToolBar* pToolBar) {
  const KitToolbarServices& tb = g_KitToolbarServices;
  if (pToolBar == nullptr || tb.pfnGetCount == nullptr || tb.pfnSerialize == nullptr || tb.pfnGetCount(pToolBar) <= 0)
    return FALSE;
  m_contents.erase(hMenu);
  try {
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      m_bInUse = TRUE;
      tb.pfnSerialize(pToolBar, ar);
      ar.Close();
      m_bInUse = FALSE;
    }
    const BYTE* p = file.GetData();
    m_contents[hMenu].assign(p, p + file.GetLength());
  } catch (CException* e) {
    e->Delete();
    // The exception skipped the reset above; left on, the flag would make IsInUse answer TRUE long
    // after the failure.
    m_bInUse = FALSE;
    return FALSE;
  }
  return TRUE;
}

BOOL CMenuHash::RestoreMenuContents(HMENU hMenu, CKitToolBar* pToolBar) {
  auto it = m_contents.find(hMenu);
  if (it == m_contents.end() || pToolBar == nullptr || g_KitToolbarServices.pfnSerialize == nullptr) return FALSE;
  // The archive reads a copy: the stored contents stay as they are for later loads.
  std::vector<BYTE> bytes = it->second;
  try {
    CMemFile file(bytes.data(), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    m_bInUse = TRUE;
    g_KitToolbarServices.pfnSerialize(pToolBar, ar);
    ar.Close();
    m_bInUse = FALSE;
  } catch (CException* e) {
    e->Delete();
    m_bInUse = FALSE;
    return FALSE;
  }
  return TRUE;
}

BOOL CMenuHash::ForgetMenu(HMENU hMenu) { return m_contents.erase(hMenu) != 0; }

void CMenuHash::CloseAll() { m_contents.clear(); }
