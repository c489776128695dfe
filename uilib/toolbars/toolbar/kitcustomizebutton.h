// CCustomizeButton: the "Toolbar Options" chevron a toolbar keeps as its last button. This is
// the small form the toolbar's layout needs: its customize command, the buttons the layout could
// not show (not owned), and the collapsed state in which it takes no room. It is never stored
// with the bar's buttons. Its menu and drawing come with the popup menu classes.
#pragma once

#include "platform/core/collections.h"
#include "uilib/toolbars/kittoolbarbutton.h"

class CCustomizeButton : public CKitToolbarButton {
  DECLARE_SERIAL(CCustomizeButton)
 public:
  CCustomizeButton() = default;
  CCustomizeButton(int iCustomizeCmdId, const CString& strCustomizeText);

  void CopyFrom(const CKitToolbarButton& src) override;
  SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
  BOOL CanBeStored() const override { return FALSE; }
  BOOL CanBeStretched() const override { return FALSE; }

  int GetCustomizeCmdId() const { return m_iCustomizeCmdId; }
  void SetCustomizeCmdId(int iCmd) { m_iCustomizeCmdId = iCmd; }
  const CString& GetCustomizeText() const { return m_strCustomizeText; }
  void SetCustomizeText(const CString& str) { m_strCustomizeText = str; }
  CObList& GetInvisibleButtons() { return m_listInvisible; }
  void SetCollapsed(BOOL bCollapsed) { m_bCollapsed = bCollapsed; }
  BOOL IsCollapsed() const { return m_bCollapsed; }

  // Width of the chevron across a horizontal bar (height along a vertical one).
  static constexpr int kChevronSize = 12;

 protected:
  int m_iCustomizeCmdId = 0;
  CString m_strCustomizeText;
  CObList m_listInvisible;
  BOOL m_bCollapsed = FALSE;
};
