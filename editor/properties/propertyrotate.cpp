/*
 * Exchanges one angle in degrees with an edit and refuses numbers outside 0 to 360, both ends
 * included.
 */
#include "editor/properties/propertyrotate.h"

#include "platform/app/ddx.h"

IMPLEMENT_DYNCREATE(CPropertyRotate, CObjectPerpertySheet)

CPropertyRotate::CPropertyRotate() : CObjectPerpertySheet(IDD, 0) {}

void CPropertyRotate::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_ANGLE, m_dDegrees);
  DDV_MinMaxDouble(pDX, m_dDegrees, 0, 360);
}
