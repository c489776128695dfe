/*
 * Edits the numbering of the heading levels on working copies. LoadLevel spreads one record over
 * the fields and m_Parts, and StoreLevel gathers them back into the record. A change of level
 * stores the current one before loading the next, and OnOK stores the last one before copying all
 * levels to the engine. LoadEarlier and StoreEarlier do the same on a smaller scale for the
 * earlier-level group, with m_Parts as their store. A field that cannot be read stops the switch
 * or the OK and keeps the user where he was.
 */
#include "editor/dialogs/multilevelnumberdialog.h"

#include "editor/dialogs/numberingfields.h"
#include "engine/pelmora.h"
#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/controls.h"
#include "platform/controls/ctlwrap.h"
#include "resources/resource.h"

namespace {
const int kLevelMaxSymbolLength = 16;
const int kLevelMaxLength = 32000;  // 320 mm
}  // namespace

BEGIN_MESSAGE_MAP(CMultiLevelNumberDialog, CDialog)
  ON_LBN_SELCHANGE(IDC_LEVEL_LIST, &CMultiLevelNumberDialog::OnLevelChanged)
  ON_CBN_SELCHANGE(IDC_EARLIER_LEVEL, &CMultiLevelNumberDialog::OnEarlierLevelChanged)
  ON_BN_CLICKED(IDC_LEVEL_NUMBERED, &CMultiLevelNumberDialog::OnNumberedClicked)
  ON_BN_CLICKED(IDC_EARLIER_SHOWN, &CMultiLevelNumberDialog::OnEarlierShownClicked)
  ON_BN_CLICKED(IDC_NUM_SYMBOL_RADIO, &CMultiLevelNumberDialog::OnUpdateControls)
  ON_BN_CLICKED(IDC_NUM_NUMBER_RADIO, &CMultiLevelNumberDialog::OnUpdateControls)
  ON_CBN_SELCHANGE(IDC_NUM_ALIGN, &CMultiLevelNumberDialog::OnUpdateControls)
  ON_NOTIFY(UDN_DELTAPOS, IDC_NUM_START_SPIN, &CMultiLevelNumberDialog::OnSpinStart)
  ON_NOTIFY(UDN_DELTAPOS, IDC_NUM_LENGTH_SPIN, &CMultiLevelNumberDialog::OnSpinLength)
  ON_NOTIFY(UDN_DELTAPOS, IDC_NUM_INDENT_SPIN, &CMultiLevelNumberDialog::OnSpinIndent)
END_MESSAGE_MAP()

CMultiLevelNumberDialog::CMultiLevelNumberDialog(CPelmora* pEngine, CWnd* pParent)
    : CDialog(IDD_MULTILEVEL_NUMBER, pParent),
      m_pEngine(pEngine),
      m_nLevel(0),
      m_nEarlier(0),
      m_bNumbered(0),
      m_nKind(0),
      m_nStyle(0),
      m_nStart(1),
      m_nAlignIndex(0),
      m_nLength(0),
      m_nIndent(0),
      m_bHangIndent(1) {
  // Working on copies lets Cancel leave the engine's records as they were; only OnOK writes to
  // them.
  for (int i = 0; i < ENGINE_LEVEL_COUNT; ++i) m_Levels[i].CopyFrom(pEngine->GetStyles().LevelItems()[i]);
}

void CMultiLevelNumberDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_LEVEL_NUMBERED, m_bNumbered);
  const BOOL bSave = pDX->m_bSaveAndValidate;
  // A level without numbering keeps the values its disabled fields show.
  if (bSave && !m_bNumbered) return;
  // Kind and alignment are exchanged before the fields that depend on them, because the conditions
  // below test the values just read from the controls.
  DDX_Radio(pDX, IDC_NUM_SYMBOL_RADIO, m_nKind);
  DDX_CBIndex(pDX, IDC_NUM_STYLE, m_nStyle);
  DDX_CBIndex(pDX, IDC_NUM_ALIGN, m_nAlignIndex);
  DDX_Check(pDX, IDC_NUM_HANG, m_bHangIndent);
  // Loading fills all fields, but saving reads only those the chosen kind uses. Text left in a
  // disabled field therefore cannot fail the exchange.
  if (!bSave || m_nKind == 1) {
    DDX_NumberAffix(pDX, IDC_NUM_PREFIX, m_strPrefix);
    DDX_NumberAffix(pDX, IDC_NUM_SUFFIX, m_strSuffix);
    DDX_Text(pDX, IDC_NUM_START, m_nStart);
    DDV_MinMaxInt(pDX, m_nStart, 0, 32000);
  }
  if (!bSave || m_nKind == 0) {
    DDX_CBString(pDX, IDC_NUM_SYMBOL, m_strSymbol);
    DDV_MaxChars(pDX, m_strSymbol, kLevelMaxSymbolLength);
  }
  if (!bSave || m_nAlignIndex >= NUMBER_ALIGN_FIRST_FIXED_LENGTH)
    DDX_Millimetres(pDX, IDC_NUM_LENGTH, m_nLength, 0, kLevelMaxLength);
  DDX_Millimetres(pDX, IDC_NUM_INDENT, m_nIndent, 0, kLevelMaxLength);
}

CString CMultiLevelNumberDialog::LevelLine(int nLevel, BOOL bMarked) const {
  CString str;
  // Levels count from 0 inside and from 1 on screen, padded to two places: level 0 gives " 1",
  // level 9 gives "10".
  str.Format("%2d", nLevel + 1);
  if (bMarked) {
    CString strMark;
    if (!strMark.LoadString(IDS_CONTENTS_LEVEL_MARK)) strMark = " √";
    str += strMark;
  }
  return str;
}

// Replaces one line of the level list or of the earlier-level combo box. Neither control can
// change a string in place, so the line is deleted and inserted again at the same index. Deleting
// the selected line drops the selection, which is why it is set anew; setting it by message sends
// no SELCHANGE, so the handlers are not entered again.
void CMultiLevelNumberDialog::SetLine(int nCtrl, int nIndex, const CString& strText) {
  CWnd* pCtrl = GetDlgItem(nCtrl);
  if (pCtrl == nullptr || nIndex < 0) return;
  const bool bList = nCtrl == IDC_LEVEL_LIST;
  pCtrl->SendMessage(bList ? LB_DELETESTRING : CB_DELETESTRING, (WPARAM)nIndex, 0);
  pCtrl->SendMessage(bList ? LB_INSERTSTRING : CB_INSERTSTRING, (WPARAM)nIndex, (LPARAM)(LPCSTR)strText);
  pCtrl->SendMessage(bList ? LB_SETCURSEL : CB_SETCURSEL, (WPARAM)nIndex, 0);
}

BOOL CMultiLevelNumberDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // Lines of the font's bare height let the tick's glyph run into the next line: two pixels
  // of air above and below the text.
  const LRESULT nLine = SendDlgItemMessage(IDC_LEVEL_LIST, LB_GETITEMHEIGHT, 0, 0);
  if (nLine > 0) SendDlgItemMessage(IDC_LEVEL_LIST, LB_SETITEMHEIGHT, 0, MAKELPARAM(nLine + 4, 0));
  for (int i = 0; i < ENGINE_LEVEL_COUNT; ++i)
    SendDlgItemMessage(IDC_LEVEL_LIST, LB_ADDSTRING, 0,
                       (LPARAM)(LPCSTR)LevelLine(i, m_Levels[i].m_nKind != ITEM_KIND_UNUSED));
  SendDlgItemMessage(IDC_NUM_SYMBOL, CB_LIMITTEXT, kLevelMaxSymbolLength, 0);
  LoadLevel(0);
  return TRUE;
}

// Overwrites the fields and m_Parts, so StoreLevel must have run first if the previous level's
// edits are to be kept. m_nLevel is set at the start because LoadEarlier and OnUpdateControls read
// it.
void CMultiLevelNumberDialog::LoadLevel(int nLevel) {
  m_nLevel = nLevel;
  CItemDescr& item = m_Levels[nLevel];
  SendDlgItemMessage(IDC_LEVEL_LIST, LB_SETCURSEL, (WPARAM)nLevel, 0);
  m_bNumbered = item.m_nKind != ITEM_KIND_UNUSED;
  // Every kind other than a number selects the symbol radio, an unused level included.
  m_nKind = item.m_nKind == ITEM_KIND_NUMBER ? 1 : 0;
  m_nAlignIndex = NumberAlignListIndexOfCode(item.m_nAlign);
  m_nLength = item.m_nLabelLength;
  m_nIndent = item.m_nTextIndent;
  m_nStart = item.m_nStart;
  m_bHangIndent = item.m_nHangIndent ? 1 : 0;
  m_strPrefix.Empty();
  m_strSuffix.Empty();
  m_strSymbol.Empty();
  m_nStyle = 0;
  CString strRest;
  if (m_nKind == 1) {
    // Asking for nLevel's part within nLevel's own template gives the level's own number; a style
    // outside the list falls back to the first.
    m_nStyle = item.ParseLevelPart(nLevel, nLevel, m_strPrefix, m_strSuffix, strRest);
    if (m_nStyle < 0 || m_nStyle >= NUMBER_STYLE_COUNT) m_nStyle = 0;
  } else {
    m_strSymbol = item.m_strText;
  }
  // The earlier levels' parts; the stored text keeps its own part only until it is stored.
  CComboBox earlier;
  HWND hEarlier = nullptr;
  GetDlgItem(IDC_EARLIER_LEVEL, &hEarlier);
  if (hEarlier != nullptr && earlier.Attach(hEarlier)) earlier.ResetContent();
  for (int j = 0; j < ENGINE_LEVEL_COUNT; ++j) {
    // All parts are reset, those from nLevel on too, so nothing of the level edited before
    // remains. Only levels before nLevel go into the combo box: for nLevel 2 these are 0 and 1,
    // shown as " 1" and " 2".
    m_Parts[j] = tagEarlierPart();
    if (j >= nLevel) continue;
    if (m_nKind == 1) {
      const int nStyle = item.ParseLevelPart(nLevel, j, m_Parts[j].strPrefix, m_Parts[j].strSuffix, strRest);
      // A negative style from the parser counts as a level whose number is not shown.
      m_Parts[j].bShown = nStyle >= 0;
      m_Parts[j].nStyle = nStyle >= 0 && nStyle < NUMBER_STYLE_COUNT ? nStyle : 0;
    }
    if (earlier.m_hWnd != nullptr) earlier.AddString(LevelLine(j, m_Parts[j].bShown));
  }
  // The control belongs to the dialog. It is detached before the local goes out of scope, since a
  // CWnd destroys a window it still holds.
  if (earlier.m_hWnd != nullptr) earlier.Detach();
  // Must come after the loop, which still parses the earlier parts out of the full text.
  if (m_nKind == 1) item.m_strText = BuildNumberOwnPart(m_strPrefix, m_nStyle, m_strSuffix);
  UpdateData(FALSE);
  LoadEarlier(0);
  OnUpdateControls();
}

void CMultiLevelNumberDialog::LoadEarlier(int nEarlier) {
  m_nEarlier = nEarlier;
  const tagEarlierPart& part = m_Parts[nEarlier];
  // The first level has no earlier ones, so -1 clears the selection.
  SendDlgItemMessage(IDC_EARLIER_LEVEL, CB_SETCURSEL, m_nLevel > 0 ? (WPARAM)nEarlier : (WPARAM)-1, 0);
  CheckDlgButton(IDC_EARLIER_SHOWN, part.bShown ? 1 : 0);
  // A part that is not shown leaves the style list blank, although m_Parts keeps a style for it.
  SendDlgItemMessage(IDC_EARLIER_STYLE, CB_SETCURSEL, part.bShown ? (WPARAM)part.nStyle : (WPARAM)-1, 0);
  SetDlgItemText(IDC_EARLIER_PREFIX, part.strPrefix);
  SetDlgItemText(IDC_EARLIER_SUFFIX, part.strSuffix);
}

// Reads the earlier-level group, which DoDataExchange leaves out, with an exchange object of its
// own. Fail throws a CUserException, and as no UpdateData surrounds these calls it is caught here.
// The values go into a local first, so a failure leaves m_Parts unchanged.
BOOL CMultiLevelNumberDialog::StoreEarlier() {
  if (m_nLevel == 0) return TRUE;
  tagEarlierPart part;
  CDataExchange dx(this, TRUE);
  try {
    DDX_Check(&dx, IDC_EARLIER_SHOWN, part.bShown);
    if (part.bShown) {
      DDX_CBIndex(&dx, IDC_EARLIER_STYLE, part.nStyle);
      if (part.nStyle < 0) part.nStyle = 0;
      DDX_NumberAffix(&dx, IDC_EARLIER_PREFIX, part.strPrefix);
      DDX_NumberAffix(&dx, IDC_EARLIER_SUFFIX, part.strSuffix);
    } else {
      // Keeps the stored values rather than reading the disabled fields, whose text could fail the
      // exchange.
      part.nStyle = m_Parts[m_nEarlier].nStyle;
      part.strPrefix = m_Parts[m_nEarlier].strPrefix;
      part.strSuffix = m_Parts[m_nEarlier].strSuffix;
    }
  } catch (CUserException* e) {
    e->Delete();
    return FALSE;
  }
  m_Parts[m_nEarlier] = part;
  return TRUE;
}

BOOL CMultiLevelNumberDialog::StoreLevel() {
  if (!UpdateData(TRUE)) return FALSE;
  // Both reads come before the first write to the record, so a failure leaves it as it was. The
  // earlier parts matter only to a number, not to a symbol.
  if (m_bNumbered && m_nKind == 1 && !StoreEarlier()) return FALSE;
  CItemDescr& item = m_Levels[m_nLevel];
  // An alignment list without a selection counts as its first entry, which is stored as code 1.
  item.m_nAlign = (BYTE)NumberAlignCodeOfListIndex(m_nAlignIndex < 0 ? 0 : m_nAlignIndex);
  // The exchange limits lengths and start to 0 to 32000, so they fit a WORD; fields it skipped
  // still hold what LoadLevel took from the record.
  item.m_nLabelLength = (WORD)m_nLength;
  item.m_nTextIndent = (WORD)m_nIndent;
  item.m_nStart = (WORD)m_nStart;
  item.m_nHangIndent = m_bHangIndent ? 1 : 0;
  if (!m_bNumbered) {
    item.m_nKind = ITEM_KIND_UNUSED;
    return TRUE;
  }
  if (m_nKind == 0) {
    item.m_nKind = ITEM_KIND_SYMBOL;
    item.m_strText = m_strSymbol;
    return TRUE;
  }
  item.m_nKind = ITEM_KIND_NUMBER;
  // The own part comes first in the stored text and the shown earlier levels follow in ascending
  // order. Own prefix "(", style 0 and suffix ")", with level 0 shown in style 1 and suffix ".",
  // give "(%0%)#%1.0%.".
  CString strText = BuildNumberOwnPart(m_strPrefix, m_nStyle < 0 ? 0 : m_nStyle, m_strSuffix);
  for (int j = 0; j < m_nLevel; ++j)
    if (m_Parts[j].bShown)
      strText += BuildNumberLevelPart(m_Parts[j].strPrefix, m_Parts[j].nStyle, j, m_Parts[j].strSuffix);
  item.m_strText = strText;
  return TRUE;
}

void CMultiLevelNumberDialog::OnLevelChanged() {
  const int nNew = (int)SendDlgItemMessage(IDC_LEVEL_LIST, LB_GETCURSEL, 0, 0);
  if (nNew == m_nLevel) return;
  // The list has already moved its selection when this handler runs, so a failed store has to move
  // it back to the level still being edited.
  if (!StoreLevel()) {
    SendDlgItemMessage(IDC_LEVEL_LIST, LB_SETCURSEL, (WPARAM)m_nLevel, 0);
    return;
  }
  if (nNew >= 0 && nNew < ENGINE_LEVEL_COUNT) LoadLevel(nNew);
}

void CMultiLevelNumberDialog::OnEarlierLevelChanged() {
  const int nNew = (int)SendDlgItemMessage(IDC_EARLIER_LEVEL, CB_GETCURSEL, 0, 0);
  if (nNew == m_nEarlier) return;
  if (!StoreEarlier()) {
    SendDlgItemMessage(IDC_EARLIER_LEVEL, CB_SETCURSEL, (WPARAM)m_nEarlier, 0);
    return;
  }
  if (nNew >= 0 && nNew < m_nLevel) LoadEarlier(nNew);
  // The newly loaded part may differ in its tick, which decides whether the style and affix fields
  // are enabled.
  OnUpdateControls();
}

void CMultiLevelNumberDialog::OnNumberedClicked() {
  // The mark follows the click at once, taken from the check box because the record changes only
  // in StoreLevel.
  SetLine(IDC_LEVEL_LIST, m_nLevel, LevelLine(m_nLevel, IsDlgButtonChecked(IDC_LEVEL_NUMBERED) != 0));
  OnUpdateControls();
}

void CMultiLevelNumberDialog::OnEarlierShownClicked() {
  const BOOL bShown = IsDlgButtonChecked(IDC_EARLIER_SHOWN) != 0;
  if (m_nLevel > 0) SetLine(IDC_EARLIER_LEVEL, m_nEarlier, LevelLine(m_nEarlier, bShown));
  // LoadEarlier leaves the style blank for a hidden part; showing it needs a style, so the first
  // is chosen.
  if (bShown && SendDlgItemMessage(IDC_EARLIER_STYLE, CB_GETCURSEL, 0, 0) < 0)
    SendDlgItemMessage(IDC_EARLIER_STYLE, CB_SETCURSEL, 0, 0);
  OnUpdateControls();
}

// Reads the controls instead of the members, which between exchanges still hold the values last
// loaded or stored.
void CMultiLevelNumberDialog::OnUpdateControls() {
  const BOOL bOn = IsDlgButtonChecked(IDC_LEVEL_NUMBERED) != 0;
  const BOOL bNumber = IsDlgButtonChecked(IDC_NUM_NUMBER_RADIO) != 0;
  const int nAlign = (int)SendDlgItemMessage(IDC_NUM_ALIGN, CB_GETCURSEL, 0, 0);
  EnableNumberingFields(this, bOn, bNumber, nAlign);
  const BOOL bGroup = bOn && bNumber && m_nLevel > 0;
  EnableDlgControls(this, {IDC_EARLIER_GROUP, IDC_EARLIER_LEVEL_LABEL, IDC_EARLIER_LEVEL, IDC_EARLIER_SHOWN}, bGroup);
  EnableDlgControls(this,
                    {IDC_EARLIER_STYLE_LABEL, IDC_EARLIER_STYLE, IDC_EARLIER_PREFIX_LABEL, IDC_EARLIER_PREFIX,
                     IDC_EARLIER_SUFFIX_LABEL, IDC_EARLIER_SUFFIX},
                    bGroup && IsDlgButtonChecked(IDC_EARLIER_SHOWN) != 0);
}

void CMultiLevelNumberDialog::OnOK() {
  // Only the level on screen can hold unstored edits, as the others were stored when the user left
  // them. Nothing reaches the engine if this fails.
  if (!StoreLevel()) return;
  for (int i = 0; i < ENGINE_LEVEL_COUNT; ++i) {
    m_pEngine->GetStyles().LevelItems()[i].CopyFrom(m_Levels[i]);
    CContentDescr& content = m_pEngine->GetStyles().ContentItems()[i];
    // Remembered before the copy, which overwrites the kind as well. An unused contents entry thus
    // takes over the other item values but stays unused.
    const BOOL bNoEntry = content.m_nKind == ITEM_KIND_UNUSED;
    content.CItemDescr::CopyFrom(m_Levels[i]);
    if (bNoEntry) content.m_nKind = ITEM_KIND_UNUSED;
  }
  // Ends the dialog directly, since CDialog::OnOK would run the exchange a second time.
  EndDialog(IDOK);
}

void CMultiLevelNumberDialog::OnSpinStart(tagNMHDR* pNMHDR, LRESULT* pResult) {
  // Same limits as the check on m_nStart in DoDataExchange.
  SpinDlgEditInt(this, IDC_NUM_START, pNMHDR, pResult, 0, 32000, 1);
}

void CMultiLevelNumberDialog::OnSpinLength(tagNMHDR* pNMHDR, LRESULT* pResult) {
  // The edit holds millimetres, so 320 here matches kLevelMaxLength, 32000 hundredths.
  SpinDlgEditDouble(this, IDC_NUM_LENGTH, pNMHDR, pResult, 0, 320, 1);
}

void CMultiLevelNumberDialog::OnSpinIndent(tagNMHDR* pNMHDR, LRESULT* pResult) {
  SpinDlgEditDouble(this, IDC_NUM_INDENT, pNMHDR, pResult, 0, 320, 1);
}
