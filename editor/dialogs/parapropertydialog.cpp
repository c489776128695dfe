/*
 * Edits two alignments and seven lengths of a paragraph in a copy of the caller's descriptor. The
 * table kLengthFields ties each edit field to its spin and its descriptor member. DoDataExchange
 * walks it to load and store the lengths, and OnNotify walks it to find the field a spin belongs
 * to, so a row serves both.
 */
#include "editor/dialogs/parapropertydialog.h"

#include "editor/dialogs/numberingfields.h"
#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "platform/controls/commctrl.h"
#include "resources/resource.h"

namespace {

// Must stay within the 32767 a SHORT can hold, or the cast that stores a length in the descriptor
// would change its value.
const int kParaMaxLength = 32000;  // 320 mm in 0.01 mm

// The seven length fields with their spins.
struct tagLengthField {
  int nEdit;
  int nSpin;
  // A pointer to member: applied to m_Descr with .* it lets one loop reach all seven lengths.
  SHORT CParaDescr::*pField;
};
const tagLengthField kLengthFields[] = {
    {IDC_PARA_LEFT_INDENT, IDC_PARA_LEFT_INDENT_SPIN, &CParaDescr::m_nLeftIndent},
    {IDC_PARA_RIGHT_INDENT, IDC_PARA_RIGHT_INDENT_SPIN, &CParaDescr::m_nRightIndent},
    {IDC_PARA_FIRST_INDENT, IDC_PARA_FIRST_INDENT_SPIN, &CParaDescr::m_nFirstIndent},
    {IDC_PARA_HANG_INDENT, IDC_PARA_HANG_INDENT_SPIN, &CParaDescr::m_nHangIndent},
    {IDC_PARA_SPACE_BEFORE, IDC_PARA_SPACE_BEFORE_SPIN, &CParaDescr::m_nSpaceBefore},
    {IDC_PARA_SPACE_AFTER, IDC_PARA_SPACE_AFTER_SPIN, &CParaDescr::m_nSpaceAfter},
    {IDC_PARA_LINE_SPACING, IDC_PARA_LINE_SPACING_SPIN, &CParaDescr::m_nLineSpacing},
};

}  // namespace

CParaPropertyDialog::CParaPropertyDialog(const CParaDescr& descr, CWnd* pParent)
    : CDialog(IDD_PARA_PROPERTY, pParent), m_Descr(descr) {}

void CParaPropertyDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The combo boxes are exchanged through an int, which can also hold -1 for no selection; the
  // descriptor keeps only a byte.
  int nAlign = m_Descr.m_nAlign;
  int nCharAlign = m_Descr.m_nCharAlign;
  DDX_CBIndex(pDX, IDC_PARA_ALIGN, nAlign);
  DDX_CBIndex(pDX, IDC_PARA_CHAR_ALIGN, nCharAlign);
  // Every field is read before any is written back, so a refused field leaves the descriptor
  // as it was.
  int values[sizeof kLengthFields / sizeof kLengthFields[0]];
  for (size_t i = 0; i < sizeof kLengthFields / sizeof kLengthFields[0]; ++i) {
    values[i] = m_Descr.*kLengthFields[i].pField;
    DDX_Millimetres(pDX, kLengthFields[i].nEdit, values[i], 0, kParaMaxLength);
  }
  if (!pDX->m_bSaveAndValidate) return;
  // Without a selection the old alignment stays; -1 cast to a BYTE would be stored as 255.
  if (nAlign >= 0) m_Descr.m_nAlign = (BYTE)nAlign;
  if (nCharAlign >= 0) m_Descr.m_nCharAlign = (BYTE)nCharAlign;
  for (size_t i = 0; i < sizeof kLengthFields / sizeof kLengthFields[0]; ++i)
    m_Descr.*kLengthFields[i].pField = (SHORT)values[i];
}

// Handles the spins through the table instead of one message map entry each. Other notifications,
// and spins not in the table, go on to the base class.
BOOL CParaPropertyDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
  if (pNMHDR != nullptr && pNMHDR->code == UDN_DELTAPOS) {
    for (const tagLengthField& field : kLengthFields) {
      if ((int)pNMHDR->idFrom != field.nSpin) continue;
      // The spin works in millimetres, so the limit of 32000 becomes 320.0, the same as the
      // exchange accepts.
      SpinDlgEditDouble(this, field.nEdit, pNMHDR, pResult, 0.0, kParaMaxLength / 100.0, 1.0);
      return TRUE;
    }
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}
