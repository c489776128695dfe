// CKitToolBar: the bar's buttons in the registry ("Name", "Buttons", "OriginalItems",
// "OrigResetItems" under "<section>ZADToolBar-<index>"), the merge of resource changes into
// them, and the library-wide options under "<section>ZADToolbarParameters".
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

constexpr const char* kRegSection = "ZADToolBars";
constexpr const char* kRegEntryFmt = "%sZADToolBar-%d";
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

CString ToolbarKey(LPCSTR lpszProfileName, int nIndex, UINT uiID) {
  const CString strPath = BuildRegistryPath(kRegSection, lpszProfileName);
  CString strKey;
  if (uiID == (UINT)-1)
    strKey.Format(kRegEntryFmt, (LPCSTR)strPath, nIndex);
  else
    strKey.Format(kRegEntryFmtId, (LPCSTR)strPath, nIndex, uiID);
  return strKey;
}

BOOL SmartUpdateOn() {
  CKitWorkspace* pWorkspace = TheWorkspace();
  return pWorkspace != nullptr && pWorkspace->IsResourceSmartUpdate();
}

BOOL Contains(const CObList& list, const CKitToolbarButton& button) {
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
    if (static_cast<CKitToolbarButton*>(list.GetNext(pos))->CompareWith(button)) return TRUE;
  return FALSE;
}

}  // namespace

void CKitToolBar::Serialize(CArchive& ar) {
  CKitBaseToolBar::Serialize(ar);
  if (m_bLocked) return;
  if (ar.IsStoring()) {
    CObList lstStored;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
      auto* p = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
      if (p->CanBeStored()) lstStored.AddTail(p);
    }
    ar.WriteCount(lstStored.GetCount());
    for (POSITION pos = lstStored.GetHeadPosition(); pos != nullptr;) ar.WriteObject(lstStored.GetNext(pos));
    ar << (int)m_bTextLabels;
    CString strName;
    if (GetSafeHwnd() != nullptr) GetWindowText(strName);
    ar << strName;
    ar << (int)m_nMRUWidth;
    return;
  }

  std::unique_ptr<CKitToolbarButton> customizeCopy(m_pCustomizeBtn != nullptr ? CopyButton(*m_pCustomizeBtn) : nullptr);
  RemoveAllButtons();
  // Each element is at least a class reference: a count beyond the bytes that remain is damage.
  const DWORD_PTR nCount = ar.ReadCount();
  CFile* pFile = ar.GetFile();
  if (pFile != nullptr && nCount * kMinButtonBytes > pFile->GetLength())
    AfxThrowArchiveException(CArchiveException::badIndex);
  BOOL bNull = FALSE;
  for (DWORD_PTR i = 0; i < nCount; ++i) {
    const DWORD nLoaded = ar.GetLoadedCount();
    CObject* pObj = ar.ReadObject(RUNTIME_CLASS(CKitToolbarButton));
    if (pObj == nullptr) {
      bNull = TRUE;
      continue;
    }
    // A back reference to a button read before (by this list or as an item of a menu button
    // read before) would give one object two owners.
    if (ar.GetLoadedCount() == nLoaded) AfxThrowArchiveException(CArchiveException::badIndex);
    m_Buttons.AddTail(pObj);
  }
  if (bNull) {
    RemoveAllButtons();
    if (CanBeRestored()) RestoreOriginalState();
    AdjustLocations();
    return;
  }
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
    p->m_nStyle &= ~(KIT_TBBS_CHECKED | KIT_TBBS_PRESSED);
    p->OnChangeParentWnd(this);
  }
  int nTextLabels = 0;
  ar >> nTextLabels;
  if (AllowChangeTextLabels()) m_bTextLabels = nTextLabels != 0;
  if (customizeCopy != nullptr) {
    m_pCustomizeBtn = customizeCopy.release();
    m_Buttons.AddTail(m_pCustomizeBtn);
    m_pCustomizeBtn->OnChangeParentWnd(this);
  }
  AdjustLocations();
  CString strName;
  ar >> strName;
  if (GetSafeHwnd() != nullptr) SetWindowText(strName);
  for (POSITION pos = s_lstUnpermittedCommands.GetHeadPosition(); pos != nullptr;) {
    const int i = CommandToIndex((UINT)(UINT_PTR)s_lstUnpermittedCommands.GetNext(pos));
    if (i >= 0) RemoveButton(i);
  }
  CKitWorkspace* pWorkspace = TheWorkspace();
  if (pWorkspace == nullptr || pWorkspace->GetDataVersion() >= kMruWidthVersion) {
    int nMRUWidth = 0;
    ar >> nMRUWidth;
    m_nMRUWidth = nMRUWidth;
  }
}

BOOL CKitToolBar::SaveState(LPCSTR lpszProfileName, int nIndex, UINT uiID) {
  const int nKeyIndex = nIndex == -1 ? (GetSafeHwnd() != nullptr ? GetDlgCtrlID() : 0) : nIndex;
  const CString strKey = ToolbarKey(lpszProfileName, nKeyIndex, uiID);
  std::unique_ptr<BYTE[]> bytes;
  UINT nBytes = 0;
  try {
    CMemFile file(1024);
    {
      CArchive ar(&file, CArchive::store, 4096);
      Serialize(ar);
      ar.Flush();
    }
    nBytes = (UINT)file.GetLength();
    BYTE* p = file.Detach();
    bytes.reset(new BYTE[nBytes]);
    memcpy(bytes.get(), p, nBytes);
    free(p);
  } catch (CException* e) {
    e->Delete();
    bytes.reset();
  }
  {
    CKitRegistryPtr reg;
    CKitRegistry& registry = reg.Create(FALSE, FALSE);
    if (bytes != nullptr && registry.CreateKey(strKey)) {
      if (GetSafeHwnd() != nullptr) {
        CString strName;
        GetWindowText(strName);
        registry.WriteString(kRegName, strName);
      }
      if (registry.WriteBinary(kRegButtons, bytes.get(), nBytes) && SmartUpdateOn()) SaveOriginalState(registry);
      SaveResetOriginalState(registry);
    }
  }
  return CKitBaseToolBar::SaveState(lpszProfileName, nIndex, uiID);
}

BOOL CKitToolBar::LoadState(LPCSTR lpszProfileName, int nIndex, UINT uiID) {
  const int nKeyIndex = nIndex == -1 ? (GetSafeHwnd() != nullptr ? GetDlgCtrlID() : 0) : nIndex;
  const CString strKey = ToolbarKey(lpszProfileName, nKeyIndex, uiID);
  {
    CKitRegistryPtr reg;
    CKitRegistry& registry = reg.Create(FALSE, TRUE);
    if (!registry.Open(strKey)) return FALSE;
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    if (!registry.ReadBinary(kRegButtons, pData, nBytes)) return FALSE;
    std::unique_ptr<BYTE[]> hold(pData);
    BOOL bRead = FALSE;
    try {
      CMemFile file(pData, nBytes);
      CArchive ar(&file, CArchive::load, 4096);
      Serialize(ar);
      bRead = TRUE;
    } catch (CMemoryException* e) {
      e->Delete();
    } catch (CException* e) {
      // A damaged value: the bar goes back to its resource.
      e->Delete();
      RemoveAllButtons();
      if (CanBeRestored()) RestoreOriginalState();
    }
    LoadResetOriginalState(registry);
    if (bRead && SmartUpdateOn()) LoadLastOriginalState(registry);
  }
  const BOOL bResult = CKitBaseToolBar::LoadState(lpszProfileName, nIndex, uiID);
  AdjustLayout();
  if (GetParentDockBar() != nullptr && GetDockBarRow() != nullptr) {
    const CSize size = CalcFixedLayout(TRUE, IsHorizontal());
    GetParentDockBar()->ResizeRow(GetDockBarRow(), IsHorizontal() ? size.cy : size.cx);
  }
  return bResult;
}

BOOL CKitToolBar::RemoveStateFromRegistry(LPCSTR lpszProfileName, int nIndex, UINT uiID) {
  const int nKeyIndex = nIndex == -1 ? (GetSafeHwnd() != nullptr ? GetDlgCtrlID() : 0) : nIndex;
  CKitRegistryPtr reg;
  return reg.Create(FALSE, FALSE).DeleteKey(ToolbarKey(lpszProfileName, nKeyIndex, uiID));
}

void CKitToolBar::SaveOriginalState(CKitRegistry& reg) {
  if (!m_OrigButtons.IsEmpty()) reg.Write(kRegOriginalItems, m_OrigButtons);
}

BOOL CKitToolBar::LoadLastOriginalState(CKitRegistry& reg) {
  CObList lstOrig;
  BOOL bChanged = FALSE;
  if (reg.ReadObList(kRegOriginalItems, lstOrig, RUNTIME_CLASS(CKitToolbarButton))) bChanged = SmartUpdate(lstOrig);
  DeleteList(lstOrig);
  return bChanged;
}

void CKitToolBar::SaveResetOriginalState(CKitRegistry& reg) {
  if (!m_OrigResetButtons.IsEmpty()) reg.Write(kRegOrigResetItems, m_OrigResetButtons);
}

BOOL CKitToolBar::LoadResetOriginalState(CKitRegistry& reg) {
  CObList lstRead;
  if (reg.ReadObList(kRegOrigResetItems, lstRead, RUNTIME_CLASS(CKitToolbarButton)) && !lstRead.IsEmpty()) {
    DeleteList(m_OrigResetButtons);
    m_OrigResetButtons.AddTail(&lstRead);
    lstRead.RemoveAll();
  }
  DeleteList(lstRead);
  return TRUE;
}

void CKitToolBar::SetOriginalItems(CObList& lstButtons) {
  DeleteList(m_OrigButtons);
  m_OrigButtons.AddTail(&lstButtons);
  lstButtons.RemoveAll();
}

BOOL CKitToolBar::SmartUpdate(const CObList& lstPrevButtons) {
  m_bResourceWasChanged = FALSE;
  // Commands that left the resource leave the bar, wherever the user put them.
  for (POSITION pos = lstPrevButtons.GetHeadPosition(); pos != nullptr;) {
    auto* pPrev = static_cast<CKitToolbarButton*>(lstPrevButtons.GetNext(pos));
    if (Contains(m_OrigButtons, *pPrev)) continue;
    m_bResourceWasChanged = TRUE;
    const int i = CommandToIndex(pPrev->m_nID);
    if (i >= 0) RemoveButton(i);
    if (m_bQuickCustomize) {
      for (POSITION posR = m_OrigResetButtons.GetHeadPosition(); posR != nullptr;) {
        POSITION posThis = posR;
        auto* p = static_cast<CKitToolbarButton*>(m_OrigResetButtons.GetNext(posR));
        if (p->m_nID == pPrev->m_nID) {
          m_OrigResetButtons.RemoveAt(posThis);
          delete p;
          break;
        }
      }
    }
  }
  // Commands new in the resource come in at their resource position.
  int i = 0;
  for (POSITION pos = m_OrigButtons.GetHeadPosition(); pos != nullptr; ++i) {
    auto* pOrig = static_cast<CKitToolbarButton*>(m_OrigButtons.GetNext(pos));
    if (Contains(lstPrevButtons, *pOrig)) continue;
    m_bResourceWasChanged = TRUE;
    const int iAt = std::min(i, GetCount());
    if (pOrig->m_nID == 0) {
      InsertSeparator(iAt);
      continue;
    }
    CKitToolbarButton button(pOrig->m_nID, GetDefaultImage(pOrig->m_nID), nullptr, FALSE, m_bLocked);
    InsertButton(button, iAt);
    if (m_bQuickCustomize) {
      auto* pCopy = CopyButton(button);
      POSITION posAt = m_OrigResetButtons.FindIndex(iAt);
      if (posAt != nullptr)
        m_OrigResetButtons.InsertBefore(posAt, pCopy);
      else
        m_OrigResetButtons.AddTail(pCopy);
    }
  }
  BOOL bSame = lstPrevButtons.GetCount() == m_OrigButtons.GetCount();
  for (POSITION p1 = lstPrevButtons.GetHeadPosition(), p2 = m_OrigButtons.GetHeadPosition(); bSame && p1 != nullptr;)
    bSame = static_cast<CKitToolbarButton*>(lstPrevButtons.GetNext(p1))
                ->CompareWith(*static_cast<CKitToolbarButton*>(m_OrigButtons.GetNext(p2)));
  if (!bSame) m_bResourceWasChanged = TRUE;
  return m_bResourceWasChanged;
}

// ---- Library-wide options ------------------------------------------------------------------------

BOOL CKitToolBar::SaveParameters(LPCSTR lpszProfileName) {
  CString strKey;
  strKey.Format(kRegParamsFmt, (LPCSTR)BuildRegistryPath(kRegSection, lpszProfileName));
  CKitRegistryPtr reg;
  CKitRegistry& registry = reg.Create(FALSE, FALSE);
  if (!registry.CreateKey(strKey)) return FALSE;
  return registry.WriteInt("Tooltips", s_bShowTooltips) && registry.WriteInt("ShortcutKeys", s_bShowShortcutKeys) &&
         registry.WriteInt("LargeIcons", s_bLargeIcons) && registry.WriteInt("MenuAnimation", s_nMenuAnimation) &&
         registry.WriteInt("RecentlyUsedMenus", s_bRecentlyUsedMenus) &&
         registry.WriteInt("MenuShadows", s_bMenuShadows) &&
         registry.WriteInt("ShowAllMenusAfterDelay", s_bShowAllMenusAfterDelay) &&
         registry.WriteInt("Look2000", CKitVisualManager::GetInstance()->IsLook2000()) &&
         registry.WriteSerializable("CommandsUsage", g_CmdUsageCount);
}

BOOL CKitToolBar::LoadParameters(LPCSTR lpszProfileName) {
  CString strKey;
  strKey.Format(kRegParamsFmt, (LPCSTR)BuildRegistryPath(kRegSection, lpszProfileName));
  CKitRegistryPtr reg;
  CKitRegistry& registry = reg.Create(FALSE, TRUE);
  if (!registry.Open(strKey)) return FALSE;
  // Every value that cannot be read keeps the current setting.
  int nMenuAnimation = s_nMenuAnimation;
  int nLook2000 = CKitVisualManager::GetInstance()->IsLook2000();
  const BOOL bAll = registry.Read("Tooltips", s_bShowTooltips) && registry.Read("ShortcutKeys", s_bShowShortcutKeys) &&
                    registry.Read("LargeIcons", s_bLargeIcons) && registry.Read("MenuAnimation", nMenuAnimation) &&
                    registry.Read("RecentlyUsedMenus", s_bRecentlyUsedMenus) &&
                    registry.Read("MenuShadows", s_bMenuShadows) &&
                    registry.Read("ShowAllMenusAfterDelay", s_bShowAllMenusAfterDelay) &&
                    registry.Read("Look2000", nLook2000) && registry.ReadSerializable("CommandsUsage", g_CmdUsageCount);
  s_nMenuAnimation = nMenuAnimation;
  SetLargeIcons(s_bLargeIcons);
  CKitVisualManager::GetInstance()->SetLook2000(nLook2000);
  return bAll;
}

BOOL CKitToolBar::LoadLargeIconsState(LPCSTR lpszProfileName) {
  CString strKey;
  strKey.Format(kRegParamsFmt, (LPCSTR)BuildRegistryPath(kRegSection, lpszProfileName));
  CKitRegistryPtr reg;
  CKitRegistry& registry = reg.Create(FALSE, TRUE);
  return registry.Open(strKey) && registry.Read("LargeIcons", s_bLargeIcons);
}
