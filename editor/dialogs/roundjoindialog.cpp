/*
 * Asks for one radius and holds typed and spun values to the same range. The upper limit is read
 * from m_dMaxRadius at each use, so the caller can set it after construction.
 */
#include "editor/dialogs/roundjoindialog.h"

#include "engine/spinedit.h"
#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "platform/controls/commctrl.h"
#include "resources/resource.h"

namespace {
const double kMinRadius = 1.0;
}  // namespace

BEGIN_MESSAGE_MAP(CRoundJoinDialog, CDialog)
  ON_NOTIFY(UDN_DELTAPOS, CRoundJoinDialog::IDC_RADIUS_SPIN, &CRoundJoinDialog::OnSpinRadius)
END_MESSAGE_MAP()

CRoundJoinDialog::CRoundJoinDialog(CWnd* pParent)
    : CDialog(IDD_ROUND_JOIN, pParent), m_dRadius(3.0), m_dMaxRadius(500.0) {}

void CRoundJoinDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // Attaches the edit control that OnSpinRadius passes on.
  DDX_Control(pDX, IDC_RADIUS, m_editRadius);
  DDX_Text(pDX, IDC_RADIUS, m_dRadius);
  DDV_MinMaxDouble(pDX, m_dRadius, kMinRadius, m_dMaxRadius);
}

void CRoundJoinDialog::OnSpinRadius(tagNMHDR* pNMHDR, LRESULT* pResult) {
  // The cast is valid because a UDN_DELTAPOS notification carries an NM_UPDOWN, whose first member
  // is the NMHDR.
  SpinEditDouble(reinterpret_cast<NM_UPDOWN*>(pNMHDR), &m_editRadius, kMinRadius, m_dMaxRadius, pResult, 1.0);
}
