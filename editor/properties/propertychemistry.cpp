/*
 * Moves the options of several chemistry objects between their page records and the dialog
 * controls. Each page lists its fields once in DoDataExchange, and the same calls load the
 * controls or read them back, depending on the direction in pDX. Numeric fields with limits are
 * checked right after their transfer. Two pages also react while open: the transfer arrow's
 * up-down steps its height, and the element's custom box switches the shell edits on or off.
 */
#include "editor/properties/propertychemistry.h"

#include "editor/properties/oneradiogroup.h"
#include "engine/spinedit.h"
#include "platform/app/ddx.h"
#include "platform/controls/ctlwrap.h"
#include "platform/app/wnd.h"
#include "platform/controls/commctrl.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNCREATE(CPropertyChemistryElectronFormula, CObjectPerpertySheet)
IMPLEMENT_DYNCREATE(CPropertyChemistryElectronTransferArrow, CObjectPerpertySheet)
IMPLEMENT_DYNCREATE(CPropertyChemistryMoleculaFormulaDirection, CObjectPerpertySheet)
IMPLEMENT_DYNCREATE(CPropertyElementDefine, CObjectPerpertySheet)
IMPLEMENT_DYNCREATE(CPropertyAsbestineNet, CObjectPerpertySheet)
IMPLEMENT_DYNCREATE(CPropertyDryTubeDefine, CObjectPerpertySheet)
IMPLEMENT_DYNCREATE(CPropertyElicitationCom, CObjectPerpertySheet)

CPropertyChemistryElectronFormula::CPropertyChemistryElectronFormula() : CObjectPerpertySheet(IDD, 0) {}

void CPropertyChemistryElectronFormula::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_CONNECTED_BELOW, m_bConnectedBelow);
  DDX_Check(pDX, IDC_CONNECTED_ABOVE, m_bConnectedAbove);
  // The four dot fields hold list positions, not the text chosen, so the order of the entries in
  // the dialog's lists gives the stored numbers their meaning. A list with no selection gives -1.
  DDX_CBIndex(pDX, IDC_BOTTOM, m_nBottomDots);
  DDX_CBIndex(pDX, IDC_LEFT, m_nLeftDots);
  DDX_CBIndex(pDX, IDC_RIGHT, m_nRightDots);
  DDX_CBIndex(pDX, IDC_TOP, m_nTopDots);
}

CPropertyChemistryElectronTransferArrow::CPropertyChemistryElectronTransferArrow() : CObjectPerpertySheet(IDD, 0) {}

// Only the step notification of the height's up-down is dealt with here; every other notification
// goes on to the base class. SpinEditInt gets the same limits that DoDataExchange checks, so
// stepping and typing share one range.
BOOL CPropertyChemistryElectronTransferArrow::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
  if (pHdr != nullptr && pHdr->idFrom == IDC_SPIN && pHdr->code == UDN_DELTAPOS) {
    SpinEditInt((NM_UPDOWN*)lParam, (CEdit*)GetDlgItem(IDC_HEIGHT), MIN_HEIGHT, MAX_HEIGHT, pResult, 1);
    // The step is made by code, so the page is marked changed explicitly.
    SetPageChanged();
    return TRUE;
  }
  return CObjectPerpertySheet::OnNotify(wParam, lParam, pResult);
}

void CPropertyChemistryElectronTransferArrow::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_CBIndex(pDX, IDC_DIRECTION, m_nDirection);
  DDX_CBIndex(pDX, IDC_POSITION, m_nPosition);
  DDX_CBIndex(pDX, IDC_TEXTS, m_nTexts);
  DDX_Text(pDX, IDC_HEIGHT, m_nHeight);
  // Stands directly after its DDX_Text because a failed check puts the focus on the edit exchanged
  // last. The limits are inclusive: 25 passes, 24 is refused.
  DDV_MinMaxInt(pDX, m_nHeight, MIN_HEIGHT, MAX_HEIGHT);
}

CPropertyChemistryMoleculaFormulaDirection::CPropertyChemistryMoleculaFormulaDirection()
    : CObjectPerpertySheet(IDD, 0) {}

void CPropertyChemistryMoleculaFormulaDirection::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_OneRadioGroup(pDX, m_nDirection);
}

CPropertyElementDefine::CPropertyElementDefine() : CObjectPerpertySheet(IDD, 0) {}

void CPropertyElementDefine::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_SYMBOL, m_strSymbol);
  DDX_Text(pDX, IDC_LOWER_LEFT, m_strLowerLeft);
  DDX_Text(pDX, IDC_UPPER_LEFT, m_strUpperLeft);
  DDX_Text(pDX, IDC_UPPER_RIGHT, m_strUpperRight);
  DDX_Text(pDX, IDC_SHELLS, m_nShells);
  DDV_MinMaxInt(pDX, m_nShells, 1, ELEMENT_MAX_SHELLS);
  // All the shell edits are read and checked, whatever the shell count and even while disabled, so
  // each must hold a valid number for the page to be saved.
  for (int i = 0; i < ELEMENT_MAX_SHELLS; ++i) {
    // The K edit's ID stands apart from the others, hence the split: i = 0 uses 1288, i = 1 uses
    // 1015 and i = 6 uses 1015 + 6 - 1 = 1020.
    DDX_Text(pDX, i == 0 ? (int)IDC_SHELL_K : (int)IDC_SHELL_L + i - 1, m_arrOccupation[i]);
    // The element keeps each occupation in 16 bits: a larger number would come back as another.
    DDV_MinMaxInt(pDX, m_arrOccupation[i], -32768, 32767);
  }
  DDX_Check(pDX, IDC_CUSTOM, m_bCustom);
}

// The low word of wParam names the control and the high word the notification, so only a click on
// the custom box is picked out. That message, like any other command, still reaches the base class
// afterwards.
BOOL CPropertyElementDefine::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_CUSTOM && HIWORD(wParam) == BN_CLICKED) {
    UpdateData(TRUE);
    const BOOL bEnable = m_bCustom != 0;
    ::EnableWindow(::GetDlgItem(GetSafeHwnd(), IDC_SHELLS), bEnable);
    ::EnableWindow(::GetDlgItem(GetSafeHwnd(), IDC_SHELL_K), bEnable);
    // One pass fewer than there are shells, since K was switched above; the rest have consecutive
    // IDs from IDC_SHELL_L.
    for (int i = 0; i < ELEMENT_MAX_SHELLS - 1; ++i)
      ::EnableWindow(::GetDlgItem(GetSafeHwnd(), IDC_SHELL_L + i), bEnable);
  }
  return CObjectPerpertySheet::OnCommand(wParam, lParam);
}

CPropertyAsbestineNet::CPropertyAsbestineNet() : CObjectPerpertySheet(IDD, 0) {}

void CPropertyAsbestineNet::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_GAUZE_SIZE, m_dSize);
  // A negative size would turn the gauze inside out.
  DDV_MinMaxDouble(pDX, m_dSize, 0, kGauzeMaxSize);
}

CPropertyDryTubeDefine::CPropertyDryTubeDefine() : CObjectPerpertySheet(IDD, 0) {}

void CPropertyDryTubeDefine::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_DESICCANT, m_bDesiccant);
  DDX_Check(pDX, IDC_STOPPER, m_bStopper);
}

CPropertyElicitationCom::CPropertyElicitationCom() : CObjectPerpertySheet(IDD, 0) {}

// The three boxes are independent: none enables or rules out another here.
void CPropertyElicitationCom::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_GRAINS, m_bGrains);
  DDX_Check(pDX, IDC_DELIVERY_TUBE, m_bDeliveryTube);
  DDX_Check(pDX, IDC_BOTTOM_STOPPER, m_bBottomStopper);
}
