/*
 * Edits the two arrow heads of a line, with one CArrowHeadControls object handling the controls of
 * each head. The first exchange attaches the controls and loads the sizes, then Setup fills the
 * lists and selects the record's values. Saving runs in two stages: Exchange reads and checks the
 * sizes of both heads, and only then does Commit write sizes, shapes and dashes to the record.
 * Colours bypass this path and are stored by their click handlers.
 */
#include "editor/properties/propertylinearrow.h"

#include "editor/properties/keptnumber.h"
#include "editor/properties/propertyline.h"
#include "engine/spinedit.h"
#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "platform/controls/commctrl.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNCREATE(CPropertyLineArrow, CObjectPerpertySheet)

BEGIN_MESSAGE_MAP(CPropertyLineArrow, CObjectPerpertySheet)
ON_BN_CLICKED(CPropertyLineArrow::IDC_FRONT_COLOR, &CPropertyLineArrow::OnFrontColorChanged)
ON_BN_CLICKED(CPropertyLineArrow::IDC_REAR_COLOR, &CPropertyLineArrow::OnRearColorChanged)
ON_CBN_SELCHANGE(CPropertyLineArrow::IDC_FRONT_SHAPE, &CPropertyLineArrow::OnFrontShapeChanged)
ON_CBN_SELCHANGE(CPropertyLineArrow::IDC_REAR_SHAPE, &CPropertyLineArrow::OnRearShapeChanged)
ON_NOTIFY(UDN_DELTAPOS, CPropertyLineArrow::IDC_FRONT_LENGTH_SPIN, &CPropertyLineArrow::OnSpinFrontLength)
ON_NOTIFY(UDN_DELTAPOS, CPropertyLineArrow::IDC_FRONT_WIDTH_SPIN, &CPropertyLineArrow::OnSpinFrontWidth)
ON_NOTIFY(UDN_DELTAPOS, CPropertyLineArrow::IDC_REAR_LENGTH_SPIN, &CPropertyLineArrow::OnSpinRearLength)
ON_NOTIFY(UDN_DELTAPOS, CPropertyLineArrow::IDC_REAR_WIDTH_SPIN, &CPropertyLineArrow::OnSpinRearWidth)
END_MESSAGE_MAP()

namespace {

constexpr int kDashCount = (int)(sizeof g_LineDashCodes / sizeof g_LineDashCodes[0]);
// Head lengths and widths the pages take, in millimetres.
constexpr double kMinLength = 1, kMaxLength = 100;

// Millimetres to the head's 0.01 mm, the fraction cut off.
WORD HeadLength(double dMillimetres) {
  const long long n = HundredthsCut(dMillimetres);
  // The limits stop the cast to WORD from wrapping. Accepted sizes of 1 to 100 mm give 100 to
  // 10000, far inside the range.
  return (WORD)(n < 0 ? 0 : (n > 65535 ? 65535 : n));
}

}  // namespace

// ---- One head's controls ----

void CArrowHeadControls::Setup(CWnd* pPage, BYTE nShape, DWORD crColor, DWORD nDash) {
  // Needs controls that are already attached, so a page calls Setup after its base OnInitDialog
  // has run the first exchange.
  CObjectPerpertySheet::SetupColorButton(m_btnColor, TRUE, crColor);
  m_cbShape.FillItems(CComboBoxLineArrowType::SHAPE_COUNT);
  // An unknown shape opens with nothing selected. Commit then finds -1 and leaves the record's
  // shape as it was.
  m_nOpenShape = nShape < CComboBoxLineArrowType::SHAPE_COUNT ? nShape : -1;
  m_cbShape.SetCurSel(m_nOpenShape);
  m_cbDash.FillItems(kDashCount);
  // An unknown dash code opens on item 0 instead, and is kept as long as the selection stays
  // there.
  m_nOpenDash = CPropertyLine::LineTypeIndexOf(nDash);
  m_cbDash.SetCurSel(m_nOpenDash);
  // Comes after the shape has been selected, because it reads the shape list.
  EnableDash(pPage);
}

void CArrowHeadControls::Exchange(CDataExchange* pDX, WORD nLength, WORD nWidth) {
  DDX_Control(pDX, m_ids.nShape, m_cbShape);
  DDX_Control(pDX, m_ids.nDash, m_cbDash);
  DDX_Control(pDX, m_ids.nColor, m_btnColor);
  // The record holds hundredths of a millimetre, so 250 loads as 2.5. When saving, the two
  // parameters are ignored: the members still hold the loaded sizes, which an untouched edit
  // leaves in place.
  if (!pDX->m_bSaveAndValidate) {
    m_dLength = nLength / 100.0;
    m_dWidth = nWidth / 100.0;
  }
  DDX_TextKept(pDX, m_ids.nLength, m_dLength, 0, m_strLength);
  DDV_MinMaxDouble(pDX, m_dLength, kMinLength, kMaxLength);
  DDX_TextKept(pDX, m_ids.nWidth, m_dWidth, 0, m_strWidth);
  DDV_MinMaxDouble(pDX, m_dWidth, kMinLength, kMaxLength);
}

void CArrowHeadControls::Commit(BYTE& nShape, WORD& nLength, WORD& nWidth, DWORD& nDash) {
  nLength = HeadLength(m_dLength);
  nWidth = HeadLength(m_dWidth);
  // Lists left where they opened keep the record's value, also one the lists do not have.
  const int nDashSel = m_cbDash.GetCurSel();
  // The dash is taken whatever the shape is, so a choice made for the open V is stored even if the
  // shape was changed afterwards and the list is now disabled.
  if (nDashSel >= 0 && nDashSel < kDashCount && nDashSel != m_nOpenDash) nDash = g_LineDashCodes[nDashSel];
  const int nShapeSel = m_cbShape.GetCurSel();
  // No upper bound is needed: Setup filled this list with exactly SHAPE_COUNT items.
  if (nShapeSel >= 0 && nShapeSel != m_nOpenShape) nShape = (BYTE)nShapeSel;
  // Later saves compare with what was just taken; otherwise going back to the first selection
  // would look like no change.
  m_nOpenDash = nDashSel;
  m_nOpenShape = nShapeSel;
}

void CArrowHeadControls::EnableDash(CWnd* pPage) {
  // A list that has no window yet, or has nothing selected, counts as not open and disables the
  // dash controls.
  const BOOL bOpen = m_cbShape.GetSafeHwnd() != nullptr && m_cbShape.GetCurSel() == ARROW_OPEN;
  for (UINT nId : {m_ids.nDash, m_ids.nDashLabel}) {
    if (CWnd* pWnd = pPage->GetDlgItem(nId)) pWnd->EnableWindow(bOpen);
  }
}

void SpinArrowLength(CWnd* pPage, UINT nEditId, tagNMHDR* pNMHDR, LRESULT* pResult) {
  // The size edits have no CEdit members, so the edit is looked up by its id on each click.
  SpinEditDouble(reinterpret_cast<_NM_UPDOWN*>(pNMHDR), static_cast<CEdit*>(pPage->GetDlgItem(nEditId)), kMinLength,
                 kMaxLength, pResult, 1);
}

// ---- The line-arrow page ----

CPropertyLineArrow::CPropertyLineArrow()
    : CObjectPerpertySheet(IDD, 0),
      m_front({IDC_FRONT_SHAPE, IDC_FRONT_LENGTH, IDC_FRONT_LENGTH_SPIN, IDC_FRONT_WIDTH, IDC_FRONT_WIDTH_SPIN,
               IDC_FRONT_COLOR, IDC_FRONT_DASH, IDC_FRONT_DASH_LABEL},
              TRUE),
      m_rear({IDC_REAR_SHAPE, IDC_REAR_LENGTH, IDC_REAR_LENGTH_SPIN, IDC_REAR_WIDTH, IDC_REAR_WIDTH_SPIN,
              IDC_REAR_COLOR, IDC_REAR_DASH, IDC_REAR_DASH_LABEL},
             FALSE) {}

BOOL CPropertyLineArrow::OnInitDialog() {
  CObjectPerpertySheet::OnInitDialog();
  // The front head works on the record's start fields and the rear head on its end fields; the
  // exchange and the colour handlers keep the same pairing.
  m_front.Setup(this, m_Arrows.m_nStartShape, m_Arrows.m_crStartColor, m_Arrows.m_nStartDash);
  m_rear.Setup(this, m_Arrows.m_nEndShape, m_Arrows.m_crEndColor, m_Arrows.m_nEndDash);
  return TRUE;
}

void CPropertyLineArrow::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  m_front.Exchange(pDX, m_Arrows.m_nStartLength, m_Arrows.m_nStartWidth);
  m_rear.Exchange(pDX, m_Arrows.m_nEndLength, m_Arrows.m_nEndWidth);
  // Commit must wait until both heads have passed Exchange. A refused rear width abandons the
  // exchange before this point, so the front head's sizes, shape and dash are not stored on their
  // own.
  if (!pDX->m_bSaveAndValidate) return;
  m_front.Commit(m_Arrows.m_nStartShape, m_Arrows.m_nStartLength, m_Arrows.m_nStartWidth, m_Arrows.m_nStartDash);
  m_rear.Commit(m_Arrows.m_nEndShape, m_Arrows.m_nEndLength, m_Arrows.m_nEndWidth, m_Arrows.m_nEndDash);
}

void CPropertyLineArrow::OnFrontColorChanged() {
  // Stored at once, since neither Exchange nor Commit carries a colour.
  m_Arrows.m_crStartColor = OpaqueArgbFromColorRef(m_front.m_btnColor.GetColor());
}

void CPropertyLineArrow::OnRearColorChanged() {
  m_Arrows.m_crEndColor = OpaqueArgbFromColorRef(m_rear.m_btnColor.GetColor());
}

void CPropertyLineArrow::OnFrontShapeChanged() { m_front.EnableDash(this); }

void CPropertyLineArrow::OnRearShapeChanged() { m_rear.EnableDash(this); }

void CPropertyLineArrow::OnSpinFrontLength(tagNMHDR* pNMHDR, LRESULT* pResult) {
  SpinArrowLength(this, IDC_FRONT_LENGTH, pNMHDR, pResult);
}

void CPropertyLineArrow::OnSpinFrontWidth(tagNMHDR* pNMHDR, LRESULT* pResult) {
  SpinArrowLength(this, IDC_FRONT_WIDTH, pNMHDR, pResult);
}

void CPropertyLineArrow::OnSpinRearLength(tagNMHDR* pNMHDR, LRESULT* pResult) {
  SpinArrowLength(this, IDC_REAR_LENGTH, pNMHDR, pResult);
}

void CPropertyLineArrow::OnSpinRearWidth(tagNMHDR* pNMHDR, LRESULT* pResult) {
  SpinArrowLength(this, IDC_REAR_WIDTH, pNMHDR, pResult);
}
