#include "editor/properties/dlgproperty.h"

#include "editor/properties/objectperpertysheet.h"
#include "engine/dialoghooks.h"
#include "model/drawobject.h"
#include "platform/app/afxmsg.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNAMIC(CDlgProperty, CKitPropertySheet)

namespace {
constexpr UINT kIdsObjectProperties = 9700;  // "对象属性"
constexpr int kNavigationLook = 3;
constexpr int kNavigationWidth = 100;
constexpr int kMaxPages = 64;
}  // namespace

void* PropertyPageArgument(CObjectPerpertySheet* pPage) { return static_cast<CObject*>(pPage); }

CDlgProperty::CDlgProperty(CDrawObject* pObject, CWnd* pParent)
    : CKitPropertySheet(kIdsObjectProperties, pParent, 0), m_pObject(pObject) {
  SetLook(kNavigationLook, kNavigationWidth);
  if (pObject == nullptr) return;
  CRuntimeClass* classes[kMaxPages] = {};
  UINT captions[kMaxPages] = {};
  int n = pObject->GetPropertyPages(classes, captions);
  if (n > kMaxPages) n = kMaxPages;
  for (int i = 0; i < n; ++i) {
    CObject* pMade = classes[i] != nullptr ? classes[i]->CreateObject() : nullptr;
    CObjectPerpertySheet* pPage = dynamic_cast<CObjectPerpertySheet*>(pMade);
    if (pPage == nullptr) {
      // A page class the program does not have (or no page class) cannot be shown: the page
      // is left out, and the other pages keep the indexes the object gave them.
      delete pMade;
      continue;
    }
    // The caption comes from the object's list, not from the page's template.
    pPage->m_strCaption.LoadString(captions[i]);
    pPage->m_psp.dwFlags |= PSP_USETITLE;
    pPage->m_psp.pszTitle = pPage->m_strCaption;
    pPage->m_pObject = pObject;
    pObject->GetPropertyData(i, PropertyPageArgument(pPage));
    m_ownPages.push_back(pPage);
    m_pageIndexes.push_back(i);
    AddPage(pPage);
  }
}

CDlgProperty::~CDlgProperty() {
  if (GetSafeHwnd() != nullptr) DestroyWindow();
  for (CObjectPerpertySheet* pPage : m_ownPages) delete pPage;
}

CObjectPerpertySheet* CDlgProperty::GetPropertyPage(int nPage) const {
  return nPage >= 0 && nPage < (int)m_ownPages.size() ? m_ownPages[nPage] : nullptr;
}

int CDlgProperty::GetObjectPageIndex(int nPage) const {
  return nPage >= 0 && nPage < (int)m_pageIndexes.size() ? m_pageIndexes[nPage] : -1;
}

BOOL CDlgProperty::EndForPick(int nReturnPage) {
  CPropertyPage* pActive = GetActivePage();
  if (pActive != nullptr && pActive->GetSafeHwnd() != nullptr && !pActive->UpdateData(TRUE)) return FALSE;
  m_nReturnPage = nReturnPage;
  EndDialog(PROPERTY_SHEET_PICK);
  return TRUE;
}

INT_PTR CDlgProperty::DoModal() {
  m_psh.dwFlags &= ~PSH_HASHELP;
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  if (m_bRunBefore) SetActivePage(m_nReturnPage);
  m_bRunBefore = TRUE;
  for (;;) {
    const INT_PTR r = CKitPropertySheet::DoModal();
    if (r != IDOK) return r;
    bool bAccepted = true;
    for (int i = 0; i < (int)m_ownPages.size() && bAccepted; ++i) {
      CObjectPerpertySheet* pPage = m_ownPages[i];
      if (!pPage->IsPageChanged()) continue;
      if (!m_pObject->SetPropertyData(m_pageIndexes[i], PropertyPageArgument(pPage)))
        bAccepted = false;
      else
        m_bAppliedPages = TRUE;
    }
    if (bAccepted) return IDOK;
    // Refused: the sheet comes back with the pages as the user left them (their members
    // still hold the entries; the object does not fill them again).
  }
}
