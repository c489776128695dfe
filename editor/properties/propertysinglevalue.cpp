/*
 * Exchanges one number per page with an edit and checks its range right after reading it, so a
 * refused number leaves the focus on its own edit. The ratio page adds a second test for its open
 * lower end.
 */
#include "editor/properties/propertysinglevalue.h"

#include "platform/app/ddx.h"

IMPLEMENT_DYNCREATE(CPropertyRatio, CObjectPerpertySheet)
IMPLEMENT_DYNCREATE(CPropertySolidSpreadScale, CObjectPerpertySheet)
IMPLEMENT_DYNCREATE(CPropertyShadowline, CObjectPerpertySheet)
IMPLEMENT_DYNCREATE(CPropertyWaveGap, CObjectPerpertySheet)

CPropertyRatio::CPropertyRatio() : CObjectPerpertySheet(IDD, 0) {}

// The range check accepts both ends, so 0 passes it and is stopped by the second test, while 1 is
// allowed and -0.1 already fails the first.
void CPropertyRatio::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_RATIO, m_dRatio);
  DDV_MinMaxDouble(pDX, m_dRatio, 0, 1);
  // A neck of no width is refused as well: the ratio lies above 0.
  if (pDX->m_bSaveAndValidate && !(m_dRatio > 0)) {
    AfxDDXMessage(AFX_IDP_PARSE_REAL_RANGE, "0", "1");
    pDX->Fail();
  }
}

CPropertySolidSpreadScale::CPropertySolidSpreadScale() : CObjectPerpertySheet(IDD, 0) {}

void CPropertySolidSpreadScale::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_SCALE, m_nScale);
  DDV_MinMaxInt(pDX, m_nScale, 10, 100);
}

CPropertyShadowline::CPropertyShadowline() : CObjectPerpertySheet(IDD, 0) {}

// A length of 0 is accepted.
void CPropertyShadowline::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_LENGTH, m_dLength);
  DDV_MinMaxDouble(pDX, m_dLength, 0, 10);
  DDX_Check(pDX, IDC_FLIP, m_bFlip);
}

CPropertyWaveGap::CPropertyWaveGap() : CObjectPerpertySheet(IDD, 0) {}

void CPropertyWaveGap::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_GAP, m_dGap);
  // Unlike the shadow's length, the gap cannot be 0.
  DDV_MinMaxDouble(pDX, m_dGap, 0.5, 10);
}
