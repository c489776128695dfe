/*
 * Edits a solid fill's colour and transparency, or switches the fill off. Loading derives a
 * percentage from the alpha byte; saving combines the colour bar, the radio buttons and the
 * percentage into m_FillStyle. The edit is the centre of the transparency controls: the scroll bar
 * writes its text, and the resulting change notification sets m_nTransparency and the scroll
 * position. Two flags guard this path: m_bSettingUp mutes notifications while the panel fills
 * itself, and m_bTransparencyEdited records that the percentage was changed afterwards.
 */
#include "editor/properties/propertyfillsolid.h"

#include "editor/properties/objectperpertysheet.h"
#include "engine/setup.h"
#include "engine/spinedit.h"
#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/ctlwrap.h"
#include "platform/core/cstring.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNAMIC(CPropertyFillSolidDialog, CDialog)

BEGIN_MESSAGE_MAP(CPropertyFillSolidDialog, CDialog)
ON_BN_CLICKED(CPropertyFillSolidDialog::IDC_NO_FILL, &CPropertyFillSolidDialog::OnNoFill)
ON_BN_CLICKED(CPropertyFillSolidDialog::IDC_SOLID_FILL, &CPropertyFillSolidDialog::OnSolidFill)
ON_EN_CHANGE(CPropertyFillSolidDialog::IDC_TRANSPARENCY, &CPropertyFillSolidDialog::OnTransparencyChanged)
ON_WM_HSCROLL()
END_MESSAGE_MAP()

namespace {
constexpr UINT kFillIdsOtherColors = 9601;  // "更多颜色..."
constexpr int kBarColumns = 8;
}  // namespace

CPropertyFillSolidDialog::CPropertyFillSolidDialog() : CDialog((UINT)IDD) {}

// Rounds the opacity to the nearest percent in integers and subtracts it from 100: alpha 255 gives
// 0, alpha 0 gives 100, and alpha 128 gives (25600 + 255) / 510 = 50, so 50.
int CPropertyFillSolidDialog::TransparencyOfAlpha(BYTE nAlpha) { return 100 - (nAlpha * 200 + 255) / 510; }

// The rounded inverse, with input cut to 0 to 100: 50 gives (25500 + 100) / 200 = 128. It cannot
// restore every alpha, as 256 values share 101 percentages; 127 also shows as 50 and would come
// back as 128.
BYTE CPropertyFillSolidDialog::AlphaOfTransparency(int nTransparency) {
  if (nTransparency < 0) nTransparency = 0;
  if (nTransparency > 100) nTransparency = 100;
  return (BYTE)(((100 - nTransparency) * 510 + 100) / 200);
}

BOOL CPropertyFillSolidDialog::OnInitDialog() {
  // Must precede the base call, whose exchange writes the edit and so sends a change notification
  // that would otherwise count as the user's edit.
  m_bSettingUp = TRUE;
  m_bTransparencyEdited = FALSE;
  CDialog::OnInitDialog();
  CRect rc;
  if (CWnd* pFrame = GetDlgItem(IDC_COLOR_BAR)) {
    pFrame->GetWindowRect(&rc);
    ScreenToClient(&rc);
    // The frame just marks the place; it is removed because the bar is created there with the same
    // id.
    pFrame->DestroyWindow();
  }
  InitStandardColors();
  m_bar.SetHorzMargin(0);
  m_bar.SetVertMargin(0);
  CString strOther;
  strOther.LoadString(kFillIdsOtherColors);
  m_bar.EnableOtherButton(strOther, TRUE, TRUE);
  m_bar.CreateInDialog(this, rc, IDC_COLOR_BAR, kBarColumns, &g_StandardPalette);
  m_bar.SetColor(CObjectPerpertySheet::ColorRefFromArgb(m_FillStyle.m_crColor));
  // A kind other than none, hatch included, opens with the solid button checked.
  CheckRadioButton(IDC_NO_FILL, IDC_SOLID_FILL, m_FillStyle.m_nKind == FILL_KIND_NONE ? IDC_NO_FILL : IDC_SOLID_FILL);
  EnableColorControls(m_FillStyle.m_nKind != FILL_KIND_NONE);
  if (CScrollBar* pBar = (CScrollBar*)GetDlgItem(IDC_TRANSPARENCY_SCROLL)) {
    pBar->SetScrollRange(0, 100, FALSE);
    // The base OnInitDialog has already set m_nTransparency through the loading exchange.
    pBar->SetScrollPos(m_nTransparency);
  }
  m_bSettingUp = FALSE;
  return TRUE;
}

void CPropertyFillSolidDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  if (!pDX->m_bSaveAndValidate) {
    m_nTransparency = TransparencyOfAlpha((BYTE)(m_FillStyle.m_crColor >> 24));
    DDX_Text(pDX, IDC_TRANSPARENCY, m_nTransparency);
    return;
  }
  // Read into a local first, so a refused entry leaves the member unchanged. The check runs even
  // when no fill is chosen.
  int nTransparency = m_nTransparency;
  DDX_Text(pDX, IDC_TRANSPARENCY, nTransparency);
  DDV_MinMaxInt(pDX, nTransparency, 0, 100);
  m_nTransparency = nTransparency;
  if (IsDlgButtonChecked(IDC_SOLID_FILL)) {
    // An untouched transparency keeps the record's own alpha, which the percentage only
    // approximates.
    const DWORD nAlpha = m_bTransparencyEdited ? (DWORD)AlphaOfTransparency(nTransparency) : m_FillStyle.m_crColor >> 24;
    // The mask drops the alpha byte so that the one chosen above can be put in its place.
    const DWORD crRgb = CObjectPerpertySheet::OpaqueArgbFromColorRef(m_bar.GetColor()) & 0x00FFFFFFu;
    m_FillStyle.m_nKind = FILL_KIND_SOLID;
    m_FillStyle.m_crColor = (nAlpha << 24) | crRgb;
  } else {
    // Just the kind changes; the record keeps its colour and alpha.
    m_FillStyle.m_nKind = FILL_KIND_NONE;
  }
}

BOOL CPropertyFillSolidDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The colour bar tells of a colour chosen as a command of its id, without a control handle.
  const BOOL bColourChosen = lParam == 0 && LOWORD(wParam) == IDC_COLOR_BAR;
  // Control notifications carry a window handle in lParam. They and the bar's command mark the
  // page changed once setup is over.
  if (!m_bSettingUp && m_pOwnerPage != nullptr && (bColourChosen || (lParam != 0 && IsEditNotification(HIWORD(wParam)))))
    m_pOwnerPage->SetPageChanged();
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CPropertyFillSolidDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
  if (pHdr != nullptr && pHdr->idFrom == IDC_TRANSPARENCY_SPIN && pHdr->code == UDN_DELTAPOS) {
    CEdit* pEdit = (CEdit*)GetDlgItem(IDC_TRANSPARENCY);
    SpinEditInt((NM_UPDOWN*)lParam, pEdit, 0, 100, pResult, 1);
    // Returning here ends the handling; other notifications go on to the base class.
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}

// The checks for a window let this run before the bar exists; the disabled state is redrawn by the
// final Invalidate.
void CPropertyFillSolidDialog::EnableColorControls(BOOL bEnable) {
  if (m_bar.GetSafeHwnd() != nullptr) m_bar.EnableWindow(bEnable);
  for (UINT nId : {(UINT)IDC_TRANSPARENCY_SCROLL, (UINT)IDC_TRANSPARENCY, (UINT)IDC_TRANSPARENCY_SPIN})
    if (CWnd* p = GetDlgItem(nId)) p->EnableWindow(bEnable);
  if (m_bar.GetSafeHwnd() != nullptr) m_bar.Invalidate();
}

// The radio handlers change what is enabled; the kind enters the record at the saving exchange.
void CPropertyFillSolidDialog::OnNoFill() { EnableColorControls(FALSE); }

void CPropertyFillSolidDialog::OnSolidFill() { EnableColorControls(TRUE); }

void CPropertyFillSolidDialog::OnTransparencyChanged() {
  if (m_bSettingUp) return;
  m_bTransparencyEdited = TRUE;
  CString str;
  GetDlgItemText(IDC_TRANSPARENCY, str);
  // Empty or non-numeric text reads as 0.
  int n = atoi(str);
  // Out-of-range input such as 150 moves the scroll bar to 100, but the edit keeps its text and
  // the saving exchange still refuses it.
  if (n < 0 || n > 100) n = 100;
  m_nTransparency = n;
  if (CScrollBar* pBar = (CScrollBar*)GetDlgItem(IDC_TRANSPARENCY_SCROLL)) pBar->SetScrollPos(n);
}

// Setting the text sends the edit's change notification, so OnTransparencyChanged runs and the
// percentage counts as edited.
void CPropertyFillSolidDialog::SetTransparencyText(int nTransparency) {
  CString str;
  str.Format("%d", nTransparency);
  SetDlgItemText(IDC_TRANSPARENCY, str);
}

// Moves by 1 for the arrows and 10 for a page, then limits the result to 0 to 100.
void CPropertyFillSolidDialog::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  CScrollBar* pBar = pScrollBar != nullptr ? pScrollBar : (CScrollBar*)GetDlgItem(IDC_TRANSPARENCY_SCROLL);
  if (pBar == nullptr || pBar->GetDlgCtrlID() != IDC_TRANSPARENCY_SCROLL) return;
  int n = pBar->GetScrollPos();
  switch (nSBCode) {
    case SB_LINELEFT: n -= 1; break;
    case SB_LINERIGHT: n += 1; break;
    case SB_PAGELEFT: n -= 10; break;
    case SB_PAGERIGHT: n += 10; break;
    case SB_THUMBTRACK:
    // The position argument is meaningful for the thumb codes alone; the other steps start from
    // the bar's current position.
    case SB_THUMBPOSITION: n = (int)nPos; break;
    // Other codes, such as the end of scrolling, must not touch the text or mark the page changed.
    default: return;
  }
  if (n < 0) n = 0;
  if (n > 100) n = 100;
  SetTransparencyText(n);
  pBar->SetScrollPos(n);
  if (m_pOwnerPage != nullptr) m_pOwnerPage->SetPageChanged();
}
