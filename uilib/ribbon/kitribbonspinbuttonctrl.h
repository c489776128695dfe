// The spin buttons of a ribbon edit box: the library's spin buttons beside the box, its buddy.
// Each step commits the box's text to the item and posts the item's command; once the step
// has written the new number into the box, the item gives that number to the other boxes of
// its command.
#pragma once

#include "uilib/controls/kitspinbuttonctrl.h"

class CKitRibbonEdit;

class CKitRibbonSpinButtonCtrl : public CKitSpinButtonCtrl {
  DECLARE_DYNAMIC(CKitRibbonSpinButtonCtrl)

 public:
  explicit CKitRibbonSpinButtonCtrl(CKitRibbonEdit& edit);

  CKitRibbonEdit& GetOwnerRibbonEdit() const { return m_edit; }

  // Copied from the item at each layout: the buttons sit on the quick access toolbar.
  BOOL m_bQuickAccessMode = FALSE;

 protected:
  afx_msg void OnDeltaPos(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void VScroll(UINT nSBCode, UINT nPos);
  DECLARE_MESSAGE_MAP()

  CKitRibbonEdit& m_edit;
};
