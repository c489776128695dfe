#include "uilib/outlook/kitpropsheetpane.h"

#include "platform/app/propsheet.h"
#include "platform/app/cmdtarget.h"

IMPLEMENT_DYNAMIC(CKitPropSheetPane, CKitOutlookBarPane)

BOOL CKitPropSheetPane::OnSendCommand(const CKitToolbarButton* pButton) {
  const int iButton = ButtonToIndex(pButton);
  if (m_pParent == nullptr || iButton < 0 || iButton >= m_pParent->GetPageCount()) return FALSE;
  CWaitCursor wait;
  // The sheet's page change checks the button (a page that refuses to be left keeps its own).
  m_pParent->SetActivePage(iButton);
  return TRUE;
}
