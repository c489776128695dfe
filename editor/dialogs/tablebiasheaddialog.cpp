/*
 * Edits a table's bias head: whether it is defined, its kind, up to four label texts, a font and a
 * line. The kind sets the number of labels and their captions. OnStyleChanged shows the fitting
 * fields after each click, and DoDataExchange drops the surplus texts when it stores. The font and
 * the line come from dialogs of their own and go straight into the members.
 */
#include "editor/dialogs/tablebiasheaddialog.h"

#include "editor/dialogs/fontdescrdialog.h"
#include "editor/dialogs/linedialog.h"
#include "objects/table/tablecell.h"
#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "resources/resource.h"

namespace {

// Label captions by kind.
const char* const kCaptions[5][4] = {
    {"行标题", "列标题", "", ""},
    {"行标题", "列标题", "数据标题", ""},
    {"行标题一", "行标题二", "列标题", ""},
    {"行标题", "列标题一", "列标题二", ""},
    {"行标题一", "行标题二", "列标题一", "列标题二"},
};

}  // namespace

// Both id arrays run parallel to m_strText and to the columns of kCaptions, so label i has the
// same index in all four.
const int CTableBiasHeadDialog::kEditIds[4] = {1004, 1006, 1008, 1011};
const int CTableBiasHeadDialog::kCaptionIds[4] = {1078, 1080, 1082, 1084};

// The define box and buttons 1519 to 1523 share one handler, which rereads the whole state and
// needs no word of which was clicked.
BEGIN_MESSAGE_MAP(CTableBiasHeadDialog, CDialog)
  ON_BN_CLICKED(IDC_BIAS_DEFINE, &CTableBiasHeadDialog::OnStyleChanged)
  ON_BN_CLICKED(1519, &CTableBiasHeadDialog::OnStyleChanged)
  ON_BN_CLICKED(1520, &CTableBiasHeadDialog::OnStyleChanged)
  ON_BN_CLICKED(1521, &CTableBiasHeadDialog::OnStyleChanged)
  ON_BN_CLICKED(1522, &CTableBiasHeadDialog::OnStyleChanged)
  ON_BN_CLICKED(1523, &CTableBiasHeadDialog::OnStyleChanged)
  ON_BN_CLICKED(IDC_BIAS_FONT, &CTableBiasHeadDialog::OnSetFont)
  ON_BN_CLICKED(IDC_BIAS_LINE, &CTableBiasHeadDialog::OnSetLine)
END_MESSAGE_MAP()

CTableBiasHeadDialog::CTableBiasHeadDialog(const tagBiasHead* pHead, CWnd* pParent)
    : CDialog(IDD_TABLE_BIAS_HEAD, pParent), m_bDefine(TRUE), m_nKind(0) {
  // Without a head to start from, the dialog opens on kind 0 with empty texts.
  if (pHead == nullptr) return;
  // A kind above 4 has no row in kCaptions and falls back to 0.
  m_nKind = pHead->m_nKind <= 4 ? pHead->m_nKind : 0;
  for (int i = 0; i < 4; ++i) m_strText[i] = pHead->m_strText[i];
  m_Font.CopyFrom(pHead->m_font);
  m_Line = pHead->m_line;
}

// Must agree with the filled captions of each row in kCaptions: 2, 3, 3, 3 and 4 labels for kinds
// 0 to 4.
int CTableBiasHeadDialog::LabelCount(int nKind) { return nKind == 0 ? 2 : (nKind == 4 ? 4 : 3); }

LPCSTR CTableBiasHeadDialog::LabelCaption(int nKind, int nLabel) {
  if (nKind < 0 || nKind > 4 || nLabel < 0 || nLabel > 3) return "";
  return kCaptions[nKind][nLabel];
}

void CTableBiasHeadDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_BIAS_DEFINE, m_bDefine);
  DDX_Radio(pDX, IDC_BIAS_KIND_FIRST, m_nKind);
  // Hidden fields are exchanged too. OnStyleChanged never empties a field, so a text typed under
  // kind 4 is there again if the user leaves that kind and returns before OK.
  for (int i = 0; i < 4; ++i) DDX_Text(pDX, kEditIds[i], m_strText[i]);
  if (!pDX->m_bSaveAndValidate) return;
  // With no button of the group set, DDX_Radio gives -1, which must not reach LabelCount.
  if (m_nKind < 0 || m_nKind > 4) m_nKind = 0;
  // Labels the kind does not show are not kept.
  for (int i = LabelCount(m_nKind); i < 4; ++i) m_strText[i].Empty();
}

BOOL CTableBiasHeadDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // Needs the buttons as the base call's exchange has set them.
  OnStyleChanged();
  return TRUE;
}

void CTableBiasHeadDialog::OnStyleChanged() {
  const BOOL bDefine = IsDlgButtonChecked(IDC_BIAS_DEFINE) != 0;
  // Stays 0 when no kind button is set, so there is a valid kind to take captions from.
  int nKind = 0;
  for (int id = IDC_BIAS_KIND_FIRST; id <= IDC_BIAS_KIND_LAST; ++id)
    if (IsDlgButtonChecked(id)) nKind = id - IDC_BIAS_KIND_FIRST;
  const int nLabels = LabelCount(nKind);
  for (int i = 0; i < 4; ++i) {
    // With the define box clear all four labels are hidden; for kind 0 only the first two can
    // show.
    const int nShow = bDefine && i < nLabels ? SW_SHOW : SW_HIDE;
    if (CWnd* p = GetDlgItem(kCaptionIds[i])) {
      p->SetWindowText(LabelCaption(nKind, i));
      p->ShowWindow(nShow);
    }
    if (CWnd* p = GetDlgItem(kEditIds[i])) p->ShowWindow(nShow);
  }
  Invalidate(TRUE);
}

void CTableBiasHeadDialog::OnSetFont() {
  CFontDescrDialog dlg(&m_Font, this);
  // The font changes at once, so cancelling this dialog afterwards does not restore m_Font; the
  // caller should take it only after OK.
  if (dlg.DoModal() == IDOK) m_Font.CopyFrom(dlg.m_Font);
}

void CTableBiasHeadDialog::OnSetLine() {
  CLineDialog dlg(this);
  if (dlg.DoModal() == IDOK) m_Line = dlg.m_LineStyle;
}
