#include "editor/dialogs/zoomdialog.h"

#include <algorithm>

#include "editor/dialogs/numberingfields.h"
#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/controls.h"
#include "resources/resource.h"

namespace {
const int kPercentMode = 7;
// The steps of the up-down; the field itself takes 10 to 600 when typed.
const int kSpinMin = 25;
const int kZoomSpinMax = 600;
}  // namespace

BEGIN_MESSAGE_MAP(CZoomDialog, CDialog)
  ON_BN_CLICKED(IDC_ZOOM_200, &CZoomDialog::OnModeClicked)
  ON_BN_CLICKED(IDC_ZOOM_150, &CZoomDialog::OnModeClicked)
  ON_BN_CLICKED(IDC_ZOOM_100, &CZoomDialog::OnModeClicked)
  ON_BN_CLICKED(IDC_ZOOM_75, &CZoomDialog::OnModeClicked)
  ON_BN_CLICKED(IDC_ZOOM_PAGE_WIDTH, &CZoomDialog::OnModeClicked)
  ON_BN_CLICKED(IDC_ZOOM_WHOLE_PAGE, &CZoomDialog::OnModeClicked)
  ON_BN_CLICKED(IDC_ZOOM_TEXT_WIDTH, &CZoomDialog::OnModeClicked)
  ON_BN_CLICKED(IDC_ZOOM_PERCENT_MODE, &CZoomDialog::OnModeClicked)
  ON_NOTIFY(UDN_DELTAPOS, IDC_ZOOM_PERCENT_SPIN, &CZoomDialog::OnSpinPercent)
END_MESSAGE_MAP()

CZoomDialog::CZoomDialog(int nMode, double dZoom, CWnd* pParent) : CDialog(IDD_ZOOM, pParent) {
  // Truncated like the view's own percentage, and held in the field's 16 bits.
  m_nPercent = (short)std::clamp(dZoom * 100.0, -32768.0, 32767.0);
  if (nMode >= 4 && nMode <= 6)
    m_nMode = nMode;
  else if (m_nPercent == 200)
    m_nMode = 0;
  else if (m_nPercent == 150)
    m_nMode = 1;
  else if (m_nPercent == 100)
    m_nMode = 2;
  else if (m_nPercent == 75)
    m_nMode = 3;
  else
    m_nMode = kPercentMode;
}

void CZoomDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_ZOOM_200, m_nMode);
  // The percentage matters only when it is the choice: a view zoomed past what the field
  // accepts can still be set to one of the fixed choices.
  if (pDX->m_bSaveAndValidate && m_nMode != kPercentMode) return;
  DDX_Text(pDX, IDC_ZOOM_PERCENT, m_nPercent);
  DDV_MinMaxShort(pDX, m_nPercent, 10, 600);
}

BOOL CZoomDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // The up-down keeps its own range (100 down to 0, so that its upper arrow reports a change
  // below 0) and writes nothing into the edit: the dialog steps the edit alone.
  OnModeClicked();
  return TRUE;
}

void CZoomDialog::OnModeClicked() {
  EnableDlgControls(this, {IDC_ZOOM_PERCENT, IDC_ZOOM_PERCENT_SPIN, IDC_ZOOM_PERCENT_LABEL},
                    IsDlgButtonChecked(IDC_ZOOM_PERCENT_MODE) != 0);
}

void CZoomDialog::OnSpinPercent(tagNMHDR* pNMHDR, LRESULT* pResult) {
  SpinDlgEditInt(this, IDC_ZOOM_PERCENT, pNMHDR, pResult, kSpinMin, kZoomSpinMax, 1);
}
