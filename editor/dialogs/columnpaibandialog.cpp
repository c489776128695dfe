/*
 * Runs the dialog that divides the text width into columns. The preset buttons, the count field
 * and the equal-widths box lead to OnLayoutChanged, which fixes the number of columns and has
 * ShowRows lay them out in m_Widths and m_Gaps. A row's field or spin goes to OnRowValueChanged
 * instead, which changes those arrays in place and makes up the difference in other columns. With
 * unequal widths, row r stands for column m_nFirstRow + r. OnOK checks the widths and turns the
 * arrays into m_ColumnInfo.
 */
#include "editor/dialogs/columnpaibandialog.h"

#include <algorithm>
#include <climits>

#include "editor/dialogs/numberingfields.h"
#include "engine/mmfield.h"
#include "engine/pelmora.h"
#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/controls.h"
#include "platform/controls/ctlwrap.h"
#include "platform/core/msgbox.h"
#include "resources/resource.h"

// Width and gap spins alternate (1219 is the first row's width, 1220 its gap). The message map
// repeats these ids as literal ranges, so both places have to change together.
const int kColumnRowLabels[3] = {1078, 1080, 1082};
const int kColumnRowWidths[3] = {1216, 1217, 1218};
const int kColumnRowWidthSpins[3] = {1219, 1221, 1223};
const int kColumnRowGaps[3] = {1005, 1007, 1009};
const int kColumnRowGapSpins[3] = {1220, 1222, 1224};

// Leaving the count field lays the columns out anew and so drops widths set by hand. The
// equal-widths box calls OnLayoutChanged directly, because OnPresetChanged would tick it again.
// The range 1005 to 1009 also covers 1006 and 1008, which match no row.
BEGIN_MESSAGE_MAP(CColumnPaibanDialog, CDialog)
  ON_BN_CLICKED(IDC_COLUMNS_ONE, &CColumnPaibanDialog::OnPresetChanged)
  ON_BN_CLICKED(IDC_COLUMNS_TWO, &CColumnPaibanDialog::OnPresetChanged)
  ON_BN_CLICKED(IDC_COLUMNS_THREE, &CColumnPaibanDialog::OnPresetChanged)
  ON_BN_CLICKED(IDC_COLUMNS_LEFT, &CColumnPaibanDialog::OnPresetChanged)
  ON_BN_CLICKED(IDC_COLUMNS_RIGHT, &CColumnPaibanDialog::OnPresetChanged)
  ON_BN_CLICKED(IDC_COLUMNS_COUNTED, &CColumnPaibanDialog::OnPresetChanged)
  ON_EN_KILLFOCUS(IDC_COLUMNS_COUNT, &CColumnPaibanDialog::OnPresetChanged)
  ON_NOTIFY(UDN_DELTAPOS, IDC_COLUMNS_COUNT_SPIN, &CColumnPaibanDialog::OnCountSpin)
  ON_BN_CLICKED(IDC_COLUMNS_EQUAL, &CColumnPaibanDialog::OnLayoutChanged)
  ON_CONTROL_RANGE(EN_KILLFOCUS, 1216, 1218, &CColumnPaibanDialog::OnRowFieldKillFocus)
  ON_CONTROL_RANGE(EN_KILLFOCUS, 1005, 1009, &CColumnPaibanDialog::OnRowFieldKillFocus)
  ON_NOTIFY_RANGE(UDN_DELTAPOS, 1219, 1224, &CColumnPaibanDialog::OnRowSpin)
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

CColumnPaibanDialog::CColumnPaibanDialog(CPelmora* pEngine, CWnd* pParent)
    : CDialog(IDD_COLUMNS, pParent),
      m_pEngine(pEngine),
      m_nFirstRow(0),
      m_Widths(),
      m_Gaps(),
      m_nAction(0),
      m_nPreset(-1),
      m_bEqualWidths(1),
      m_nColumns(0) {}

int CColumnPaibanDialog::TextWidth() const { return m_pEngine->GetPageSetup().GetTypeAreaWidth(); }

// A text width of 16000 gives 15850 / 1450 = 10 columns. The upper limit keeps the count inside
// m_Widths and m_Gaps.
int CColumnPaibanDialog::Capacity() const {
  return std::clamp((TextWidth() - 150) / COLUMN_MIN_ROOM, 1, (int)COLUMN_MAX_COUNT);
}

void CColumnPaibanDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_CBIndex(pDX, IDC_COLUMNS_ACTION, m_nAction);
  DDX_Radio(pDX, IDC_COLUMNS_ONE, m_nPreset);
  DDX_Check(pDX, IDC_COLUMNS_EQUAL, m_bEqualWidths);
  DDX_Text(pDX, IDC_COLUMNS_COUNT, m_nColumns);
}

BOOL CColumnPaibanDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  const BOOL bSelection = m_pEngine->GetTyping().GetEditAnchor() >= 0 &&
                          m_pEngine->GetCaret().GetCurArea() != nullptr &&
                          m_pEngine->GetTyping().GetEditAnchor() != m_pEngine->GetCaret().GetCurArea()->m_nCaret;
  CColumnAreaInfo* pRecord = nullptr;
  auto addAction = [&](UINT nString) {
    CString str;
    str.LoadString(nString);
    SendDlgItemMessage(IDC_COLUMNS_ACTION, CB_ADDSTRING, 0, (LPARAM)(LPCSTR)str);
  };
  // The meaning of m_nAction depends on the selection: in an unsorted list, 0 is "modify" without
  // a selection but "define" with one.
  if (!bSelection) {
    addAction(IDS_COLUMNS_MODIFY);
    addAction(IDS_COLUMNS_INSERT);
    pRecord = m_pEngine->GetColumnInfo(m_pEngine->LineFromPosition(m_pEngine->m_nCaret));
  } else {
    addAction(IDS_COLUMNS_DEFINE);
  }
  int nCheck = IDC_COLUMNS_TWO;
  // Only the count is taken from the section at the caret. Counts of 1 or of 4 and more tick the
  // counted button.
  if (pRecord != nullptr) {
    m_nColumns = pRecord->GetColumnCount();
    nCheck = m_nColumns == 2 ? IDC_COLUMNS_TWO : m_nColumns == 3 ? IDC_COLUMNS_THREE : IDC_COLUMNS_COUNTED;
  } else {
    m_nColumns = 2;
  }
  CheckRadioButton(IDC_COLUMNS_ONE, IDC_COLUMNS_COUNTED, nCheck);
  // Field and radio button are set before OnPresetChanged, since OnLayoutChanged reads the count
  // back from them.
  SetDlgItemInt(IDC_COLUMNS_COUNT, (UINT)m_nColumns);
  SendDlgItemMessage(IDC_COLUMNS_ACTION, CB_SETCURSEL, 0, 0);
  OnPresetChanged();
  return TRUE;
}

void CColumnPaibanDialog::OnPresetChanged() {
  if (CWnd* pScroll = GetDlgItem(IDC_COLUMNS_SCROLL)) pScroll->ShowWindow(SW_HIDE);
  CheckDlgButton(IDC_COLUMNS_EQUAL, 1);
  OnLayoutChanged();
}

void CColumnPaibanDialog::OnLayoutChanged() {
  m_nFirstRow = 0;
  int n;
  if (Checked(IDC_COLUMNS_COUNTED)) {
    EnableDlgControls(this, {IDC_COLUMNS_COUNT, IDC_COLUMNS_COUNT_SPIN}, TRUE);
    // An empty field gives 0, which the clamp raises to 1; where 10 columns fit, a typed 40
    // becomes 10.
    n = (int)GetDlgItemInt(IDC_COLUMNS_COUNT, nullptr, TRUE);
    n = std::clamp(n, 1, Capacity());
  } else {
    EnableDlgControls(this, {IDC_COLUMNS_COUNT, IDC_COLUMNS_COUNT_SPIN}, FALSE);
    n = Checked(IDC_COLUMNS_ONE) ? 1 : Checked(IDC_COLUMNS_THREE) ? 3 : 2;
    // The unequal presets are never equal widths.
    if (Checked(IDC_COLUMNS_LEFT) || Checked(IDC_COLUMNS_RIGHT)) CheckDlgButton(IDC_COLUMNS_EQUAL, 0);
  }
  // Read after the left and right presets have cleared the box. When the user clears it, ShowRows
  // leaves the arrays alone, so the equal layout is the starting point for editing.
  m_bEqualWidths = Checked(IDC_COLUMNS_EQUAL);
  EnableDlgControls(this, {IDC_COLUMNS_EQUAL},
                    n > 2 || (n == 2 && !Checked(IDC_COLUMNS_LEFT) && !Checked(IDC_COLUMNS_RIGHT)));
  if (CWnd* pScroll = GetDlgItem(IDC_COLUMNS_SCROLL)) {
    // The last scroll position puts the last column in the third row: 5 columns give positions 0
    // to 2. Equal widths need no scrolling, as the first row stands for all columns.
    if (n < 4 || m_bEqualWidths) {
      pScroll->ShowWindow(SW_HIDE);
    } else {
      pScroll->SendMessage(SBM_SETRANGE, 0, n - 3);
      pScroll->SendMessage(SBM_SETPOS, 0, TRUE);
      pScroll->ShowWindow(SW_SHOW);
    }
  }
  m_nColumns = n;
  ShowRows();
  SetDlgItemInt(IDC_COLUMNS_COUNT, (UINT)n);
}

void CColumnPaibanDialog::ShowValue(int nID, int nValue) { SetDlgItemText(nID, HundredthsToMillimetreText(nValue)); }

void CColumnPaibanDialog::EnableRow(int nRow, BOOL bWidth, BOOL bGap) {
  EnableDlgControls(this, {kColumnRowWidths[nRow], kColumnRowWidthSpins[nRow]}, bWidth);
  EnableDlgControls(this, {kColumnRowGaps[nRow], kColumnRowGapSpins[nRow]}, bGap);
}

// Besides filling the rows, this computes the layout for one column, for equal widths and for the
// left and right presets, overwriting m_Widths and m_Gaps. In the other cases it only displays the
// arrays, which OnVScroll relies on.
void CColumnPaibanDialog::ShowRows() {
  const int o = m_nFirstRow, n = m_nColumns, T = TextWidth();
  const BOOL bEqual = m_bEqualWidths;
  EnableRow(0, n > 1, n > 1);
  // The last column's width is what the others leave, so its row stays closed: the third row with
  // 3 columns, and with 5 once m_nFirstRow reaches 2.
  EnableRow(1, n >= 3 && !bEqual, n >= 3 && !bEqual);
  EnableRow(2, n >= 4 && !bEqual && o < n - 3, n >= 4 && !bEqual && o < n - 3);
  for (int r = 0; r < 3; ++r) {
    SetDlgItemText(kColumnRowWidths[r], "");
    SetDlgItemText(kColumnRowGaps[r], "");
  }
  if (n == 1) {
    m_Widths[0] = T;
    m_Gaps[0] = 0;
    ShowValue(kColumnRowWidths[0], T);
  }
  for (int r = 0; r < 3; ++r) {
    CString str;
    str.Format("%d:", o + r + 1);
    SetDlgItemText(kColumnRowLabels[r], str);
  }
  EnableDlgControls(this, {kColumnRowLabels[0]}, n > 1);
  EnableDlgControls(this, {kColumnRowLabels[1]}, n >= 2 && !bEqual);
  EnableDlgControls(this, {kColumnRowLabels[2]}, n >= 3 && !bEqual);
  const BOOL bLeft = Checked(IDC_COLUMNS_LEFT), bRight = Checked(IDC_COLUMNS_RIGHT);
  if (bEqual || bLeft || bRight) {
    if (n <= 1) return;
    // Equal columns that fill the text width exactly: gaps of 5 mm, narrower ones (1.5 mm at
    // least) when the columns would be narrower than 55 mm; what integer division leaves over
    // goes to the widths, the gaps and the last column.
    int w = (T - (n - 1) * 500) / n;
    // With T = 16000 and n = 3, w is first 5000, so g becomes 3000 / 10 + 150 = 450 and w 15100 /
    // 3 = 5033.
    int g = 500;
    if (w < 5500) {
      g = w < 2000 ? 150 : (w - 2000) / 10 + 150;
      w = (T - (n - 1) * g) / n;
    }
    // In that example 1 is left over: 1 / 2 = 0 for each gap and 1 for the last column, giving
    // 5033, 5033 and 5034. With two columns an odd hundredth goes into the gap.
    const int rest = T - (n * w + (n - 1) * g);
    w += rest / n;
    g += (rest % n) / (n - 1);
    for (int i = 0; i < n; ++i) m_Widths[i] = w, m_Gaps[i] = g;
    if (n >= 3) m_Widths[n - 1] += (rest % n) % (n - 1);
    ShowValue(kColumnRowGaps[0], g);
    if (bLeft || bRight) {
      // A third of a column moves across, so the sum is kept: 7750 and 7750 become 10333 and 5167
      // for the left preset.
      const int d = w / 3;
      m_Widths[0] = bLeft ? w + d : w - d;
      m_Widths[1] = bLeft ? w - d : w + d;
      ShowValue(kColumnRowWidths[1], m_Widths[1]);
    }
    ShowValue(kColumnRowWidths[0], m_Widths[0]);
    return;
  }
  ShowValue(kColumnRowWidths[0], m_Widths[o]);
  ShowValue(kColumnRowGaps[0], m_Gaps[o]);
  if (n > 1) ShowValue(kColumnRowWidths[1], m_Widths[o + 1]);
  if (n > 2) {
    ShowValue(kColumnRowGaps[1], m_Gaps[o + 1]);
    ShowValue(kColumnRowWidths[2], m_Widths[o + 2]);
  }
  if (n > 3 && o + 3 < n) ShowValue(kColumnRowGaps[2], m_Gaps[o + 2]);
}

void CColumnPaibanDialog::ShowLayout() {
  if (!m_bEqualWidths) {
    ShowRows();
    return;
  }
  // Equal widths show the first column's width and gap (ShowRows would lay them out anew).
  ShowValue(kColumnRowWidths[0], m_Widths[0]);
  ShowValue(kColumnRowGaps[0], m_Gaps[0]);
}

void CColumnPaibanDialog::OnRowFieldKillFocus(UINT nID) {
  for (int r = 0; r < 3; ++r) {
    if ((int)nID == kColumnRowWidths[r]) OnRowValueChanged(r, FALSE);
    if ((int)nID == kColumnRowGaps[r]) OnRowValueChanged(r, TRUE);
  }
}

void CColumnPaibanDialog::OnRowSpin(UINT nID, tagNMHDR* pNMHDR, LRESULT* pResult) {
  for (int r = 0; r < 3; ++r) {
    if ((int)nID == kColumnRowWidthSpins[r]) {
      SpinDlgEditDouble(this, kColumnRowWidths[r], pNMHDR, pResult, 0, INT_MAX, 1);
      OnRowValueChanged(r, FALSE);
    }
    if ((int)nID == kColumnRowGapSpins[r]) {
      SpinDlgEditDouble(this, kColumnRowGaps[r], pNMHDR, pResult, 0, INT_MAX, 1);
      OnRowValueChanged(r, TRUE);
    }
  }
}

void CColumnPaibanDialog::OnCountSpin(tagNMHDR* pNMHDR, LRESULT* pResult) {
  // The spin runs up to 64 whatever the page; OnLayoutChanged then cuts the count to Capacity.
  SpinDlgEditInt(this, IDC_COLUMNS_COUNT, pNMHDR, pResult, 1, COLUMN_MAX_COUNT, 1);
  OnPresetChanged();
}

void CColumnPaibanDialog::OnRowValueChanged(int nRow, BOOL bGap) {
  const int n = m_nColumns, o = m_nFirstRow, T = TextWidth();
  // A single column always fills the text width, and the divisions by n - 1 below need at least
  // two.
  if (n <= 1) return;
  const int nField = bGap ? kColumnRowGaps[nRow] : kColumnRowWidths[nRow];
  CString strText;
  GetDlgItemText(nField, strText);
  int v = 0;
  // Widths and gaps are rounded to the nearest 0.01 mm.
  if (!MillimetreTextToHundredths(strText, 0, INT_MAX / 2, &v, TRUE)) {
    // Not a length: the field shows the layout again.
    ShowLayout();
    return;
  }
  // Only an entered width is raised to the minimum. A width that follows from another entry may
  // still fall below it, and OnOK refuses that.
  if (!bGap && v < COLUMN_MIN_WIDTH) v = COLUMN_MIN_WIDTH;
  // A value that leaves no room for the other columns (or whose end lies beyond the text width)
  // is refused: the layout would need negative widths or gaps.
  auto refuse = [&]() {
    AfxMessageBox(IDS_COLUMN_TOO_WIDE, MB_ICONEXCLAMATION);
    ShowLayout();
    if (CWnd* pField = GetDlgItem(nField)) pField->SetFocus();
  };
  // One value fixes the other: for T = 16000 and 3 columns, a width of 5000 gives gaps of 500, and
  // a gap of 400 gives widths of 5066.
  if (m_bEqualWidths) {
    int w, g;
    if (!bGap) {
      w = v;
      g = (T - n * w) / (n - 1);
    } else {
      g = v;
      w = (T - (n - 1) * g) / n;
    }
    if (w < 0 || g < 0) {
      refuse();
      return;
    }
    for (int i = 0; i < n; ++i) m_Widths[i] = w, m_Gaps[i] = g;
    // The last column takes the remainder of the division: 16000 - 2 * 5466 = 5068 for that gap of
    // 400.
    m_Widths[n - 1] = T - (n - 1) * (w + g);
    ShowValue(kColumnRowWidths[0], w);
    ShowValue(kColumnRowGaps[0], g);
    return;
  }
  const int i = o + nRow;
  if (i >= n) return;
  int nStart = 0;
  for (int k = 0; k < i; ++k) nStart += m_Widths[k] + m_Gaps[k];
  const int nEnd = nStart + (bGap ? m_Widths[i] : 0) + v;
  if (nEnd > T) {
    refuse();
    return;
  }
  int& nValue = bGap ? m_Gaps[i] : m_Widths[i];
  // A smaller value hands the difference to the last column, so the total is kept: 5033 reduced to
  // 4000 adds 1033 there.
  if (v <= nValue) {
    m_Widths[n - 1] += nValue - v;
    nValue = v;
  } else {
    nValue = v;
    // The columns from i on that now pass the text width's end are cut to it.
    int x = nStart;
    bool bCut = false;
    // With widths 5033, 5033, 5034 and gaps of 450, a first column of 6000 moves the third to
    // 11933 and cuts it to 4067. A first column of 12000 leaves the second 3550 and the third 0,
    // which OnOK then refuses.
    for (int k = i; k < n; ++k) {
      if (bCut) {
        m_Widths[k] = 0, m_Gaps[k] = 0;
        continue;
      }
      if (x + m_Widths[k] >= T) {
        m_Widths[k] = std::max(0, T - x);
        m_Gaps[k] = 0;
        bCut = true;
        continue;
      }
      x += m_Widths[k];
      if (k < n - 1 && x + m_Gaps[k] >= T) {
        m_Gaps[k] = std::max(0, T - x);
        bCut = true;
        continue;
      }
      x += m_Gaps[k];
    }
  }
  // The rows from the changed one on.
  if (nRow == 0) {
    ShowValue(kColumnRowWidths[0], m_Widths[o]);
    ShowValue(kColumnRowGaps[0], m_Gaps[o]);
    // A gap stays editable while it, or the column after it, is above 0.
    EnableDlgControls(this, {kColumnRowGaps[0], kColumnRowGapSpins[0]},
                      m_Gaps[o] > 0 || (o + 1 < n && m_Widths[o + 1] > 0));
  }
  if (nRow <= 1 && o + 1 < n) {
    ShowValue(kColumnRowWidths[1], m_Widths[o + 1]);
    EnableDlgControls(this, {kColumnRowWidths[1], kColumnRowWidthSpins[1]},
                      m_Widths[o + 1] >= COLUMN_MIN_WIDTH && n >= 3);
    if (n > 2) {
      ShowValue(kColumnRowGaps[1], m_Gaps[o + 1]);
      EnableDlgControls(this, {kColumnRowGaps[1], kColumnRowGapSpins[1]},
                        m_Gaps[o + 1] > 0 || (o + 2 < n && m_Widths[o + 2] > 0));
    }
  }
  if (n > 2 && o + 2 < n) {
    ShowValue(kColumnRowWidths[2], m_Widths[o + 2]);
    EnableDlgControls(this, {kColumnRowWidths[2], kColumnRowWidthSpins[2]},
                      m_Widths[o + 2] >= COLUMN_MIN_WIDTH && o + 3 < n);
    if (o + 3 < n) {
      ShowValue(kColumnRowGaps[2], m_Gaps[o + 2]);
      EnableDlgControls(this, {kColumnRowGaps[2], kColumnRowGapSpins[2]}, m_Gaps[o + 2] > 0);
    }
  }
}

void CColumnPaibanDialog::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  CWnd* pScroll = GetDlgItem(IDC_COLUMNS_SCROLL);
  if (pScroll != nullptr && pScrollBar != nullptr && pScrollBar->m_hWnd == pScroll->m_hWnd) {
    int o = m_nFirstRow;
    switch (nSBCode) {
      case SB_LINEUP: o -= 1; break;
      case SB_LINEDOWN: o += 1; break;
      case SB_PAGEUP: o -= 3; break;
      case SB_PAGEDOWN: o += 3; break;
      case SB_THUMBPOSITION:
      case SB_THUMBTRACK: o = (int)nPos; break;
      default: break;
    }
    // The scroll bar shows only with four or more unequal columns; n - 3 is the position with the
    // last column in the third row.
    o = std::clamp(o, 0, std::max(0, m_nColumns - 3));
    if (o != m_nFirstRow) {
      m_nFirstRow = o;
      pScroll->SendMessage(SBM_SETPOS, (WPARAM)o, TRUE);
      ShowRows();
    }
  }
  CDialog::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CColumnPaibanDialog::OnOK() {
  // The count the arrays were laid out for, kept because UpdateData overwrites m_nColumns with the
  // field's text.
  const int n = m_nColumns;
  if (!UpdateData(TRUE)) return;
  // A count typed without leaving its field (Enter) has no layout yet: it is laid out (and cut
  // to the page's capacity) for the user to see, instead of columns that were never computed.
  if (m_nColumns != n) {
    OnPresetChanged();
    return;
  }
  if (n < 1) return;
  for (int i = 0; i < n; ++i) {
    if (m_Widths[i] < COLUMN_MIN_WIDTH) {
      AfxMessageBox(IDS_COLUMN_TOO_NARROW, MB_ICONEXCLAMATION);
      return;
    }
  }
  m_ColumnInfo.m_arrGaps.RemoveAll();
  m_ColumnInfo.m_arrWidths.RemoveAll();
  // m_Gaps holds the gap after a column, but AddColumn is given the one before it, so column i
  // gets m_Gaps[i - 1] and the first gets 0.
  for (int i = 0; i < n; ++i) m_ColumnInfo.AddColumn((WORD)m_Widths[i], (WORD)(i == 0 ? 0 : m_Gaps[i - 1]));
  EndDialog(IDOK);
}
