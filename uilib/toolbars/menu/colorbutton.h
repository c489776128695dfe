// CColorButton: one cell of a colour bar: a colour cell, the automatic entry, the other-colours
// entry, a caption (the document colours' heading), a document colour or the current-colour
// cell beside the other-colours entry. Its text holds the automatic label, the other-colours
// label or the caption.
#pragma once

#include "uilib/commands/kittoolbarbutton.h"

class CKitColorBar;

class CColorButton : public CKitToolbarButton {
  DECLARE_SERIAL(CColorButton)
 public:
  CColorButton();
  // A cell; a null name is stored as empty.
  CColorButton(COLORREF color, BOOL bIsAutomatic, BOOL bIsOther, LPCSTR lpszColorName, BOOL bHighlight = FALSE,
               BOOL bIsDocument = FALSE, BOOL bIsOtherColor = FALSE);
  // A caption cell (colour -1).
  CColorButton(LPCSTR lpszColorName, BOOL bIsDocument = FALSE);

  void OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* pImages, BOOL bHorz = TRUE, BOOL bCustomizeMode = FALSE,
              BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
  void OnChangeParentWnd(CWnd* pWndParent) override;
  void CopyFrom(const CKitToolbarButton& src) override;
  // The tooltip: none when disabled or tooltips are off; the cell's text, or for a plain colour
  // cell its stored name, or "Hex={RR,GG,BB}".
  BOOL GetTipText(CString& strText) const;
  // The bar asks the cell under the cursor for its tooltip: that text, in a new buffer the tool
  // information takes (freed with free()).
  BOOL OnToolHitTest(const CWnd* pWnd, tagTOOLINFOA* pTI) override;

  COLORREF m_Color = (COLORREF)-1;
  BOOL m_bHighlight = FALSE;
  BOOL m_bIsAutomatic = FALSE;
  BOOL m_bIsOther = FALSE;
  BOOL m_bIsLabel = FALSE;
  BOOL m_bIsDocument = FALSE;
  BOOL m_bIsOtherColor = FALSE;  // the current-colour cell beside the other-colours entry
  CKitColorBar* m_pParentBar = nullptr;
};
