/*
 * Stateless helpers for dialogs with numbering fields. One group builds the template text that
 * stores a number's format, another exchanges fields in the DDX manner: prepare the control,
 * convert, and on bad input show a message and call Fail, which throws and so ends the caller's
 * whole exchange. The rest enables groups of controls and passes spin steps on to the engine's
 * helpers.
 */
#include "editor/dialogs/numberingfields.h"

#include <cstdlib>

#include "engine/mmfield.h"
#include "engine/spinedit.h"
#include "platform/app/afxmsg.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/controls.h"
#include "platform/controls/ctlwrap.h"
#include "platform/app/ddx.h"
#include "platform/app/wnd.h"
#include "platform/core/msgbox.h"
#include "resources/resource.h"

// Swaps 0 and 1 and passes every other value through, -1 included.
int NumberAlignCodeOfListIndex(int nIndex) {
  if (nIndex == 0) return 1;
  if (nIndex == 1) return 0;
  return nIndex;
}

// The swap undoes itself, so one function serves both directions.
int NumberAlignListIndexOfCode(int nCode) { return NumberAlignCodeOfListIndex(nCode); }

CString DoublePercentSigns(const CString& str) {
  CString strOut;
  for (int i = 0; i < str.GetLength(); ++i) {
    if (str[i] == '%') strOut += '%';
    strOut += str[i];
  }
  return strOut;
}

CString BuildNumberOwnPart(const CString& strPrefix, int nStyle, const CString& strSuffix) {
  CString str;
  // "%%" in the format writes one percent sign: prefix "(", style 0 and suffix ")" give "(%0%)". A
  // "50%" typed as prefix is stored as "50%%", apart from the signs that enclose the style.
  str.Format("%s%%%d%%%s", (LPCSTR)DoublePercentSigns(strPrefix), nStyle, (LPCSTR)DoublePercentSigns(strSuffix));
  return str;
}

CString BuildNumberLevelPart(const CString& strPrefix, int nStyle, int nLevel, const CString& strSuffix) {
  CString str;
  // The "#" opens the part, and nLevel is written counting from 0: style 1, level 0 and suffix "."
  // give "#%1.0%.".
  str.Format("#%s%%%d.%d%%%s", (LPCSTR)DoublePercentSigns(strPrefix), nStyle, nLevel,
             (LPCSTR)DoublePercentSigns(strSuffix));
  return str;
}

void DDX_Millimetres(CDataExchange* pDX, int nIDC, int& nHundredths, int nMin, int nMax) {
  // Needed for saving too, as it records the control that Fail gives the focus to.
  HWND hCtrl = pDX->PrepareEditCtrl(nIDC);
  CWnd* pDlg = pDX->m_pDlgWnd;
  if (!pDX->m_bSaveAndValidate) {
    pDlg->SetDlgItemText(nIDC, HundredthsToMillimetreText(nHundredths));
    return;
  }
  (void)hCtrl;
  CString strText;
  pDlg->GetDlgItemText(nIDC, strText);
  int nValue = 0;
  if (MillimetreTextToHundredths(strText, nMin, nMax, &nValue)) {
    nHundredths = nValue;
    return;
  }
  char* pEnd = nullptr;
  const char* psz = strText;
  // The conversion has already failed; parsing again only picks the message. With a limit of 320
  // mm, "400" is read to its end and gets the range message, while "4x" or an empty field gets the
  // one for text that is no number.
  strtod(psz, &pEnd);
  while (pEnd != nullptr && pEnd != psz && (*pEnd == ' ' || *pEnd == '\t')) ++pEnd;
  if (pEnd != nullptr && pEnd != psz && *pEnd == '\0')
    AfxDDXMessage(AFX_IDP_PARSE_REAL_RANGE, HundredthsToMillimetreText(nMin), HundredthsToMillimetreText(nMax));
  else
    AfxDDXMessage(AFX_IDP_PARSE_REAL);
  pDX->Fail();
}

void DDX_NumberAffix(CDataExchange* pDX, int nIDC, CString& str) {
  pDX->PrepareEditCtrl(nIDC);
  DDX_Text(pDX, nIDC, str);
  // Checked only when saving, so a stored text with "#" can still be shown. str already holds the
  // rejected text when Fail throws.
  if (pDX->m_bSaveAndValidate && str.Find('#') >= 0) {
    CString strMessage;
    if (!strMessage.LoadString(IDS_NUMBER_AFFIX_HASH)) strMessage = "编号的前缀和后缀中不能含有字符“#”";
    AfxMessageBox(strMessage, MB_ICONEXCLAMATION);
    pDX->Fail();
  }
}

void EnableDlgControls(CWnd* pDlg, std::initializer_list<int> ids, BOOL bEnable) {
  // Ids the dialog lacks are skipped, so dialogs with different sets of controls can share one
  // list.
  for (int nID : ids)
    if (CWnd* pCtrl = pDlg->GetDlgItem(nID)) pCtrl->EnableWindow(bEnable);
}

void EnableNumberingFields(CWnd* pDlg, BOOL bOn, BOOL bNumber, int nAlignIndex) {
  EnableDlgControls(pDlg,
                    {IDC_NUM_SYMBOL_RADIO, IDC_NUM_NUMBER_RADIO, IDC_NUM_ALIGN_LABEL, IDC_NUM_ALIGN,
                     IDC_NUM_INDENT_LABEL, IDC_NUM_INDENT, IDC_NUM_INDENT_SPIN, IDC_NUM_INDENT_UNIT, IDC_NUM_HANG,
                     IDC_NUM_FONT, IDC_NUM_PARAGRAPH},
                    bOn);
  EnableDlgControls(pDlg, {IDC_NUM_LENGTH_LABEL, IDC_NUM_LENGTH, IDC_NUM_LENGTH_SPIN, IDC_NUM_LENGTH_UNIT},
                    bOn && nAlignIndex >= NUMBER_ALIGN_FIRST_FIXED_LENGTH);
  // Symbol and number fields exclude each other; with bOn false both groups are disabled.
  EnableDlgControls(pDlg, {IDC_NUM_SYMBOL, IDC_NUM_SYMBOL_SELECT}, bOn && !bNumber);
  EnableDlgControls(pDlg,
                    {IDC_NUM_STYLE_LABEL, IDC_NUM_STYLE, IDC_NUM_PREFIX_LABEL, IDC_NUM_PREFIX, IDC_NUM_SUFFIX_LABEL, IDC_NUM_SUFFIX,
                     IDC_NUM_START_LABEL, IDC_NUM_START, IDC_NUM_START_SPIN},
                    bOn && bNumber);
}

void SpinDlgEditInt(CWnd* pDlg, int nEditID, tagNMHDR* pNMHDR, LRESULT* pResult, int nMin, int nMax, int nStep) {
  CEdit edit;
  HWND hEdit = nullptr;
  pDlg->GetDlgItem(nEditID, &hEdit);
  // If the edit is missing, *pResult is left untouched.
  if (hEdit == nullptr || !edit.Attach(hEdit)) return;
  SpinEditInt(reinterpret_cast<NMUPDOWN*>(pNMHDR), &edit, nMin, nMax, pResult, nStep);
  // Releases the dialog's edit before the local wrapper is destroyed, which would otherwise
  // destroy the control.
  edit.Detach();
}

void SpinDlgEditDouble(CWnd* pDlg, int nEditID, tagNMHDR* pNMHDR, LRESULT* pResult, double dMin, double dMax,
                       double dStep) {
  CEdit edit;
  HWND hEdit = nullptr;
  pDlg->GetDlgItem(nEditID, &hEdit);
  if (hEdit == nullptr || !edit.Attach(hEdit)) return;
  // dMin, dMax and dStep are in the unit of the edit's text, not in hundredths.
  SpinEditDouble(reinterpret_cast<NMUPDOWN*>(pNMHDR), &edit, dMin, dMax, pResult, dStep);
  edit.Detach();
}
