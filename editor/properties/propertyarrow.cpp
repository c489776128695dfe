/*
 * Lets the user edit one arrow head, with m_head working the controls and m_Arrow holding the
 * values. Opening the page runs the base set-up, then hands m_head the shape, colour and dash
 * kind, while length and width travel through Exchange. On saving, Commit follows Exchange and
 * receives the shape, sizes and dash for the record. Colour takes another path: its click handler
 * writes it to the record at once.
 */
#include "editor/properties/propertyarrow.h"

#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "platform/controls/commctrl.h"

IMPLEMENT_DYNCREATE(CPropertyArrow, CObjectPerpertySheet)

BEGIN_MESSAGE_MAP(CPropertyArrow, CObjectPerpertySheet)
ON_BN_CLICKED(CPropertyArrow::IDC_COLOR, &CPropertyArrow::OnColorChanged)
ON_CBN_SELCHANGE(CPropertyArrow::IDC_SHAPE, &CPropertyArrow::OnShapeChanged)
ON_NOTIFY(UDN_DELTAPOS, CPropertyArrow::IDC_LENGTH_SPIN, &CPropertyArrow::OnSpinLength)
ON_NOTIFY(UDN_DELTAPOS, CPropertyArrow::IDC_WIDTH_SPIN, &CPropertyArrow::OnSpinWidth)
END_MESSAGE_MAP()

CPropertyArrow::CPropertyArrow()
    : CObjectPerpertySheet(IDD, 0),
      m_head({IDC_SHAPE, IDC_LENGTH, IDC_LENGTH_SPIN, IDC_WIDTH, IDC_WIDTH_SPIN, IDC_COLOR, IDC_DASH, IDC_DASH_LABEL},
             FALSE) {}

BOOL CPropertyArrow::OnInitDialog() {
  CObjectPerpertySheet::OnInitDialog();
  m_head.Setup(this, m_Arrow.m_nShape, m_Arrow.m_crColor, m_Arrow.m_nDash);
  return TRUE;
}

void CPropertyArrow::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  m_head.Exchange(pDX, m_Arrow.m_nLength, m_Arrow.m_nWidth);
  if (pDX->m_bSaveAndValidate) m_head.Commit(m_Arrow.m_nShape, m_Arrow.m_nLength, m_Arrow.m_nWidth, m_Arrow.m_nDash);
}

// Stored on the click because neither Exchange nor Commit is passed the colour.
void CPropertyArrow::OnColorChanged() { m_Arrow.m_crColor = OpaqueArgbFromColorRef(m_head.m_btnColor.GetColor()); }

void CPropertyArrow::OnShapeChanged() { m_head.EnableDash(this); }

void CPropertyArrow::OnSpinLength(tagNMHDR* pNMHDR, LRESULT* pResult) {
  SpinArrowLength(this, IDC_LENGTH, pNMHDR, pResult);
}

void CPropertyArrow::OnSpinWidth(tagNMHDR* pNMHDR, LRESULT* pResult) { SpinArrowLength(this, IDC_WIDTH, pNMHDR, pResult); }
