/*
 * Copies the choice between whole and arc from the record's m_nArc to the radio group and back.
 */
#include "editor/properties/propertycirclearc.h"

#include "platform/app/ddx.h"

IMPLEMENT_DYNCREATE(CPropertyCircleArc, CObjectPerpertySheet)

CPropertyCircleArc::CPropertyCircleArc() : CObjectPerpertySheet(IDD, 0) {}

void CPropertyCircleArc::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_WHOLE, m_nArc);
}
