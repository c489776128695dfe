/*
 * Edits a dimension mark's text placement and distances, keeping the visible controls in step with
 * the chosen kind. DoDataExchange moves the record to and from the controls, while the two radio
 * handlers update m_nOutside at once and call UpdateLayout, which reads that member and not the
 * buttons. The member must therefore be current before UpdateLayout runs.
 */
#include "editor/properties/propertydimension.h"

#include "editor/properties/pagespin.h"
#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "platform/app/wnd.h"
#include "platform/controls/commctrl.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNCREATE(CPropertyDimension, CObjectPerpertySheet)
IMPLEMENT_DYNCREATE(CPropertyDimensionVert, CPropertyDimension)

BEGIN_MESSAGE_MAP(CPropertyDimension, CObjectPerpertySheet)
ON_BN_CLICKED(CPropertyDimension::IDC_INSIDE, &CPropertyDimension::OnInsideClicked)
ON_BN_CLICKED(CPropertyDimension::IDC_OUTSIDE, &CPropertyDimension::OnOutsideClicked)
ON_NOTIFY_RANGE(UDN_DELTAPOS, CPropertyDimension::IDC_GAP_SPIN, CPropertyDimension::IDC_TEXT_BLANK_SPIN,
                &CPropertyDimension::OnDistanceSpin)
END_MESSAGE_MAP()

CPropertyDimension::CPropertyDimension() : CObjectPerpertySheet(IDD, 0) {}

// The base call comes first because it loads the controls; the layout is then set from the
// record's kind.
BOOL CPropertyDimension::OnInitDialog() {
  CObjectPerpertySheet::OnInitDialog();
  UpdateLayout();
  return TRUE;
}

void CPropertyDimension::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  // The group is named by its first button, so inside is 0 and outside is 1, the same values the
  // click handlers store.
  DDX_Radio(pDX, IDC_INSIDE, m_nOutside);
  DDX_Text(pDX, IDC_GAP, m_dGap);
  DDV_MinMaxDouble(pDX, m_dGap, 0, 10);
  DDX_Text(pDX, IDC_END_BLANK, m_dEndBlank);
  DDV_MinMaxDouble(pDX, m_dEndBlank, 0, 10);
  DDX_CBIndex(pDX, IDC_INSIDE_POSITION, m_nInsidePosition);
  DDX_CBIndex(pDX, IDC_OUTSIDE_POSITION, m_nOutsidePosition);
  DDX_Text(pDX, IDC_TEXT_DISTANCE, m_dTextDistance);
  DDV_MinMaxDouble(pDX, m_dTextDistance, 0, 10);
  DDX_Text(pDX, IDC_TEXT_BLANK, m_dTextBlank);
  DDV_MinMaxDouble(pDX, m_dTextBlank, 0, 10);
}

// Sets the member directly rather than running a full exchange, so switching kind neither reads
// nor checks half-typed distances.
void CPropertyDimension::OnInsideClicked() {
  m_nOutside = 0;
  UpdateLayout();
}

void CPropertyDimension::OnOutsideClicked() {
  m_nOutside = 1;
  UpdateLayout();
}

// For example, up-down 1540 steps edit 1539. A new up-down in this range must keep that numbering.
void CPropertyDimension::OnDistanceSpin(UINT nId, NMHDR* pNMHDR, LRESULT* pResult) {
  // Each up-down sits right after its edit.
  SpinPageEditDouble(this, (int)nId - 1, pNMHDR, pResult, 0, 10, 1);
}

// Swaps the two position lists and enables the text rows for an outside text. Hidden and disabled
// controls keep their contents, so switching back and forth loses nothing.
void CPropertyDimension::UpdateLayout() {
  const bool bOutside = m_nOutside != 0;
  if (CWnd* p = GetDlgItem(IDC_INSIDE_POSITION)) p->ShowWindow(bOutside ? SW_HIDE : SW_SHOW);
  if (CWnd* p = GetDlgItem(IDC_OUTSIDE_POSITION)) p->ShowWindow(bOutside ? SW_SHOW : SW_HIDE);
  for (UINT nId : {IDC_TEXT_DISTANCE_LABEL, IDC_TEXT_BLANK_LABEL, IDC_TEXT_DISTANCE, IDC_TEXT_BLANK,
                   IDC_TEXT_DISTANCE_UNIT, IDC_TEXT_BLANK_UNIT, IDC_TEXT_DISTANCE_SPIN, IDC_TEXT_BLANK_SPIN}) {
    if (CWnd* p = GetDlgItem(nId)) p->EnableWindow(bOutside);
  }
}
