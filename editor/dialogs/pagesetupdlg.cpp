/*
 * Edits a document's paper, orientation and margins. The paper changes form on the way:
 * OnInitDialog turns the caller's code into a list entry before the controls are loaded, and OnOK
 * turns the entry into a code again as its last step. Choosing a paper writes its size into the
 * width and height fields only, and the members follow when OnOK reads the fields. OnOK also
 * checks the size and the margins, and a refused page leaves the dialog open on the field to
 * correct.
 */
#include "editor/dialogs/pagesetupdlg.h"

#include "editor/dialogs/numberingfields.h"
#include "engine/mmfield.h"
#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/controls.h"
#include "platform/core/msgbox.h"
#include "resources/resource.h"

// The row order is the list order, so the custom row must stay last, at PAPER_CUSTOM_INDEX. A size
// is width, then height: A4 is 21000 by 29700, or 210 by 297 mm.
const tagPaperKind CPageSetupDlg::s_PaperKinds[PAPER_KIND_COUNT] = {
    {9, "A4", 21000, 29700},           {13, "B5", 18200, 25700},          {8, "A3", 29700, 42000},
    {12, "B4", 25000, 35400},          {11, "A5", 14800, 21000},          {1, "Letter", 21590, 27940},
    {5, "Legal", 21590, 35560},        {7, "Executive", 18410, 26670},    {20, "Envelope #10", 10470, 24130},
    {27, "Envelope DL", 11000, 22000}, {28, "Envelope C5", 16200, 22900}, {37, "Envelope Monarch", 9840, 19050},
    {93, "16开", 18400, 26000},        {94, "32开", 13000, 18400},        {95, "大32开", 14000, 20300},
    {255, "幻灯片", 24000, 18000},     {0, "自定义大小", 0, 0},
};

namespace {

// The page's limits in 0.01 mm, and the least room the margins must leave.
const int kMinPageLength = 3000;
// Together with kMinPageLength this allows widths of 30 to 3200 mm and heights of 30 to 4800 mm.
const int kMaxPageWidth = 320000;
const int kMaxPageHeight = 480000;
const int kMinTextRoom = 1000;
// The fields take any length a 32-bit count of 0.01 mm holds; the page checks come after.
const int kAnyLength = 2000000000;
// The spins step by a millimetre and stop at 0 (a page has no upper limit of its own there).
const double kSpinMax = 1.0e7;

}  // namespace

BEGIN_MESSAGE_MAP(CPageSetupDlg, CDialog)
  ON_CBN_SELCHANGE(IDC_PAGE_PAPER, &CPageSetupDlg::OnPaperChanged)
  ON_NOTIFY(UDN_DELTAPOS, IDC_PAGE_WIDTH_SPIN, &CPageSetupDlg::OnSpinWidth)
  ON_NOTIFY(UDN_DELTAPOS, IDC_PAGE_HEIGHT_SPIN, &CPageSetupDlg::OnSpinHeight)
  ON_NOTIFY(UDN_DELTAPOS, IDC_PAGE_TOP_SPIN, &CPageSetupDlg::OnSpinTop)
  ON_NOTIFY(UDN_DELTAPOS, IDC_PAGE_BOTTOM_SPIN, &CPageSetupDlg::OnSpinBottom)
  ON_NOTIFY(UDN_DELTAPOS, IDC_PAGE_LEFT_SPIN, &CPageSetupDlg::OnSpinLeft)
  ON_NOTIFY(UDN_DELTAPOS, IDC_PAGE_RIGHT_SPIN, &CPageSetupDlg::OnSpinRight)
END_MESSAGE_MAP()

int CPageSetupDlg::PaperIndexOfCode(int nCode) {
  // The custom row is left out of the search because it is the fallback: code 9 gives entry 0,
  // while code 0 and an unknown code both give 16.
  for (int i = 0; i < PAPER_CUSTOM_INDEX; ++i)
    if (s_PaperKinds[i].nCode == nCode) return i;
  return PAPER_CUSTOM_INDEX;
}

// The code -1 matches no paper, so a dialog whose members were not filled opens on the custom
// entry. Its width and height of 0 are below the least page length, so OK refuses them until a
// size is given.
CPageSetupDlg::CPageSetupDlg(CWnd* pParent)
    : CDialog(IDD_PAGE_SETUP, pParent),
      m_bMirrorMargins(0),
      m_nPaperCode(-1),
      m_nOrientation(0),
      m_nTopMargin(0),
      m_nBottomMargin(0),
      m_nLeftMargin(0),
      m_nRightMargin(0),
      m_nWidth(0),
      m_nHeight(0) {}

void CPageSetupDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_PAGE_MIRROR_MARGINS, m_bMirrorMargins);
  // Exchanges a list entry, not a paper code, so the member must have been converted before the
  // first exchange.
  DDX_CBIndex(pDX, IDC_PAGE_PAPER, m_nPaperCode);
  // The orientation is only carried along; changing it does not swap the width and height here.
  DDX_Radio(pDX, IDC_PAGE_PORTRAIT, m_nOrientation);
  // The width and height are judged against the page's limits in OnOK, with their own
  // messages; a margin is never negative (a page cannot print outside its paper).
  DDX_Millimetres(pDX, IDC_PAGE_WIDTH, m_nWidth, -kAnyLength, kAnyLength);
  DDX_Millimetres(pDX, IDC_PAGE_HEIGHT, m_nHeight, -kAnyLength, kAnyLength);
  DDX_Millimetres(pDX, IDC_PAGE_TOP, m_nTopMargin, 0, kAnyLength);
  DDX_Millimetres(pDX, IDC_PAGE_BOTTOM, m_nBottomMargin, 0, kAnyLength);
  DDX_Millimetres(pDX, IDC_PAGE_LEFT, m_nLeftMargin, 0, kAnyLength);
  DDX_Millimetres(pDX, IDC_PAGE_RIGHT, m_nRightMargin, 0, kAnyLength);
}

BOOL CPageSetupDlg::OnInitDialog() {
  // The list is filled before the base call, because the exchange in that call selects an entry in
  // it. Clearing it first keeps the list entries in step with the indices of s_PaperKinds.
  SendDlgItemMessage(IDC_PAGE_PAPER, CB_RESETCONTENT, 0, 0);
  for (const tagPaperKind& kind : s_PaperKinds)
    SendDlgItemMessage(IDC_PAGE_PAPER, CB_ADDSTRING, 0, (LPARAM)kind.pszText);
  m_nPaperCode = PaperIndexOfCode(m_nPaperCode);
  CDialog::OnInitDialog();
  // Only the custom entry opens the size fields for typing; for the other papers the size comes
  // from the table.
  EnableDlgControls(this, {IDC_PAGE_WIDTH, IDC_PAGE_WIDTH_SPIN, IDC_PAGE_HEIGHT, IDC_PAGE_HEIGHT_SPIN},
                    m_nPaperCode == PAPER_CUSTOM_INDEX);
  return TRUE;
}

void CPageSetupDlg::ShowLength(int nIDC, int nHundredths) {
  SetDlgItemText(nIDC, HundredthsToMillimetreText(nHundredths));
}

void CPageSetupDlg::OnPaperChanged() {
  // Asks the control itself, since m_nPaperCode still holds the entry of the last exchange.
  const int nIndex = (int)SendDlgItemMessage(IDC_PAGE_PAPER, CB_GETCURSEL, 0, 0);
  if (nIndex < 0 || nIndex >= PAPER_KIND_COUNT) return;
  const BOOL bCustom = nIndex == PAPER_CUSTOM_INDEX;
  // "自定义大小" has no size of its own: the fields keep the size they show, which passes the
  // page checks, as the start of the user's own size.
  if (!bCustom) {
    // Only the field's text changes here; m_nWidth and m_nHeight are set by the UpdateData in
    // OnOK.
    ShowLength(IDC_PAGE_WIDTH, s_PaperKinds[nIndex].nWidth);
    ShowLength(IDC_PAGE_HEIGHT, s_PaperKinds[nIndex].nHeight);
  }
  EnableDlgControls(this, {IDC_PAGE_WIDTH, IDC_PAGE_WIDTH_SPIN, IDC_PAGE_HEIGHT, IDC_PAGE_HEIGHT_SPIN}, bCustom);
}

// OnOK returns through this call without reaching EndDialog, which is what keeps the dialog open.
void CPageSetupDlg::Refuse(UINT nIDS, int nIDC) {
  AfxMessageBox(nIDS, MB_OK | MB_ICONEXCLAMATION);
  if (CWnd* pField = GetDlgItem(nIDC)) {
    GotoDlgCtrl(pField);
    // The range 0 to -1 selects the whole text, so that typing replaces the refused value.
    pField->SendMessage(EM_SETSEL, 0, -1);
  }
}

void CPageSetupDlg::OnOK() {
  // A field that fails the exchange stops OK before the page checks and before the paper code is
  // converted.
  if (!UpdateData(TRUE)) return;
  // Both ends are allowed: 3000 (30 mm) passes and 2999 is refused.
  if (m_nWidth < kMinPageLength || m_nWidth > kMaxPageWidth) return Refuse(IDS_PAGE_WIDTH_RANGE, IDC_PAGE_WIDTH);
  if (m_nHeight < kMinPageLength || m_nHeight > kMaxPageHeight) return Refuse(IDS_PAGE_HEIGHT_RANGE, IDC_PAGE_HEIGHT);
  // The text needs at least 10 mm between the margins.
  if ((long long)m_nLeftMargin + m_nRightMargin >= (long long)m_nWidth - kMinTextRoom)
    return Refuse(IDS_PAGE_HORZ_MARGINS_TOO_LARGE, IDC_PAGE_LEFT);
  // The sum is taken in 64 bits because each margin may reach 2000000000, and two of those
  // overflow an int. Equality is refused too: a height of 29700 leaves 28700, so two margins of
  // 14350 fail, while 14350 and 14349 pass.
  if ((long long)m_nTopMargin + m_nBottomMargin >= (long long)m_nHeight - kMinTextRoom)
    return Refuse(IDS_PAGE_VERT_MARGINS_TOO_LARGE, IDC_PAGE_TOP);
  // Converted after the last check, because while the dialog runs the member stands for a list
  // entry. Entry 2 becomes code 8.
  if (m_nPaperCode >= 0 && m_nPaperCode < PAPER_KIND_COUNT) m_nPaperCode = s_PaperKinds[m_nPaperCode].nCode;
  // MFC's CDialog::OnOK would exchange the data again and put the list entry back over the code.
  EndDialog(IDOK);
}

void CPageSetupDlg::OnSpinWidth(tagNMHDR* pNMHDR, LRESULT* pResult) {
  // The limits and the step are in millimetres, the unit of the field's text. The spin can go
  // below the least page width; OnOK judges the result.
  SpinDlgEditDouble(this, IDC_PAGE_WIDTH, pNMHDR, pResult, 0.0, kSpinMax, 1.0);
}
void CPageSetupDlg::OnSpinHeight(tagNMHDR* pNMHDR, LRESULT* pResult) {
  SpinDlgEditDouble(this, IDC_PAGE_HEIGHT, pNMHDR, pResult, 0.0, kSpinMax, 1.0);
}
// The four margin spins stop at 0, the same lower limit DoDataExchange sets for a margin. Whether
// opposite margins leave room for the text is checked only on OK.
void CPageSetupDlg::OnSpinTop(tagNMHDR* pNMHDR, LRESULT* pResult) {
  SpinDlgEditDouble(this, IDC_PAGE_TOP, pNMHDR, pResult, 0.0, kSpinMax, 1.0);
}
void CPageSetupDlg::OnSpinBottom(tagNMHDR* pNMHDR, LRESULT* pResult) {
  SpinDlgEditDouble(this, IDC_PAGE_BOTTOM, pNMHDR, pResult, 0.0, kSpinMax, 1.0);
}
void CPageSetupDlg::OnSpinLeft(tagNMHDR* pNMHDR, LRESULT* pResult) {
  SpinDlgEditDouble(this, IDC_PAGE_LEFT, pNMHDR, pResult, 0.0, kSpinMax, 1.0);
}
void CPageSetupDlg::OnSpinRight(tagNMHDR* pNMHDR, LRESULT* pResult) {
  SpinDlgEditDouble(this, IDC_PAGE_RIGHT, pNMHDR, pResult, 0.0, kSpinMax, 1.0);
}
