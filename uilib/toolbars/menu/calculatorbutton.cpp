// CCalculatorButton and CCalculatorDisplay: keys and display of the calculator.
#include "uilib/toolbars/menu/calculatorbutton.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/toolbars/menu/kitcalculator.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

IMPLEMENT_SERIAL(CCalculatorButton, CKitToolbarButton, 1)
IMPLEMENT_SERIAL(CCalculatorDisplay, CKitToolbarButton, 1)

namespace {
constexpr COLORREF kExtraCommandColor = RGB(255, 0, 255);
constexpr COLORREF kDigitColor = RGB(0, 0, 255);
constexpr COLORREF kOperationColor = RGB(255, 0, 0);
}  // namespace

// Only a one-character text from "0" to "9" with operation 0 makes a digit key: "7" gives m_nDigit
// 7. With any other operation code the same text leaves it at -1, and IsDigit answers FALSE.
CCalculatorButton::CCalculatorButton(LPCSTR lpszText, UINT uiOperation, UINT uiKey1, UINT uiKey2, BOOL bVirtualKey,
                                     BOOL bCtrl, BOOL bExtraCommand)
    : m_uiOperation(uiOperation),
      m_uiKey1(uiKey1),
      m_uiKey2(uiKey2),
      m_bVirtualKey(bVirtualKey),
      m_bCtrl(bCtrl),
      m_bExtraCommand(bExtraCommand) {
  m_strText = lpszText != nullptr ? lpszText : "";
  if (uiOperation == 0 && m_strText.GetLength() == 1 && m_strText[0] >= '0' && m_strText[0] <= '9')
    m_nDigit = m_strText[0] - '0';
  m_bText = TRUE;
  m_bImage = FALSE;
}

// m_pCalculator is left out, since it follows the parent window through OnChangeParentWnd. A new
// key field has to be added here or copies lose it.
void CCalculatorButton::CopyFrom(const CKitToolbarButton& src) {
  CKitToolbarButton::CopyFrom(src);
  if (auto* p = dynamic_cast<const CCalculatorButton*>(&src)) {
    m_nDigit = p->m_nDigit;
    m_uiOperation = p->m_uiOperation;
    m_uiKey1 = p->m_uiKey1;
    m_uiKey2 = p->m_uiKey2;
    m_bVirtualKey = p->m_bVirtualKey;
    m_bCtrl = p->m_bCtrl;
    m_bExtraCommand = p->m_bExtraCommand;
  }
}

void CCalculatorButton::OnChangeParentWnd(CWnd* pWndParent) {
  CKitToolbarButton::OnChangeParentWnd(pWndParent);
  // Null when the new parent is not a calculator; OnDraw then hands that null to the visual
  // manager.
  m_pCalculator = dynamic_cast<CKitCalculator*>(pWndParent);
}

// The flags are compared as numbers, so pass exactly TRUE or FALSE. Code 0 must be refused, as it
// would match the unused second key. Ctrl is only checked for keys that need it: a plain key also
// matches with Ctrl held.
BOOL CCalculatorButton::MatchesKey(UINT uiCode, BOOL bVirtualKey, BOOL bCtrlDown) const {
  if (m_bVirtualKey != bVirtualKey) return FALSE;
  if (uiCode == 0 || (uiCode != m_uiKey1 && uiCode != m_uiKey2)) return FALSE;
  return !m_bCtrl || bCtrlDown;
}

void CCalculatorButton::OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages*, BOOL, BOOL bCustomizeMode,
                               BOOL bHighlight, BOOL, BOOL) {
  // 0 is plain, 1 pressed and 2 highlighted. Pressed wins over highlighted, and customising draws
  // every key plain.
  int nState = 0;
  if (!bCustomizeMode) {
    if (m_nStyle & KIT_TBBS_PRESSED)
      nState = 1;
    else if (bHighlight)
      nState = 2;
  }
  // A FALSE answer ends the drawing here, leaving the key's text to the visual manager.
  if (!CKitVisualManager::GetInstance()->OnDrawCalculatorButton(pDC, rect, this, nState, m_pCalculator)) return;
  // The extra command test comes first, so such a key keeps its own colour even if it is a digit
  // or has operation 11.
  const COLORREF clrText = m_bExtraCommand                      ? kExtraCommandColor
                           : (IsDigit() || m_uiOperation == 11) ? kDigitColor
                                                                : kOperationColor;
  const COLORREF clrOld = pDC->SetTextColor(clrText);
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  CRect rectText = rect;
  pDC->DrawText(m_strText, rectText, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  pDC->SetBkMode(nOldMode);
  pDC->SetTextColor(clrOld);
}

void CCalculatorDisplay::OnChangeParentWnd(CWnd* pWndParent) {
  CKitToolbarButton::OnChangeParentWnd(pWndParent);
  m_pCalculator = dynamic_cast<CKitCalculator*>(pWndParent);
}

void CCalculatorDisplay::OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages*, BOOL, BOOL, BOOL, BOOL, BOOL) {
  if (!CKitVisualManager::GetInstance()->OnDrawCalculatorDisplay(pDC, rect, m_pCalculator)) return;
  CRect rectText = rect;
  rectText.DeflateRect(4, 2);
  const COLORREF clrOld = pDC->SetTextColor(g_KitGlobalData.colorWindowText);
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  // The number's area shrinks by the width of the "M" so the two stay apart: in a 100 pixel wide
  // rect the area is 4 to 96, and a 10 pixel "M" moves its left side to 14.
  if (m_bMemory) {
    const int cxM = pDC->GetTextExtent("M", 1).cx;
    pDC->DrawText("M", CRect(rectText), DT_SINGLELINE | DT_LEFT | DT_VCENTER);
    rectText.left += cxM;
  }
  pDC->DrawText(m_strText, rectText, DT_SINGLELINE | DT_RIGHT | DT_VCENTER);
  pDC->SetBkMode(nOldMode);
  pDC->SetTextColor(clrOld);
}
