/*
 * Exchanges a point's kind, size, height and direction, and shows the last two rows only while an
 * arrow kind is selected. One handler does the showing, once at the start and again at each change
 * of the list. It asks the list itself, because m_nKind follows the screen only when the page
 * saves.
 */
#include "editor/properties/propertyuserdefinepoint.h"

#include "editor/properties/keptnumber.h"
#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "platform/controls/controls.h"
#include "platform/app/wnd.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNCREATE(CPropertyUserDefinePoint, CObjectPerpertySheet)

BEGIN_MESSAGE_MAP(CPropertyUserDefinePoint, CObjectPerpertySheet)
ON_CBN_SELCHANGE(CPropertyUserDefinePoint::IDC_POINT_KIND, &CPropertyUserDefinePoint::OnPointKindChanged)
END_MESSAGE_MAP()

CPropertyUserDefinePoint::CPropertyUserDefinePoint() : CObjectPerpertySheet(IDD, 0) {}

BOOL CPropertyUserDefinePoint::OnInitDialog() {
  CObjectPerpertySheet::OnInitDialog();
  // Comes after the base call, whose first exchange selects m_nKind in the list that the handler
  // reads.
  OnPointKindChanged();
  return TRUE;
}

void CPropertyUserDefinePoint::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_CBIndex(pDX, IDC_POINT_KIND, m_nKind);
  DDX_TextKept(pDX, IDC_POINT_SIZE, m_dSize, 0.1, m_strSize);
  DDV_MinMaxDouble(pDX, m_dSize, 0.1, 100);
  DDX_TextKept(pDX, IDC_POINT_HEIGHT, m_dHeight, 0, m_strHeight);
  DDV_MinMaxDouble(pDX, m_dHeight, 0.1, 2.5);
  DDX_TextKept(pDX, IDC_POINT_DIRECTION, m_dDirection, 0.01, m_strDirection);
  DDV_MinMaxDouble(pDX, m_dDirection, 0, 360);
}

void CPropertyUserDefinePoint::OnPointKindChanged() {
  const int nKind = (int)SendDlgItemMessage(IDC_POINT_KIND, CB_GETCURSEL, 0, 0);
  // With nothing selected the list answers -1, which lies outside 6 to 8 and hides the rows.
  const int nShow = nKind >= FIRST_ARROW_KIND && nKind <= LAST_ARROW_KIND ? SW_SHOW : SW_HIDE;
  for (UINT nId : {IDC_POINT_HEIGHT, IDC_POINT_HEIGHT_LABEL, IDC_POINT_HEIGHT_UNIT, IDC_POINT_DIRECTION,
                   IDC_POINT_DIRECTION_LABEL, IDC_POINT_DIRECTION_UNIT}) {
    if (CWnd* pWnd = GetDlgItem(nId)) pWnd->ShowWindow(nShow);
  }
}
