/*
 * Moves the settings of seven small type pages between their records and their controls, mostly as
 * indexes of radio groups and lists. Each page calls the base exchange first and then its own
 * controls, in one function that serves both loading and saving. Only the meter symbol and the
 * coil's turns are checked, and only the coil page handles a notification itself, for its up-down.
 */
#include "editor/properties/propertyphysics.h"

#include "editor/properties/oneradiogroup.h"
#include "engine/spinedit.h"
#include "platform/app/ddx.h"
#include "platform/controls/ctlwrap.h"
#include "platform/controls/commctrl.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNCREATE(CPropertyElectricsSource, CObjectPerpertySheet)
IMPLEMENT_DYNCREATE(CPropertyElectricsMeter, CObjectPerpertySheet)
IMPLEMENT_DYNCREATE(CPropertyElectricsCoil, CObjectPerpertySheet)
IMPLEMENT_DYNCREATE(CPropertyElectricsElectron, CObjectPerpertySheet)
IMPLEMENT_DYNCREATE(CPropertyCalorificsTube, CObjectPerpertySheet)
IMPLEMENT_DYNCREATE(CPropertyCalorificsUTube, CObjectPerpertySheet)
IMPLEMENT_DYNCREATE(CPropertyCircleTangent, CObjectPerpertySheet)

CPropertyElectricsSource::CPropertyElectricsSource() : CObjectPerpertySheet(IDD, 0) {}

// The cells are stored as a list index, not as a number read from the list's text.
void CPropertyElectricsSource::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_CBIndex(pDX, IDC_CELLS, m_nCells);
  DDX_Radio(pDX, IDC_PART, m_nPart);
}

CPropertyElectricsMeter::CPropertyElectricsMeter() : CObjectPerpertySheet(IDD, 0) {}

void CPropertyElectricsMeter::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  // The list's text as it stands: an empty symbol opens empty rather than on the first item
  // that an empty prefix would match.
  DDX_Text(pDX, IDC_SYMBOL, m_strSymbol);
  // The limit counts bytes, so one double-byte Chinese character uses up both.
  DDV_MaxChars(pDX, m_strSymbol, METER_SYMBOL_BYTES);
  DDX_Radio(pDX, IDC_KIND, m_nKind);
}

CPropertyElectricsCoil::CPropertyElectricsCoil() : CObjectPerpertySheet(IDD, 0) {}

// Takes the up-down's step here instead of through a message map; every other notification goes on
// to the base class.
BOOL CPropertyElectricsCoil::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
  if (pHdr != nullptr && pHdr->idFrom == IDC_SPIN && pHdr->code == UDN_DELTAPOS) {
    // Uses the same limits as DoDataExchange, so a stepped number passes the later check.
    SpinEditInt((NM_UPDOWN*)lParam, (CEdit*)GetDlgItem(IDC_TURNS), MIN_TURNS, MAX_TURNS, pResult, 1);
    // Marks the page changed on every step, without testing whether the number really moved.
    SetPageChanged();
    return TRUE;
  }
  return CObjectPerpertySheet::OnNotify(wParam, lParam, pResult);
}

void CPropertyElectricsCoil::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_TURNS, m_nTurns);
  DDV_MinMaxInt(pDX, m_nTurns, MIN_TURNS, MAX_TURNS);
  DDX_Radio(pDX, IDC_STYLE, m_nStyle);
}

CPropertyElectricsElectron::CPropertyElectricsElectron() : CObjectPerpertySheet(IDD, 0) {}

// No control id is passed, since the page has one radio group. The same holds for the tangent
// page.
void CPropertyElectricsElectron::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_OneRadioGroup(pDX, m_nKind);
}

CPropertyCalorificsTube::CPropertyCalorificsTube() : CObjectPerpertySheet(IDD, 0) {}

// Each id names the first button of its own group, so the two choices are independent.
void CPropertyCalorificsTube::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_SURFACE, m_nSurface);
  DDX_Radio(pDX, IDC_SECTIONS, m_nSections);
}

CPropertyCalorificsUTube::CPropertyCalorificsUTube() : CObjectPerpertySheet(IDD, 0) {}

// The two ends are separate groups, so any left end can be combined with any right end.
void CPropertyCalorificsUTube::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_SURFACE, m_nSurface);
  DDX_Radio(pDX, IDC_SECTIONS, m_nSections);
  DDX_Radio(pDX, IDC_LEFT_END, m_nLeftEnd);
  DDX_Radio(pDX, IDC_RIGHT_END, m_nRightEnd);
}

CPropertyCircleTangent::CPropertyCircleTangent() : CObjectPerpertySheet(IDD, 0) {}

void CPropertyCircleTangent::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_OneRadioGroup(pDX, m_nWhich);
}
