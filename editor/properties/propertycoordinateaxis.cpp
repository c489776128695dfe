/*
 * Exchanges the fields of the two axis pages with their controls and steps the edits from their
 * up-downs. An up-down's notification reaches OnSpin through an id range in the message map, and
 * StepSpin looks the id up in the page's table to find the edit, the kind of number and the
 * limits. A new up-down therefore needs both a table row and an id inside a mapped range. The
 * limits in the tables guide stepping, while those in DoDataExchange decide what is accepted, and
 * the two differ in places. Lengths, numbers and label sizes go through the "kept" exchanges,
 * which need a remembered text per control that lives as long as the page.
 */
#include "editor/properties/propertycoordinateaxis.h"

#include <cfloat>

#include "editor/properties/hanzifontsizecombo.h"
#include "editor/properties/keptnumber.h"
#include "editor/properties/pagespin.h"
#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "platform/controls/commctrl.h"

IMPLEMENT_DYNCREATE(CPropertyCoordinateAxis, CObjectPerpertySheet)
IMPLEMENT_DYNCREATE(CPropertyBasicCoordinateAxis, CObjectPerpertySheet)

namespace {

// An up-down and the edit it steps, whole or fractional, within its range.
struct tagAxisSpin {
  UINT nSpin;
  UINT nEdit;
  // Chooses between the integer and the floating-point stepper; the limits are stored as doubles
  // for both.
  bool bWhole;
  // Limits for stepping; typed values are checked separately in DoDataExchange.
  double dMin, dMax;
};

using CTwo = CPropertyCoordinateAxis;
using COne = CPropertyBasicCoordinateAxis;

// Intervals, increments and caption offsets step down to any positive number; OK then checks
// the page's range.
const tagAxisSpin kTwoAxesSpins[] = {
    {CTwo::IDC_X_MINOR_COUNT_SPIN, CTwo::IDC_X_MINOR_COUNT, true, 0, 10},
    {CTwo::IDC_Y_MINOR_COUNT_SPIN, CTwo::IDC_Y_MINOR_COUNT, true, 0, 10},
    {CTwo::IDC_X_DECIMALS_SPIN, CTwo::IDC_X_DECIMALS, true, 0, 6},
    {CTwo::IDC_Y_DECIMALS_SPIN, CTwo::IDC_Y_DECIMALS, true, 0, 6},
    {CTwo::IDC_X_INTERVAL_SPIN, CTwo::IDC_X_INTERVAL, false, DBL_MIN, 50},
    {CTwo::IDC_Y_INTERVAL_SPIN, CTwo::IDC_Y_INTERVAL, false, DBL_MIN, 50},
    {CTwo::IDC_X_TICK_HEIGHT_SPIN, CTwo::IDC_X_TICK_HEIGHT, false, 0, 10},
    {CTwo::IDC_Y_TICK_HEIGHT_SPIN, CTwo::IDC_Y_TICK_HEIGHT, false, 0, 10},
    {CTwo::IDC_X_INCREMENT_SPIN, CTwo::IDC_X_INCREMENT, false, DBL_MIN, DBL_MAX},
    {CTwo::IDC_Y_INCREMENT_SPIN, CTwo::IDC_Y_INCREMENT, false, DBL_MIN, DBL_MAX},
    {CTwo::IDC_X_CAPTION_OFFSET_SPIN, CTwo::IDC_X_CAPTION_OFFSET, false, DBL_MIN, 50},
    {CTwo::IDC_Y_CAPTION_OFFSET_SPIN, CTwo::IDC_Y_CAPTION_OFFSET, false, DBL_MIN, 50},
};

// The single axis's minor count steps from 1, though 0 may be typed.
const tagAxisSpin kOneAxisSpins[] = {
    {COne::IDC_INTERVAL_SPIN, COne::IDC_INTERVAL, false, DBL_MIN, 50},
    {COne::IDC_TICK_HEIGHT_SPIN, COne::IDC_TICK_HEIGHT, false, 0, 10},
    {COne::IDC_INCREMENT_SPIN, COne::IDC_INCREMENT, false, DBL_MIN, DBL_MAX},
    {COne::IDC_MINOR_COUNT_SPIN, COne::IDC_MINOR_COUNT, true, 1, 10},
    {COne::IDC_DECIMALS_SPIN, COne::IDC_DECIMALS, true, 0, 6},
};

// Taking the table by reference lets the compiler deduce its length N, so rows can be added
// without a count to update. An id that has no row falls out of the loop and changes nothing; this
// matters because the mapped id ranges also span numbers that belong to no up-down, such as 1087
// to 1089 on the two-axes page.
template <size_t N>
void StepSpin(CWnd* pPage, const tagAxisSpin (&spins)[N], UINT nId, tagNMHDR* pNMHDR, LRESULT* pResult) {
  for (const tagAxisSpin& s : spins) {
    if (s.nSpin != nId) continue;
    if (s.bWhole) {
      // The casts are exact here, since the whole-number rows hold small integers such as 0, 6 and
      // 10.
      SpinPageEditInt(pPage, (int)s.nEdit, pNMHDR, pResult, (int)s.dMin, (int)s.dMax, 1);
    } else {
      SpinPageEditDouble(pPage, (int)s.nEdit, pNMHDR, pResult, s.dMin, s.dMax, 1);
    }
    // An up-down has one row, so the search ends at the first match.
    return;
  }
}

// A label-size list exchanged by name; a list left on the name it opened with keeps the size.
void DDX_LabelSize(CDataExchange* pDX, int nIDC, int& nPoints, CString& strName, CString& strShown) {
  // The name is derived from the points on loading alone; on saving, strName receives the list's
  // text instead.
  if (!pDX->m_bSaveAndValidate) strName = FontSizeToName(nPoints);
  // The points are recomputed from the name just when the exchange reports a new one, so a size is
  // not pushed through the name conversion without need.
  if (DDX_CBStringKept(pDX, nIDC, strName, strShown)) nPoints = FontSizeFromName(strName);
}

}  // namespace

// ---- Both axes of a coordinate system ----

BEGIN_MESSAGE_MAP(CPropertyCoordinateAxis, CObjectPerpertySheet)
  ON_NOTIFY_RANGE(UDN_DELTAPOS, CTwo::IDC_X_MINOR_COUNT_SPIN, CTwo::IDC_Y_DECIMALS_SPIN, &CTwo::OnSpin)
  ON_NOTIFY_RANGE(UDN_DELTAPOS, CTwo::IDC_X_INTERVAL_SPIN, CTwo::IDC_Y_INTERVAL_SPIN, &CTwo::OnSpin)
  ON_NOTIFY_RANGE(UDN_DELTAPOS, CTwo::IDC_X_TICK_HEIGHT_SPIN, CTwo::IDC_X_TICK_HEIGHT_SPIN, &CTwo::OnSpin)
  ON_NOTIFY_RANGE(UDN_DELTAPOS, CTwo::IDC_Y_TICK_HEIGHT_SPIN, CTwo::IDC_Y_TICK_HEIGHT_SPIN, &CTwo::OnSpin)
END_MESSAGE_MAP()

CPropertyCoordinateAxis::CPropertyCoordinateAxis() : CObjectPerpertySheet(IDD, 0) {}

// Index 0 of the paired fields is the x axis and index 1 the y axis. The order of the calls
// matters: a check must directly follow the exchange of its own edit, because a failed check puts
// the focus on the edit exchanged last. A failure also ends the exchange by an exception, so
// fields further down keep their old values while those above are already overwritten.
void CPropertyCoordinateAxis::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_X_SHOW, m_bShow[0]);
  DDX_Check(pDX, IDC_Y_SHOW, m_bShow[1]);
  DDX_Text(pDX, IDC_X_MINOR_COUNT, m_nMinorCount[0]);
  DDV_MinMaxShort(pDX, m_nMinorCount[0], 0, 10);
  DDX_Text(pDX, IDC_Y_MINOR_COUNT, m_nMinorCount[1]);
  DDV_MinMaxShort(pDX, m_nMinorCount[1], 0, 10);
  // List choices are stored by index, so the order of the entries in the dialog's lists is part of
  // the record's meaning.
  DDX_CBIndex(pDX, IDC_X_LABEL_MODE, m_nLabelMode[0]);
  DDX_CBIndex(pDX, IDC_Y_LABEL_MODE, m_nLabelMode[1]);
  DDX_CBIndex(pDX, IDC_X_LABEL_POSITION, m_nLabelPosition[0]);
  DDX_CBIndex(pDX, IDC_Y_LABEL_POSITION, m_nLabelPosition[1]);
  DDX_LabelSize(pDX, IDC_X_LABEL_SIZE, m_nLabelSize[0], m_strLabelSize[0], m_strLabelShown[0]);
  DDX_LabelSize(pDX, IDC_Y_LABEL_SIZE, m_nLabelSize[1], m_strLabelSize[1], m_strLabelShown[1]);
  DDX_CBIndex(pDX, IDC_X_CAPTION_SIDE, m_nCaptionSide[0]);
  DDX_CBIndex(pDX, IDC_Y_CAPTION_SIDE, m_nCaptionSide[1]);
  DDX_Text(pDX, IDC_X_DECIMALS, m_nDecimals[0]);
  DDV_MinMaxInt(pDX, m_nDecimals[0], 0, 6);
  DDX_Text(pDX, IDC_Y_DECIMALS, m_nDecimals[1]);
  DDV_MinMaxInt(pDX, m_nDecimals[1], 0, 6);
  DDX_Text(pDX, IDC_X_CAPTION, m_strAxisCaption[0]);
  // The length is checked before the trimming below, so blanks around the caption count towards
  // the 20 characters.
  DDV_MaxChars(pDX, m_strAxisCaption[0], MAX_CAPTION_CHARS);
  DDX_Text(pDX, IDC_Y_CAPTION, m_strAxisCaption[1]);
  DDV_MaxChars(pDX, m_strAxisCaption[1], MAX_CAPTION_CHARS);
  // The slots of m_strShown are tied to the controls by position. Loading and saving must use the
  // same slot for an edit, and two edits must not share one.
  DDX_TextKept(pDX, IDC_X_INTERVAL, m_dInterval[0], 0, m_strShown[0]);
  // The up-down may step below 1, but such an interval is refused here: 0.5 can stand in the edit,
  // yet does not pass.
  DDV_MinMaxDouble(pDX, m_dInterval[0], 1, 50);
  DDX_TextKept(pDX, IDC_X_TICK_HEIGHT, m_dTickHeight[0], 0, m_strShown[1]);
  DDV_MinMaxDouble(pDX, m_dTickHeight[0], 0, 10);
  DDX_TextKept(pDX, IDC_Y_INTERVAL, m_dInterval[1], 0, m_strShown[2]);
  DDV_MinMaxDouble(pDX, m_dInterval[1], 1, 50);
  DDX_TextKept(pDX, IDC_Y_TICK_HEIGHT, m_dTickHeight[1], 0, m_strShown[3]);
  DDV_MinMaxDouble(pDX, m_dTickHeight[1], 0, 10);
  // The increments have no range check on this page; the positive lower limit in the spin table
  // applies to stepping and not to a typed value.
  DDX_TextKept(pDX, IDC_X_INCREMENT, m_dIncrement[0], 0, m_strShown[4]);
  DDX_TextKept(pDX, IDC_Y_INCREMENT, m_dIncrement[1], 0, m_strShown[5]);
  DDX_TextKept(pDX, IDC_X_CAPTION_OFFSET, m_dCaptionOffset[0], 0, m_strShown[6]);
  DDV_MinMaxDouble(pDX, m_dCaptionOffset[0], 0, 50);
  DDX_TextKept(pDX, IDC_Y_CAPTION_OFFSET, m_dCaptionOffset[1], 0, m_strShown[7]);
  DDV_MinMaxDouble(pDX, m_dCaptionOffset[1], 0, 50);
  // Captions are trimmed on the way into the record; on loading they are shown as the record holds
  // them.
  if (!pDX->m_bSaveAndValidate) return;
  m_strAxisCaption[0].Trim();
  m_strAxisCaption[1].Trim();
}

// The page itself is passed along so that the edit can be found among its controls.
void CPropertyCoordinateAxis::OnSpin(UINT nId, tagNMHDR* pNMHDR, LRESULT* pResult) {
  StepSpin(this, kTwoAxesSpins, nId, pNMHDR, pResult);
}

// ---- The single axis ----

BEGIN_MESSAGE_MAP(CPropertyBasicCoordinateAxis, CObjectPerpertySheet)
  ON_NOTIFY_RANGE(UDN_DELTAPOS, COne::IDC_MINOR_COUNT_SPIN, COne::IDC_DECIMALS_SPIN, &COne::OnSpin)
  ON_NOTIFY_RANGE(UDN_DELTAPOS, COne::IDC_INTERVAL_SPIN, COne::IDC_INTERVAL_SPIN, &COne::OnSpin)
  ON_NOTIFY_RANGE(UDN_DELTAPOS, COne::IDC_TICK_HEIGHT_SPIN, COne::IDC_TICK_HEIGHT_SPIN, &COne::OnSpin)
END_MESSAGE_MAP()

CPropertyBasicCoordinateAxis::CPropertyBasicCoordinateAxis() : CObjectPerpertySheet(IDD, 0) {}

// Works like the two-axes page for one axis, with a separately named text for each kept number
// instead of an array. The origin value and the increment are exchanged without a range check.
void CPropertyBasicCoordinateAxis::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_ORIGIN_AT_START, m_bOriginAtStart);
  DDX_Check(pDX, IDC_SHOW_ORIGIN_LABEL, m_bShowOriginLabel);
  DDX_TextKept(pDX, IDC_ORIGIN_VALUE, m_dOriginValue, 0, m_strOriginShown);
  DDX_CBIndex(pDX, IDC_LABEL_MODE, m_nLabelMode);
  DDX_CBIndex(pDX, IDC_LABEL_POSITION, m_nLabelPosition);
  DDX_LabelSize(pDX, IDC_LABEL_SIZE, m_nLabelSize, m_strLabelSize, m_strLabelShown);
  DDX_TextKept(pDX, IDC_INCREMENT, m_dIncrement, 0, m_strIncrementShown);
  DDX_Text(pDX, IDC_MINOR_COUNT, m_nMinorCount);
  // Accepts 0, which the up-down does not reach because its row starts at 1.
  DDV_MinMaxShort(pDX, m_nMinorCount, 0, 10);
  DDX_Text(pDX, IDC_DECIMALS, m_nDecimals);
  DDV_MinMaxInt(pDX, m_nDecimals, 0, 6);
  DDX_TextKept(pDX, IDC_INTERVAL, m_dInterval, 0, m_strIntervalShown);
  DDV_MinMaxDouble(pDX, m_dInterval, 1, 50);
  DDX_TextKept(pDX, IDC_TICK_HEIGHT, m_dTickHeight, 0, m_strHeightShown);
  DDV_MinMaxDouble(pDX, m_dTickHeight, 0, 10);
}

// Same lookup as on the other page, but with the single axis's table; the pages reuse control ids
// such as 1083, so the tables cannot be swapped.
void CPropertyBasicCoordinateAxis::OnSpin(UINT nId, tagNMHDR* pNMHDR, LRESULT* pResult) {
  StepSpin(this, kOneAxisSpins, nId, pNMHDR, pResult);
}
