/*
 * Chooses the kind of a magnetic field with radio buttons, together with its symbol size and
 * spacing. The circular field reuses the whole page with another dialog template. The kind reaches
 * m_nKind both through the exchange and directly on a click, and the click handler also runs once
 * at opening to set the state of the size edit.
 */
#include "editor/properties/propertymagneticfield.h"

#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "platform/app/wnd.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNCREATE(CPropertyMegneticField, CObjectPerpertySheet)
IMPLEMENT_DYNCREATE(CPropertyMegneticCircleField, CPropertyMegneticField)

BEGIN_MESSAGE_MAP(CPropertyMegneticField, CObjectPerpertySheet)
ON_BN_CLICKED(CPropertyMegneticField::IDC_KIND_IN, &CPropertyMegneticField::OnFieldKindChanged)
ON_BN_CLICKED(CPropertyMegneticField::IDC_KIND_OUT, &CPropertyMegneticField::OnFieldKindChanged)
ON_BN_CLICKED(CPropertyMegneticField::IDC_KIND_UP, &CPropertyMegneticField::OnFieldKindChanged)
ON_BN_CLICKED(CPropertyMegneticField::IDC_KIND_DOWN, &CPropertyMegneticField::OnFieldKindChanged)
ON_BN_CLICKED(CPropertyMegneticField::IDC_KIND_LEFT, &CPropertyMegneticField::OnFieldKindChanged)
ON_BN_CLICKED(CPropertyMegneticField::IDC_KIND_RIGHT, &CPropertyMegneticField::OnFieldKindChanged)
END_MESSAGE_MAP()

CPropertyMegneticField::CPropertyMegneticField() : CObjectPerpertySheet(IDD, 0) {}

CPropertyMegneticField::CPropertyMegneticField(UINT nIDTemplate) : CObjectPerpertySheet(nIDTemplate, 0) {}

CPropertyMegneticCircleField::CPropertyMegneticCircleField() : CPropertyMegneticField(IDD) { m_nKind = MAGNETIC_IN; }

BOOL CPropertyMegneticField::OnInitDialog() {
  CObjectPerpertySheet::OnInitDialog();
  OnFieldKindChanged();
  return TRUE;
}

void CPropertyMegneticField::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  // The value is the position within the radio group that starts at IDC_KIND_IN, so the group's
  // order in the dialog must match kButtons below.
  DDX_Radio(pDX, IDC_KIND_IN, m_nKind);
  DDX_Text(pDX, IDC_SYMBOL_SIZE, m_dSize);
  // The size is read and checked for the other four kinds too, as a disabled edit still holds its
  // text.
  DDV_MinMaxDouble(pDX, m_dSize, 0.1, 10);
  DDX_Text(pDX, IDC_SPACING, m_dSpacing);
  DDV_MinMaxDouble(pDX, m_dSpacing, 0.5, 50);
}

void CPropertyMegneticField::OnFieldKindChanged() {
  // The buttons in kind order; the circular field has only the first two.
  static const UINT kButtons[] = {IDC_KIND_IN, IDC_KIND_OUT, IDC_KIND_UP, IDC_KIND_DOWN, IDC_KIND_LEFT, IDC_KIND_RIGHT};
  int nChecked = -1;
  for (int i = 0; i < 6 && nChecked < 0; ++i) {
    if (GetDlgItem(kButtons[i]) != nullptr && IsDlgButtonChecked(kButtons[i]) == BST_CHECKED) nChecked = i;
  }
  CWnd* pSize = GetDlgItem(IDC_SYMBOL_SIZE);
  if (nChecked < 0 || pSize == nullptr) return;
  if (nChecked == MAGNETIC_IN || nChecked == MAGNETIC_OUT) {
    // At opening the checked button already equals m_nKind, so this return keeps the loaded size
    // from being replaced by a default. It also keeps a typed size when the same button is clicked
    // again.
    if (m_nKind == nChecked) return;
    m_nKind = nChecked;
    pSize->EnableWindow(TRUE);
    // Changing to one of these kinds replaces the size: going from in to up and back to in ends
    // with 1.50, whatever was typed before.
    pSize->SetWindowText(nChecked == MAGNETIC_IN ? "1.50" : "0.25");
    return;
  }
  m_nKind = nChecked;
  pSize->EnableWindow(FALSE);
}
