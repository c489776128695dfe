// CDlgProperty: the one modal property sheet of every object, captioned "对象属性".
//
// The sheet knows no object kind: it asks the object for its pages (classes and caption
// string ids), makes them, lets the object fill each by its index (GetPropertyData) and, after
// OK, hands the pages back one by one (SetPropertyData) until the object accepts them all; a
// refused page shows the sheet again with the user's entries. Only pages the user changed are
// handed back: an untouched page changes nothing.
//
// A page may end the sheet with PROPERTY_SHEET_PICK (1447) after setting the return page, to
// let the user pick something in the document; the caller keeps the sheet and runs it again
// later, when it starts on the return page with every entry kept.
#pragma once

#include <vector>

#include "uilib/controls/kitpropertysheet.h"

class CDrawObject;
class CObjectPerpertySheet;

class CDlgProperty : public CKitPropertySheet {
  DECLARE_DYNAMIC(CDlgProperty)
 public:
  // Builds the sheet and its pages for the object; pParent null means the main window.
  explicit CDlgProperty(CDrawObject* pObject, CWnd* pParent = nullptr);
  // Deletes every page.
  ~CDlgProperty() override;

  // Runs the sheet and applies the changed pages: 1 when every page was accepted, otherwise
  // what ended the sheet (IDCANCEL, or PROPERTY_SHEET_PICK). A kept sheet starts on its
  // return page.
  INT_PTR DoModal() override;

  // A page's end of the sheet for a pick in the document: the active page's entries are taken
  // into its members (FALSE, with the framework's message, when they are not valid: the sheet
  // stays), the sheet is to come back on nReturnPage, and it ends with PROPERTY_SHEET_PICK.
  BOOL EndForPick(int nReturnPage);

  CDrawObject* GetObject() const { return m_pObject; }
  // The sheet's page nPage, and the index the object gave it (pages of classes the program
  // does not have are left out, so the two may differ).
  CObjectPerpertySheet* GetPropertyPage(int nPage) const;
  int GetObjectPageIndex(int nPage) const;
  // The page to start on when a kept sheet is shown again.
  int m_nReturnPage = 0;
  // Whether pages were handed back to the object before the sheet ended without OK (a
  // refused page, then Cancel): the object has changed even though the result is no IDOK.
  BOOL HasAppliedPages() const { return m_bAppliedPages; }

 private:
  CDrawObject* m_pObject;
  std::vector<CObjectPerpertySheet*> m_ownPages;
  std::vector<int> m_pageIndexes;
  BOOL m_bAppliedPages = FALSE;
  BOOL m_bRunBefore = FALSE;
};

// The page pointer as the objects' exchange receives it (model/propertypagerecords.h).
void* PropertyPageArgument(CObjectPerpertySheet* pPage);
