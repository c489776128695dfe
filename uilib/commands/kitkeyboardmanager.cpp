/*
 * Manages the accelerator tables of the multi-document templates and of the default frame: stores
 * them in the registry, puts new ones in place and answers questions about keys. Loading,
 * replacing and resetting all end in InstallAccelTable, which takes over the new handle and
 * destroys the old one, or returns FALSE and leaves the new handle to its caller. Key questions
 * are answered from two cached copies of tables, recognised by handle, so a table must leave the
 * caches before it is destroyed.
 */
#include "uilib/commands/kitkeyboardmanager.h"

#include <cctype>
#include <memory>
#include <vector>

#include "platform/app/doc.h"
#include "platform/app/doctempl.h"
#include "platform/app/frame.h"
#include "platform/app/view.h"
#include "platform/app/winapp.h"
#include "platform/core/module.h"
#include "uilib/base/kitglobal.h"
#include "uilib/commands/kitkeyhelper.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/commands/kittoolbarservices.h"

IMPLEMENT_DYNAMIC(CKitKeyboardManager, CObject)

CKitKeyboardManager* g_pKeyboardManager = nullptr;

namespace {

// Size of one stored entry: a flag byte, a zero byte, then key and command with two bytes each.
constexpr UINT kEntryBytes = 6;

// A copy of one accelerator table, refilled only when asked about another table.
struct AccelCache {
  HACCEL hAccel = nullptr;
  std::vector<ACCEL> entries;

  // Compares handles only, so a table whose handle is unchanged is never read again until Free.
  void Fill(HACCEL h) {
    if (h == hAccel) return;
    Free();
    int n = ::CopyAcceleratorTableA(h, nullptr, 0);
    if (n <= 0) return;
    entries.resize((size_t)n);
    n = ::CopyAcceleratorTableA(h, entries.data(), n);
    entries.resize((size_t)(n > 0 ? n : 0));
    // Reached only after the size query succeeded; otherwise the handle stays null and the next
    // question tries the copy again.
    hAccel = h;
  }
  void Free() {
    hAccel = nullptr;
    entries.clear();
    // clear alone keeps the vector's capacity; this asks for the memory to be given back too.
    entries.shrink_to_fit();
  }
};

// One cache for the default (main) frame's table, one for any other frame's.
AccelCache g_cacheDefault;
AccelCache g_cacheOther;

// A table that is destroyed must not answer from a cache: a later table may get its handle.
void ForgetCachedTable(HACCEL h) {
  if (g_cacheDefault.hAccel == h) g_cacheDefault.Free();
  if (g_cacheOther.hAccel == h) g_cacheOther.Free();
}

CFrameWnd* MainFrame() {
  CWinApp* pApp = AfxGetApp();
  return pApp ? DYNAMIC_DOWNCAST(CFrameWnd, pApp->m_pMainWnd) : nullptr;
}

// Calls fn for every multi-document template with an accelerator table, in the document
// manager's order.
template <class FN>
void ForEachTemplateWithTable(FN fn) {
  CWinApp* pApp = AfxGetApp();
  if (pApp == nullptr) return;
  for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos != nullptr;) {
    CDocTemplate* pNext = pApp->GetNextDocTemplate(pos);
    // Templates of other kinds fail the cast and are passed over.
    CMultiDocTemplate* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pNext);
    if (pTemplate != nullptr && pTemplate->m_hAccelTable != nullptr) fn(pTemplate);
  }
}

// Number 0 stands for the default frame, other numbers are resource ids of templates: the path
// "X\" and 129 give "X\ZADKeyboard-129". Saving and loading must build the same name.
CString KeyPath(LPCSTR lpszPath, int nNumber) {
  CString str;
  str.Format("%sZADKeyboard-%d", lpszPath, nNumber);
  return str;
}

void FreeCachesAtCleanUp() { CKitKeyboardManager::FreeAcceleratorCaches(); }

}  // namespace

CKitKeyboardManager::CKitKeyboardManager() {
  // The manager constructed last is the global one.
  g_pKeyboardManager = this;
  g_KitLibraryHooks.pfnCleanUpKeyboardManager = FreeCachesAtCleanUp;
}

CKitKeyboardManager::~CKitKeyboardManager() {
  // An older manager that goes away must not clear the pointer to a newer one.
  if (g_pKeyboardManager == this) g_pKeyboardManager = nullptr;
}

// ---- Saving and loading ----------------------------------------------------------------------

BOOL CKitKeyboardManager::SaveState(LPCSTR lpszProfileName, CFrameWnd* pDefaultFrame) {
  CString strPath = BuildRegistryPath("KitKeyboardManager", lpszProfileName);
  ForEachTemplateWithTable([&](CMultiDocTemplate* pTemplate) {
    SaveAccelTable(strPath, (int)pTemplate->m_nIDResource, pTemplate->m_hAccelTable);
  });
  CFrameWnd* pFrame = pDefaultFrame ? pDefaultFrame : MainFrame();
  if (pFrame != nullptr && pFrame->m_hAccelTable != nullptr) SaveAccelTable(strPath, 0, pFrame->m_hAccelTable);
  return TRUE;
}

BOOL CKitKeyboardManager::LoadState(LPCSTR lpszProfileName, CFrameWnd* pDefaultFrame) {
  CString strPath = BuildRegistryPath("KitKeyboardManager", lpszProfileName);
  // A template without a usable stored table keeps its present one. LoadAccelTable creates a table
  // that belongs to this function until InstallAccelTable accepts it, so a refused one is
  // destroyed here.
  ForEachTemplateWithTable([&](CMultiDocTemplate* pTemplate) {
    HACCEL hAccel = nullptr;
    if (LoadAccelTable(strPath, (int)pTemplate->m_nIDResource, hAccel) && !InstallAccelTable(pTemplate, hAccel))
      ::DestroyAcceleratorTable(hAccel);
  });
  CFrameWnd* pFrame = pDefaultFrame ? pDefaultFrame : MainFrame();
  if (pFrame != nullptr && pFrame->m_hAccelTable != nullptr) {
    HACCEL hAccel = nullptr;
    if (LoadAccelTable(strPath, 0, hAccel) && !InstallAccelTable(nullptr, hAccel, pFrame))
      ::DestroyAcceleratorTable(hAccel);
  }
  return TRUE;
}

BOOL CKitKeyboardManager::SaveAccelTable(LPCSTR lpszPath, int nNumber, HACCEL hAccelTable) {
  CKitRegistryPtr reg;
  CKitRegistry& registry = reg.Create(FALSE, FALSE);
  // With a null buffer the call only returns the number of entries. It comes before CreateKey, so
  // an empty table creates no key.
  int nCount = ::CopyAcceleratorTableA(hAccelTable, nullptr, 0);
  if (nCount <= 0) return FALSE;
  if (!registry.CreateKey(KeyPath(lpszPath, nNumber))) return FALSE;
  std::vector<ACCEL> entries((size_t)nCount);
  nCount = ::CopyAcceleratorTableA(hAccelTable, entries.data(), nCount);
  std::vector<BYTE> bytes((size_t)nCount * kEntryBytes);
  for (int i = 0; i < nCount; i++) {
    // Written byte by byte, low byte first, so the stored form does not depend on the layout of
    // ACCEL. Flags 9, key 0x41 and command 0xE100 become 09 00 41 00 00 E1.
    BYTE* p = &bytes[(size_t)i * kEntryBytes];
    p[0] = entries[(size_t)i].fVirt;
    p[1] = 0;
    p[2] = (BYTE)entries[(size_t)i].key;
    p[3] = (BYTE)(entries[(size_t)i].key >> 8);
    p[4] = (BYTE)entries[(size_t)i].cmd;
    p[5] = (BYTE)(entries[(size_t)i].cmd >> 8);
  }
  registry.WriteBinary("Accelerators", bytes.data(), (UINT)bytes.size());
  return TRUE;
}

BOOL CKitKeyboardManager::LoadAccelTable(LPCSTR lpszPath, int nNumber, HACCEL& hAccelTable) {
  hAccelTable = nullptr;
  CKitRegistryPtr reg;
  CKitRegistry& registry = reg.Create(FALSE, FALSE);
  if (!registry.Open(KeyPath(lpszPath, nNumber))) return FALSE;
  BYTE* pData = nullptr;
  UINT nBytes = 0;
  if (!registry.ReadBinary("Accelerators", pData, nBytes)) return FALSE;
  // Takes ownership of the buffer, so each return below frees it.
  std::unique_ptr<BYTE[]> hold(pData);
  // Only whole entries count; trailing bytes are ignored.
  UINT nCount = nBytes / kEntryBytes;
  // 20 bytes hold 3 entries and 2 ignored bytes; fewer than 6 bytes hold none and count as a
  // failed load.
  if (nCount == 0) return FALSE;
  std::vector<ACCEL> entries(nCount);
  for (UINT i = 0; i < nCount; i++) {
    const BYTE* p = pData + (size_t)i * kEntryBytes;
    ACCEL& a = entries[i];
    a.fVirt = p[0];
    a.key = (WORD)(p[2] | (p[3] << 8));
    a.cmd = (WORD)(p[4] | (p[5] << 8));
    // Commands the user may not customise lose their shortcuts; the entry stays.
    if (g_KitToolbarServices.pfnIsNonCustomizableCommand && g_KitToolbarServices.pfnIsNonCustomizableCommand(a.cmd))
      a.cmd = 0;
  }
  hAccelTable = ::CreateAcceleratorTableA(entries.data(), (int)nCount);
  return hAccelTable != nullptr;
}

// ---- Installing ---------------------------------------------------------------------------------

BOOL CKitKeyboardManager::InstallAccelTable(CMultiDocTemplate* pTemplate, HACCEL hAccelNew, CFrameWnd* pDefaultFrame) {
  if (hAccelNew == nullptr) return FALSE;
  HACCEL hAccelOld = nullptr;
  if (pTemplate != nullptr) {
    hAccelOld = pTemplate->m_hAccelTable;
    // A target without a table is left as it is: the caller still owns the new table.
    if (hAccelOld == nullptr) return FALSE;
    pTemplate->m_hAccelTable = hAccelNew;
    // Open frames of the template hold their own copy of the handle, and one left behind would
    // refer to a destroyed table. Frames are reached through the views of each document. A frame
    // with some other table keeps it, and a frame shared by several views is switched once, as it
    // no longer matches afterwards.
    for (POSITION posDoc = pTemplate->GetFirstDocPosition(); posDoc != nullptr;) {
      CDocument* pDoc = pTemplate->GetNextDoc(posDoc);
      if (pDoc == nullptr) continue;
      for (POSITION posView = pDoc->GetFirstViewPosition(); posView != nullptr;) {
        CView* pView = pDoc->GetNextView(posView);
        CFrameWnd* pFrame = pView ? pView->GetParentFrame() : nullptr;
        if (pFrame != nullptr && pFrame->m_hAccelTable == hAccelOld) pFrame->m_hAccelTable = hAccelNew;
      }
    }
  } else {
    CFrameWnd* pFrame = pDefaultFrame ? pDefaultFrame : MainFrame();
    if (pFrame == nullptr) return FALSE;
    hAccelOld = pFrame->m_hAccelTable;
    if (hAccelOld == nullptr) return FALSE;
    pFrame->m_hAccelTable = hAccelNew;
  }
  // Comes after the switch above, when the target and the frames found through its views already
  // use the new table.
  ForgetCachedTable(hAccelOld);
  ::DestroyAcceleratorTable(hAccelOld);
  return TRUE;
}

// The system copies the entries into a new table, so the array stays the caller's and may be
// released after the call.
BOOL CKitKeyboardManager::ReplaceAccelTable(CMultiDocTemplate* pTemplate, LPACCEL lpAccel, int nSize,
                                             CFrameWnd* pDefaultFrame) {
  if (lpAccel == nullptr || nSize <= 0) return FALSE;
  HACCEL hAccel = ::CreateAcceleratorTableA(lpAccel, nSize);
  if (hAccel == nullptr) return FALSE;
  if (!InstallAccelTable(pTemplate, hAccel, pDefaultFrame)) {
    ::DestroyAcceleratorTable(hAccel);
    return FALSE;
  }
  return TRUE;
}

void CKitKeyboardManager::ResetAllAccelTables() {
  ForEachTemplateWithTable([&](CMultiDocTemplate* pTemplate) {
    // Loads the table under the template's own resource id; if the resources have none, the
    // current table stays.
    HACCEL hAccel = ::LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCE(pTemplate->m_nIDResource));
    if (hAccel != nullptr && !InstallAccelTable(pTemplate, hAccel)) ::DestroyAcceleratorTable(hAccel);
  });
  CFrameWnd* pFrame = MainFrame();
  if (pFrame == nullptr || pFrame->m_hAccelTable == nullptr) return;
  UINT nIDResource = 0;
  // The main frame has no template to name its resource, so the id comes from a hook. Without the
  // hook, or with id 0, its table stays as it is.
  if (g_KitToolbarServices.pfnGetLibraryFrameResourceId == nullptr ||
      !g_KitToolbarServices.pfnGetLibraryFrameResourceId(pFrame, &nIDResource) || nIDResource == 0)
    return;
  HACCEL hAccel = ::LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
  if (hAccel != nullptr && !InstallAccelTable(nullptr, hAccel, pFrame)) ::DestroyAcceleratorTable(hAccel);
}

// ---- Questions about keys -----------------------------------------------------------------

namespace {
// Returns a pointer into a shared cache, valid for the question at hand: a later call for another
// table refills it. Null means there is no frame or no table.
const AccelCache* CacheFor(CFrameWnd* pWndFrame, BOOL bIsDefaultFrame) {
  if (pWndFrame == nullptr) return nullptr;
  // The framework's version of this call prefers a table supplied by the active document over the
  // frame's own, so the answers follow the table in effect.
  HACCEL hAccel = pWndFrame->GetDefaultAccelerator();
  if (hAccel == nullptr) return nullptr;
  // Separate caches keep alternating questions about the default frame and another frame from
  // refilling each other's copy.
  AccelCache& cache = bIsDefaultFrame ? g_cacheDefault : g_cacheOther;
  cache.Fill(hAccel);
  return &cache;
}
}  // namespace

// The flags must match as a whole byte: asking for FVIRTKEY | FCONTROL (9) does not find an entry
// that also has FSHIFT (13).
BOOL CKitKeyboardManager::IsAcceleratorKey(UINT uiKey, BYTE fVirt, CFrameWnd* pWndFrame, BOOL bIsDefaultFrame) {
  const AccelCache* pCache = CacheFor(pWndFrame, bIsDefaultFrame);
  if (pCache == nullptr) return FALSE;
  for (const ACCEL& a : pCache->entries)
    if (a.key == uiKey && a.fVirt == fVirt) return TRUE;
  return FALSE;
}

BOOL CKitKeyboardManager::FindDefaultAccelerator(UINT uiCmd, CString& str, CFrameWnd* pWndFrame, BOOL bIsDefaultFrame) {
  str.Empty();
  const AccelCache* pCache = CacheFor(pWndFrame, bIsDefaultFrame);
  if (pCache == nullptr) return FALSE;
  // The first match in table order wins, so a command with several shortcuts shows only its first.
  // Entries hold 16-bit commands, so an id above 0xFFFF is not found.
  for (const ACCEL& a : pCache->entries) {
    if (a.cmd == uiCmd) {
      CKitKeyHelper helper(&a);
      helper.ToText(str);
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CKitKeyboardManager::IsKeyPrintable(UINT nChar) {
  BYTE state[256];
  if (!::GetKeyboardState(state)) return FALSE;
  HKL hkl = ::GetKeyboardLayout(0);
  WORD wChar[2] = {0, 0};
  // A positive result is the number of characters produced. Zero means no translation and a
  // negative value a dead key, and both count as not printable. The answer depends on the modifier
  // keys held at the moment.
  return ::ToAsciiEx(nChar, ::MapVirtualKeyExA(nChar, MAPVK_VK_TO_VSC, hkl), state, wChar, 0, hkl) > 0;
}

UINT CKitKeyboardManager::TranslateCharToUpper(UINT nChar) {
  bool bAlt = ::GetKeyState(VK_MENU) < 0;
  // Numeric keypad codes overlap the lower-case letters: VK_NUMPAD5 is 0x65, the code of 'e', and
  // would become 'E' below. The keyboard layout turns it into '5' instead; if that fails the
  // result is 0.
  if (nChar >= VK_NUMPAD0 && nChar <= VK_NUMPAD9 && !bAlt) {
    BYTE state[256];
    if (!::GetKeyboardState(state)) return 0;
    HKL hkl = ::GetKeyboardLayout(0);
    WORD wChar[2] = {0, 0};
    // Flag 1: a menu is active.
    if (::ToAsciiEx(nChar, ::MapVirtualKeyExA(nChar, MAPVK_VK_TO_VSC, hkl), state, wChar, 1, hkl) <= 0) return 0;
    return (UINT)toupper((BYTE)wChar[0]);
  }
  // With Alt down each code passes unchanged, keypad digits included.
  if ((nChar >= 'A' && nChar <= 'Z') || bAlt) return nChar;
  // toupper is defined only for values that fit an unsigned char (and EOF), so larger codes are
  // returned as they are.
  return nChar <= 0xFF ? (UINT)toupper((int)nChar) : nChar;
}

// Can be called at any time: the next question about a key fills the cache again.
void CKitKeyboardManager::FreeAcceleratorCaches() {
  g_cacheDefault.Free();
  g_cacheOther.Free();
}
