// Pieces the numbering, contents, page-number and columns dialogs share: the control ids of
// the numbering fields (both numbering dialogs use the same ids), the mapping between the
// alignment list and the stored alignment code, template texts, millimetre and affix exchange,
// and enabling groups of controls.
#pragma once

#include <initializer_list>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CDataExchange;
class CWnd;

// Controls of the numbering fields.
enum : int {
  IDC_NUM_SYMBOL_RADIO = 1055,
  IDC_NUM_NUMBER_RADIO = 1056,
  IDC_NUM_SYMBOL = 1077,
  IDC_NUM_SYMBOL_SELECT = 1071,
  IDC_NUM_STYLE = 1190,
  IDC_NUM_PREFIX = 1193,
  IDC_NUM_SUFFIX = 1105,
  IDC_NUM_START = 1101,
  IDC_NUM_START_SPIN = 1081,
  IDC_NUM_ALIGN = 1191,
  IDC_NUM_LENGTH = 1113,
  IDC_NUM_LENGTH_SPIN = 1114,
  IDC_NUM_INDENT = 1103,
  IDC_NUM_INDENT_SPIN = 1192,
  IDC_NUM_HANG = 1194,
  IDC_NUM_FONT = 1070,
  IDC_NUM_PARAGRAPH = 1073,
  IDC_NUM_ACTION = 1197,
  // Labels that are enabled with their fields.
  IDC_NUM_PREFIX_LABEL = 1401,
  IDC_NUM_SUFFIX_LABEL = 1402,
  IDC_NUM_START_LABEL = 1403,
  IDC_NUM_LENGTH_LABEL = 1404,
  IDC_NUM_LENGTH_UNIT = 1405,
  IDC_NUM_INDENT_LABEL = 1406,
  IDC_NUM_INDENT_UNIT = 1407,
  IDC_NUM_ALIGN_LABEL = 1408,
  IDC_NUM_STYLE_LABEL = 1409,
};

// Alignment list entries 3 and up use the length field.
enum : int { NUMBER_ALIGN_FIRST_FIXED_LENGTH = 3 };

// The alignment list shows "...之后加半角空格" first and "...之后加全角空格" second, while a
// stored code 0 draws a full-width space after the label and code 1 a blank. The list index and
// the stored code are mapped so that the space the user picks is the space drawn; the other
// entries are stored as listed.
int NumberAlignCodeOfListIndex(int nIndex);
int NumberAlignListIndexOfCode(int nCode);

// Every "%" doubled, so that the text survives inside a number template.
CString DoublePercentSigns(const CString& str);
// The own part of a number template: prefix%S%suffix.
CString BuildNumberOwnPart(const CString& strPrefix, int nStyle, const CString& strSuffix);
// The part of an earlier level: #prefix%S.L%suffix.
CString BuildNumberLevelPart(const CString& strPrefix, int nStyle, int nLevel, const CString& strSuffix);

// A millimetre field exchanged as a length in 0.01 mm within [nMin, nMax] (through the
// program's millimetre helper: typed millimetres are rounded to the nearest 0.01 mm). A text
// that is no number fails with "请输入一个数。", a number outside the range with the range
// message in millimetres.
void DDX_Millimetres(CDataExchange* pDX, int nIDC, int& nHundredths, int nMin, int nMax);
// A prefix or suffix of a number template: a "#" would split the stored template, so a text
// holding one fails with a message and the focus on the field.
void DDX_NumberAffix(CDataExchange* pDX, int nIDC, CString& str);

// Enables or disables each of the dialog's controls that exists.
void EnableDlgControls(CWnd* pDlg, std::initializer_list<int> ids, BOOL bEnable);

// Enabling of the numbering fields shared by both numbering dialogs. bOn: numbering is on;
// bNumber: "项目编号(&N)" is chosen (else the symbol); nAlignIndex the alignment list's entry.
void EnableNumberingFields(CWnd* pDlg, BOOL bOn, BOOL bNumber, int nAlignIndex);

struct tagNMHDR;
// An up-down button's step on the dialog's edit nEditID (the engine's spin helpers, which the
// dialogs call from their UDN_DELTAPOS handlers).
void SpinDlgEditInt(CWnd* pDlg, int nEditID, tagNMHDR* pNMHDR, LRESULT* pResult, int nMin, int nMax, int nStep);
void SpinDlgEditDouble(CWnd* pDlg, int nEditID, tagNMHDR* pNMHDR, LRESULT* pResult, double dMin, double dMax,
                       double dStep);
