// CHelpComboBoxButton: the help search box a menu bar can carry at its right end: a drop-down
// combo box without image that shows its prompt while it is empty.
//
// Archive (after the combo box button's fields): the prompt string.
#pragma once

#include "platform/core/cstring.h"
#include "uilib/toolbars/toolbar/kittoolbarcomboboxbutton.h"

class CHelpComboBoxButton : public CKitToolbarComboBoxButton {
  DECLARE_SERIAL(CHelpComboBoxButton)
 public:
  CHelpComboBoxButton() = default;
  CHelpComboBoxButton(UINT uiID, int iWidth, LPCSTR lpszPrompt);

  void CopyFrom(const CKitToolbarButton& src) override;
  void Serialize(CArchive& ar) override;
  void OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* pImages, BOOL bHorz = TRUE, BOOL bCustomizeMode = FALSE,
              BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
  CString GetPrompt() const override { return m_strPrompt; }

 protected:
  CString m_strPrompt;
};
