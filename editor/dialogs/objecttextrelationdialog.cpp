/*
 * Lets the user choose an object's layout mode from a row of radios and set its distances to the
 * text. The radios are exchanged by position, so DoDataExchange converts between position and mode
 * through kRadioModes on the way in and out. OnWrapClicked enables the distance fields to suit the
 * checked radio, once at the start and again after each click.
 */
#include "editor/dialogs/objecttextrelationdialog.h"

#include "editor/dialogs/numberingfields.h"
#include "model/drawobject.h"
#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "resources/resource.h"

namespace {

// The layout modes of the radios in group order.
const int kRadioModes[] = {LAYOUT_INLINE,    LAYOUT_IN_FRONT,  LAYOUT_BEHIND,    LAYOUT_INLINE_BLOCK,
                           LAYOUT_WRAP_BOTH, LAYOUT_WRAP_LEFT, LAYOUT_WRAP_RIGHT};
const int kRadioCount = (int)(sizeof kRadioModes / sizeof kRadioModes[0]);

}  // namespace

// All radios share one handler; a further radio needs an entry here as well as in kRadioModes.
BEGIN_MESSAGE_MAP(CObjectTextRelationDialog, CDialog)
  ON_BN_CLICKED(IDC_WRAP_INLINE, &CObjectTextRelationDialog::OnWrapClicked)
  ON_BN_CLICKED(IDC_WRAP_IN_FRONT, &CObjectTextRelationDialog::OnWrapClicked)
  ON_BN_CLICKED(IDC_WRAP_BEHIND, &CObjectTextRelationDialog::OnWrapClicked)
  ON_BN_CLICKED(IDC_WRAP_TOP_BOTTOM, &CObjectTextRelationDialog::OnWrapClicked)
  ON_BN_CLICKED(IDC_WRAP_BOTH, &CObjectTextRelationDialog::OnWrapClicked)
  ON_BN_CLICKED(IDC_WRAP_LEFT, &CObjectTextRelationDialog::OnWrapClicked)
  ON_BN_CLICKED(IDC_WRAP_RIGHT, &CObjectTextRelationDialog::OnWrapClicked)
END_MESSAGE_MAP()

int CObjectTextRelationDialog::RadioOfLayoutMode(int nLayoutMode) {
  // The position in the table is the radio's number: LAYOUT_BEHIND is found at 2, the third
  // button.
  for (int i = 0; i < kRadioCount; ++i)
    if (kRadioModes[i] == nLayoutMode) return i;
  return -1;
}

int CObjectTextRelationDialog::LayoutModeOfRadio(int nRadio) {
  return nRadio >= 0 && nRadio < kRadioCount ? kRadioModes[nRadio] : -1;
}

CObjectTextRelationDialog::CObjectTextRelationDialog(int nLayoutMode, CWnd* pParent)
    : CDialog(IDD_OBJECT_TEXT_RELATION, pParent),
      m_nLayoutMode(nLayoutMode),
      m_dLeft(0),
      m_dRight(0),
      m_dTop(0),
      m_dBottom(0),
      m_dBaseline(0),
      m_bFollowText(0) {}

void CObjectTextRelationDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // On loading, -1 leaves all radios unchecked. On saving, DDX_Radio replaces this value with the
  // checked position, or -1 if there is none. The count starts at IDC_WRAP_INLINE, so kRadioModes
  // must keep the order of the buttons in the dialog.
  int nRadio = RadioOfLayoutMode(m_nLayoutMode);
  DDX_Radio(pDX, IDC_WRAP_INLINE, nRadio);
  // The distances are exchanged in every mode, also while their fields are disabled.
  DDX_Text(pDX, IDC_WRAP_DIST_LEFT, m_dLeft);
  DDX_Text(pDX, IDC_WRAP_DIST_RIGHT, m_dRight);
  DDX_Text(pDX, IDC_WRAP_DIST_TOP, m_dTop);
  DDX_Text(pDX, IDC_WRAP_DIST_BOTTOM, m_dBottom);
  DDX_Text(pDX, IDC_WRAP_DIST_BASELINE, m_dBaseline);
  DDX_Check(pDX, IDC_WRAP_FOLLOW_TEXT, m_bFollowText);
  // A mode the radios do not offer stays as it came unless the user picks one.
  if (pDX->m_bSaveAndValidate && nRadio >= 0) m_nLayoutMode = LayoutModeOfRadio(nRadio);
}

BOOL CObjectTextRelationDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // Has to follow the base call, whose exchange checks the radio that OnWrapClicked looks at.
  OnWrapClicked();
  return TRUE;
}

void CObjectTextRelationDialog::OnWrapClicked() {
  // In front of or behind the text, no text comes near the object: no distances apply.
  const BOOL bLayered = IsDlgButtonChecked(IDC_WRAP_IN_FRONT) || IsDlgButtonChecked(IDC_WRAP_BEHIND);
  // The follow-text box is not in the list and stays as it is in every mode.
  EnableDlgControls(
      this, {IDC_WRAP_DIST_LEFT, IDC_WRAP_DIST_RIGHT, IDC_WRAP_DIST_TOP, IDC_WRAP_DIST_BOTTOM, IDC_WRAP_DIST_BASELINE},
      !bLayered);
}
