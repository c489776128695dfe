/*
 * Exchanges and checks the numbers of two meter pages, one for an arc meter's two scales and one
 * for a dial meter. On the arc page the outer and inner scale share the same code: id tables and
 * member arrays are indexed by scale, and each up-down handler uses its control id to tell which
 * scale's edit to step. The up-downs change only the text of the edits, and DoDataExchange moves
 * that text into the record and checks it. Range limits therefore stand in two places, the handler
 * and the exchange, and have to agree.
 */
#include "editor/properties/propertymeter.h"

#include "editor/properties/hanzifontsizecombo.h"
#include "editor/properties/keptnumber.h"
#include "editor/properties/pagespin.h"
#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "platform/app/wnd.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/ctlwrap.h"

IMPLEMENT_DYNCREATE(CPropertyMeterArc, CObjectPerpertySheet)
IMPLEMENT_DYNCREATE(CPropertyMeterDial, CObjectPerpertySheet)

using CArcPage = CPropertyMeterArc;

// ON_NOTIFY_RANGE is used even for single ids because its handler receives the control id, which
// Side needs. The outer and inner ids are mostly far apart, so each gets its own entry: a range
// from 1592 to 1604 would also catch the height, increment and other up-downs between them. Only
// the middle-count pair, 1084 and 1085, is adjacent and can share one entry.
BEGIN_MESSAGE_MAP(CPropertyMeterArc, CObjectPerpertySheet)
ON_NOTIFY_RANGE(UDN_DELTAPOS, CArcPage::IDC_OUTER_MAJOR_COUNT_SPIN, CArcPage::IDC_OUTER_MAJOR_COUNT_SPIN, &CArcPage::OnMajorCountSpin)
ON_NOTIFY_RANGE(UDN_DELTAPOS, CArcPage::IDC_INNER_MAJOR_COUNT_SPIN, CArcPage::IDC_INNER_MAJOR_COUNT_SPIN, &CArcPage::OnMajorCountSpin)
ON_NOTIFY_RANGE(UDN_DELTAPOS, CArcPage::IDC_OUTER_MAJOR_HEIGHT_SPIN, CArcPage::IDC_OUTER_MAJOR_HEIGHT_SPIN,
                &CArcPage::OnMajorHeightSpin)
ON_NOTIFY_RANGE(UDN_DELTAPOS, CArcPage::IDC_INNER_MAJOR_HEIGHT_SPIN, CArcPage::IDC_INNER_MAJOR_HEIGHT_SPIN,
                &CArcPage::OnMajorHeightSpin)
ON_NOTIFY_RANGE(UDN_DELTAPOS, CArcPage::IDC_OUTER_INCREMENT_SPIN, CArcPage::IDC_OUTER_INCREMENT_SPIN, &CArcPage::OnIncrementSpin)
ON_NOTIFY_RANGE(UDN_DELTAPOS, CArcPage::IDC_INNER_INCREMENT_SPIN, CArcPage::IDC_INNER_INCREMENT_SPIN, &CArcPage::OnIncrementSpin)
ON_NOTIFY_RANGE(UDN_DELTAPOS, CArcPage::IDC_OUTER_MIDDLE_COUNT_SPIN, CArcPage::IDC_INNER_MIDDLE_COUNT_SPIN,
                &CArcPage::OnMiddleCountSpin)
ON_NOTIFY_RANGE(UDN_DELTAPOS, CArcPage::IDC_OUTER_MINOR_COUNT_SPIN, CArcPage::IDC_OUTER_MINOR_COUNT_SPIN, &CArcPage::OnMinorCountSpin)
ON_NOTIFY_RANGE(UDN_DELTAPOS, CArcPage::IDC_INNER_MINOR_COUNT_SPIN, CArcPage::IDC_INNER_MINOR_COUNT_SPIN, &CArcPage::OnMinorCountSpin)
ON_NOTIFY_RANGE(UDN_DELTAPOS, CArcPage::IDC_OUTER_DECIMALS_SPIN, CArcPage::IDC_OUTER_DECIMALS_SPIN, &CArcPage::OnDecimalsSpin)
ON_NOTIFY_RANGE(UDN_DELTAPOS, CArcPage::IDC_INNER_DECIMALS_SPIN, CArcPage::IDC_INNER_DECIMALS_SPIN, &CArcPage::OnDecimalsSpin)
ON_NOTIFY(UDN_DELTAPOS, CArcPage::IDC_GAP_SPIN, &CArcPage::OnGapSpin)
END_MESSAGE_MAP()

namespace {

// The smallest and largest increments the up-down steps to.
constexpr float kMinIncrement = 8.43e-37f;
// Both limits lie inside the normal float range. They bound the up-down only; the exchange sets no
// range for the increment.
constexpr float kMaxIncrement = 3.37e38f;

// Which of the two scales an up-down belongs to, by its id.
int Side(UINT nId, UINT nOuterId) { return nId == nOuterId ? METER_OUTER : METER_INNER; }

}  // namespace

// LabelSizeOfName does not treat this text specially, so the 0 that stands for it has to come out
// of FontSizeFromName.
const char CPropertyMeterArc::kNoLabels[] = "不标注";

CPropertyMeterArc::CPropertyMeterArc() : CObjectPerpertySheet(IDD, 0) {}

// Sizes of 0 or less mean no labels. Others are halved as integers, so 24 is named from 12 points,
// and 21 from 10 with the odd half lost.
CString CPropertyMeterArc::LabelSizeName(int nLabelSize) {
  if (nLabelSize <= 0) return kNoLabels;
  return FontSizeToName(nLabelSize / 2);
}

// Doubles the points again, so 12 points give 24. The result is always even, which is one reason
// an untouched list must not be converted back.
int CPropertyMeterArc::LabelSizeOfName(LPCSTR pszName) { return FontSizeFromName(pszName) * 2; }

// Runs in both directions: record to controls when the page opens, controls to record when it is
// read. The tables hold the outer id first, so their index matches the index of the record's
// arrays.
void CPropertyMeterArc::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  static const UINT kOn[2] = {IDC_OUTER_ON, IDC_INNER_ON};
  static const UINT kStart[2] = {IDC_OUTER_START, IDC_INNER_START};
  static const UINT kMajorCount[2] = {IDC_OUTER_MAJOR_COUNT, IDC_INNER_MAJOR_COUNT};
  static const UINT kMajorHeight[2] = {IDC_OUTER_MAJOR_HEIGHT, IDC_INNER_MAJOR_HEIGHT};
  static const UINT kIncrement[2] = {IDC_OUTER_INCREMENT, IDC_INNER_INCREMENT};
  static const UINT kMiddle[2] = {IDC_OUTER_MIDDLE_COUNT, IDC_INNER_MIDDLE_COUNT};
  static const UINT kMinor[2] = {IDC_OUTER_MINOR_COUNT, IDC_INNER_MINOR_COUNT};
  static const UINT kDecimals[2] = {IDC_OUTER_DECIMALS, IDC_INNER_DECIMALS};
  static const UINT kLabel[2] = {IDC_OUTER_LABEL_SIZE, IDC_INNER_LABEL_SIZE};
  for (int i = 0; i < 2; ++i) DDX_Check(pDX, kOn[i], m_bScale[i]);
  for (int i = 0; i < 2; ++i) {
    // The kept texts of both scales share one array: the start values use slots 0 and 1, the
    // heights 2 and 3, the increments 4 and 5, and the gap 6. The inner height, for example, is
    // kHeightShown + 1 = 3.
    DDX_TextKept(pDX, kStart[i], m_fStart[i], m_strShown[kStartShown + i]);
    DDX_Text(pDX, kMajorCount[i], m_nMajorCount[i]);
    DDX_TextKept(pDX, kMajorHeight[i], m_fMajorHeight[i], m_strShown[kHeightShown + i]);
    DDX_TextKept(pDX, kIncrement[i], m_fIncrement[i], m_strShown[kIncrementShown + i]);
    DDX_Text(pDX, kMiddle[i], m_nMiddleCount[i]);
    DDX_Text(pDX, kMinor[i], m_nMinorCount[i]);
    DDX_Text(pDX, kDecimals[i], m_nDecimals[i]);
    // A size several bytes share by name (七号 and 八号) stays as the meter gave it while the
    // list is left on the name it opened with.
    if (!pDX->m_bSaveAndValidate) m_strLabelSize[i] = LabelSizeName(m_nLabelSize[i]);
    if (DDX_CBStringKept(pDX, kLabel[i], m_strLabelSize[i], m_strLabelShown[i]))
      m_nLabelSize[i] = LabelSizeOfName(m_strLabelSize[i]);
  }
  // The gap belongs to the pair of scales, so it has one slot and is exchanged once, outside the
  // loop.
  DDX_TextKept(pDX, IDC_GAP, m_fGap, m_strShown[kGapShown]);
  DDX_CBIndex(pDX, IDC_LINES_BETWEEN, m_nLinesBetween);
  DDX_Check(pDX, IDC_POINTER, m_bPointer);
  // The ranges, once every field has been read; the focus stays on the last control.
  for (int i = 0; i < 2; ++i) {
    // These checks apply to both scales whether or not their check boxes are on. The members have
    // already taken the typed values when a check fails.
    DDV_MinMaxInt(pDX, m_nMajorCount[i], 1, 50);
    DDV_MinMaxFloat(pDX, m_fMajorHeight[i], 0, 10);
    DDV_MinMaxInt(pDX, m_nMiddleCount[i], 1, 5);
    DDV_MinMaxInt(pDX, m_nMinorCount[i], 1, 10);
    DDV_MinMaxInt(pDX, m_nDecimals[i], 0, 6);
  }
  DDV_MinMaxFloat(pDX, m_fGap, 0, 10);
}

// The limits 1 to 50 repeat the check in DoDataExchange; change both together, or the up-down
// could step to a number the page then refuses.
void CPropertyMeterArc::OnMajorCountSpin(UINT nId, NMHDR* pNMHDR, LRESULT* pResult) {
  const int n = Side(nId, IDC_OUTER_MAJOR_COUNT_SPIN);
  SpinPageEditInt(this, n == METER_OUTER ? IDC_OUTER_MAJOR_COUNT : IDC_INNER_MAJOR_COUNT, pNMHDR, pResult, 1, 50, 1);
}

void CPropertyMeterArc::OnMajorHeightSpin(UINT nId, NMHDR* pNMHDR, LRESULT* pResult) {
  const int n = Side(nId, IDC_OUTER_MAJOR_HEIGHT_SPIN);
  SpinPageEditFloat(this, n == METER_OUTER ? IDC_OUTER_MAJOR_HEIGHT : IDC_INNER_MAJOR_HEIGHT, pNMHDR, pResult, 0, 10, 1);
}

void CPropertyMeterArc::OnIncrementSpin(UINT nId, NMHDR* pNMHDR, LRESULT* pResult) {
  const int n = Side(nId, IDC_OUTER_INCREMENT_SPIN);
  SpinPageEditFloat(this, n == METER_OUTER ? IDC_OUTER_INCREMENT : IDC_INNER_INCREMENT, pNMHDR, pResult, kMinIncrement,
                    kMaxIncrement, 1);
}

// Serves both ids of the one two-id entry in the message map.
void CPropertyMeterArc::OnMiddleCountSpin(UINT nId, NMHDR* pNMHDR, LRESULT* pResult) {
  const int n = Side(nId, IDC_OUTER_MIDDLE_COUNT_SPIN);
  SpinPageEditInt(this, n == METER_OUTER ? IDC_OUTER_MIDDLE_COUNT : IDC_INNER_MIDDLE_COUNT, pNMHDR, pResult, 1, 5, 1);
}

void CPropertyMeterArc::OnMinorCountSpin(UINT nId, NMHDR* pNMHDR, LRESULT* pResult) {
  const int n = Side(nId, IDC_OUTER_MINOR_COUNT_SPIN);
  SpinPageEditInt(this, n == METER_OUTER ? IDC_OUTER_MINOR_COUNT : IDC_INNER_MINOR_COUNT, pNMHDR, pResult, 1, 10, 1);
}

void CPropertyMeterArc::OnDecimalsSpin(UINT nId, NMHDR* pNMHDR, LRESULT* pResult) {
  const int n = Side(nId, IDC_OUTER_DECIMALS_SPIN);
  SpinPageEditInt(this, n == METER_OUTER ? IDC_OUTER_DECIMALS : IDC_INNER_DECIMALS, pNMHDR, pResult, 0, 6, 1);
}

// There is a single gap edit, so no control id is needed to choose a scale.
void CPropertyMeterArc::OnGapSpin(NMHDR* pNMHDR, LRESULT* pResult) {
  SpinPageEditFloat(this, IDC_GAP, pNMHDR, pResult, 0, 10, 1);
}

CPropertyMeterDial::CPropertyMeterDial() : CObjectPerpertySheet(IDD, 0) {}

// Here each check directly follows its edit, so a refused number leaves the focus on the edit it
// came from. The two angles are checked separately and never compared with each other.
void CPropertyMeterDial::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_OUTLINE, m_bOutline);
  DDX_Check(pDX, IDC_NUMBERS, m_bNumbers);
  DDX_Text(pDX, IDC_END_ANGLE, m_dEndAngle);
  DDV_MinMaxDouble(pDX, m_dEndAngle, 0, 360);
  DDX_Text(pDX, IDC_START_ANGLE, m_dStartAngle);
  DDV_MinMaxDouble(pDX, m_dStartAngle, 0, 360);
  DDX_Text(pDX, IDC_STEP, m_dStep);
  // The lower limit keeps a step of zero or less out of the record.
  DDV_MinMaxDouble(pDX, m_dStep, 0.1, 30);
}
