// CKitURLLinkButton: a borderless, transparent library button drawn as a hyperlink (underlined,
// in the link colour, the hot-link colour under the mouse, with the hand cursor) whose click
// opens its address (or its own text when it has none, after the prefix) through the shell.
#pragma once

#include "uilib/controls/kitbutton.h"

class CKitURLLinkButton : public CKitButton {
  DECLARE_DYNCREATE(CKitURLLinkButton)
 public:
  CKitURLLinkButton();

  void SetURL(LPCSTR lpszURL) { m_strURL = lpszURL ? lpszURL : ""; }
  void SetURLPrefix(LPCSTR lpszPrefix) { m_strPrefix = lpszPrefix ? lpszPrefix : ""; }
  const CString& GetURL() const { return m_strURL; }
  // What a click opens: the prefix and the address, or the window text without an address.
  CString GetTarget() const;
  virtual CSize SizeToContent(BOOL bVCenter, BOOL bHCenter);
  using CKitButton::SizeToContent;

  BOOL m_bMultilineText = FALSE;
  BOOL m_bAlwaysUnderlineText = TRUE;
  BOOL m_bDefaultClickProcess = TRUE;

 protected:
  void OnDraw(CDC* pDC, const CRect& rect, UINT uiState) override;
  void OnDrawFocusRect(CDC* pDC, const CRect& rectClient) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

  afx_msg BOOL OnClicked();
  DECLARE_MESSAGE_MAP()

  CString m_strURL;
  CString m_strPrefix;
  CRect m_rectItem;  // the item rectangle of the paint under way
};
