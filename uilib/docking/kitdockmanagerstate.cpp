// The archive comes from the user's registry store and is read as untrusted data: every count
// is checked against the bytes left before anything is made for it, objects must be of the
// expected classes, and any damage undoes what was read and marks the layout invalid, so that
// every bar keeps the place of its own state.
#include <memory>
#include <vector>

#include "platform/app/frame.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/win/winuser.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/controls/kittabwnd.h"
#include "uilib/docking/kitautohidetoolbar.h"
#include "uilib/docking/kitbarcontainermanager.h"
#include "uilib/docking/kitbarhooks.h"
#include "uilib/docking/kitbasetabbedbar.h"
#include "uilib/docking/kitcontrolbar.h"
#include "uilib/docking/kitdockbar.h"
#include "uilib/docking/kitdockbarrow.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitdockmanagerstate.h"
#include "uilib/docking/kitglobalutils.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/docking/kitslider.h"

namespace {

constexpr const char* kRegPostfix = "KitDockManagers";
constexpr const char* kRegSectionFmt = "%sKitDockManager-%d";
constexpr const char* kRegValue = "DockingCBAndSliders";
// The first stored workspace version whose archive holds the hidden tabbed documents.
constexpr int kHiddenTabbedDocsVersion = 0x90200;

// Toolbars are saved by the frame's toolbar code and the workspace, not here.
BOOL IsToolbar(CObject* pBar) {
  CRuntimeClass* pClass = g_KitUserToolbarHooks.pToolbarClass;
  return pClass != nullptr && pBar->IsKindOf(pClass);
}

// The bars that save and load their own state with the manager.
BOOL HasOwnState(CObject* pBar) {
  return pBar->IsKindOf(RUNTIME_CLASS(CKitDockingControlBar)) ||
         (pBar->IsKindOf(RUNTIME_CLASS(CKitControlBar)) && !IsToolbar(pBar));
}

BOOL IsFloatablePane(CKitBaseControlBar* pBar) {
  return pBar->IsKindOf(RUNTIME_CLASS(CKitDockingControlBar)) && pBar->CanFloat();
}

// A default slider whose group holds a pane that can float.
BOOL IsSliderWithFloatableBar(CKitBaseControlBar* pBar) {
  auto* pSlider = DYNAMIC_DOWNCAST(CKitSlider, pBar);
  if (pSlider == nullptr || !pSlider->IsDefault() || pSlider->IsInAutoHideMode() || pSlider->GetSafeHwnd() == nullptr)
    return FALSE;
  CKitBarContainerManager* pManager = pSlider->GetContainerManager();
  return pManager != nullptr && pManager->CanFloat();
}

// A pane docked in the group of a default slider: its slider's record names it.
BOOL IsPaneOfSliderGroup(CKitBaseControlBar* pBar) {
  auto* pPane = DYNAMIC_DOWNCAST(CKitDockingControlBar, pBar);
  return pPane != nullptr && pPane->GetDefaultSlider() != nullptr;
}

BOOL IsLive(CWnd* pWnd) { return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr; }

// The control id of a tabbed bar's first tab, which names a tabbed bar without an id of its
// own in the archive; -1 for another bar or a tabbed bar without tabs.
int FirstTabID(CKitBaseControlBar* pBar) {
  auto* pTabbed = DYNAMIC_DOWNCAST(CKitBaseTabbedBar, pBar);
  CWnd* pFirst = pTabbed != nullptr ? pTabbed->FindBarByTabNumber(0) : nullptr;
  return pFirst != nullptr && pFirst->GetSafeHwnd() != nullptr ? pFirst->GetDlgCtrlID() : -1;
}

// The tab window data of a tabbed bar the program no longer has: read through its stored form
// and thrown away, so that the rest of the archive stays in step.
void SkipTabWindowData(CArchive& ar) {
  CKitTabWnd tabs;
  tabs.Serialize(ar);
}

}  // namespace

CString CKitDockManagerState::Section(LPCSTR lpszProfileName, UINT uiID) {
  CString strSection;
  strSection.Format(kRegSectionFmt, (LPCSTR)BuildRegistryPath(kRegPostfix, lpszProfileName), (int)uiID);
  return strSection;
}

// ---- Saving ----

BOOL CKitDockManagerState::Save(LPCSTR lpszProfileName, UINT uiID) {
  CKitDockManager::m_bSavingState = TRUE;
  const CString strSection = Section(lpszProfileName, uiID);

  for (POSITION pos = m_manager.GetBarList().GetHeadPosition(); pos != nullptr;) {
    auto* pBar = static_cast<CKitBaseControlBar*>(m_manager.GetBarList().GetNext(pos));
    if (IsLive(pBar) && HasOwnState(pBar)) pBar->SaveState(lpszProfileName, -1, (UINT)-1);
  }
  for (POSITION pos = m_manager.GetAutoHideBarList().GetHeadPosition(); pos != nullptr;) {
    auto* pSlider = DYNAMIC_DOWNCAST(CKitSlider, m_manager.GetAutoHideBarList().GetNext(pos));
    CKitDockingControlBar* pPane = pSlider != nullptr ? pSlider->GetFirstBar() : nullptr;
    if (pPane != nullptr && IsLive(pPane)) pPane->SaveState(lpszProfileName, -1, (UINT)-1);
  }
  for (POSITION pos = m_manager.GetMiniFrames().GetHeadPosition(); pos != nullptr;) {
    auto* pMiniFrame = DYNAMIC_DOWNCAST(CKitMiniFrameWnd, m_manager.GetMiniFrames().GetNext(pos));
    if (pMiniFrame != nullptr) pMiniFrame->SaveState(lpszProfileName, (UINT)-1);
  }

  BOOL bResult = FALSE;
  try {
    CMemFile file(1024);
    {
      CArchive ar(&file, CArchive::store, 4096);
      Serialize(ar);
      ar.Flush();
      ar.Close();
    }
    const UINT nBytes = (UINT)file.GetLength();
    BYTE* pData = file.Detach();
    {
      CKitRegistryPtr reg;
      CKitRegistry& registry = reg.Create(FALSE, FALSE);
      if (registry.CreateKey(strSection)) bResult = registry.WriteBinary(kRegValue, pData, nBytes);
    }
    free(pData);
  } catch (CMemoryException* e) {
    // Out of memory: the previous value stays in the store.
    e->Delete();
  }
  CKitDockManager::m_bSavingState = FALSE;
  return bResult;
}

// ---- Loading ----

BOOL CKitDockManagerState::Load(LPCSTR lpszProfileName, UINT uiID) {
  const CString strSection = Section(lpszProfileName, uiID);

  for (POSITION pos = m_manager.GetBarList().GetHeadPosition(); pos != nullptr;) {
    auto* pBar = static_cast<CKitBaseControlBar*>(m_manager.GetBarList().GetNext(pos));
    if (IsLive(pBar) && HasOwnState(pBar)) pBar->LoadState(lpszProfileName, -1, (UINT)-1);
  }
  for (POSITION pos = m_manager.GetAutoHideBarList().GetHeadPosition(); pos != nullptr;) {
    auto* pSlider = DYNAMIC_DOWNCAST(CKitSlider, m_manager.GetAutoHideBarList().GetNext(pos));
    CKitDockingControlBar* pPane = pSlider != nullptr ? pSlider->GetFirstBar() : nullptr;
    if (pPane != nullptr && IsLive(pPane)) pPane->LoadState(lpszProfileName, -1, (UINT)-1);
  }
  for (POSITION pos = m_manager.GetMiniFrames().GetHeadPosition(); pos != nullptr;) {
    auto* pMiniFrame = DYNAMIC_DOWNCAST(CKitMiniFrameWnd, m_manager.GetMiniFrames().GetNext(pos));
    if (pMiniFrame != nullptr) pMiniFrame->LoadState(lpszProfileName, (UINT)-1);
  }

  BYTE* pData = nullptr;
  UINT nBytes = 0;
  {
    CKitRegistryPtr reg;
    CKitRegistry& registry = reg.Create(FALSE, TRUE);
    if (!registry.Open(strSection) || !registry.ReadBinary(kRegValue, pData, nBytes)) return FALSE;
  }
  std::unique_ptr<BYTE[]> data(pData);
  return ReadArchive(data.get(), nBytes);
}

BOOL CKitDockManagerState::ReadArchive(const BYTE* pData, UINT nBytes) {
  // A layout read earlier and never applied goes first (its floating frames with it).
  if (!m_lstLoadedBars.IsEmpty() || !m_lstLoadedMiniFrames.IsEmpty()) UndoLoadedLayout();
  try {
    CMemFile file(const_cast<BYTE*>(pData), nBytes);
    CArchive ar(&file, CArchive::load, 4096);
    Serialize(ar);
    m_bLayoutInvalid = FALSE;
    return TRUE;
  } catch (CException* e) {
    e->Delete();
    UndoLoadedLayout();
    return FALSE;
  }
}

void CKitDockManagerState::UndoLoadedLayout() {
  for (POSITION pos = m_lstLoadedBars.GetHeadPosition(); pos != nullptr;) {
    auto* pBar = static_cast<CKitBaseControlBar*>(m_lstLoadedBars.GetNext(pos));
    if (pBar->IsKindOf(RUNTIME_CLASS(CKitSlider))) {
      if (pBar->GetSafeHwnd() != nullptr) pBar->DestroyWindow();
    } else {
      pBar->SetRestoredFromRegistry(FALSE);
    }
  }
  m_lstLoadedBars.RemoveAll();
  // Mini frames made from the archive so far go with it: nothing hosts a bar yet.
  while (!m_lstLoadedMiniFrames.IsEmpty()) {
    auto* pMiniFrame = static_cast<CKitMiniFrameWnd*>(m_lstLoadedMiniFrames.RemoveHead());
    if (pMiniFrame->GetSafeHwnd() != nullptr) pMiniFrame->DestroyWindow();
    else delete pMiniFrame;
  }
  m_lstLoadedTabbedBars.RemoveAll();
  m_records.Clear();
  m_bLayoutInvalid = TRUE;
}

// ---- The archive ----

void CKitDockManagerState::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    StoreArchive(ar);
  else
    LoadArchive(ar);
}

void CKitDockManagerState::StoreArchive(CArchive& ar) {
  for (POSITION pos = m_manager.GetMiniFrames().GetHeadPosition(); pos != nullptr;) {
    auto* pMiniFrame = DYNAMIC_DOWNCAST(CKitMiniFrameWnd, m_manager.GetMiniFrames().GetNext(pos));
    if (pMiniFrame != nullptr) pMiniFrame->ReleaseHostedBarIfGone();
  }

  // Items 1 and 2: the tabbed bars that cannot float, each with its tabs (a floatable one is
  // a pane of item 4 and comes back with its group).
  CObList lstFixedTabbed;
  for (POSITION pos = m_manager.GetBarList().GetHeadPosition(); pos != nullptr;) {
    auto* pTabbed = DYNAMIC_DOWNCAST(CKitBaseTabbedBar, m_manager.GetBarList().GetNext(pos));
    if (pTabbed != nullptr && IsLive(pTabbed) && !pTabbed->CanFloat()) lstFixedTabbed.AddTail(pTabbed);
  }
  ar << (int)lstFixedTabbed.GetCount();
  for (POSITION pos = lstFixedTabbed.GetHeadPosition(); pos != nullptr;) {
    auto* pTabbed = static_cast<CKitBaseTabbedBar*>(lstFixedTabbed.GetNext(pos));
    ar << (int)pTabbed->GetDlgCtrlID();
    pTabbed->SerializeTabWindow(ar);
  }

  // Items 3 and 4: floatable docking panes and sliders holding such panes, from the tail so
  // that a slider comes before its panes. A default slider's record carries its group; its
  // panes follow it.
  CObList lstRecords;
  for (POSITION pos = m_manager.GetBarList().GetHeadPosition(); pos != nullptr;) {
    auto* pBar = static_cast<CKitBaseControlBar*>(m_manager.GetBarList().GetNext(pos));
    if (!IsSliderWithFloatableBar(pBar)) continue;
    lstRecords.AddTail(pBar);
    const CObList& lstPanes = static_cast<CKitSlider*>(pBar)->GetContainerManager()->GetBars();
    for (POSITION posPane = lstPanes.GetHeadPosition(); posPane != nullptr;) {
      auto* pPane = static_cast<CKitBaseControlBar*>(lstPanes.GetNext(posPane));
      if (IsFloatablePane(pPane) && pPane->GetDlgCtrlID() != -1) lstRecords.AddTail(pPane);
    }
  }
  // A pane without an id is named by its first tab; one that has neither cannot be named.
  for (POSITION pos = m_manager.GetBarList().GetTailPosition(); pos != nullptr;) {
    auto* pBar = static_cast<CKitBaseControlBar*>(m_manager.GetBarList().GetPrev(pos));
    if (IsFloatablePane(pBar) && !IsPaneOfSliderGroup(pBar) && (pBar->GetDlgCtrlID() != -1 || FirstTabID(pBar) != -1))
      lstRecords.AddTail(pBar);
  }
  ar << (int)lstRecords.GetCount();
  for (POSITION pos = lstRecords.GetHeadPosition(); pos != nullptr;) {
    auto* pBar = static_cast<CKitBaseControlBar*>(lstRecords.GetNext(pos));
    if (auto* pSlider = DYNAMIC_DOWNCAST(CKitSlider, pBar)) {
      ar << (int)0;
      pSlider->Serialize(ar);
    } else if (pBar->GetDlgCtrlID() != -1) {
      ar << (int)1 << (int)pBar->GetDlgCtrlID();
    } else {
      ar << (int)1 << (int)-1 << FirstTabID(pBar);
    }
  }

  // Items 5 and 6: the mini frames that host a bar.
  CObList lstFrames;
  for (POSITION pos = m_manager.GetMiniFrames().GetHeadPosition(); pos != nullptr;) {
    auto* pMiniFrame = DYNAMIC_DOWNCAST(CKitMiniFrameWnd, m_manager.GetMiniFrames().GetNext(pos));
    if (pMiniFrame != nullptr && pMiniFrame->GetControlBarCount() > 0) lstFrames.AddTail(pMiniFrame);
  }
  ar << (int)lstFrames.GetCount();
  for (POSITION pos = lstFrames.GetHeadPosition(); pos != nullptr;) ar.WriteObject(lstFrames.GetNext(pos));

  // Items 7 and 8: one record per auto-hide slider, for its pane.
  CKitDockManagerRecords records;
  for (POSITION pos = m_manager.GetAutoHideBarList().GetHeadPosition(); pos != nullptr;) {
    auto* pSlider = DYNAMIC_DOWNCAST(CKitSlider, m_manager.GetAutoHideBarList().GetNext(pos));
    CKitDockingControlBar* pPane = pSlider != nullptr ? pSlider->GetFirstBar() : nullptr;
    if (pPane == nullptr || !IsLive(pPane)) continue;
    AutoHideBarSaveInfo info;
    info.m_nBarID = pPane->GetDlgCtrlID();
    info.m_dwBarAlignment = pPane->GetCurrentAlignment();
    info.m_bIsVisible = TRUE;
    pPane->GetWindowRect(&info.m_rectBar);
    if (m_manager.GetDockSite() != nullptr && m_manager.GetDockSite()->GetSafeHwnd() != nullptr)
      m_manager.GetDockSite()->ScreenToClient(&info.m_rectBar);
    if (CKitAutoHideToolBar* pToolBar = pPane->GetAutoHideToolBar()) {
      info.m_dwState[0] = (DWORD)pToolBar->m_bFirstInGroup;
      info.m_dwState[1] = (DWORD)pToolBar->m_bLastInGroup;
      info.m_dwState[2] = (DWORD)pToolBar->m_bRecentState;
    }
    records.m_autoHide.push_back(info);
  }

  // Items 9 and 10: the panes shown as tabbed documents.
  for (POSITION pos = m_manager.GetHiddenMDITabbedBars().GetHeadPosition(); pos != nullptr;) {
    HWND hBar = m_manager.GetHiddenMDITabbedBars().GetNext(pos);
    auto* pPane = DYNAMIC_DOWNCAST(CKitDockingControlBar, CWnd::FromHandlePermanent(hBar));
    records.m_tabbedDocuments.push_back(pPane != nullptr ? pPane->GetDlgCtrlID() : -1);
  }
  records.Serialize(ar, TRUE);
}

void CKitDockManagerState::LoadArchive(CArchive& ar) {
  m_lstLoadedBars.RemoveAll();
  m_lstLoadedTabbedBars.RemoveAll();
  m_lstLoadedMiniFrames.RemoveAll();
  m_records.Clear();
  CList<UINT, UINT> lstPending;

  // Items 1 and 2: an id and the tab window's data per tabbed bar (at least 16 bytes); the
  // tabs of a bar the program no longer has are read and set aside.
  const int nTabbed = KitReadCheckedCount(ar, 16);
  for (int i = 0; i < nTabbed; ++i) {
    int nID = 0;
    ar >> nID;
    auto* pTabbed = DYNAMIC_DOWNCAST(CKitBaseTabbedBar, m_manager.FindBarByID((UINT)nID, TRUE));
    if (pTabbed == nullptr || !IsLive(pTabbed) || pTabbed->GetUnderlyingTabWnd() == nullptr) {
      SkipTabWindowData(ar);
      continue;
    }
    pTabbed->SerializeTabWindow(ar);
    if (m_lstLoadedTabbedBars.Find(pTabbed) == nullptr) m_lstLoadedTabbedBars.AddTail(pTabbed);
  }

  // Items 3 and 4: docking records (at least 8 bytes each).
  const int nRecords = KitReadCheckedCount(ar, 8);
  CKitSlider* pCurrentSlider = nullptr;
  for (int i = 0; i < nRecords; ++i) {
    int nKind = 0;
    ar >> nKind;
    if (nKind == 0) {
      // A default slider with its group; the panes it names come into the frame.
      auto* pSlider = new CKitSlider(TRUE, m_manager.GetDockSite());
      try {
        pSlider->Serialize(ar);
      } catch (CException*) {
        CKitSlider::Destroy(pSlider);
        throw;
      }
      if (!pSlider->IsDefault() || pSlider->GetContainerManager() == nullptr) {
        CKitSlider::Destroy(pSlider);
        AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
      }
      m_lstLoadedBars.AddTail(pSlider);
      pCurrentSlider = pSlider;
      continue;
    }
    if (nKind != 1) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    int nID = 0;
    ar >> nID;
    CKitDockingControlBar* pPane = nullptr;
    if (nID != -1) {
      pPane = DYNAMIC_DOWNCAST(CKitDockingControlBar, m_manager.FindBarByID((UINT)nID, TRUE));
    } else {
      ar >> nID;
      // A tab that comes before any slider has none to join: it waits like a bar not found.
      if (pCurrentSlider == nullptr) {
        lstPending.AddTail((UINT)nID);
        continue;
      }
    }
    if (pPane == nullptr) {
      lstPending.AddTail((UINT)nID);
      continue;
    }
    if (m_lstLoadedBars.Find(pPane) != nullptr) continue;
    // A pane of the group just read takes its slider as its default one.
    CKitBarContainerManager* pManager = pCurrentSlider != nullptr ? pCurrentSlider->GetContainerManager() : nullptr;
    if (pManager != nullptr && pManager->HasBar(pPane)) {
      pPane->SetDefaultSlider(pCurrentSlider->GetSafeHwnd());
      m_lstLoadedBars.AddTail(pPane);
      continue;
    }
    pCurrentSlider = pPane->GetDefaultSlider();
    m_lstLoadedBars.AddHead(pPane);
  }

  // Items 5 and 6: mini frames, each an object of the mini frame class (at least 4 bytes).
  const int nFrames = KitReadCheckedCount(ar, 4);
  for (int i = 0; i < nFrames; ++i) {
    CKitMiniFrameWnd::m_pWndRecentParent = m_manager.GetDockSite();
    CObject* pObject = nullptr;
    try {
      pObject = ar.ReadObject(RUNTIME_CLASS(CKitMiniFrameWnd));
    } catch (CException*) {
      CKitMiniFrameWnd::m_pWndRecentParent = nullptr;
      throw;
    }
    CKitMiniFrameWnd::m_pWndRecentParent = nullptr;
    if (pObject == nullptr) AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
    m_lstLoadedMiniFrames.AddTail(pObject);
  }

  // Items 7 and 8, the auto-hide records; items 9 and 10 exist from the stored workspace version
  // 0x90200 on.
  CKitWorkspace* pWorkspace = TheWorkspace();
  m_records.Serialize(ar, pWorkspace != nullptr && pWorkspace->GetDataVersion() >= kHiddenTabbedDocsVersion);
  HideTabbedDocuments();
}

void CKitDockManagerState::HideTabbedDocuments() {
  for (int nID : m_records.m_tabbedDocuments) {
    if (nID == -1) continue;
    auto* pPane = DYNAMIC_DOWNCAST(CKitDockingControlBar, m_manager.FindBarByID((UINT)nID, TRUE));
    if (pPane == nullptr || pPane->GetSafeHwnd() == nullptr) continue;
    if (CKitMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame(TRUE)) {
      pMiniFrame->RemoveControlBar(pPane, FALSE, FALSE);
      CWnd* pOldParent = pPane->GetParent();
      pPane->SetParent(m_manager.GetDockSite());
      pPane->OnAfterChangeParent(pOldParent);
    } else {
      pPane->UndockControlBar(TRUE);
    }
    pPane->ShowWindow(SW_HIDE);
    m_manager.AddHiddenMDITabbedBar(pPane);
    pPane->SetTabbedDocument(TRUE);
  }
}

// ---- Applying the loaded layout ----

void CKitDockManagerState::GatherRestoredTabs(CKitBaseTabbedBar* pTabbed, CKitSlider* pSlider) {
  CKitBarContainerManager* pManager = pSlider->GetContainerManager();
  if (pManager == nullptr) return;
  // The tabbed bar read with its group takes back the panes its record names, from wherever
  // they are now (floating, docked or on another tabbed bar).
  const HWND hTabbed = pTabbed->GetSafeHwnd();
  for (UINT nID : pManager->GetLoadedTabIDs(pTabbed)) {
    auto* pTab = DYNAMIC_DOWNCAST(CKitDockingControlBar, m_manager.FindBarByID(nID, TRUE));
    if (pTab == nullptr || pTab->GetSafeHwnd() == nullptr || pTab == pTabbed ||
        pTab->IsKindOf(RUNTIME_CLASS(CKitBaseTabbedBar)) || pTab->GetParentTabbedBar() == pTabbed)
      continue;
    pTab->LeaveCurrentPlace();
    if (!::IsWindow(hTabbed)) return;
    m_manager.RemoveControlBar(pTab, FALSE, FALSE, FALSE, nullptr);
    pTabbed->AddTab(pTab, TRUE, FALSE, TRUE);
    pTab->UpdateCaptionHeight(FALSE);
    pTab->ShowWindow(SW_SHOWNOACTIVATE);
  }
  if (pTabbed->GetTabsNum() > 0) {
    pTabbed->ApplyRestoredTabInfo(FALSE);
    pTabbed->RecalcLayout();
  }
}

void CKitDockManagerState::Apply() {
  if (m_bLayoutInvalid) return;
  if (m_lstLoadedBars.IsEmpty() && m_lstLoadedMiniFrames.IsEmpty() && m_lstLoadedTabbedBars.IsEmpty() &&
      m_records.m_autoHide.empty() && m_manager.GetBarList().IsEmpty())
    return;
  if (m_manager.GetDockSite() == nullptr || m_manager.GetDockSite()->GetSafeHwnd() == nullptr) return;

  const BOOL bOldApplying = g_bKitRestoringDockState;
  g_bKitRestoringDockState = TRUE;
  RestoreAutoHideRecords();
  CKitDockManager::m_bRestoringLayout = TRUE;

  // The floating frames read from the archive take back the bars they hosted.
  for (POSITION pos = m_lstLoadedMiniFrames.GetHeadPosition(); pos != nullptr;) {
    auto* pMiniFrame = static_cast<CKitMiniFrameWnd*>(m_lstLoadedMiniFrames.GetNext(pos));
    if (pMiniFrame->GetSafeHwnd() == nullptr) continue;
    pMiniFrame->SetWindowPos(nullptr, 0, 0, 0, 0,
                             SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pMiniFrame->ReattachRecentBar(&m_manager);
  }

  // The work list: the bars of the dock bars' rows, the listed bars that can float (a restored
  // bar that cannot goes to its saved docked place at once), then the floating bars.
  CObList lstWork;
  for (POSITION pos = m_manager.GetBarList().GetHeadPosition(); pos != nullptr;) {
    CObject* pObject = m_manager.GetBarList().GetNext(pos);
    if (auto* pDockBar = DYNAMIC_DOWNCAST(CKitDockBar, pObject)) {
      for (POSITION posRow = pDockBar->GetRows().GetHeadPosition(); posRow != nullptr;) {
        const CObList& bars = static_cast<CKitDockBarRow*>(pDockBar->GetRows().GetNext(posRow))->GetControlBarList();
        for (POSITION posBar = bars.GetHeadPosition(); posBar != nullptr;) lstWork.AddTail(bars.GetNext(posBar));
      }
      continue;
    }
    auto* pBar = DYNAMIC_DOWNCAST(CKitControlBar, pObject);
    if (pBar == nullptr || !IsLive(pBar)) continue;
    if (pBar->CanFloat()) {
      lstWork.AddTail(pBar);
    } else if (pBar->IsRestoredFromRegistry()) {
      const CRect rect = pBar->GetSavedDockedRect();
      pBar->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
      pBar->ShowControlBar(pBar->GetRecentVisibleState(), TRUE, FALSE);
    }
  }
  for (POSITION pos = m_manager.GetMiniFrames().GetHeadPosition(); pos != nullptr;) {
    auto* pMiniFrame = DYNAMIC_DOWNCAST(CKitMiniFrameWnd, m_manager.GetMiniFrames().GetNext(pos));
    CKitBaseControlBar* pBar = pMiniFrame != nullptr ? pMiniFrame->GetControlBar() : nullptr;
    if (pBar != nullptr && IsToolbar(pBar) && lstWork.Find(pBar) == nullptr) lstWork.AddTail(pBar);
  }

  // Every bar with its own state floats, unseen, and goes back where that state says.
  for (POSITION pos = lstWork.GetHeadPosition(); pos != nullptr;) {
    auto* pBar = DYNAMIC_DOWNCAST(CKitControlBar, lstWork.GetNext(pos));
    if (pBar == nullptr || !IsLive(pBar) || !pBar->IsRestoredFromRegistry() || pBar->IsTabbed()) continue;
    // A pane of a group read with the layout stays in it.
    if (IsPaneOfSliderGroup(pBar) && m_lstLoadedBars.Find(pBar) != nullptr) continue;
    pBar->FloatControlBar(pBar->GetRecentDockInfo().m_rectRecentFloatingRect, KIT_DM_SHOW, false);
  }
  for (POSITION pos = lstWork.GetHeadPosition(); pos != nullptr;) {
    auto* pBar = DYNAMIC_DOWNCAST(CKitControlBar, lstWork.GetNext(pos));
    if (pBar == nullptr || !IsLive(pBar) || !pBar->IsRestoredFromRegistry()) continue;
    if (pBar->IsKindOf(RUNTIME_CLASS(CKitDockingControlBar))) continue;
    pBar->RestoreSavedPosition(&m_manager);
  }

  // The panes the archive named go to their saved docked places.
  for (POSITION pos = m_lstLoadedBars.GetHeadPosition(); pos != nullptr;) {
    auto* pPane = DYNAMIC_DOWNCAST(CKitDockingControlBar, m_lstLoadedBars.GetNext(pos));
    if (pPane == nullptr || !IsLive(pPane)) continue;
    if (CKitMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame(TRUE)) pMiniFrame->RemoveControlBar(pPane, FALSE, FALSE);
    CWnd* pOldParent = pPane->GetParent();
    if (pOldParent != m_manager.GetDockSite()) {
      pPane->SetParent(m_manager.GetDockSite());
      pPane->OnAfterChangeParent(pOldParent);
    }
    const CRect rect = pPane->GetSavedDockedRect();
    pPane->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                        SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (CKitSlider* pSlider = pPane->GetDefaultSlider()) {
      // Its group lays it out; the slider shows while the group shows something.
      pPane->ShowWindow(pPane->GetRecentVisibleState() ? SW_SHOWNOACTIVATE : SW_HIDE);
      pSlider->CheckVisibility();
      continue;
    }
    pPane->ShowControlBar(pPane->GetRecentVisibleState(), FALSE, FALSE);
  }

  // The tabbed bars read with the groups' trees take back their tabs and join the layout.
  for (POSITION pos = m_lstLoadedBars.GetHeadPosition(); pos != nullptr;) {
    auto* pSlider = DYNAMIC_DOWNCAST(CKitSlider, m_lstLoadedBars.GetNext(pos));
    CKitBarContainerManager* pManager = pSlider != nullptr ? pSlider->GetContainerManager() : nullptr;
    if (pManager == nullptr || pSlider->GetSafeHwnd() == nullptr) continue;
    CObList lstGroup;
    lstGroup.AddTail(const_cast<CObList*>(&pManager->GetBars()));
    for (POSITION posBar = lstGroup.GetHeadPosition(); posBar != nullptr;) {
      auto* pTabbed = DYNAMIC_DOWNCAST(CKitBaseTabbedBar, lstGroup.GetNext(posBar));
      if (pTabbed == nullptr || pTabbed->GetSafeHwnd() == nullptr || !pManager->HasBar(pTabbed)) continue;
      if (pTabbed->GetDefaultSlider() == nullptr) pTabbed->SetDefaultSlider(pSlider->GetSafeHwnd());
      pTabbed->SetBarAlignment(pSlider->GetCurrentAlignment());
      // Made from its record at a size of its own: it takes the place it was saved at.
      const CRect rectSaved = pTabbed->GetSavedDockedRect();
      if (!rectSaved.IsRectEmpty())
        pTabbed->SetWindowPos(nullptr, rectSaved.left, rectSaved.top, rectSaved.Width(), rectSaved.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE);
      GatherRestoredTabs(pTabbed, pSlider);
      if (m_manager.GetBarList().Find(pTabbed) == nullptr && m_lstLoadedBars.Find(pTabbed) == nullptr)
        m_lstLoadedBars.AddTail(pTabbed);
    }
    pSlider->CheckVisibility();
  }
  for (POSITION pos = m_lstLoadedBars.GetHeadPosition(); pos != nullptr;) {
    auto* pBar = static_cast<CKitBaseControlBar*>(m_lstLoadedBars.GetNext(pos));
    m_manager.AddControlBar(pBar);
  }
  CKitDockManager::m_bRestoringLayout = FALSE;
  m_manager.AdjustDockingLayout();

  // The tabbed bars read with their tabs take back their tabs' order, labels, visibility and
  // active tab (a bar gone meanwhile has left the manager's list).
  for (POSITION pos = m_lstLoadedTabbedBars.GetHeadPosition(); pos != nullptr;) {
    CObject* pObject = m_lstLoadedTabbedBars.GetNext(pos);
    if (m_manager.GetBarList().Find(pObject) == nullptr) continue;
    auto* pTabbed = static_cast<CKitBaseTabbedBar*>(pObject);
    if (IsLive(pTabbed)) pTabbed->ApplyRestoredTabInfo(TRUE);
  }

  m_manager.RecalcLayout(TRUE);
  // The frame fits its client area (the MDI client or the view) to the bars' new places.
  m_manager.GetDockSite()->RecalcLayout();
  // The auto-hidden panes were hidden before the frame's layout stood: they take their saved
  // thickness along the edge as it now is, out of sight.
  for (AutoHideBarSaveInfo& info : m_records.m_autoHide) {
    CKitDockingControlBar* pPane = info.m_pSavedBar;
    CKitSlider* pSlider = pPane != nullptr && IsLive(pPane) && pPane->IsInAutoHideMode() ? pPane->GetDefaultSlider() : nullptr;
    if (pSlider == nullptr) continue;
    pPane->SetWindowPos(nullptr, 0, 0, info.m_rectBar.Width(), info.m_rectBar.Height(),
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_manager.AlignAutoHideBar(pSlider, TRUE);
    pPane->Slide(FALSE, FALSE);
  }
  m_lstLoadedBars.RemoveAll();
  m_lstLoadedMiniFrames.RemoveAll();
  m_lstLoadedTabbedBars.RemoveAll();
  g_bKitRestoringDockState = bOldApplying;
}

// The panes of the auto-hide records dock to their sides and go into auto-hide mode there, at
// their saved sizes; their toolbars take back their group words. This comes before the docked
// groups are put back, so that those are laid out once, between edge bars that already show.
void CKitDockManagerState::RestoreAutoHideRecords() {
  // The panes hidden now come back first, a group through its first toolbar.
  std::vector<HWND> hidden;
  for (POSITION pos = m_manager.GetAutoHideBarList().GetHeadPosition(); pos != nullptr;) {
    auto* pSlider = DYNAMIC_DOWNCAST(CKitSlider, m_manager.GetAutoHideBarList().GetNext(pos));
    CKitDockingControlBar* pPane = pSlider != nullptr ? pSlider->GetFirstBar() : nullptr;
    CKitAutoHideToolBar* pToolBar = pPane != nullptr ? pPane->GetAutoHideToolBar() : nullptr;
    if (pToolBar != nullptr && pToolBar->m_bFirstInGroup) hidden.push_back(pPane->GetSafeHwnd());
  }
  for (HWND hPane : hidden) {
    auto* pPane = ::IsWindow(hPane) ? DYNAMIC_DOWNCAST(CKitDockingControlBar, CWnd::FromHandlePermanent(hPane)) : nullptr;
    if (pPane != nullptr && pPane->IsInAutoHideMode()) pPane->SetAutoHideMode(FALSE, pPane->GetCurrentAlignment());
  }
  for (AutoHideBarSaveInfo& info : m_records.m_autoHide) {
    auto* pPane = DYNAMIC_DOWNCAST(CKitDockingControlBar, m_manager.FindBarByID((UINT)info.m_nBarID, TRUE));
    const DWORD dwAlignment = info.m_dwBarAlignment & CBRS_ALIGN_ANY;
    info.m_pSavedBar = nullptr;
    // A record of no single side names no place to hide at.
    if (pPane == nullptr || !IsLive(pPane) ||
        (dwAlignment != CBRS_ALIGN_LEFT && dwAlignment != CBRS_ALIGN_RIGHT && dwAlignment != CBRS_ALIGN_TOP &&
         dwAlignment != CBRS_ALIGN_BOTTOM))
      continue;
    if (pPane->IsInAutoHideMode()) pPane->UnSetAutoHideMode(nullptr);
    if (!IsLive(pPane)) continue;
    CRect rect = info.m_rectBar;
    m_manager.GetDockSite()->ClientToScreen(&rect);
    if (!pPane->DockToFrameWindow(dwAlignment, rect.IsRectEmpty() ? nullptr : &rect, 1)) continue;
    pPane->SetWindowPos(nullptr, info.m_rectBar.left, info.m_rectBar.top, info.m_rectBar.Width(),
                        info.m_rectBar.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    CKitAutoHideToolBar* pToolBar = pPane->SetAutoHideMode(TRUE, dwAlignment, nullptr, FALSE);
    if (pToolBar == nullptr) continue;
    pToolBar->m_bFirstInGroup = info.m_dwState[0] != 0;
    pToolBar->m_bLastInGroup = info.m_dwState[1] != 0;
    pToolBar->m_bRecentState = info.m_dwState[2] != 0;
    info.m_pSavedBar = pPane;
  }
}
