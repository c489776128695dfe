/*
 * Creates, deletes and feeds the tooltip controls of library windows through static helpers that
 * work with or without a live manager. With a manager, CreateToolTip picks the class and
 * parameters by kind index and records the tip and its owner, DeleteToolTip takes those records
 * back, and UpdateAllToolTips sends the registered message to the recorded owners.
 * SetTooltipParams only stores settings: an existing control is not changed, and the new values
 * count from the next creation or text request. Tips made while there is no manager are not
 * recorded.
 */
#include "uilib/controls/kittooltipmanager.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "uilib/base/kitglobal.h"
#include "uilib/controls/kittooltipctrl.h"

CKitToolTipManager* CKitToolTipManager::s_pInstance = nullptr;

namespace {

// The hook is a plain function pointer without an object, so the manager is looked up at call
// time; when a second manager replaces the first, the call reaches the second.
void UpdateAllToolTipsHook() {
  if (CKitToolTipManager* p = CKitToolTipManager::GetInstance()) p->UpdateAllToolTips();
}

}  // namespace

CKitToolTipManager::CKitToolTipManager() {
  for (CKitToolTipParams& params : m_Params) params = CKitToolTipCtrl::DefaultParams();
  s_pInstance = this;
  g_KitVisualManagerHooks.pfnUpdateAllToolTips = &UpdateAllToolTipsHook;
}

CKitToolTipManager::~CKitToolTipManager() {
  // Only the current manager clears the pointer and the hook. If A is built, then B, the end of A
  // must leave B and its hook in place.
  if (s_pInstance == this) {
    s_pInstance = nullptr;
    g_KitVisualManagerHooks.pfnUpdateAllToolTips = nullptr;
  }
}

UINT CKitToolTipManager::GetUpdateMessage() {
  // Windows returns the same number for the same string throughout a session, so it is enough to
  // register once, on the first call.
  static const UINT msg = ::RegisterWindowMessageA("KITM_UPDATETOOLTIPS");
  return msg;
}

// Needs an exact match with one bit: 2 gives 1 and 1024 gives 10, while 0, 3 and 2048 give -1.
int CKitToolTipManager::KindIndex(UINT nKind) {
  for (int i = 0; i < kKinds; ++i)
    if (nKind == (1u << i)) return i;
  return -1;
}

// Unlike KindIndex, this takes nKind as a mask: 3 sets the entries 0 and 1, and kAllKinds sets all
// 11. Bits above 1024 have no entry and are ignored.
void CKitToolTipManager::SetTooltipParams(UINT nKind, CRuntimeClass* pRTC, const CKitToolTipParams* pParams) {
  for (int i = 0; i < kKinds; ++i) {
    if (!(nKind & (1u << i))) continue;
    m_pClasses[i] = pRTC;
    m_Params[i] = pParams != nullptr ? *pParams : CKitToolTipCtrl::DefaultParams();
  }
}

BOOL CKitToolTipManager::CreateToolTipObject(CToolTipCtrl*& pToolTip, UINT nIndex) {
  pToolTip = nullptr;
  if (nIndex >= (UINT)kKinds) return FALSE;
  if (CRuntimeClass* pRTC = m_pClasses[nIndex]) {
    CObject* pObject = pRTC->CreateObject();
    // A null object passes this test and ends in the FALSE at the bottom; an object of another
    // class is deleted here, because the cast below is unchecked.
    if (pObject != nullptr && !pObject->IsKindOf(RUNTIME_CLASS(CToolTipCtrl))) {
      delete pObject;
      return FALSE;
    }
    pToolTip = static_cast<CToolTipCtrl*>(pObject);
  } else {
    pToolTip = new CToolTipCtrl;
  }
  // The cast gives null for a plain system tooltip and for a failed creation, so parameters reach
  // library tips only.
  if (auto* pKit = dynamic_cast<CKitToolTipCtrl*>(pToolTip)) pKit->ApplyParameters(&m_Params[nIndex]);
  return pToolTip != nullptr;
}

BOOL CKitToolTipManager::CreateToolTip(CToolTipCtrl*& rpToolTip, CWnd* pWndOwner, UINT nKind) {
  const int nIndex = KindIndex(nKind);
  if (nIndex < 0) return FALSE;
  if (rpToolTip != nullptr) {
    // The old tip's entry in m_TipOwners is not removed here; the sweep for dead windows further
    // down drops it.
    if (rpToolTip->GetSafeHwnd() != nullptr) rpToolTip->DestroyWindow();
    delete rpToolTip;
    rpToolTip = nullptr;
  }
  CKitToolTipManager* pManager = s_pInstance;
  if (pManager == nullptr)
    rpToolTip = new CToolTipCtrl;
  else if (!pManager->CreateToolTipObject(rpToolTip, (UINT)nIndex))
    return FALSE;
  if (!rpToolTip->Create(pWndOwner, TTS_ALWAYSTIP | TTS_NOPREFIX)) {
    // A control that has no window is of no use to the owner: it goes at once.
    delete rpToolTip;
    rpToolTip = nullptr;
    return FALSE;
  }
  rpToolTip->Activate(TRUE);
  // -1 means that no width is set. Setting one also lets the control break its text into several
  // lines.
  if (g_KitGlobalData.tooltipMaxWidth != -1) rpToolTip->SetMaxTipWidth(g_KitGlobalData.tooltipMaxWidth);
  if (pWndOwner != nullptr && pWndOwner->GetSafeHwnd() != nullptr && pManager != nullptr) {
    std::vector<HWND>& owners = pManager->m_Owners;
    // An owner with several tips is listed once, so one update round sends it one message.
    if (std::find(owners.begin(), owners.end(), pWndOwner->GetSafeHwnd()) == owners.end())
      owners.push_back(pWndOwner->GetSafeHwnd());
    // Tips whose windows went with their owners are forgotten first.
    auto& tips = pManager->m_TipOwners;
    tips.erase(std::remove_if(tips.begin(), tips.end(), [](const auto& e) { return !::IsWindow(e.first); }),
               tips.end());
    tips.emplace_back(rpToolTip->GetSafeHwnd(), pWndOwner->GetSafeHwnd());
  }
  return TRUE;
}

void CKitToolTipManager::DeleteToolTip(CToolTipCtrl*& rpToolTip) {
  if (rpToolTip == nullptr) return;
  if (rpToolTip->GetSafeHwnd() != nullptr) {
    if (CKitToolTipManager* pManager = s_pInstance) {
      // The owner the tip was made for leaves the list (its parent window when it is unknown).
      const HWND hwndTip = rpToolTip->GetSafeHwnd();
      HWND hwndOwner = ::GetParent(hwndTip);
      auto& tips = pManager->m_TipOwners;
      auto it = std::find_if(tips.begin(), tips.end(), [&](const auto& e) { return e.first == hwndTip; });
      if (it != tips.end()) {
        hwndOwner = it->second;
        tips.erase(it);
      }
      std::vector<HWND>& owners = pManager->m_Owners;
      owners.erase(std::remove(owners.begin(), owners.end(), hwndOwner), owners.end());
    }
    rpToolTip->DestroyWindow();
  }
  delete rpToolTip;
  rpToolTip = nullptr;
}

// Messages outside the list, such as WM_NCMOUSEMOVE, are dropped.
void CKitToolTipManager::RelayCaptionEvent(CToolTipCtrl* pToolTip, MSG* pMsg) {
  if (pToolTip == nullptr || pToolTip->GetSafeHwnd() == nullptr || pMsg == nullptr) return;
  switch (pMsg->message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: pToolTip->RelayEvent(pMsg); break;
    default: break;
  }
}

// With text "Save" and description "Saves the file", a balloon kind shows "Save" as title and the
// description as text. Any other kind shows "Save" alone, and the description goes only to a
// library tip as its detail text.
void CKitToolTipManager::SetToolTipText(tagTOOLINFOA* pTI, CToolTipCtrl* pToolTip, UINT nKind, const CString& strText,
                                        LPCSTR lpszDescr) {
  const int nIndex = KindIndex(nKind);
  if (nIndex < 0 || pTI == nullptr) return;
  CString strTipText = strText;
  CString strDescr = lpszDescr != nullptr ? lpszDescr : "";
  CKitToolTipManager* pManager = s_pInstance;
  if (pManager != nullptr && pManager->m_Params[nIndex].bBalloonTooltip && pToolTip != nullptr &&
      pToolTip->GetSafeHwnd() != nullptr) {
    if (!strDescr.IsEmpty()) {
      pToolTip->SetTitle(1, strTipText);
      strTipText = strDescr;
    } else {
      // The control keeps its title between requests, so a tool without description must clear the
      // one set for the tool before it.
      pToolTip->SetTitle(TTI_NONE, strDescr);
    }
  }
  // The tool information owns a copy made with malloc; the framework that asked frees it.
  const int nLength = strTipText.GetLength();
  auto* pszText = static_cast<char*>(std::malloc((size_t)nLength + 1));
  if (pszText != nullptr) {
    std::memcpy(pszText, (LPCSTR)strTipText, (size_t)nLength);
    pszText[nLength] = '\0';
  }
  pTI->lpszText = pszText;
  if (auto* pKit = dynamic_cast<CKitToolTipCtrl*>(pToolTip)) pKit->SetDetailText(strDescr);
}

void CKitToolTipManager::UpdateAllToolTips() {
  // A receiver may create or delete tips while it rebuilds; the list is walked on a copy.
  const std::vector<HWND> owners = m_Owners;
  // Each window is tested just before its message, since an earlier receiver may have destroyed a
  // later one.
  for (HWND hwnd : owners)
    if (::IsWindow(hwnd)) ::SendMessageA(hwnd, GetUpdateMessage(), kAllKinds, 0);
}
