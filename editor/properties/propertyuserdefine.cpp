/*
 * Exchanges the size rows of five basic shapes with the records their pages inherit. Each row is a
 * pair: DDX_TextKept moves the number, then DDV_MinMaxDouble checks it. The pair must stay
 * together, because a range check in MFC refers to the control exchanged just before it. The
 * string passed with each number is a page member, so it lasts from the showing pass to the saving
 * one, and no two rows share one.
 */
#include "editor/properties/propertyuserdefine.h"

#include "editor/properties/keptnumber.h"
#include "platform/app/ddx.h"
#include "platform/app/wnd.h"

IMPLEMENT_DYNCREATE(CPropertyUserDefineLine, CObjectPerpertySheet)
IMPLEMENT_DYNCREATE(CPropertyUserDefineAngle, CObjectPerpertySheet)
IMPLEMENT_DYNCREATE(CPropertyUserDefineCircle, CObjectPerpertySheet)
IMPLEMENT_DYNCREATE(CPropertyUserDefineRectangle, CObjectPerpertySheet)
IMPLEMENT_DYNCREATE(CPropertyUserDefineSquare, CObjectPerpertySheet)

CPropertyUserDefineLine::CPropertyUserDefineLine() : CObjectPerpertySheet(IDD, 0) {}

void CPropertyUserDefineLine::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_TextKept(pDX, IDC_USER_DEFINE_LENGTH, m_dLength, 0.1, m_strLength);
  // Both limits are allowed values: 1 and 5000 pass, 0.9 is refused.
  DDV_MinMaxDouble(pDX, m_dLength, 1, 5000);
  DDX_TextKept(pDX, IDC_USER_DEFINE_ANGLE, m_dDirection, 0.1, m_strDirection);
  // 0 and 360 both pass and neither is folded into the other here.
  DDV_MinMaxDouble(pDX, m_dDirection, 0, 360);
}

CPropertyUserDefineAngle::CPropertyUserDefineAngle() : CObjectPerpertySheet(IDD, 0) {}

void CPropertyUserDefineAngle::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_TextKept(pDX, IDC_USER_DEFINE_ANGLE, m_dOpening, 0.01, m_strOpening);
  DDV_MinMaxDouble(pDX, m_dOpening, 0, 180);
}

CPropertyUserDefineCircle::CPropertyUserDefineCircle() : CObjectPerpertySheet(IDD, 0) {}

BOOL CPropertyUserDefineCircle::OnInitDialog() {
  CObjectPerpertySheet::OnInitDialog();
  // DoDataExchange does not look at m_bEditable, so a disabled radius is still range-checked.
  if (CWnd* pEdit = GetDlgItem(IDC_USER_DEFINE_RADIUS)) pEdit->EnableWindow(m_bEditable != 0);
  return TRUE;
}

void CPropertyUserDefineCircle::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  // The step is 0 here, where the length rows pass 0.1, so the radius is not rounded for showing.
  DDX_TextKept(pDX, IDC_USER_DEFINE_RADIUS, m_dRadius, 0, m_strRadius);
  DDV_MinMaxDouble(pDX, m_dRadius, 1, 5000);
}

CPropertyUserDefineRectangle::CPropertyUserDefineRectangle() : CObjectPerpertySheet(IDD, 0) {}

void CPropertyUserDefineRectangle::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_TextKept(pDX, IDC_USER_DEFINE_LENGTH, m_dLength, 0.1, m_strLength);
  DDV_MinMaxDouble(pDX, m_dLength, 1, 5000);
  DDX_TextKept(pDX, IDC_USER_DEFINE_HEIGHT, m_dHeight, 0.1, m_strHeight);
  DDV_MinMaxDouble(pDX, m_dHeight, 1, 5000);
}

CPropertyUserDefineSquare::CPropertyUserDefineSquare() : CObjectPerpertySheet(IDD, 0) {}

void CPropertyUserDefineSquare::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_TextKept(pDX, IDC_USER_DEFINE_LENGTH, m_dSide, 0.1, m_strSide);
  DDV_MinMaxDouble(pDX, m_dSide, 1, 5000);
}
