/*
 * Lets the user pick the pages a box appears on and tie it to a heading level. OnInitDialog runs
 * the base set-up with its first exchange, reads the level kinds from the document, fills the
 * heading list from them and finally enables or disables the heading controls. That order matters,
 * since the last step reads a check box which the exchange has set.
 */
#include "editor/properties/propertyheaderfooter.h"

#include "editor/properties/keptnumber.h"
#include "engine/pelmora.h"
#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "platform/app/wnd.h"
#include "platform/controls/controls.h"
#include "platform/win/winuser.h"
#include "resources/resource.h"

IMPLEMENT_DYNCREATE(CPropertyHeaderFooter, CObjectPerpertySheet)

BEGIN_MESSAGE_MAP(CPropertyHeaderFooter, CObjectPerpertySheet)
ON_BN_CLICKED(CPropertyHeaderFooter::IDC_HEADING_RELATED, &CPropertyHeaderFooter::OnHeadingRelatedClicked)
END_MESSAGE_MAP()

CPropertyHeaderFooter::CPropertyHeaderFooter() : CObjectPerpertySheet(IDD, 0) {
  m_bFirstPage = m_bOddPages = m_bEvenPages = 0;
  m_nFirstListSel = -1;
}

void CPropertyHeaderFooter::ReadLevelKinds() {
  const CPelmora* pDocument = dynamic_cast<const CPelmora*>(m_pDocument);
  // Without a CPelmora document the kinds become 255, which OnInitDialog skips, so the heading
  // list stays empty.
  for (int i = 0; i < ENGINE_LEVEL_COUNT && i < 32; ++i)
    m_arrLevelKinds[i] = pDocument != nullptr ? pDocument->GetStyles().LevelItems()[i].m_nKind : (BYTE)255;
}

BOOL CPropertyHeaderFooter::OnInitDialog() {
  CObjectPerpertySheet::OnInitDialog();
  ReadLevelKinds();
  // The flag is saved and put back rather than cleared, so a set-up already under way stays
  // marked.
  const BOOL bSettingUp = m_bSettingUp;
  m_bSettingUp = TRUE;
  SendDlgItemMessage(IDC_HEADING, CB_RESETCONTENT, 0, 0);
  for (int i = 0; i < 32; ++i) {
    // Only kinds 0 and 1 are listed, so a list position is not a record index: kinds 0, 255, 1
    // give levels 1 and 3 at positions 0 and 1.
    if (m_arrLevelKinds[i] > 1) continue;
    CString strItem;
    strItem.Format(IDS_HEADING_LEVEL, i + 1);
    SendDlgItemMessage(IDC_HEADING, CB_ADDSTRING, 0, (LPARAM)(LPCSTR)strItem);
  }
  // This must equal the selection set below, because the kept exchange compares against it; -1
  // means an empty list with nothing selected.
  m_nHeadingShown = SendDlgItemMessage(IDC_HEADING, CB_GETCOUNT, 0, 0) > 0 ? 0 : -1;
  SendDlgItemMessage(IDC_HEADING, CB_SETCURSEL, (WPARAM)m_nHeadingShown, 0);
  m_bSettingUp = bSettingUp;
  OnHeadingRelatedClicked();
  return TRUE;
}

void CPropertyHeaderFooter::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  // The heading list is filled after the first exchange; until then it shows nothing.
  DDX_CBIndexKept(pDX, IDC_HEADING, m_nSecondListSel, m_nHeadingShown);
  DDX_CBIndex(pDX, IDC_APPEARANCE, m_nFirstListSel);
  DDX_Check(pDX, IDC_EVEN_PAGES, m_bEvenPages);
  DDX_Check(pDX, IDC_FIRST_PAGE, m_bFirstPage);
  DDX_Check(pDX, IDC_ODD_PAGES, m_bOddPages);
  DDX_Check(pDX, IDC_HEADING_RELATED, m_bRelatedToHeading);
}

void CPropertyHeaderFooter::OnHeadingRelatedClicked() {
  // Asks the button itself, as m_bRelatedToHeading follows a click only at the next saving
  // exchange.
  const BOOL bOn = IsDlgButtonChecked(IDC_HEADING_RELATED) == BST_CHECKED;
  for (UINT nId : {IDC_APPEARANCE, IDC_HEADING, IDC_HEADING_TEXT}) {
    if (CWnd* p = GetDlgItem(nId)) p->EnableWindow(bOn);
  }
}
