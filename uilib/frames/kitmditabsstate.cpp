// The stored form of "MDITabsState": every number is a 32-bit little-endian integer; strings are
// archived strings and document-state objects are archived with their class.
//
//   options: location, style, close button, images, auto colour, documents menu, tab option,
//            border size; then MDI tabs, tab groups, tabs shown, group orientation, group
//            margin, new-group zone
//   with MDI tabs: one strip record; with tab groups: their number and one record each;
//   with neither: the open-children record.
//
//   strip record: tabs n, active tab, active-group flag; per tab: document name, object flag
//                 (+ object), label, resize mode, background colour, docking-bar id (stored
//                 from data version 0x90200 on); auto colour flag, m and m colours; documents
//                 menu flag, tab option flag, border size; the window rectangle (screen).
//   open children: count; per child (the reverse of the window order): document name, object
//                 flag (+ object), placement (flags, length, maximised x y, minimised x y,
//                 normal rectangle, show command), active flag, docking-bar id.
//
// The value comes from the registry store, which a user can edit: counts are checked against
// the size of the value before anything is read for them, and options, rectangles and show
// commands outside what a window takes count as damage.
#include <memory>

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/frames/kitmainclientareawnd.h"
#include "uilib/frames/kitmdichildwnd.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/frames/kitmditabsstate.h"

namespace {

constexpr const char* kClientRegPostfix = "MDIClientArea";
constexpr const char* kClientRegEntryFmt = "%sMDIClientArea-%d";
constexpr const char* kClientRegValue = "MDITabsState";

// The fewest bytes a stored tab (two empty strings and three numbers) and a stored child (an
// empty string and thirteen numbers) take.
constexpr ULONGLONG kMinTabBytes = 2 + 3 * 4;
constexpr ULONGLONG kMinChildBytes = 1 + 13 * 4;
// Window coordinates stay within what the window system takes.
constexpr int kMaxCoordinate = 0x7FFF;
constexpr int kMaxBorderSize = 32;

struct ObjectDeleter {
  void operator()(CObject* pObj) const { delete pObj; }
};
using ObjectPtr = std::unique_ptr<CObject, ObjectDeleter>;

void Damaged() { AfxThrowArchiveException(CArchiveException::badIndex); }

int ReadInt(CArchive& ar) {
  int n = 0;
  ar >> n;
  return n;
}

void CheckCount(CArchive& ar, int nCount, ULONGLONG nMinBytes) {
  CFile* pFile = ar.GetFile();
  if (nCount < 0 || (pFile != nullptr && (ULONGLONG)nCount * nMinBytes > pFile->GetLength())) Damaged();
}

BOOL IsCoordinate(int n) { return n >= -kMaxCoordinate && n <= kMaxCoordinate; }

CRect ReadRect(CArchive& ar) {
  CRect rect;
  rect.left = ReadInt(ar);
  rect.top = ReadInt(ar);
  rect.right = ReadInt(ar);
  rect.bottom = ReadInt(ar);
  if (!IsCoordinate(rect.left) || !IsCoordinate(rect.top) || !IsCoordinate(rect.right) || !IsCoordinate(rect.bottom) ||
      rect.right < rect.left || rect.bottom < rect.top)
    Damaged();
  return rect;
}

void WriteRect(CArchive& ar, const CRect& rect) {
  ar << (int)rect.left << (int)rect.top << (int)rect.right << (int)rect.bottom;
}

// The object flag and, when set, the document-state object after it.
ObjectPtr ReadStateObject(CArchive& ar) {
  const int nFlag = ReadInt(ar);
  if (nFlag != 0 && nFlag != 1) Damaged();
  if (nFlag == 0) return nullptr;
  return ObjectPtr(ar.ReadObject(RUNTIME_CLASS(CObject)));
}

void WriteStateObject(CArchive& ar, CObject* pObj) {
  ar << (int)(pObj != nullptr ? 1 : 0);
  if (pObj != nullptr) ar.WriteObject(pObj);
}

BOOL HasBarIds() {
  CKitWorkspace* pWorkspace = TheWorkspace();
  return pWorkspace == nullptr || pWorkspace->GetDataVersion() >= CKitMainClientAreaWnd::kBarIdVersion;
}

CString ClientStateKey(LPCSTR lpszProfileName, UINT nFrameID) {
  const CString strPath = BuildRegistryPath(kClientRegPostfix, lpszProfileName);
  CString strKey;
  strKey.Format(kClientRegEntryFmt, (LPCSTR)strPath, (int)nFrameID);
  return strKey;
}

}  // namespace

BOOL CKitMDITabsState::Save(LPCSTR lpszProfileName, UINT nFrameID) {
  try {
    CMemFile file(1024);
    {
      CArchive ar(&file, CArchive::store, 4096);
      Serialize(ar);
      ar.Close();
    }
    const UINT nBytes = (UINT)file.GetLength();
    BYTE* pData = file.Detach();
    std::unique_ptr<BYTE, void (*)(BYTE*)> hold(pData, [](BYTE* p) { free(p); });
    CKitRegistryPtr reg;
    CKitRegistry& registry = reg.Create(FALSE, FALSE);
    if (!registry.CreateKey(ClientStateKey(lpszProfileName, nFrameID))) return FALSE;
    return registry.WriteBinary(kClientRegValue, pData, nBytes);
  } catch (CException* e) {
    // Nothing is saved.
    e->Delete();
    return FALSE;
  }
}

BOOL CKitMDITabsState::Load(LPCSTR lpszProfileName, UINT nFrameID) {
  CKitRegistryPtr reg;
  CKitRegistry& registry = reg.Create(FALSE, TRUE);
  if (!registry.Open(ClientStateKey(lpszProfileName, nFrameID))) return FALSE;
  BYTE* pData = nullptr;
  UINT nBytes = 0;
  if (!registry.ReadBinary(kClientRegValue, pData, nBytes)) return FALSE;
  std::unique_ptr<BYTE[]> hold(pData);
  return LoadFrom(pData, nBytes);
}

BOOL CKitMDITabsState::LoadFrom(const BYTE* pData, UINT nBytes) {
  try {
    CMemFile file(const_cast<BYTE*>(pData), nBytes);
    CArchive ar(&file, CArchive::load, 4096);
    Serialize(ar);
    ar.Close();
    return TRUE;
  } catch (CException* e) {
    e->Delete();
    // A damaged state leaves no half-restored documents behind.
    m_bRestoring = FALSE;
    m_client.CloseAllWindows(nullptr);
    // Tab groups that never got switched on are not on.
    if (m_client.m_bIsMDITabbedGroup && !m_client.m_bTabIsVisible) m_client.m_bIsMDITabbedGroup = FALSE;
    return FALSE;
  }
}

void CKitMDITabsState::WriteHead(CArchive& ar, const MDITabsParams& p, const Head& head) {
  ar << p.m_tabLocation << p.m_style << p.m_bTabCloseButton << p.m_bTabIcons << p.m_bAutoColor << p.m_bDocumentMenu
     << p.m_bEnableTabSwap << p.m_nTabBorderSize;
  ar << head.bTabs << head.bGroups << head.bShown << head.nAlignment << head.nResizeMargin << head.nNewGroupMargin;
}

CKitMDITabsState::Head CKitMDITabsState::ReadHead(CArchive& ar, MDITabsParams& params) {
  params.m_tabLocation = ReadInt(ar);
  params.m_style = ReadInt(ar);
  params.m_bTabCloseButton = ReadInt(ar);
  params.m_bTabIcons = ReadInt(ar);
  params.m_bAutoColor = ReadInt(ar);
  params.m_bDocumentMenu = ReadInt(ar);
  params.m_bEnableTabSwap = ReadInt(ar);
  params.m_nTabBorderSize = ReadInt(ar);
  if (params.m_tabLocation != CKitBaseTabWnd::LOCATION_BOTTOM && params.m_tabLocation != CKitBaseTabWnd::LOCATION_TOP)
    Damaged();
  if (params.m_style < CKitTabWnd::STYLE_3D || params.m_style > CKitTabWnd::STYLE_3D_ROUNDED_SCROLL) Damaged();
  if (params.m_nTabBorderSize < -1 || params.m_nTabBorderSize > kMaxBorderSize) Damaged();
  Head head;
  head.bTabs = ReadInt(ar);
  head.bGroups = ReadInt(ar);
  head.bShown = ReadInt(ar);
  head.nAlignment = ReadInt(ar);
  head.nResizeMargin = ReadInt(ar);
  head.nNewGroupMargin = ReadInt(ar);
  if (head.nAlignment < 0 || head.nAlignment > 2 || head.nResizeMargin < 0 || head.nResizeMargin > kMaxCoordinate ||
      head.nNewGroupMargin < 0 || head.nNewGroupMargin > kMaxCoordinate)
    Damaged();
  return head;
}

void CKitMDITabsState::Serialize(CArchive& ar) {
  CKitMainClientAreaWnd& c = m_client;
  CKitMDITabGroups& groups = c.m_groups;
  if (ar.IsStoring()) {
    Head head;
    head.bTabs = c.m_bTabIsEnabled;
    head.bGroups = c.m_bIsMDITabbedGroup;
    head.bShown = c.m_bTabIsVisible;
    head.nAlignment = groups.GetAlignment();
    head.nResizeMargin = groups.GetResizeMargin();
    head.nNewGroupMargin = groups.GetNewGroupMargin();
    WriteHead(ar, c.m_mdiTabParams, head);
    if (c.m_bTabIsEnabled) {
      SerializeTabWnd(ar, &c.m_wndTab, FALSE);
    } else if (c.m_bIsMDITabbedGroup) {
      ar << groups.GetCount();
      for (CKitTabWnd* pGroup : groups.GetGroups()) SerializeTabWnd(ar, pGroup, TRUE);
    } else {
      SerializeOpenChildren(ar);
    }
    return;
  }

  c.CloseAllWindows(nullptr);
  m_lstLoadedTabDocuments.clear();
  m_bRestoring = TRUE;

  MDITabsParams params = c.m_mdiTabParams;
  // (Whether the tabs showed follows from the modes.)
  const Head head = ReadHead(ar, params);
  const BOOL bTabs = head.bTabs;
  const BOOL bGroups = head.bGroups;
  groups.SetGeometry(head.nAlignment, head.nResizeMargin, head.nNewGroupMargin);

  if (bTabs) {
    m_client.m_mdiTabParams = params;
    SerializeTabWnd(ar, &m_client.m_wndTab, FALSE);
    params = m_client.m_mdiTabParams;
    m_client.SetMDITabsOptions(TRUE, params);
  } else if (bGroups) {
    const int nGroups = ReadInt(ar);
    CheckCount(ar, nGroups, 3 * 4);
    m_client.m_mdiTabParams = params;
    // The groups are made as children of the client from the start.
    if (m_client.m_bTabIsEnabled) m_client.SetMDITabsOptions(FALSE, params);
    m_client.m_bIsMDITabbedGroup = TRUE;
    for (int i = 0; i < nGroups; i++) {
      CKitTabWnd* pCreated = m_client.CreateTabGroup(nullptr);
      if (pCreated == nullptr) Damaged();
      // A group that is not kept (no document came back, or the value is damaged) goes with
      // its image list, and its documents forget it.
      struct PendingGroup {
        CKitMainClientAreaWnd* pThis;
        CKitTabWnd* pGroup;
        ~PendingGroup() {
          if (pGroup == nullptr) return;
          for (int t = 0; t < pGroup->GetTabsNum(); t++)
            if (auto* pChild = dynamic_cast<CKitMDIChildWnd*>(pGroup->GetTabWnd(t)))
              pChild->SetRelatedTabGroup(nullptr);
          if (pGroup->GetSafeHwnd() != nullptr) pGroup->DestroyWindow();
          pThis->m_groups.Forget(pGroup);
          delete pGroup;
        }
      } pending{&m_client, pCreated};
      SerializeTabWnd(ar, pCreated, TRUE);
      if (pCreated->GetTabsNum() == 0) continue;
      m_client.m_groups.Add(pCreated);
      pending.pGroup = nullptr;
    }
    m_client.m_groups.Settle();
    params = m_client.m_mdiTabParams;
    m_client.EnableMDITabGroups(TRUE, params);
  } else {
    SerializeOpenChildren(ar);
  }

  m_bRestoring = FALSE;
  if (m_client.m_bIsMDITabbedGroup) {
    m_client.UpdateMDITabGroups(TRUE);
    for (CKitTabWnd* pGroup : m_client.m_groups.GetGroups()) pGroup->RecalcLayout();
    CKitTabWnd* pActiveGroup = m_client.FindActiveTabGroup();
    if (pActiveGroup == nullptr) pActiveGroup = m_client.m_groups.GetFirst();
    const int iActive = pActiveGroup != nullptr ? pActiveGroup->GetActiveTab() : -1;
    CWnd* pActive = iActive >= 0 ? pActiveGroup->GetTabWnd(iActive) : nullptr;
    if (pActive != nullptr && pActive->GetSafeHwnd() != nullptr)
      m_client.PostMessage(WM_MDIACTIVATE, (WPARAM)pActive->GetSafeHwnd());
  } else if (m_client.m_bTabIsEnabled) {
    m_client.UpdateMDITabs(TRUE);
    m_client.m_wndTab.RecalcLayout();
    // The stored active tab's document is the active one, as the groups' is: the strip and the
    // frame would otherwise name two different documents.
    const int iActive = m_client.m_wndTab.GetActiveTab();
    CWnd* pActive = iActive >= 0 ? m_client.m_wndTab.GetTabWnd(iActive) : nullptr;
    if (pActive != nullptr && pActive->GetSafeHwnd() != nullptr)
      m_client.PostMessage(WM_MDIACTIVATE, (WPARAM)pActive->GetSafeHwnd());
  }
  if (CKitMDIFrameWnd* pFrame = m_client.GetKitFrame()) pFrame->RecalcLayout();
}

void CKitMDITabsState::SerializeTabWnd(CArchive& ar, CKitTabWnd* pTabWnd, BOOL bIsGroup) {
  if (ar.IsStoring()) {
    const int nTabs = pTabWnd->GetTabsNum();
    ar << nTabs << pTabWnd->GetActiveTab() << (int)(bIsGroup && pTabWnd->IsActiveInMDITabGroup());
    for (int i = 0; i < nTabs; i++) {
      CWnd* pWnd = pTabWnd->GetTabWnd(i);
      auto* pChild = dynamic_cast<CKitMDIChildWnd*>(pWnd);
      CObject* pObj = nullptr;
      LPCSTR lpszDocName = pChild != nullptr ? pChild->GetDocumentName(&pObj) : nullptr;
      ObjectPtr hold(pObj);
      ar << CString(lpszDocName != nullptr ? lpszDocName : "");
      WriteStateObject(ar, pObj);
      CString strLabel;
      pTabWnd->GetTabLabel(i, strLabel);
      ar << strLabel;
      ar << pTabWnd->GetResizeMode();
      const CKitTabInfo* pInfo = pTabWnd->GetTabInfo(i);
      ar << (int)(pInfo != nullptr ? pInfo->m_clrBack : (COLORREF)-1);
      // The docking pane the document shows, by its id (-1 for none).
      CKitDockingControlBar* pPane = pChild != nullptr ? pChild->GetTabbedControlBar() : nullptr;
      ar << (int)(pPane != nullptr && pPane->GetSafeHwnd() != nullptr ? pPane->GetDlgCtrlID() : -1);
    }
    const std::vector<COLORREF>& colours = pTabWnd->GetAutoColorList();
    ar << pTabWnd->IsAutoColor() << (int)colours.size();
    for (COLORREF clr : colours) ar << (int)clr;
    ar << pTabWnd->IsTabDocumentsMenu() << m_client.m_mdiTabParams.m_bEnableTabSwap
       << m_client.m_mdiTabParams.m_nTabBorderSize;
    CRect rect;
    pTabWnd->GetWindowRect(&rect);
    WriteRect(ar, rect);
    return;
  }

  const int nTabs = ReadInt(ar);
  CheckCount(ar, nTabs, kMinTabBytes);
  const int iActive = ReadInt(ar);
  const BOOL bActiveGroup = ReadInt(ar);
  if (bIsGroup && bActiveGroup) m_client.SetActiveGroup(pTabWnd);
  const BOOL bBarIds = HasBarIds();
  for (int i = 0; i < nTabs; i++) {
    CString strDocName;
    ar >> strDocName;
    ObjectPtr pObj = ReadStateObject(ar);
    CString strLabel;
    ar >> strLabel;
    const int nResizeMode = ReadInt(ar);
    if (nResizeMode < CKitTabWnd::RESIZE_NO || nResizeMode > CKitTabWnd::RESIZE_HORIZ) Damaged();
    if (bIsGroup) pTabWnd->SetResizeMode(nResizeMode);
    const auto clrBack = (COLORREF)ReadInt(ar);
    const int nBarID = bBarIds ? ReadInt(ar) : -1;
    CWnd* pChild = OpenStoredChild(strDocName, pObj.get(), nBarID, TRUE);
    if (pChild != nullptr && pChild->GetSafeHwnd() != nullptr) {
      const int iTab = pTabWnd->AddTab(pChild, strLabel, (UINT)-1, TRUE);
      if (iTab >= 0) pTabWnd->SetTabBkColor(iTab, clrBack);
      if (auto* pMDIChild = dynamic_cast<CKitMDIChildWnd*>(pChild); pMDIChild != nullptr && bIsGroup)
        pMDIChild->SetRelatedTabGroup(pTabWnd);
    }
  }

  const BOOL bAutoColor = ReadInt(ar);
  const int nColours = ReadInt(ar);
  CheckCount(ar, nColours, 4);
  std::vector<COLORREF> colours;
  for (int i = 0; i < nColours; i++) colours.push_back((COLORREF)ReadInt(ar));
  const BOOL bDocumentMenu = ReadInt(ar);
  const BOOL bTabSwap = ReadInt(ar);
  const int nBorderSize = ReadInt(ar);
  if (nBorderSize < -1 || nBorderSize > kMaxBorderSize) Damaged();
  if (colours.empty())
    pTabWnd->InitAutoColors();
  else
    pTabWnd->SetAutoColorList(colours);
  pTabWnd->EnableAutoColor(bAutoColor);
  pTabWnd->EnableTabDocumentsMenu(bDocumentMenu);
  m_client.m_mdiTabParams.m_bAutoColor = bAutoColor;
  m_client.m_mdiTabParams.m_bDocumentMenu = bDocumentMenu;
  for (int i = 0; i < pTabWnd->GetTabsNum(); i++) pTabWnd->SetTabBkColor(i, (COLORREF)-1);
  pTabWnd->RedrawWindow();
  pTabWnd->SetBorderWidth(nBorderSize, TRUE);
  m_client.m_mdiTabParams.m_bEnableTabSwap = bTabSwap;
  m_client.m_mdiTabParams.m_nTabBorderSize = nBorderSize;

  CRect rect = ReadRect(ar);
  if (CWnd* pParent = pTabWnd->GetParent()) pParent->ScreenToClient(&rect);
  pTabWnd->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  if (pTabWnd->GetTabsNum() > 0) pTabWnd->SetActiveTab(std::max(0, std::min(iActive, pTabWnd->GetTabsNum() - 1)));
}

void CKitMDITabsState::SerializeOpenChildren(CArchive& ar) {
  if (ar.IsStoring()) {
    struct Stored {
      CKitMDIChildWnd* pChild;
      CString strName;
    };
    std::vector<Stored> children;
    for (HWND hChild = ::GetWindow(m_client.m_hWnd, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
      auto* pChild = dynamic_cast<CKitMDIChildWnd*>(CWnd::FromHandlePermanent(hChild));
      if (pChild == nullptr) continue;
      LPCSTR lpszName = pChild->GetDocumentName(nullptr);
      if (lpszName != nullptr && *lpszName != '\0') children.push_back({pChild, lpszName});
    }
    ar << (int)children.size();
    auto hActive = (HWND)m_client.SendMessage(WM_MDIGETACTIVE, 0, 0);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      CObject* pObj = nullptr;
      it->pChild->GetDocumentName(&pObj);
      ObjectPtr hold(pObj);
      ar << it->strName;
      WriteStateObject(ar, pObj);
      WINDOWPLACEMENT wp{};
      wp.length = sizeof(WINDOWPLACEMENT);
      it->pChild->GetWindowPlacement(&wp);
      ar << (int)wp.flags << (int)wp.length << (int)wp.ptMaxPosition.x << (int)wp.ptMaxPosition.y
         << (int)wp.ptMinPosition.x << (int)wp.ptMinPosition.y;
      WriteRect(ar, wp.rcNormalPosition);
      ar << (int)wp.showCmd;
      ar << (int)(it->pChild->GetSafeHwnd() == hActive ? 1 : 0);
      ar << (int)-1;  // the docking bar a tabbed document hosts
    }
    return;
  }

  const int nChildren = ReadInt(ar);
  if (nChildren < 1) return;
  CheckCount(ar, nChildren, kMinChildBytes);
  const BOOL bBarIds = HasBarIds();
  BOOL bMaximized = FALSE;
  HWND hActive = nullptr;
  for (int i = 0; i < nChildren; i++) {
    CString strDocName;
    ar >> strDocName;
    ObjectPtr pObj = ReadStateObject(ar);
    WINDOWPLACEMENT wp{};
    wp.flags = (UINT)ReadInt(ar);
    wp.length = (UINT)ReadInt(ar);
    wp.ptMaxPosition.x = ReadInt(ar);
    wp.ptMaxPosition.y = ReadInt(ar);
    wp.ptMinPosition.x = ReadInt(ar);
    wp.ptMinPosition.y = ReadInt(ar);
    wp.rcNormalPosition = ReadRect(ar);
    wp.showCmd = (UINT)ReadInt(ar);
    if (!IsCoordinate(wp.ptMaxPosition.x) || !IsCoordinate(wp.ptMaxPosition.y) || !IsCoordinate(wp.ptMinPosition.x) ||
        !IsCoordinate(wp.ptMinPosition.y) || wp.showCmd > SW_MAX)
      Damaged();
    wp.length = sizeof(WINDOWPLACEMENT);
    const BOOL bActive = ReadInt(ar);
    const int nBarID = bBarIds ? ReadInt(ar) : -1;
    if (bMaximized) wp.showCmd = SW_SHOWMAXIMIZED;
    CWnd* pChild = OpenStoredChild(strDocName, pObj.get(), nBarID, FALSE);
    if (pChild == nullptr || pChild->GetSafeHwnd() == nullptr) continue;
    pChild->SetWindowPlacement(&wp);
    if (wp.showCmd == SW_SHOWMAXIMIZED) {
      pChild->ShowWindow(SW_SHOWMAXIMIZED);
      bMaximized = TRUE;
    }
    if (bActive) hActive = pChild->GetSafeHwnd();
  }
  if (hActive != nullptr && ::IsWindow(hActive)) m_client.SendMessage(WM_MDIACTIVATE, (WPARAM)hActive, 0);
}

CWnd* CKitMDITabsState::OpenStoredChild(const CString& strDocName, CObject* pObj, int nBarID, BOOL bUseOpenedList) {
  CKitMDIFrameWnd* pFrame = m_client.GetKitFrame();
  if (pFrame == nullptr) return nullptr;
  if (strDocName.IsEmpty()) {
    // A document made from a docking pane shows the pane of that id again.
    if (nBarID == -1) return nullptr;
    auto* pPane = dynamic_cast<CKitDockingControlBar*>(pFrame->GetDockManager()->FindBarByID((UINT)nBarID, TRUE));
    if (pPane == nullptr || pPane->IsTabbedDocument()) return nullptr;
    return pFrame->CreateTabbedDocumentFromBar(pPane);
  }
  if (!bUseOpenedList) return nBarID == -1 ? pFrame->CreateNewWindow(strDocName, pObj) : nullptr;
  for (const CString& strOpened : m_lstLoadedTabDocuments)
    if (strOpened == strDocName) return pFrame->CreateNewWindow(strDocName, pObj);
  m_lstLoadedTabDocuments.push_back(strDocName);
  return pFrame->CreateDocumentWindow(strDocName, pObj);
}
