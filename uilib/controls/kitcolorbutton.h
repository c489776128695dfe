// CKitColorButton: the colour picker of dialogs. An owner-drawn push button that shows its
// colour in a framed box (for the automatic colour -1, with an automatic label a square swatch
// beside the label) with a drop-down arrow part on its right, and opens a colour popup under
// itself on a left press, Space or Down. The popup's colour bar hands the chosen colour back
// through ApplyChosenColor, which tells the parent with BN_CLICKED.
//
// The colour popup belongs to the menu classes of the toolbar library, above this one: it
// installs m_pfnCreatePopup, and until it does the button opens nothing.
#pragma once

#include "platform/core/coll_array.h"
#include "platform/core/coll_list.h"
#include "platform/gdi/afxgdi.h"
#include "uilib/controls/kitbutton.h"

class CKitColorButton : public CKitButton {
  DECLARE_DYNAMIC(CKitColorButton)
 public:
  CKitColorButton();
  ~CKitColorButton() override;

  // The colours become the palette's entries, and the button's own palette is rebuilt from it.
  void SetPalette(CPalette* pPalette);
  void SetColor(COLORREF color);
  COLORREF GetColor() const { return m_Color; }
  void SetDocumentColors(LPCSTR lpszLabel, const CList<COLORREF, COLORREF>& lstColors);
  // The label (null: none) and colour of the automatic entry; the enable flag does not change
  // what is stored.
  void EnableAutomaticButton(LPCSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable = TRUE);
  // The label (null: none) of the other-colours entry and whether it opens the library's dialog.
  void EnableOtherButton(LPCSTR lpszLabel, BOOL bAltColorDlg = TRUE, BOOL bEnable = TRUE);

  // SetColor, then WM_COMMAND (id, BN_CLICKED) to the parent.
  virtual void ApplyChosenColor(COLORREF color);
  // Opens the popup, or closes an open one without a change.
  virtual void TogglePopup();

  CSize SizeToContent(BOOL bCalcOnly = FALSE) override;

  // Makes and shows the popup of the button under the rectangle (screen coordinates); the popup
  // window, or null when it could not be made. Installed by the colour popup.
  static CWnd* (*m_pfnCreatePopup)(CKitColorButton* pButton, const CRect& rectScreen);
  // The popup tells the button it is gone.
  void OnPopupDestroyed() { m_pPopup = nullptr; }
  CWnd* GetPopup() const { return m_pPopup; }

  const CArray<COLORREF, COLORREF>& GetColors() const { return m_Colors; }
  const CList<COLORREF, COLORREF>& GetDocColors() const { return m_lstDocColors; }
  COLORREF GetAutomaticColor() const { return m_ColorAutomatic; }
  const CString& GetAutomaticText() const { return m_strAutoColorText; }
  const CString& GetOtherText() const { return m_strOtherText; }
  const CString& GetDocColorsText() const { return m_strDocColorsText; }
  BOOL UsesLibraryDialog() const { return m_bAltColorDlg; }
  CPalette* GetPalette() const { return m_pPalette; }

  BOOL m_bEnabledInCustomizeMode = FALSE;  // the popup opens and takes input in customization
  BOOL m_bAutoSetFocus = TRUE;             // the popup's colour bar takes the focus
  int m_nColumns = -1;                     // columns of the popup's bar (below 1: automatic)

 protected:
  void RebuildPalette(CPalette* pPalette);

  void OnFillBackground(CDC* pDC, const CRect& rectClient) override;
  void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState) override;
  void OnDrawFocusRect(CDC* pDC, const CRect& rectClient) override;
  void OnDraw(CDC* pDC, const CRect& rect, UINT uiState) override;

  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnSysColorChange();
  DECLARE_MESSAGE_MAP()

  COLORREF m_Color = RGB(0, 0, 0);
  COLORREF m_ColorAutomatic = (COLORREF)-1;
  CArray<COLORREF, COLORREF> m_Colors;
  CList<COLORREF, COLORREF> m_lstDocColors;
  CWnd* m_pPopup = nullptr;
  CString m_strOtherText;
  CString m_strDocColorsText;
  CString m_strAutoColorText;
  BOOL m_bAltColorDlg = TRUE;
  CPalette* m_pPalette = nullptr;
};
