/*
 * Exchanges the row choice and the text with the record; on saving it trims the text and stops at
 * the first check that fails.
 */
#include "editor/properties/propertytianziframe.h"

#include <cstdio>

#include "platform/app/ddx.h"
#include "platform/core/msgbox.h"

IMPLEMENT_DYNCREATE(CPropertyTianZiFrame, CObjectPerpertySheet)

CPropertyTianZiFrame::CPropertyTianZiFrame() : CObjectPerpertySheet(IDD, 0) {}

void CPropertyTianZiFrame::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_CBIndex(pDX, IDC_ROWS, m_nRowIndex);
  DDX_Text(pDX, IDC_TEXT, m_strText);
  if (!pDX->m_bSaveAndValidate) return;
  m_strText.Trim();
  // The length counts bytes, two to a character, so the message halves 254 and names 127.
  if (m_strText.GetLength() > MAX_TEXT_BYTES) {
    char sz[16];
    snprintf(sz, sizeof sz, "%d", MAX_TEXT_BYTES / 2);
    AfxDDXMessage(AFX_IDP_PARSE_STRING_SIZE, sz);
    pDX->Fail();
  }
  // Letters, digits, blanks and double-byte characters outside the Chinese range all have a
  // byte of 159 or less.
  for (int i = 0; i < m_strText.GetLength(); ++i) {
    // Without the cast a signed char would make a byte such as 0xB0 negative and refuse it.
    if ((BYTE)m_strText[i] <= 159) {
      AfxMessageBox("只能输入汉字。", MB_ICONEXCLAMATION);
      pDX->Fail();
    }
  }
}
