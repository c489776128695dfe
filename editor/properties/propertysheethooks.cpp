/*
 * Runs the property sheet modally, reusing a kept one only for the same object, and turns its
 * ending into a result the caller can act on.
 */
#include "editor/properties/propertysheethooks.h"

#include "editor/properties/dlgproperty.h"
#include "engine/dialoghooks.h"
#include "platform/win/winuser.h"

int RunObjectPropertySheetDialog(CDrawObject* pObject, CWnd* pKeptSheet, CWnd** ppSheet) {
  CDlgProperty* pSheet = dynamic_cast<CDlgProperty*>(pKeptSheet);
  if (pSheet == nullptr || pSheet->GetObject() != pObject) pSheet = new CDlgProperty(pObject);
  if (ppSheet != nullptr) *ppSheet = pSheet;
  const INT_PTR r = pSheet->DoModal();
  int nResult = (int)r;
  // Asked before the sheet is deleted: pages already applied have changed the object despite the
  // cancel.
  if (r != IDOK && r != PROPERTY_SHEET_PICK)
    nResult = pSheet->HasAppliedPages() ? PROPERTY_SHEET_CANCELLED_CHANGED : IDCANCEL;
  // Without a place to hand the sheet to, the caller cannot keep it.
  if (ppSheet == nullptr) delete pSheet;
  return nResult;
}

CDrawObject* GetObjectOfPropertySheet(CWnd* pSheet) {
  CDlgProperty* p = dynamic_cast<CDlgProperty*>(pSheet);
  return p != nullptr ? p->GetObject() : nullptr;
}
