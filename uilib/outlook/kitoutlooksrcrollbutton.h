// CKitOutlookSrcrollButton: one of the two page scroll buttons of an Outlook page window, a push
// button drawn like a page button (the look's page-button face and border, hot and pushed).
#pragma once

#include "uilib/controls/kitbutton.h"

class CKitOutlookSrcrollButton : public CKitButton {
  DECLARE_DYNAMIC(CKitOutlookSrcrollButton)
 public:
  CKitOutlookSrcrollButton();

 protected:
  void OnFillBackground(CDC* pDC, const CRect& rectClient) override;
  void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState) override;
};
