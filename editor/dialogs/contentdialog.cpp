/*
 * Edits the layout of table-of-contents entries, one heading level at a time. The constructor
 * copies the engine's styles into m_Styles; LoadLevel moves the selected level's copy into the
 * dialog's members and controls, and StoreLevel moves it back. A level is stored when another line
 * is chosen or OK is pressed, and only OnOK writes to the engine, so cancelling leaves its styles
 * as they were. OnUpdateControls enables the fields from the current state of the controls and
 * therefore has to follow LoadLevel.
 */
#include "editor/dialogs/contentdialog.h"

#include "editor/dialogs/numberingfields.h"
#include "engine/pelmora.h"
#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/controls.h"
#include "resources/resource.h"

namespace {
const int kMaxStoredLength = 65535;  // a stored length is 16 bits
}  // namespace

void CopyContentStyle(CContentDescr& to, const CContentDescr& from) {
  // Both the constructor's copy and OnOK's write-back go through here, so a field added to
  // CContentDescr has to be added here too, or edits to it would be lost.
  to.CItemDescr::CopyFrom(from);
  to.m_strLeader = from.m_strLeader;
  to.m_strPagePrefix = from.m_strPagePrefix;
  to.m_strPageSuffix = from.m_strPageSuffix;
  to.m_bShowPageNumber = from.m_bShowPageNumber;
  to.m_bAlignPageNumber = from.m_bAlignPageNumber;
  to.m_nPageNumberWidth = from.m_nPageNumberWidth;
  to.m_nReserved = from.m_nReserved;
  to.m_nLastPageIndex = from.m_nLastPageIndex;
}

BEGIN_MESSAGE_MAP(CContentDialog, CDialog)
  ON_LBN_SELCHANGE(IDC_CONTENTS_LEVELS, &CContentDialog::OnLevelChanged)
  ON_BN_CLICKED(IDC_CONTENTS_HAS_ENTRY, &CContentDialog::OnHasEntryClicked)
  ON_CBN_SELCHANGE(IDC_NUM_ALIGN, &CContentDialog::OnUpdateControls)
  ON_BN_CLICKED(IDC_CONTENTS_SHOW_PAGE, &CContentDialog::OnUpdateControls)
  ON_BN_CLICKED(IDC_CONTENTS_PAGE_RIGHT, &CContentDialog::OnUpdateControls)
  ON_BN_CLICKED(IDC_CONTENTS_LEADER_ON, &CContentDialog::OnUpdateControls)
  ON_NOTIFY(UDN_DELTAPOS, IDC_NUM_LENGTH_SPIN, &CContentDialog::OnSpinLength)
  ON_NOTIFY(UDN_DELTAPOS, IDC_NUM_INDENT_SPIN, &CContentDialog::OnSpinIndent)
  ON_NOTIFY(UDN_DELTAPOS, IDC_CONTENTS_PAGE_WIDTH_SPIN, &CContentDialog::OnSpinWidth)
END_MESSAGE_MAP()

CContentDialog::CContentDialog(CPelmora* pEngine, CWnd* pParent)
    : CDialog(IDD_CONTENTS, pParent),
      m_pEngine(pEngine),
      m_nListIndex(0),
      m_nLevel(-1),
      m_bHasEntry(0),
      m_nAlignIndex(-1),
      m_nLength(0),
      m_nIndent(0),
      m_bShowPage(1),
      m_bPageRight(0),
      m_bLeaderOn(0),
      m_nPageWidth(0) {
  for (int i = 0; i < ENGINE_LEVEL_COUNT; ++i) CopyContentStyle(m_Styles[i], pEngine->GetStyles().ContentItems()[i]);
}

void CContentDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_CONTENTS_HAS_ENTRY, m_bHasEntry);
  DDX_CBIndex(pDX, IDC_NUM_ALIGN, m_nAlignIndex);
  // The limit of 65535 (655.35 mm) is what lets StoreLevel cast the three lengths to WORD without
  // losing bits.
  DDX_Millimetres(pDX, IDC_NUM_LENGTH, m_nLength, 0, kMaxStoredLength);
  DDX_Millimetres(pDX, IDC_NUM_INDENT, m_nIndent, 0, kMaxStoredLength);
  DDX_Check(pDX, IDC_CONTENTS_SHOW_PAGE, m_bShowPage);
  DDX_Check(pDX, IDC_CONTENTS_PAGE_RIGHT, m_bPageRight);
  DDX_Check(pDX, IDC_CONTENTS_LEADER_ON, m_bLeaderOn);
  DDX_CBString(pDX, IDC_CONTENTS_LEADER, m_strLeader);
  DDX_Text(pDX, IDC_CONTENTS_PAGE_PREFIX, m_strPrefix);
  DDX_Text(pDX, IDC_CONTENTS_PAGE_SUFFIX, m_strSuffix);
  DDX_Millimetres(pDX, IDC_CONTENTS_PAGE_WIDTH, m_nPageWidth, 0, kMaxStoredLength);
}

int CContentDialog::LevelOfLine(int nLine) const {
  int nCount = 0;
  for (int k = 0; k < ENGINE_LEVEL_COUNT; ++k)
    if (m_pEngine->GetStyles().LevelItems()[k].m_nKind != ITEM_KIND_UNUSED && nCount++ == nLine) return k;
  return -1;
}

CString CContentDialog::LineText(int nLevel, BOOL bMarked) const {
  CString str;
  // Levels count from 0 inside and from 1 on screen, so level 0 reads " 1".
  str.Format("%2d", nLevel + 1);
  if (bMarked) {
    CString strMark;
    if (!strMark.LoadString(IDS_CONTENTS_LEVEL_MARK)) strMark = " √";
    str += strMark;
  }
  return str;
}

BOOL CContentDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // Lines of the font's bare height let the tick's glyph run into the next line: two pixels
  // of air above and below the text.
  const LRESULT nLine = SendDlgItemMessage(IDC_CONTENTS_LEVELS, LB_GETITEMHEIGHT, 0, 0);
  if (nLine > 0) SendDlgItemMessage(IDC_CONTENTS_LEVELS, LB_SETITEMHEIGHT, 0, MAKELPARAM(nLine + 4, 0));
  // The lines must be added in the same order and under the same condition as LevelOfLine counts
  // them, or a line would open another level's style.
  for (int k = 0; k < ENGINE_LEVEL_COUNT; ++k)
    if (m_pEngine->GetStyles().LevelItems()[k].m_nKind != ITEM_KIND_UNUSED)
      SendDlgItemMessage(IDC_CONTENTS_LEVELS, LB_ADDSTRING, 0,
                         (LPARAM)(LPCSTR)LineText(k, m_Styles[k].m_nKind != ITEM_KIND_UNUSED));
  m_nListIndex = 0;
  LoadLevel();
  OnUpdateControls();
  return TRUE;
}

void CContentDialog::LoadLevel() {
  m_nLevel = LevelOfLine(m_nListIndex);
  if (m_nLevel < 0) {
    // No numbered heading level: nothing to edit, every field stays disabled.
    m_bHasEntry = 0;
    UpdateData(FALSE);
    return;
  }
  // Selecting a line by message sends no LBN_SELCHANGE, so this does not lead back into
  // OnLevelChanged.
  SendDlgItemMessage(IDC_CONTENTS_LEVELS, LB_SETCURSEL, (WPARAM)m_nListIndex, 0);
  const CContentDescr& style = m_Styles[m_nLevel];
  m_bHasEntry = style.m_nKind != ITEM_KIND_UNUSED;
  m_nAlignIndex = NumberAlignListIndexOfCode(style.m_nAlign);
  m_nLength = style.m_nLabelLength;
  m_nIndent = style.m_nTextIndent;
  m_strLeader = style.m_strLeader;
  // There is no separate flag for the leader: a non-empty text means it is on. StoreLevel
  // accordingly stores an empty text when the box is off, so the earlier leader is gone once the
  // level is stored.
  m_bLeaderOn = !style.m_strLeader.IsEmpty();
  m_strPrefix = style.m_strPagePrefix;
  m_strSuffix = style.m_strPageSuffix;
  m_bShowPage = style.m_bShowPageNumber ? 1 : 0;
  m_bPageRight = style.m_bAlignPageNumber ? 1 : 0;
  m_nPageWidth = style.m_nPageNumberWidth;
  UpdateData(FALSE);
}

BOOL CContentDialog::StoreLevel() {
  if (m_nLevel < 0) return TRUE;
  // When a field can't be read, the style copy is left untouched and the callers stay on this
  // level.
  if (!UpdateData(TRUE)) return FALSE;
  CContentDescr& style = m_Styles[m_nLevel];
  // An entry is numbered as its heading level. A style without an entry is not stored in the
  // document, so one that gets an entry takes the level's template as well as its kind.
  const CItemDescr& level = m_pEngine->GetStyles().LevelItems()[m_nLevel];
  style.m_nKind = m_bHasEntry ? level.m_nKind : (BYTE)ITEM_KIND_UNUSED;
  if (m_bHasEntry) style.m_strText = level.m_strText;
  // The style holds an alignment code, the list an index; no selection counts as the first entry.
  style.m_nAlign = (BYTE)NumberAlignCodeOfListIndex(m_nAlignIndex < 0 ? 0 : m_nAlignIndex);
  style.m_nLabelLength = (WORD)m_nLength;
  style.m_nTextIndent = (WORD)m_nIndent;
  style.m_nPageNumberWidth = (WORD)m_nPageWidth;
  style.m_strLeader = m_bLeaderOn ? m_strLeader : CString();
  style.m_strPagePrefix = m_strPrefix;
  style.m_strPageSuffix = m_strSuffix;
  style.m_bShowPageNumber = m_bShowPage ? 1 : 0;
  style.m_bAlignPageNumber = m_bPageRight ? 1 : 0;
  return TRUE;
}

void CContentDialog::OnLevelChanged() {
  const int nNew = (int)SendDlgItemMessage(IDC_CONTENTS_LEVELS, LB_GETCURSEL, 0, 0);
  if (nNew == m_nListIndex) return;
  // The old level is stored while m_nLevel still points to it. If that fails, the list goes back
  // to the old line, so that the selection and the fields keep showing the same level.
  if (!StoreLevel()) {
    SendDlgItemMessage(IDC_CONTENTS_LEVELS, LB_SETCURSEL, (WPARAM)m_nListIndex, 0);
    return;
  }
  m_nListIndex = nNew;
  LoadLevel();
  OnUpdateControls();
}

void CContentDialog::OnHasEntryClicked() {
  if (m_nLevel >= 0) {
    const CString strLine = LineText(m_nLevel, IsDlgButtonChecked(IDC_CONTENTS_HAS_ENTRY) != 0);
    // A list box has no message to change a line's text, so the line is deleted and inserted again
    // with or without the mark. Deleting it drops the selection, which is why it is set again. The
    // style itself changes only in StoreLevel.
    SendDlgItemMessage(IDC_CONTENTS_LEVELS, LB_DELETESTRING, (WPARAM)m_nListIndex, 0);
    SendDlgItemMessage(IDC_CONTENTS_LEVELS, LB_INSERTSTRING, (WPARAM)m_nListIndex, (LPARAM)(LPCSTR)strLine);
    SendDlgItemMessage(IDC_CONTENTS_LEVELS, LB_SETCURSEL, (WPARAM)m_nListIndex, 0);
  }
  OnUpdateControls();
}

void CContentDialog::OnUpdateControls() {
  // Each condition builds on the one before: entry, page number shown, page number at the right,
  // leader on. Clearing the entry box therefore disables everything below it. Disabled fields keep
  // their contents, and StoreLevel still reads them.
  const BOOL e = m_nLevel >= 0 && IsDlgButtonChecked(IDC_CONTENTS_HAS_ENTRY) != 0;
  EnableDlgControls(this, {IDC_CONTENTS_HAS_ENTRY}, m_nLevel >= 0);
  EnableDlgControls(this,
                    {IDC_CONTENTS_NUMBER_GROUP, IDC_CONTENTS_PAGE_GROUP, IDC_NUM_ALIGN_LABEL, IDC_NUM_ALIGN,
                     IDC_NUM_INDENT_LABEL, IDC_NUM_INDENT, IDC_NUM_INDENT_SPIN, IDC_NUM_INDENT_UNIT, IDC_NUM_FONT,
                     IDC_NUM_PARAGRAPH, IDC_CONTENTS_SHOW_PAGE},
                    e);
  // The length can be edited only for alignments from NUMBER_ALIGN_FIRST_FIXED_LENGTH on in the
  // list, which is why a change of alignment also calls this method.
  const int nAlign = (int)SendDlgItemMessage(IDC_NUM_ALIGN, CB_GETCURSEL, 0, 0);
  EnableDlgControls(this, {IDC_NUM_LENGTH_LABEL, IDC_NUM_LENGTH, IDC_NUM_LENGTH_SPIN, IDC_NUM_LENGTH_UNIT},
                    e && nAlign >= NUMBER_ALIGN_FIRST_FIXED_LENGTH);
  const BOOL bPage = e && IsDlgButtonChecked(IDC_CONTENTS_SHOW_PAGE) != 0;
  EnableDlgControls(this,
                    {IDC_CONTENTS_PAGE_RIGHT, IDC_CONTENTS_PREFIX_LABEL, IDC_CONTENTS_PAGE_PREFIX,
                     IDC_CONTENTS_SUFFIX_LABEL, IDC_CONTENTS_PAGE_SUFFIX, IDC_CONTENTS_PAGE_FONT},
                    bPage);
  const BOOL bRight = bPage && IsDlgButtonChecked(IDC_CONTENTS_PAGE_RIGHT) != 0;
  EnableDlgControls(this,
                    {IDC_CONTENTS_LEADER_ON, IDC_CONTENTS_WIDTH_LABEL, IDC_CONTENTS_PAGE_WIDTH,
                     IDC_CONTENTS_PAGE_WIDTH_SPIN, IDC_CONTENTS_WIDTH_UNIT},
                    bRight);
  EnableDlgControls(this, {IDC_CONTENTS_LEADER}, bRight && IsDlgButtonChecked(IDC_CONTENTS_LEADER_ON) != 0);
}

void CContentDialog::OnOK() {
  // The level on screen is not in m_Styles yet; the others were stored when the user left them. If
  // its fields can't be read, the dialog stays open and nothing reaches the engine.
  if (!StoreLevel()) return;
  for (int i = 0; i < ENGINE_LEVEL_COUNT; ++i) CopyContentStyle(m_pEngine->GetStyles().ContentItems()[i], m_Styles[i]);
  EndDialog(IDOK);
}

void CContentDialog::OnSpinLength(tagNMHDR* pNMHDR, LRESULT* pResult) {
  // The spins work within 0 to 320, a narrower range than DoDataExchange allows for typed values.
  SpinDlgEditDouble(this, IDC_NUM_LENGTH, pNMHDR, pResult, 0, 320, 1);
}

void CContentDialog::OnSpinIndent(tagNMHDR* pNMHDR, LRESULT* pResult) {
  SpinDlgEditDouble(this, IDC_NUM_INDENT, pNMHDR, pResult, 0, 320, 1);
}

void CContentDialog::OnSpinWidth(tagNMHDR* pNMHDR, LRESULT* pResult) {
  SpinDlgEditDouble(this, IDC_CONTENTS_PAGE_WIDTH, pNMHDR, pResult, 0, 320, 1);
}
