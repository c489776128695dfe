/*
 * Edits which pages a slide transition applies to, whether it follows the default, and its timing.
 * DoDataExchange moves the members, while OnDefaultClicked and OnApplyToChanged enable or disable
 * the timing controls. These handlers read the controls, since a click or a new selection does not
 * update the members.
 */
#include "editor/dialogs/slideswitchdialog.h"

#include "editor/dialogs/numberingfields.h"
#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/controls.h"
#include "resources/resource.h"

namespace {
const int kDefaultPage = 1;  // "缺省页面"
}  // namespace

BEGIN_MESSAGE_MAP(CSlideSwitchDialog, CDialog)
  ON_BN_CLICKED(IDC_SLIDE_USE_DEFAULT, &CSlideSwitchDialog::OnDefaultClicked)
  ON_CBN_SELCHANGE(IDC_SLIDE_APPLY_TO, &CSlideSwitchDialog::OnApplyToChanged)
END_MESSAGE_MAP()

CSlideSwitchDialog::CSlideSwitchDialog(CWnd* pParent)
    : CDialog(IDD_SLIDE_SWITCH, pParent), m_nApplyTo(2), m_bUseDefault(0), m_bOnClick(0), m_bEvery(0), m_nSeconds(0) {}

void CSlideSwitchDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_CBIndex(pDX, IDC_SLIDE_APPLY_TO, m_nApplyTo);
  DDX_Check(pDX, IDC_SLIDE_USE_DEFAULT, m_bUseDefault);
  DDX_Check(pDX, IDC_SLIDE_ON_CLICK, m_bOnClick);
  DDX_Check(pDX, IDC_SLIDE_EVERY, m_bEvery);
  DDX_Text(pDX, IDC_SLIDE_SECONDS, m_nSeconds);
  // The range must match the one given to the spin in OnInitDialog.
  DDV_MinMaxShort(pDX, m_nSeconds, 0, 240);
}

BOOL CSlideSwitchDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // The spin works as the seconds field's buddy.
  SendDlgItemMessage(IDC_SLIDE_SECONDS_SPIN, UDM_SETRANGE32, 0, 240);
  // Called once by hand, after the base call has set the check box from m_bUseDefault, so that the
  // timing controls start in the matching state.
  OnDefaultClicked();
  return TRUE;
}

// Disabling only blocks input: the exchange still reads these controls on OK.
void CSlideSwitchDialog::EnableTiming(BOOL bEnable) {
  EnableDlgControls(this,
                    {IDC_SLIDE_ON_CLICK, IDC_SLIDE_EVERY, IDC_SLIDE_SECONDS, IDC_SLIDE_SECONDS_SPIN,
                     IDC_SLIDE_SECONDS_LABEL},
                    bEnable);
}

void CSlideSwitchDialog::OnDefaultClicked() { EnableTiming(IsDlgButtonChecked(IDC_SLIDE_USE_DEFAULT) == 0); }

void CSlideSwitchDialog::OnApplyToChanged() {
  const BOOL bDefaultPage = SendDlgItemMessage(IDC_SLIDE_APPLY_TO, CB_GETCURSEL, 0, 0) == kDefaultPage;
  // The default page has no default of its own to follow.
  GetDlgItem(IDC_SLIDE_USE_DEFAULT)->EnableWindow(!bDefaultPage);
  // The default page opens the timing controls whatever the box says; for the other entries the
  // box decides. The box is disabled but not cleared, so its mark counts again when another entry
  // is chosen.
  EnableTiming(bDefaultPage || IsDlgButtonChecked(IDC_SLIDE_USE_DEFAULT) == 0);
}
