// CCalculatorButton and CCalculatorDisplay: a key of the library's calculator and its display
// line. A key knows its operation, the keys of the keyboard that press it (characters, or
// virtual keys, optionally with Ctrl) and whether it is one of the caller's extra commands.
// Both draw through the visual manager.
#pragma once

#include "uilib/commands/kittoolbarbutton.h"

class CKitCalculator;

class CCalculatorButton : public CKitToolbarButton {
  DECLARE_SERIAL(CCalculatorButton)
 public:
  CCalculatorButton() = default;
  // A key: its text, operation code (0 for digits), keyboard codes (0: none), whether they are
  // virtual keys and whether Ctrl must be held.
  CCalculatorButton(LPCSTR lpszText, UINT uiOperation, UINT uiKey1, UINT uiKey2 = 0, BOOL bVirtualKey = FALSE,
                    BOOL bCtrl = FALSE, BOOL bExtraCommand = FALSE);

  void OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* pImages, BOOL bHorz = TRUE, BOOL bCustomizeMode = FALSE,
              BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
  void OnChangeParentWnd(CWnd* pWndParent) override;
  void CopyFrom(const CKitToolbarButton& src) override;
  BOOL IsEditable() override { return FALSE; }

  // Whether the key answers the keyboard code.
  BOOL MatchesKey(UINT uiCode, BOOL bVirtualKey, BOOL bCtrlDown) const;
  BOOL IsDigit() const { return m_nDigit >= 0; }
  int GetDigit() const { return m_nDigit; }
  UINT GetOperation() const { return m_uiOperation; }
  BOOL IsExtraCommand() const { return m_bExtraCommand; }

 protected:
  int m_nDigit = -1;
  UINT m_uiOperation = 0;
  UINT m_uiKey1 = 0;
  UINT m_uiKey2 = 0;
  CKitCalculator* m_pCalculator = nullptr;
  BOOL m_bVirtualKey = FALSE;
  BOOL m_bCtrl = FALSE;
  BOOL m_bExtraCommand = FALSE;
};

class CCalculatorDisplay : public CKitToolbarButton {
  DECLARE_SERIAL(CCalculatorDisplay)
 public:
  CCalculatorDisplay() { m_strText = "0"; }

  void OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* pImages, BOOL bHorz = TRUE, BOOL bCustomizeMode = FALSE,
              BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
  void OnChangeParentWnd(CWnd* pWndParent) override;
  BOOL IsEditable() override { return FALSE; }

  BOOL m_bMemory = FALSE;  // the memory holds a value: "M" shows at the left

 protected:
  CKitCalculator* m_pCalculator = nullptr;
};
