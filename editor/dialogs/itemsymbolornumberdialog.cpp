/*
 * Edits a paragraph's bullet or number together with the action to carry out on it. The
 * constructor unpacks the item into one member per control, the data exchange moves those to and
 * from the dialog, and OnOK packs them back into m_Item. The entries of the action list depend on
 * the mode, and each carries its action code as item data, because a code and its position in the
 * list differ. OnUpdateControls decides from the action, the kind and the alignment which fields
 * can be edited.
 */
#include "editor/dialogs/itemsymbolornumberdialog.h"

#include "editor/dialogs/numberingfields.h"
#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/controls.h"
#include "platform/controls/ctlwrap.h"
#include "resources/resource.h"

namespace {

// The codes index kActionStrings and reach the caller through m_nAction, so a new or moved code
// needs the string table changed with it.
enum : int { kActionRemove = 0, kActionCreate = 1, kActionChangeCurrent = 2, kActionChangeRelated = 3,
             kActionContinueAbove = 4, kActionStartNew = 5, kActionContinuePrevious = 6,
             kActionHeadingToItem = 7, kActionHeadingLevelToItem = 8 };

// The string of each action code.
const UINT kActionStrings[9] = {IDS_NUMBERING_ACTION_FIRST + 0, IDS_NUMBERING_ACTION_FIRST + 1, IDS_NUMBERING_ACTION_FIRST + 2,
                                 IDS_NUMBERING_ACTION_FIRST + 3, IDS_NUMBERING_ACTION_FIRST + 4, IDS_NUMBERING_ACTION_FIRST + 5,
                                 IDS_NUMBERING_ACTION_FIRST + 6, IDS_NUMBERING_ACTION_FIRST + 7, IDS_NUMBERING_ACTION_FIRST + 8};

const int kMaxSymbolLength = 16;
const int kMaxLength = 32000;  // 320 mm

}  // namespace

BEGIN_MESSAGE_MAP(CItemSymbolOrNumberDialog, CDialog)
  ON_BN_CLICKED(IDC_NUM_SYMBOL_RADIO, &CItemSymbolOrNumberDialog::OnUpdateControls)
  ON_BN_CLICKED(IDC_NUM_NUMBER_RADIO, &CItemSymbolOrNumberDialog::OnUpdateControls)
  ON_CBN_SELENDOK(IDC_NUM_ACTION, &CItemSymbolOrNumberDialog::OnUpdateControls)
  ON_CBN_SELENDOK(IDC_NUM_ALIGN, &CItemSymbolOrNumberDialog::OnUpdateControls)
  ON_CBN_CLOSEUP(IDC_NUM_ACTION, &CItemSymbolOrNumberDialog::OnUpdateControls)
  ON_CBN_CLOSEUP(IDC_NUM_ALIGN, &CItemSymbolOrNumberDialog::OnUpdateControls)
  ON_CBN_SELCHANGE(IDC_NUM_ACTION, &CItemSymbolOrNumberDialog::OnActionOrAlignChange)
  ON_CBN_SELCHANGE(IDC_NUM_ALIGN, &CItemSymbolOrNumberDialog::OnActionOrAlignChange)
  ON_NOTIFY(UDN_DELTAPOS, IDC_NUM_START_SPIN, &CItemSymbolOrNumberDialog::OnSpinStart)
  ON_NOTIFY(UDN_DELTAPOS, IDC_NUM_LENGTH_SPIN, &CItemSymbolOrNumberDialog::OnSpinLength)
  ON_NOTIFY(UDN_DELTAPOS, IDC_NUM_INDENT_SPIN, &CItemSymbolOrNumberDialog::OnSpinIndent)
END_MESSAGE_MAP()

CItemSymbolOrNumberDialog::CItemSymbolOrNumberDialog(const CItemDescr* pItem, int nMode, CWnd* pParent)
    : CDialog(IDD_ITEM_SYMBOL_OR_NUMBER, pParent),
      m_nMode(nMode),
      m_nKind(0),
      m_nStyle(0),
      m_nAlignIndex(0),
      m_nLength(0),
      m_nIndent(0),
      m_nStart(1),
      m_bHangIndent(1),
      m_nAction(-1) {
  // Without an item, the values below come from a default one, which is why the start number set
  // in the initialiser list is replaced either way.
  if (pItem != nullptr) m_Item.CopyFrom(*pItem);
  m_nKind = m_Item.m_nKind == ITEM_KIND_NUMBER ? 1 : 0;
  // Only the text members of the item's own kind are filled: a number's text is split into prefix,
  // style and suffix, a symbol's is taken whole.
  if (m_nKind == 1)
    m_nStyle = m_Item.ParseNumberTemplate(m_Item.m_strText, m_strPrefix, m_strSuffix);
  else
    m_strSymbol = m_Item.m_strText;
  // A style outside the known range falls back to the first, so the style list starts with a valid
  // index.
  if (m_nStyle < 0 || m_nStyle >= NUMBER_STYLE_COUNT) m_nStyle = 0;
  m_nAlignIndex = NumberAlignListIndexOfCode(m_Item.m_nAlign);
  m_nLength = m_Item.m_nLabelLength;
  m_nIndent = m_Item.m_nTextIndent;
  m_nStart = m_Item.m_nStart;
  m_bHangIndent = m_Item.m_nHangIndent ? 1 : 0;
}

void CItemSymbolOrNumberDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The kind and the alignment have to be read before the conditions below, which decide by them
  // what else a save reads.
  DDX_Radio(pDX, IDC_NUM_SYMBOL_RADIO, m_nKind);
  DDX_CBIndex(pDX, IDC_NUM_STYLE, m_nStyle);
  DDX_CBIndex(pDX, IDC_NUM_ALIGN, m_nAlignIndex);
  DDX_Check(pDX, IDC_NUM_HANG, m_bHangIndent);
  // Fields of the other kind and the length of an alignment without one are kept as they are.
  const BOOL bSave = pDX->m_bSaveAndValidate;
  // Loading fills the fields of both kinds. A save checks only the chosen kind, so a start number
  // of 40000 left in its field does not stop the user from saving a symbol.
  if (!bSave || m_nKind == 1) {
    DDX_NumberAffix(pDX, IDC_NUM_PREFIX, m_strPrefix);
    DDX_NumberAffix(pDX, IDC_NUM_SUFFIX, m_strSuffix);
    DDX_Text(pDX, IDC_NUM_START, m_nStart);
    DDV_MinMaxInt(pDX, m_nStart, 0, 32000);
  }
  if (!bSave || m_nKind == 0) {
    DDX_CBString(pDX, IDC_NUM_SYMBOL, m_strSymbol);
    DDV_MaxChars(pDX, m_strSymbol, kMaxSymbolLength);
  }
  if (!bSave || m_nAlignIndex >= NUMBER_ALIGN_FIRST_FIXED_LENGTH) DDX_Millimetres(pDX, IDC_NUM_LENGTH, m_nLength, 0, kMaxLength);
  DDX_Millimetres(pDX, IDC_NUM_INDENT, m_nIndent, 0, kMaxLength);
}

BOOL CItemSymbolOrNumberDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  CComboBox actions;
  HWND hActions = nullptr;
  GetDlgItem(IDC_NUM_ACTION, &hActions);
  if (hActions != nullptr && actions.Attach(hActions)) {
    // AddString returns the position the entry landed on, and the code is attached there.
    auto add = [&](int nCode) {
      CString str;
      str.LoadString(kActionStrings[nCode]);
      const int i = actions.AddString(str);
      actions.SetItemData(i, (DWORD_PTR)nCode);
    };
    int nSelect = 0;
    switch (m_nMode) {
      case 10:
        add(kActionRemove), add(kActionHeadingToItem), add(kActionHeadingLevelToItem);
        break;
      case 0:
      case 1:
      case 4:
        // In mode 0 the entries carry the codes 2, 3, 5 and 0 in that order, so the selected
        // position must not be taken for the code.
        add(kActionChangeCurrent), add(kActionChangeRelated);
        add(m_nMode == 0 ? kActionStartNew : kActionContinuePrevious);
        add(kActionRemove);
        break;
      case 2:
      case 3:
        add(kActionCreate);
        // Mode 3 has a second entry and starts on it instead of on the first.
        if (m_nMode == 3) add(kActionContinueAbove), nSelect = 1;
        break;
      default:
        // An unlisted mode leaves the list empty. SelectedAction then gives -1, which is what the
        // caller finds in m_nAction after OK.
        break;
    }
    actions.SetCurSel(nSelect);
    // Without the detach, the destructor of the local object would destroy the dialog's own combo
    // box.
    actions.Detach();
  }
  if (CWnd* pSymbol = GetDlgItem(IDC_NUM_SYMBOL)) pSymbol->SendMessage(CB_LIMITTEXT, kMaxSymbolLength, 0);
  // This has to follow the filling of the list, since it asks for the selected action.
  OnUpdateControls();
  return TRUE;
}

int CItemSymbolOrNumberDialog::SelectedAction() const {
  CWnd* pActions = GetDlgItem(IDC_NUM_ACTION);
  if (pActions == nullptr) return -1;
  const int i = (int)pActions->SendMessage(CB_GETCURSEL, 0, 0);
  // With no selection there is no entry to ask for a code, so the index is checked before
  // CB_GETITEMDATA is sent.
  if (i < 0) return -1;
  return (int)pActions->SendMessage(CB_GETITEMDATA, (WPARAM)i, 0);
}

void CItemSymbolOrNumberDialog::OnUpdateControls() {
  // Removal alone turns the fields off; -1, meaning no action selected, leaves them on.
  const BOOL bOn = SelectedAction() != kActionRemove;
  const BOOL bNumber = IsDlgButtonChecked(IDC_NUM_NUMBER_RADIO) != 0;
  const int nAlign = (int)SendDlgItemMessage(IDC_NUM_ALIGN, CB_GETCURSEL, 0, 0);
  EnableNumberingFields(this, bOn, bNumber, nAlign);
}

void CItemSymbolOrNumberDialog::OnActionOrAlignChange() {
  // A choice counts once it is made (CBN_SELENDOK): the entries an open list passes on the way
  // change nothing until it closes (whatever closes it, the fields then follow the entry it
  // shows). A closed list stepped with the arrow keys reports only the change, which is then
  // the choice.
  for (int nId : {IDC_NUM_ACTION, IDC_NUM_ALIGN})
    if (SendDlgItemMessage(nId, CB_GETDROPPEDSTATE, 0, 0) != 0) return;
  OnUpdateControls();
}

void CItemSymbolOrNumberDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  // The action list is not part of the data exchange, so its code is fetched here, while the
  // window still exists.
  m_nAction = SelectedAction();
  m_Item.m_nKind = m_nKind == 1 ? ITEM_KIND_NUMBER : ITEM_KIND_SYMBOL;
  // The list position is translated to the item's alignment code, the reverse of the constructor's
  // step; no selection counts as the first entry.
  m_Item.m_nAlign = (BYTE)NumberAlignCodeOfListIndex(m_nAlignIndex < 0 ? 0 : m_nAlignIndex);
  // A start number read on this save is at most 32000, which fits the WORD.
  m_Item.m_nStart = (WORD)m_nStart;
  m_Item.m_nLabelLength = (WORD)m_nLength;
  m_Item.m_nTextIndent = (WORD)m_nIndent;
  m_Item.m_nHangIndent = m_bHangIndent ? 1 : 0;
  // The three parts of a number are joined into one text, undoing the split made by
  // ParseNumberTemplate. A symbol is stored as it was entered.
  m_Item.m_strText =
      m_nKind == 1 ? BuildNumberOwnPart(m_strPrefix, m_nStyle < 0 ? 0 : m_nStyle, m_strSuffix) : m_strSymbol;
  EndDialog(IDOK);
}

void CItemSymbolOrNumberDialog::OnSpinStart(tagNMHDR* pNMHDR, LRESULT* pResult) {
  // The limits match the range the data exchange accepts, so the spin cannot lead to a number that
  // OK refuses.
  SpinDlgEditInt(this, IDC_NUM_START, pNMHDR, pResult, 0, 32000, 1);
}

void CItemSymbolOrNumberDialog::OnSpinLength(tagNMHDR* pNMHDR, LRESULT* pResult) {
  // The limits are in millimetres, as the field shows them: 320 corresponds to kMaxLength, 32000
  // hundredths.
  SpinDlgEditDouble(this, IDC_NUM_LENGTH, pNMHDR, pResult, 0, 320, 1);
}

void CItemSymbolOrNumberDialog::OnSpinIndent(tagNMHDR* pNMHDR, LRESULT* pResult) {
  // The spin works on the field's text; m_nIndent follows at the next save.
  SpinDlgEditDouble(this, IDC_NUM_INDENT, pNMHDR, pResult, 0, 320, 1);
}
