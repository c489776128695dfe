// CKitPropSheetPane: the pane of a property sheet's Outlook look. Its buttons stand for the
// sheet's pages in order; a click makes the button's page the sheet's active page.
#pragma once

#include "uilib/toolbars/toolbar/kitoutlookbarpane.h"

class CPropertySheet;

class CKitPropSheetPane : public CKitOutlookBarPane {
  DECLARE_DYNAMIC(CKitPropSheetPane)
 public:
  CPropertySheet* m_pParent = nullptr;  // the sheet whose pages the buttons stand for

 protected:
  BOOL OnSendCommand(const CKitToolbarButton* pButton) override;
};
