// CKitToolBarState: a toolbar's buttons in the registry ("Name", "Buttons", "OriginalItems",
// "OrigResetItems" under "<section>ZADToolBar-<index>"), the merge of resource changes into
// them, and the library-wide options under "<section>ZADToolbarParameters".
#include "uilib/toolbars/toolbar/kittoolbarstate.h"

#include <algorithm>
#include <memory>

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/cmdusagecount.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/docking/kitdockbar.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"
#include "uilib/toolbars/toolbar/kittoolbarchevron.h"

namespace {

// Each of the three key formats takes as its %s the path that BuildRegistryPath makes from this
// section and the caller's profile name.
constexpr const char* kRegSection = "ZADToolBars";
constexpr const char* kRegEntryFmt = "%sZADToolBar-%d";
// The id follows the index directly, in lower-case hex: index 1 with id 0x2A ends in
// "ZADToolBar-12a".
constexpr const char* kRegEntryFmtId = "%sZADToolBar-%d%x";
constexpr const char* kRegParamsFmt = "%sZADToolbarParameters";
constexpr const char* kRegName = "Name";
constexpr const char* kRegButtons = "Buttons";
constexpr const char* kRegOriginalItems = "OriginalItems";
constexpr const char* kRegOrigResetItems = "OrigResetItems";
// The stored MRU width is read back from states of this data version on.
constexpr int kMruWidthVersion = 0x60200;
// The smallest stored button (a class reference and its fields) takes more bytes than this.
constexpr DWORD_PTR kMinButtonBytes = 2;

// Save, Load and RemoveFromRegistry all name the key through this function, so a change of format
// here makes bars stored earlier unreachable. An id of (UINT)-1 means no id suffix.
CString ToolbarKey(LPCSTR lpszProfileName, int nIndex, UINT uiID) {
  const CString strPath = BuildRegistryPath(kRegSection, lpszProfileName);
  CString strKey;
  if (uiID == (UINT)-1)
    strKey.Format(kRegEntryFmt, (LPCSTR)strPath, nIndex);
  else
    strKey.Format(kRegEntryFmtId, (LPCSTR)strPath, nIndex, uiID);
  return strKey;
}

// Without a workspace the update counts as off: Save then skips the bar's original state and Load
// skips the merge.
BOOL SmartUpdateOn() {
  CKitWorkspace* pWorkspace = TheWorkspace();
  return pWorkspace != nullptr && pWorkspace->IsResourceSmartUpdate();
}

// CObList does not delete its elements, so this may only be called on a list that owns its
// buttons, not on one that borrows pointers.
void DeleteButtons(CObList& list) {
  while (!list.IsEmpty()) delete list.RemoveHead();
}

// Compares by CompareWith and not by pointer, because the lists searched hold separate objects for
// the same command.
BOOL Contains(const CObList& list, const CKitToolbarButton& button) {
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
    if (static_cast<CKitToolbarButton*>(list.GetNext(pos))->CompareWith(button)) return TRUE;
  return FALSE;
}

}  // namespace

CKitToolBarState::~CKitToolBarState() {
  DeleteButtons(m_Items);
  DeleteButtons(m_ResetItems);
}

// AddTail copies only the pointers, so the source must be emptied for the buttons to have one
// owner. RemoveAll drops the nodes without deleting the buttons. The argument must not be m_Items
// itself, whose buttons are deleted first.
void CKitToolBarState::SetItems(CObList& lstButtons) {
  DeleteButtons(m_Items);
  m_Items.AddTail(&lstButtons);
  lstButtons.RemoveAll();
}

void CKitToolBarState::ClearItems() { DeleteButtons(m_Items); }

void CKitToolBarState::ClearResetItems() { DeleteButtons(m_ResetItems); }

// The stream holds the count, the buttons, the label flag, the name and the width, in this order.
// Loading has to read the fields in the same order, even those it does not apply. A locked bar
// returns before touching the archive in either direction.
void CKitToolBarState::SerializeButtons(CArchive& ar) {
  if (m_bar.m_bLocked) return;
  if (ar.IsStoring()) {
    // The buttons are filtered into a list of borrowed pointers first, because the count goes
    // ahead of the objects and must match the number written.
    CObList lstStored;
    for (POSITION pos = m_bar.m_Buttons.GetHeadPosition(); pos != nullptr;) {
      auto* p = static_cast<CKitToolbarButton*>(m_bar.m_Buttons.GetNext(pos));
      if (p->CanBeStored()) lstStored.AddTail(p);
    }
    ar.WriteCount(lstStored.GetCount());
    for (POSITION pos = lstStored.GetHeadPosition(); pos != nullptr;) ar.WriteObject(lstStored.GetNext(pos));
    ar << (int)m_bar.m_bTextLabels;
    CString strName;
    // A bar without a window still writes an empty name, which keeps the following width at its
    // place in the stream.
    if (m_bar.GetSafeHwnd() != nullptr) m_bar.GetWindowText(strName);
    ar << strName;
    ar << (int)m_bar.m_nMRUWidth;
    return;
  }

  // The customize button is copied before RemoveAllButtons clears the bar, and the copy joins the
  // loaded buttons further down. Until then the unique_ptr owns it, so an archive exception or the
  // early return frees it.
  std::unique_ptr<CKitToolbarButton> customizeCopy(
      m_bar.m_pCustomizeBtn != nullptr ? m_bar.CopyButton(*m_bar.m_pCustomizeBtn) : nullptr);
  m_bar.RemoveAllButtons();
  // Each element is at least a class reference: a count beyond the bytes that remain is damage.
  const DWORD_PTR nCount = ar.ReadCount();
  CFile* pFile = ar.GetFile();
  // The limit uses the length of the whole file: with 100 bytes a count of 50 passes and 51
  // throws. This stops a damaged count before the loop starts. An archive without a file skips the
  // check.
  if (pFile != nullptr && nCount * kMinButtonBytes > pFile->GetLength())
    AfxThrowArchiveException(CArchiveException::badIndex);
  BOOL bNull = FALSE;
  for (DWORD_PTR i = 0; i < nCount; ++i) {
    // The loaded count is compared around ReadObject to tell a newly created object from a
    // reference to an earlier one. Null is handled first, as it creates no object either.
    const DWORD nLoaded = ar.GetLoadedCount();
    CObject* pObj = ar.ReadObject(RUNTIME_CLASS(CKitToolbarButton));
    if (pObj == nullptr) {
      // Reading goes on after a null element so that the buttons behind it are still taken into
      // the bar's list, where RemoveAllButtons below disposes of them.
      bNull = TRUE;
      continue;
    }
    // A back reference to a button read before (by this list or as an item of a menu button
    // read before) would give one object two owners.
    if (ar.GetLoadedCount() == nLoaded) AfxThrowArchiveException(CArchiveException::badIndex);
    m_bar.m_Buttons.AddTail(pObj);
  }
  if (bNull) {
    // One null element discards the whole stored set. The label flag, name and width behind the
    // buttons stay unread, so the bar keeps its current ones.
    m_bar.RemoveAllButtons();
    if (m_bar.CanBeRestored()) m_bar.RestoreOriginalState();
    m_bar.AdjustLocations();
    return;
  }
  for (POSITION pos = m_bar.m_Buttons.GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitToolbarButton*>(m_bar.m_Buttons.GetNext(pos));
    // Checked and pressed describe a moment of use, so a stored button does not come back in
    // either state.
    p->m_nStyle &= ~(KIT_TBBS_CHECKED | KIT_TBBS_PRESSED);
    p->OnChangeParentWnd(&m_bar);
  }
  int nTextLabels = 0;
  // The flag is read even when the bar does not allow a change, since the name comes next in the
  // stream.
  ar >> nTextLabels;
  if (m_bar.AllowChangeTextLabels()) m_bar.m_bTextLabels = nTextLabels != 0;
  if (customizeCopy != nullptr) {
    // The button list takes over the copy, and m_pCustomizeBtn points at that same object.
    m_bar.m_pCustomizeBtn = customizeCopy.release();
    m_bar.m_Buttons.AddTail(m_bar.m_pCustomizeBtn);
    m_bar.m_pCustomizeBtn->OnChangeParentWnd(&m_bar);
  }
  m_bar.AdjustLocations();
  CString strName;
  // Read with or without a window, because the width follows it.
  ar >> strName;
  if (m_bar.GetSafeHwnd() != nullptr) m_bar.SetWindowText(strName);
  for (POSITION pos = CKitToolBar::s_lstUnpermittedCommands.GetHeadPosition(); pos != nullptr;) {
    // The list keeps command ids in its pointer slots, hence the casts. A command that is not on
    // the bar gives a negative index and is skipped.
    const int i = m_bar.CommandToIndex((UINT)(UINT_PTR)CKitToolBar::s_lstUnpermittedCommands.GetNext(pos));
    if (i >= 0) m_bar.RemoveButton(i);
  }
  CKitWorkspace* pWorkspace = TheWorkspace();
  // The width is the last field, so for an older data version it is simply left unread and the bar
  // keeps its current width. Without a workspace there is no version to ask, and the field is
  // expected.
  if (pWorkspace == nullptr || pWorkspace->GetDataVersion() >= kMruWidthVersion) {
    int nMRUWidth = 0;
    // The clamp below turns a stored -5 into 0 and 40000 into 32767.
    ar >> nMRUWidth;
    // The wrapping width lies between none and the unbounded default.
    m_bar.m_nMRUWidth = std::clamp(nMRUWidth, 0, 32767);
  }
}

// The bar is first serialized into memory, and the registry is touched only once that has
// succeeded, so a failing Serialize leaves the previously stored state in place. An index of -1
// means the control id, or 0 for a bar without a window.
void CKitToolBarState::Save(LPCSTR lpszProfileName, int nIndex, UINT uiID) {
  const int nKeyIndex = nIndex == -1 ? (m_bar.GetSafeHwnd() != nullptr ? m_bar.GetDlgCtrlID() : 0) : nIndex;
  const CString strKey = ToolbarKey(lpszProfileName, nKeyIndex, uiID);
  std::unique_ptr<BYTE[]> bytes;
  UINT nBytes = 0;
  try {
    CMemFile file(1024);
    {
      // The inner scope closes the archive before the file's length and buffer are taken, so
      // nothing is left in the archive's own buffer.
      CArchive ar(&file, CArchive::store, 4096);
      m_bar.Serialize(ar);
      ar.Flush();
    }
    nBytes = (UINT)file.GetLength();
    // Detach hands over a buffer from the malloc family, which needs free and not delete[]. The
    // length is taken before it because the file is empty afterwards.
    BYTE* p = file.Detach();
    bytes.reset(new BYTE[nBytes]);
    memcpy(bytes.get(), p, nBytes);
    free(p);
  } catch (CException* e) {
    e->Delete();
    // An empty pointer is the signal for the registry step below to write nothing.
    bytes.reset();
  }
  {
    CKitRegistryPtr reg;
    CKitRegistry& registry = reg.Create(FALSE, FALSE);
    if (bytes != nullptr && registry.CreateKey(strKey)) {
      if (m_bar.GetSafeHwnd() != nullptr) {
        CString strName;
        m_bar.GetWindowText(strName);
        registry.WriteString(kRegName, strName);
      }
      // The original state is written only after the buttons were, so that a later merge does not
      // compare against items newer than the stored buttons. The reset items do not depend on
      // either condition.
      if (registry.WriteBinary(kRegButtons, bytes.get(), nBytes) && SmartUpdateOn()) m_bar.SaveOriginalState(registry);
      SaveResetItems(registry);
    }
  }
}

// TRUE means that a stored value was found, not that it was readable: a damaged one also ends in
// TRUE, with the bar restored from its resource where that is possible.
BOOL CKitToolBarState::Load(LPCSTR lpszProfileName, int nIndex, UINT uiID) {
  const int nKeyIndex = nIndex == -1 ? (m_bar.GetSafeHwnd() != nullptr ? m_bar.GetDlgCtrlID() : 0) : nIndex;
  const CString strKey = ToolbarKey(lpszProfileName, nKeyIndex, uiID);
  {
    CKitRegistryPtr reg;
    CKitRegistry& registry = reg.Create(FALSE, TRUE);
    if (!registry.Open(strKey)) return FALSE;
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    if (!registry.ReadBinary(kRegButtons, pData, nBytes)) return FALSE;
    // The memory file reads directly from this buffer, so the owner is declared outside the try
    // block and outlives both file and archive.
    std::unique_ptr<BYTE[]> hold(pData);
    BOOL bRead = FALSE;
    try {
      CMemFile file(pData, nBytes);
      CArchive ar(&file, CArchive::load, 4096);
      m_bar.Serialize(ar);
      // Reached only when Serialize did not throw. Without it the merge below is skipped, since
      // the bar's buttons would not match the stored original items.
      bRead = TRUE;
    } catch (CMemoryException* e) {
      // A failed allocation does not return the bar to its resource: it keeps the buttons taken in
      // up to then.
      e->Delete();
    } catch (CException* e) {
      // A damaged value: the bar goes back to its resource.
      e->Delete();
      // The exception may have come in the middle of the list, so the buttons already read are
      // dropped before the restore.
      m_bar.RemoveAllButtons();
      if (m_bar.CanBeRestored()) m_bar.RestoreOriginalState();
    }
    // This has to come before the original state is loaded: a merge edits m_ResetItems on a
    // quick-customized bar, and reading the stored list afterwards would replace those edits.
    LoadResetItems(registry);
    if (bRead && SmartUpdateOn()) m_bar.LoadLastOriginalState(registry);
  }
  return TRUE;
}

// The arguments must be those given to Save. An index of -1 again depends on the window, so the
// same bar names a different key once its window is gone.
BOOL CKitToolBarState::RemoveFromRegistry(LPCSTR lpszProfileName, int nIndex, UINT uiID) {
  const int nKeyIndex = nIndex == -1 ? (m_bar.GetSafeHwnd() != nullptr ? m_bar.GetDlgCtrlID() : 0) : nIndex;
  CKitRegistryPtr reg;
  return reg.Create(FALSE, FALSE).DeleteKey(ToolbarKey(lpszProfileName, nKeyIndex, uiID));
}

void CKitToolBarState::SaveItems(CKitRegistry& reg) {
  if (!m_Items.IsEmpty()) reg.Write(kRegOriginalItems, m_Items);
}

BOOL CKitToolBarState::LoadStoredItems(CKitRegistry& reg) {
  CObList lstOrig;
  BOOL bChanged = FALSE;
  if (reg.ReadObList(kRegOriginalItems, lstOrig, RUNTIME_CLASS(CKitToolbarButton)))
    bChanged = m_bar.SmartUpdate(lstOrig);
  // The list read here stays owned by this function, so SmartUpdate may use its buttons only
  // during the call. Deleting also covers what a failed read left in the list.
  DeleteButtons(lstOrig);
  return bChanged;
}

void CKitToolBarState::SaveResetItems(CKitRegistry& reg) {
  if (!m_ResetItems.IsEmpty()) reg.Write(kRegOrigResetItems, m_ResetItems);
}

BOOL CKitToolBarState::LoadResetItems(CKitRegistry& reg) {
  CObList lstRead;
  // The current reset items are replaced only by a successful and non-empty read. The pointers
  // then move over and lstRead is emptied, so the last DeleteButtons frees only the leftovers of a
  // failed read.
  if (reg.ReadObList(kRegOrigResetItems, lstRead, RUNTIME_CLASS(CKitToolbarButton)) && !lstRead.IsEmpty()) {
    DeleteButtons(m_ResetItems);
    m_ResetItems.AddTail(&lstRead);
    lstRead.RemoveAll();
  }
  DeleteButtons(lstRead);
  return TRUE;
}

// Works in two passes, removals first and then insertions. An item that CompareWith tells apart
// from its stored form counts as both: its command is removed in the first pass and a new button
// enters at the resource position in the second.
BOOL CKitToolBarState::Merge(const CObList& lstPrevButtons) {
  m_bResourceChanged = FALSE;
  // Commands that left the resource leave the bar, wherever the user put them.
  for (POSITION pos = lstPrevButtons.GetHeadPosition(); pos != nullptr;) {
    auto* pPrev = static_cast<CKitToolbarButton*>(lstPrevButtons.GetNext(pos));
    if (Contains(m_Items, *pPrev)) continue;
    m_bResourceChanged = TRUE;
    // The index is negative when the user had already taken the command off the bar.
    const int i = m_bar.CommandToIndex(pPrev->m_nID);
    if (i >= 0) m_bar.RemoveButton(i);
    if (m_bar.m_bQuickCustomize) {
      for (POSITION posR = m_ResetItems.GetHeadPosition(); posR != nullptr;) {
        // GetNext moves posR on, so the position of the current element is kept for RemoveAt.
        POSITION posThis = posR;
        auto* p = static_cast<CKitToolbarButton*>(m_ResetItems.GetNext(posR));
        if (p->m_nID == pPrev->m_nID) {
          m_ResetItems.RemoveAt(posThis);
          delete p;
          break;
        }
      }
    }
  }
  // Commands new in the resource come in at their resource position.
  int i = 0;
  // The counter also advances over items that are skipped, so it is the position in the resource.
  // With A, B, D stored and A, B, C, D now, C is inserted at 2, or at 1 when the user has left
  // only one button on the bar.
  for (POSITION pos = m_Items.GetHeadPosition(); pos != nullptr; ++i) {
    auto* pOrig = static_cast<CKitToolbarButton*>(m_Items.GetNext(pos));
    if (Contains(lstPrevButtons, *pOrig)) continue;
    m_bResourceChanged = TRUE;
    const int iAt = std::min(i, m_bar.GetCount());
    // Id 0 marks a separator. It goes into the bar only and gets no entry in the reset items.
    if (pOrig->m_nID == 0) {
      m_bar.InsertSeparator(iAt);
      continue;
    }
    CKitToolbarButton button(pOrig->m_nID, CKitToolBar::GetDefaultImage(pOrig->m_nID), nullptr, FALSE, m_bar.m_bLocked);
    m_bar.InsertButton(button, iAt);
    if (m_bar.m_bQuickCustomize) {
      // The local button ends with this pass of the loop, so the reset list, which deletes its
      // buttons, needs a copy of its own.
      auto* pCopy = m_bar.CopyButton(button);
      // FindIndex gives null when the reset list is too short for the position, and the copy then
      // goes to the end.
      POSITION posAt = m_ResetItems.FindIndex(iAt);
      if (posAt != nullptr)
        m_ResetItems.InsertBefore(posAt, pCopy);
      else
        m_ResetItems.AddTail(pCopy);
    }
  }
  // Catches what the two passes miss, such as a changed order: A, B stored and B, A now adds and
  // removes nothing, yet counts as a change, and the user's order stays. Equal counts are required
  // first, so the second position cannot run out before the first.
  BOOL bSame = lstPrevButtons.GetCount() == m_Items.GetCount();
  for (POSITION p1 = lstPrevButtons.GetHeadPosition(), p2 = m_Items.GetHeadPosition(); bSame && p1 != nullptr;)
    bSame = static_cast<CKitToolbarButton*>(lstPrevButtons.GetNext(p1))
                ->CompareWith(*static_cast<CKitToolbarButton*>(m_Items.GetNext(p2)));
  if (!bSame) m_bResourceChanged = TRUE;
  return m_bResourceChanged;
}

// ---- Library-wide options ------------------------------------------------------------------------

BOOL CKitToolBarState::SaveParameters(LPCSTR lpszProfileName) {
  CString strKey;
  strKey.Format(kRegParamsFmt, (LPCSTR)BuildRegistryPath(kRegSection, lpszProfileName));
  CKitRegistryPtr reg;
  CKitRegistry& registry = reg.Create(FALSE, FALSE);
  if (!registry.CreateKey(strKey)) return FALSE;
  // The chain stops at the first failed write, so the values after it are not written and the
  // result is FALSE.
  return registry.WriteInt("Tooltips", CKitToolBar::s_bShowTooltips) &&
         registry.WriteInt("ShortcutKeys", CKitToolBar::s_bShowShortcutKeys) &&
         registry.WriteInt("LargeIcons", CKitToolBar::s_bLargeIcons) &&
         registry.WriteInt("MenuAnimation", CKitToolBar::s_nMenuAnimation) &&
         registry.WriteInt("RecentlyUsedMenus", CKitToolBar::s_bRecentlyUsedMenus) &&
         registry.WriteInt("MenuShadows", CKitToolBar::s_bMenuShadows) &&
         registry.WriteInt("ShowAllMenusAfterDelay", CKitToolBar::s_bShowAllMenusAfterDelay) &&
         registry.WriteInt("Look2000", CKitVisualManager::GetInstance()->IsLook2000()) &&
         registry.WriteSerializable("CommandsUsage", g_CmdUsageCount);
}

BOOL CKitToolBarState::LoadParameters(LPCSTR lpszProfileName) {
  CString strKey;
  strKey.Format(kRegParamsFmt, (LPCSTR)BuildRegistryPath(kRegSection, lpszProfileName));
  CKitRegistryPtr reg;
  CKitRegistry& registry = reg.Create(FALSE, TRUE);
  if (!registry.Open(strKey)) return FALSE;
  // Every value that cannot be read keeps the current setting.
  int nMenuAnimation = CKitToolBar::s_nMenuAnimation;
  int nLook2000 = CKitVisualManager::GetInstance()->IsLook2000();
  // The reads stop at the first failure: values before it have already taken effect in the static
  // settings, while that one and those after it stay as they were.
  const BOOL bAll = registry.Read("Tooltips", CKitToolBar::s_bShowTooltips) &&
                    registry.Read("ShortcutKeys", CKitToolBar::s_bShowShortcutKeys) &&
                    registry.Read("LargeIcons", CKitToolBar::s_bLargeIcons) &&
                    registry.Read("MenuAnimation", nMenuAnimation) &&
                    registry.Read("RecentlyUsedMenus", CKitToolBar::s_bRecentlyUsedMenus) &&
                    registry.Read("MenuShadows", CKitToolBar::s_bMenuShadows) &&
                    registry.Read("ShowAllMenusAfterDelay", CKitToolBar::s_bShowAllMenusAfterDelay) &&
                    registry.Read("Look2000", nLook2000) && registry.ReadSerializable("CommandsUsage", g_CmdUsageCount);
  // Runs after a partial read too. The locals started from the current settings, so an unread
  // value is set back unchanged.
  CKitToolBar::s_nMenuAnimation = nMenuAnimation;
  CKitToolBar::SetLargeIcons(CKitToolBar::s_bLargeIcons);
  CKitVisualManager::GetInstance()->SetLook2000(nLook2000);
  return bAll;
}

// Reads this one option into the static flag without the SetLargeIcons call that LoadParameters
// makes. A missing key or value gives FALSE.
BOOL CKitToolBarState::LoadLargeIconsState(LPCSTR lpszProfileName) {
  CString strKey;
  strKey.Format(kRegParamsFmt, (LPCSTR)BuildRegistryPath(kRegSection, lpszProfileName));
  CKitRegistryPtr reg;
  CKitRegistry& registry = reg.Create(FALSE, TRUE);
  return registry.Open(strKey) && registry.Read("LargeIcons", CKitToolBar::s_bLargeIcons);
}
