/*
 * Puts an existing window inside a docking pane so that tab windows can detach it. At start-up a
 * static initializer hands the tab windows two callbacks: one builds a wrapper around a plain
 * window, the other finds the window inside a wrapper. SetWrappedWnd adopts the window and takes
 * over the docking permissions of a wrapped bar, and OnSize keeps the window filling the client
 * area. SaveState and LoadState handle the caption in a registry section of its own, then pass the
 * caller's arguments on to the base class for the docking state.
 */
#include "uilib/docking/kitdockingcbwrapper.h"

#include "uilib/commands/kitregistry.h"
#include "uilib/controls/kitbasetabwnd.h"
#include "uilib/docking/kitcontrolbar.h"

IMPLEMENT_DYNCREATE(CKitDockingCBWrapper, CKitDockingControlBar)

namespace {

constexpr const char* kWrapperRegSection = "ZADControlBars";
constexpr const char* kWrapperRegEntryFmt = "%sKitDockingCBWrapper-%d";
constexpr const char* kWrapperRegEntryFmtId = "%sKitDockingCBWrapper-%d%x";
constexpr const char* kRegBarName = "BarName";

// Tab windows wrap plain windows that are to be detachable tabs in docking wrappers.
const bool g_bWrapperHooksInstalled = [] {
  g_KitTabWndHooks.pfnCreateWrapper = [](CKitBaseTabWnd* pTabWnd, CWnd* pWnd, const CString& strLabel,
                                         CRuntimeClass* pWrapperClass) -> CWnd* {
    // A null class means the plain wrapper; a class not derived from it is refused with null,
    // since the cast after CreateObject relies on that. The wrapper takes over the wrapped
    // window's control id, which also becomes its registry index when the state is saved with
    // index -1.
    if (pWrapperClass == nullptr) pWrapperClass = RUNTIME_CLASS(CKitDockingCBWrapper);
    if (!pWrapperClass->IsDerivedFrom(RUNTIME_CLASS(CKitDockingCBWrapper))) return nullptr;
    auto* pWrapper = static_cast<CKitDockingCBWrapper*>(pWrapperClass->CreateObject());
    if (pWrapper == nullptr) return nullptr;
    CRect rect = pWrapper->m_rectDefault;
    if (!pWrapper->CreateEx(0, nullptr, strLabel, WS_CHILD | WS_VISIBLE, rect, pTabWnd, (UINT)pWnd->GetDlgCtrlID(),
                            KIT_CBRS_FLOAT)) {
      delete pWrapper;
      return nullptr;
    }
    // Comes after CreateEx because SetWrappedWnd makes the window a child of the wrapper, which
    // needs the wrapper's window handle.
    pWrapper->SetWrappedWnd(pWnd);
    return pWrapper;
  };
  g_KitTabWndHooks.pfnGetWrappedWnd = [](CWnd* pWnd) -> CWnd* {
    auto* pWrapper = DYNAMIC_DOWNCAST(CKitDockingCBWrapper, pWnd);
    return pWrapper != nullptr ? pWrapper->GetWrappedWnd() : nullptr;
  };
  return true;
}();

}  // namespace

BEGIN_MESSAGE_MAP(CKitDockingCBWrapper, CKitDockingControlBar)
ON_WM_SIZE()
END_MESSAGE_MAP()

CKitDockingCBWrapper::~CKitDockingCBWrapper() = default;

CString CKitDockingCBWrapper::StateSection(LPCSTR lpszProfileName, int nIndex, UINT uiID) {
  const CString strPath = BuildRegistryPath(kWrapperRegSection, lpszProfileName);
  CString strSection;
  // Index 5 without an extra id ends in "-5"; with extra id 31 it ends in "-51f".
  if (uiID == (UINT)-1)
    strSection.Format(kWrapperRegEntryFmt, (LPCSTR)strPath, nIndex);
  else
    strSection.Format(kWrapperRegEntryFmtId, (LPCSTR)strPath, nIndex, uiID);
  return strSection;
}

BOOL CKitDockingCBWrapper::SetWrappedWnd(CWnd* pWnd) {
  m_pWnd = pWnd;
  if (pWnd == nullptr) return TRUE;
  pWnd->SetParent(this);
  if (auto* pBar = DYNAMIC_DOWNCAST(CKitBaseControlBar, pWnd)) {
    // The pane docks where the wrapped bar may and comes back as the bar would.
    EnableDocking(pBar->GetEnabledAlignment());
    m_bRecentVisibleState = pBar->GetRecentVisibleState();
    SetRestoredFromRegistry(pBar->IsRestoredFromRegistry());
    if (auto* pControlBar = DYNAMIC_DOWNCAST(CKitControlBar, pWnd))
      m_rectSavedDockedRect = pControlBar->GetSavedDockedRect();
  } else {
    EnableDocking(m_dwDefaultAlignment);
  }
  // OnSize only answers later size changes, so the window is fitted to the present client area
  // here.
  if (m_hWnd != nullptr) {
    CRect rect;
    GetClientRect(&rect);
    pWnd->SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return TRUE;
}

void CKitDockingCBWrapper::OnSize(UINT nType, int cx, int cy) {
  CKitDockingControlBar::OnSize(nType, cx, cy);
  // WM_SIZE can arrive while the pane is being created, before it has been given a window.
  if (m_pWnd == nullptr || m_pWnd->GetSafeHwnd() == nullptr) return;
  CRect rect;
  GetClientRect(&rect);
  m_pWnd->SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CKitDockingCBWrapper::SaveState(LPCSTR lpszProfileName, int nIndex, UINT uiID) {
  const int nKeyIndex = nIndex == -1 ? (m_hWnd != nullptr ? GetDlgCtrlID() : 0) : nIndex;
  {
    CKitRegistryPtr reg;
    CKitRegistry& registry = reg.Create(FALSE, FALSE);
    if (registry.CreateKey(StateSection(lpszProfileName, nKeyIndex, uiID))) {
      CString strName;
      if (m_hWnd != nullptr) GetWindowText(strName);
      registry.WriteString(kRegBarName, strName);
    }
  }
  // The docking state is saved even when the caption could not be.
  return CKitDockingControlBar::SaveState(lpszProfileName, nIndex, uiID);
}

BOOL CKitDockingCBWrapper::LoadState(LPCSTR lpszProfileName, int nIndex, UINT uiID) {
  const int nKeyIndex = nIndex == -1 ? (m_hWnd != nullptr ? GetDlgCtrlID() : 0) : nIndex;
  {
    CKitRegistryPtr reg;
    CKitRegistry& registry = reg.Create(FALSE, TRUE);
    // Without the section the load ends here, and the docking state is not read either.
    if (!registry.Open(StateSection(lpszProfileName, nKeyIndex, uiID))) return FALSE;
    CString strName;
    // An empty stored name keeps the caption the pane has.
    if (registry.ReadString(kRegBarName, strName) && !strName.IsEmpty() && m_hWnd != nullptr)
      SetWindowText(strName);
  }
  return CKitDockingControlBar::LoadState(lpszProfileName, nIndex, uiID);
}
