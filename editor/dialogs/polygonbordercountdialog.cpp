#include "editor/dialogs/polygonbordercountdialog.h"

#include "platform/app/ddx.h"
#include "platform/controls/commctrl.h"
#include "resources/resource.h"

CPolygonBorderCountDialog::CPolygonBorderCountDialog(CWnd* pParent)
    : CDialog(IDD_POLYGON_BORDER_COUNT, pParent), m_nSides(6) {}

BOOL CPolygonBorderCountDialog::AskSideCount(CWnd* pParent, int& nSides) {
  CPolygonBorderCountDialog dlg(pParent);
  dlg.m_nSides = nSides;
  if (dlg.DoModal() != IDOK) return FALSE;
  nSides = dlg.m_nSides;
  return TRUE;
}

void CPolygonBorderCountDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The up-down control is the edit's buddy and steps the number itself.
  DDX_Text(pDX, IDC_SIDE_COUNT, m_nSides);
  DDV_MinMaxInt(pDX, m_nSides, MIN_SIDES, MAX_SIDES);
}

BOOL CPolygonBorderCountDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // The up-down steps the edit's number itself, within the sides a polygon may have; left at
  // its own range (100 down to 0) its upper arrow would take a side away.
  SendDlgItemMessage(IDC_SIDE_COUNT_SPIN, UDM_SETRANGE32, MIN_SIDES, MAX_SIDES);
  return TRUE;
}
