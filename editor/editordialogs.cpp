/*
 * Runs the editor's dialogs for the engine through one shared object that Install registers. Most
 * methods follow one path: fill a dialog from the caller's values, run it modally and copy the
 * results back after OK, so that cancel returns FALSE with the values as they were. The replace
 * dialog differs by writing values back while it is still open, and the formula dialog by
 * outliving its call. Some dialogs get the engine itself and return no values.
 */
#include "editor/editordialogs.h"

#include <algorithm>

#include "editor/dialogs/arraydialogs.h"
#include "editor/dialogs/columnpaibandialog.h"
#include "editor/dialogs/contentdialog.h"
#include "editor/dialogs/copyrectpicturedialog.h"
#include "editor/dialogs/expressionpagenodialog.h"
#include "editor/dialogs/fontdescrdialog.h"
#include "editor/dialogs/hyperlinkdialog.h"
#include "editor/dialogs/itemsymbolornumberdialog.h"
#include "editor/dialogs/multilevelnumberdialog.h"
#include "editor/dialogs/objecttextrelationdialog.h"
#include "editor/dialogs/optiondrawobjectdialog.h"
#include "editor/dialogs/pagesetupdlg.h"
#include "editor/dialogs/parapropertydialog.h"
#include "editor/dialogs/pinyinoptiondialog.h"
#include "editor/dialogs/replacetextdialog.h"
#include "editor/dialogs/slideswitchdialog.h"
#include "editor/dialogs/tablebiasheaddialog.h"
#include "editor/dialogs/tabledialogs.h"
#include "editor/dialogs/zoomdialog.h"
#include "editor/findobjectdialog.h"
#include "editor/insertdiskresourcedlg.h"
#include "editor/properties/fontorderdialog.h"
#include "editor/properties/propertysheethooks.h"
#include "editor/selectsvodialog.h"
#include "objects/table/expressionobject.h"
#include "objects/table/tablecell.h"
#include "objects/table/tableformulahost.h"
#include "platform/controls/commdlg.h"

class CPelmora;

// Created on the first call and kept until the program ends, so the pointer given to the engine by
// Install does not dangle while the engine works.
CEditorDialogs& CEditorDialogs::Instance() {
  static CEditorDialogs s_dialogs;
  return s_dialogs;
}

CEngineDialogs* CEditorDialogs::Install() { return SetEngineDialogs(&Instance()); }

// nAction and item are outputs that get a value only on OK; the starting item comes in separately
// through pItem.
BOOL CEditorDialogs::RunBulletsNumberingDialog(CWnd* pParent, const CItemDescr* pItem, int nMode, int& nAction,
                                               CItemDescr& item) {
  CItemSymbolOrNumberDialog dlg(pItem, nMode, pParent);
  if (dlg.DoModal() != IDOK) return FALSE;
  nAction = dlg.m_nAction;
  item.CopyFrom(dlg.m_Item);
  return TRUE;
}

// The engine is tested before its view is asked for the parent window. The dialog works with the
// engine directly, so the result tells just whether it was closed with OK.
BOOL CEditorDialogs::RunHeadingNumberingDialog(CPelmora* pEngine) {
  if (pEngine == nullptr) return FALSE;
  CMultiLevelNumberDialog dlg(pEngine, pEngine->GetView().GetOwner());
  return dlg.DoModal() == IDOK;
}
int CEditorDialogs::RunPropertySheet(CDrawObject* pObject, CWnd* pKeptSheet, CWnd** ppSheet) {
  return RunObjectPropertySheetDialog(pObject, pKeptSheet, ppSheet);
}

CDrawObject* CEditorDialogs::GetPropertySheetObject(CWnd* pSheet) { return GetObjectOfPropertySheet(pSheet); }

BOOL CEditorDialogs::RunFindDialog(CWnd* pParent, int& nDirection) {
  CFindObjectDialog dlg(pParent);
  dlg.m_nDirection = nDirection;
  if (dlg.DoModal() != IDOK) return FALSE;
  nDirection = dlg.m_nDirection;
  return TRUE;
}

// The dialog counts by direction: its horizontal count is the number of columns and its vertical
// count the number of rows. The gaps pair up likewise, column spacing with horizontal.
BOOL CEditorDialogs::RunArrayRectDialog(CWnd* pParent, tagArrayRectValues& values) {
  CDrawObjectArrayRectDialog dlg(pParent);
  dlg.m_nHorzCount = values.nColumns;
  dlg.m_nVertCount = values.nRows;
  dlg.m_dHorzGap = values.dColumnSpacing;
  dlg.m_dVertGap = values.dRowSpacing;
  if (dlg.DoModal() != IDOK) return FALSE;
  values.nColumns = dlg.m_nHorzCount;
  values.nRows = dlg.m_nVertCount;
  values.dColumnSpacing = dlg.m_dHorzGap;
  values.dRowSpacing = dlg.m_dVertGap;
  return TRUE;
}

BOOL CEditorDialogs::RunArrayLineDialog(CWnd* pParent, tagArrayLineValues& values) {
  CDrawObjectArrayLineDialog dlg(pParent);
  dlg.m_nCount = values.nCount;
  dlg.m_dHorzGap = values.dHorzSpacing;
  dlg.m_dVertGap = values.dVertSpacing;
  if (dlg.DoModal() != IDOK) return FALSE;
  values.nCount = dlg.m_nCount;
  values.dHorzSpacing = dlg.m_dHorzGap;
  values.dVertSpacing = dlg.m_dVertGap;
  return TRUE;
}

BOOL CEditorDialogs::RunArrayCircleDialog(CWnd* pParent, tagArrayCircleValues& values) {
  CDrawObjectArrayCircleDialog dlg(pParent);
  dlg.m_nCount = values.nCount;
  dlg.m_dRadius = values.dRadius;
  if (dlg.DoModal() != IDOK) return FALSE;
  values.nCount = dlg.m_nCount;
  values.dRadius = dlg.m_dRadius;
  return TRUE;
}

BOOL CEditorDialogs::RunArrayOnLineDialog(CWnd* pParent, tagArrayOnLineValues& values) {
  CDrawObjectArrayBeyondLineDialog dlg(pParent);
  dlg.m_nCount = values.nCount;
  // Flags are reduced to 0 or 1 because they feed check boxes, where 1 is checked and 2 would mean
  // the indeterminate state. The other dialogs below do the same.
  dlg.m_bAtStart = values.bAtStart ? 1 : 0;
  dlg.m_bAtEnd = values.bAtEnd ? 1 : 0;
  if (dlg.DoModal() != IDOK) return FALSE;
  values.nCount = dlg.m_nCount;
  values.bAtStart = dlg.m_bAtStart;
  values.bAtEnd = dlg.m_bAtEnd;
  return TRUE;
}

// The zoom goes in as a factor and comes back as a mode and a percentage; dZoom is not updated.
// nPercent is the user's choice only in mode 7. Opened at 1.25 and set to the fixed 200 %, the
// dialog returns mode 0 with nPercent still 125, since it skips the percentage field for other
// modes.
BOOL CEditorDialogs::RunZoomDialog(CWnd* pParent, tagZoomValues& values) {
  CZoomDialog dlg(values.nMode, values.dZoom, pParent);
  if (dlg.DoModal() != IDOK) return FALSE;
  values.nMode = dlg.m_nMode;
  values.nPercent = dlg.m_nPercent;
  return TRUE;
}

// ---- paragraph, drawing options, page setup, text wrap, slide transition, screenshot ----

BOOL CEditorDialogs::RunParagraphDialog(CWnd* pParent, CParaDescr& para) {
  // The dialog edits its own description, m_Descr, and the caller's para is overwritten from it
  // after OK.
  CParaPropertyDialog dlg(para, pParent);
  if (dlg.DoModal() != IDOK) return FALSE;
  para.CopyFrom(dlg.m_Descr);
  return TRUE;
}

BOOL CEditorDialogs::RunDrawingOptionsDialog(CWnd* pParent, tagDrawingOptionValues& values) {
  COptionDrawObjectDialog dlg(pParent);
  dlg.m_nShiftAngle = COptionDrawObjectDialog::AngleStepIndex(values.nShiftAngleStep);
  dlg.m_bShowResizeHints = values.bShowResizeHints ? 1 : 0;
  dlg.m_bShowFocusHints = values.bShowFocusHints ? 1 : 0;
  if (dlg.DoModal() != IDOK) return FALSE;
  values.nShiftAngleStep = dlg.m_nShiftAngle;
  values.bShowResizeHints = dlg.m_bShowResizeHints;
  values.bShowFocusHints = dlg.m_bShowFocusHints;
  return TRUE;
}

BOOL CEditorDialogs::RunPageSetupDialog(CWnd* pParent, tagPageSetupValues& values) {
  CPageSetupDlg dlg(pParent);
  dlg.m_bMirrorMargins = values.bMirrorMargins ? 1 : 0;
  dlg.m_nPaperCode = values.nPaperCode;
  // The orientation is a number in the dialog, 1 for landscape and 0 for portrait, and is turned
  // back into a flag after OK.
  dlg.m_nOrientation = values.bLandscape ? 1 : 0;
  dlg.m_nTopMargin = values.nTopMargin;
  dlg.m_nBottomMargin = values.nBottomMargin;
  dlg.m_nLeftMargin = values.nLeftMargin;
  dlg.m_nRightMargin = values.nRightMargin;
  dlg.m_nWidth = values.nWidth;
  dlg.m_nHeight = values.nHeight;
  if (dlg.DoModal() != IDOK) return FALSE;
  values.bMirrorMargins = dlg.m_bMirrorMargins;
  values.nPaperCode = dlg.m_nPaperCode;
  values.bLandscape = dlg.m_nOrientation == 1;
  values.nTopMargin = dlg.m_nTopMargin;
  values.nBottomMargin = dlg.m_nBottomMargin;
  values.nLeftMargin = dlg.m_nLeftMargin;
  values.nRightMargin = dlg.m_nRightMargin;
  values.nWidth = dlg.m_nWidth;
  values.nHeight = dlg.m_nHeight;
  return TRUE;
}

BOOL CEditorDialogs::RunTextWrapDialog(CWnd* pParent, int& nLayoutMode) {
  // The current mode goes in through the constructor, so the dialog can open with it selected.
  CObjectTextRelationDialog dlg(nLayoutMode, pParent);
  if (dlg.DoModal() != IDOK) return FALSE;
  nLayoutMode = dlg.m_nLayoutMode;
  return TRUE;
}

BOOL CEditorDialogs::RunSlideSwitchDialog(CWnd* pParent, tagSlideSwitchValues& values) {
  CSlideSwitchDialog dlg(pParent);
  dlg.m_nApplyTo = values.nApplyTo;
  dlg.m_bUseDefault = values.bUseDefault ? 1 : 0;
  dlg.m_bOnClick = values.bOnClick ? 1 : 0;
  dlg.m_bEvery = values.bEvery ? 1 : 0;
  dlg.m_nSeconds = values.nSeconds;
  if (dlg.DoModal() != IDOK) return FALSE;
  values.nApplyTo = dlg.m_nApplyTo;
  values.bUseDefault = dlg.m_bUseDefault;
  values.bOnClick = dlg.m_bOnClick;
  values.bEvery = dlg.m_bEvery;
  values.nSeconds = dlg.m_nSeconds;
  return TRUE;
}

BOOL CEditorDialogs::RunScreenshotDialog(CWnd* pParent, tagScreenshotValues& values) {
  CCopyRectPictureDialog dlg(pParent);
  dlg.m_bToClipboard = values.bToClipboard ? 1 : 0;
  dlg.m_bToFile = values.bToFile ? 1 : 0;
  if (dlg.DoModal() != IDOK) return FALSE;
  values.bToClipboard = dlg.m_bToClipboard;
  values.bToFile = dlg.m_bToFile;
  // The resolution is an output alone: it is not passed in, so the dialog opens with its own
  // default whatever nDotsPerInch held.
  values.nDotsPerInch = dlg.m_nResolution;
  return TRUE;
}

// ---- Font, hyperlink, replace and the object-group and resource choosers ----

BOOL CEditorDialogs::RunFontDialog(CWnd* pParent, CFontDescr& font) {
  CFontDescrDialog dlg(&font, pParent);
  if (dlg.DoModal() != IDOK) return FALSE;
  font = dlg.m_Font;
  return TRUE;
}

BOOL CEditorDialogs::RunHyperlinkDialog(CWnd* pParent, tagHyperLinkValues& values) {
  CHyperLinkDialog dlg(pParent);
  dlg.m_bEnabled = values.bEnabled ? 1 : 0;
  dlg.m_strPath = values.strPath;
  dlg.m_bEmbedded = values.bEmbedded ? 1 : 0;
  dlg.m_strText = values.strText;
  if (dlg.DoModal() != IDOK) return FALSE;
  // The comparison turns the dialog's integer check state back into a plain true or false.
  values.bEnabled = dlg.m_bEnabled != 0;
  values.strPath = dlg.m_strPath;
  values.bEmbedded = dlg.m_bEmbedded != 0;
  values.strText = dlg.m_strText;
  return TRUE;
}

// The values are written back on each confirmation, not after the dialog closes. Even a run that
// ends in cancel and returns FALSE can therefore have changed them, if a confirmation came before.
BOOL CEditorDialogs::RunReplaceDialog(CWnd* pParent, tagReplaceValues& values) {
  CReplaceTextDialog dlg(pParent);
  dlg.m_strFind = values.strFind;
  dlg.m_strReplace = values.strReplace;
  dlg.m_bMatchCase = values.bMatchCase;
  dlg.m_bWholeWord = values.bWholeWord;
  dlg.m_bMatchWidth = values.bMatchWidth;
  dlg.m_nDirection = values.nDirection;
  // Captures by reference, so each call reads the dialog's fields as they are at that moment.
  auto read = [&] {
    values.strFind = dlg.m_strFind;
    values.strReplace = dlg.m_strReplace;
    values.bMatchCase = dlg.m_bMatchCase;
    values.bWholeWord = dlg.m_bWholeWord;
    values.bMatchWidth = dlg.m_bMatchWidth;
    values.nDirection = dlg.m_nDirection;
  };
  // The fields are read first so that fnApply works with what the user has just entered. Its
  // result goes back to the dialog; with no fnApply set, the confirmation counts as successful.
  // The captured locals outlive the callback's use, since DoModal returns before they go.
  dlg.m_fnConfirm = [&] {
    read();
    return values.fnApply ? values.fnApply(values) : TRUE;
  };
  return dlg.DoModal() == IDOK;
}

BOOL CEditorDialogs::RunPinyinOptionDialog(CWnd* pParent, tagPinyinOptionValues& values) {
  CPinyinOptionDialog dlg(pParent);
  dlg.m_nMode = values.nMode;
  dlg.m_strPrefix = values.strPrefix;
  dlg.m_strSuffix = values.strSuffix;
  if (dlg.DoModal() != IDOK) return FALSE;
  values.nMode = dlg.m_nMode;
  values.strPrefix = dlg.m_strPrefix;
  values.strSuffix = dlg.m_strSuffix;
  return TRUE;
}

BOOL CEditorDialogs::RunObjectGroupFileDialog(CWnd* pParent, CString& strPath) {
  CSelectSvoDialog dlg(pParent);
  if (dlg.DoModal() != IDOK) return FALSE;
  strPath = dlg.m_strSelectedPath;
  return TRUE;
}

BOOL CEditorDialogs::RunResourceDialog(CWnd* pParent, int nCommand, CString& strPath) {
  // The command is handed to the dialog along with the parent; the chosen file comes back in
  // strPath.
  CInsertDiskResourceDlg dlg(nCommand, pParent);
  if (dlg.DoModal() != IDOK) return FALSE;
  strPath = dlg.m_strChosenFile;
  return TRUE;
}

BOOL CEditorDialogs::RunInsertTableDialog(CWnd* pParent, int& nColumns, int& nRows) {
  CInsertTableDialog dlg(pParent);
  // The caller's size replaces the dialog's own default of 5 by 2. The casts back after OK lose
  // nothing, as OK accepts at most 15 columns and 63 rows.
  dlg.m_nColumns = (UINT)nColumns;
  dlg.m_nRows = (UINT)nRows;
  if (dlg.DoModal() != IDOK) return FALSE;
  nColumns = (int)dlg.m_nColumns;
  nRows = (int)dlg.m_nRows;
  return TRUE;
}

BOOL CEditorDialogs::RunSplitCellDialog(CWnd* pParent, int nSpanRows, int& nColumns, int& nRows) {
  CTableSplitCellDialog dlg(pParent);
  // A span of 0 or less counts as 1, the least the dialog's row check can work with. nColumns and
  // nRows are outputs: the dialog opens with 2 columns and 1 row whatever they hold.
  dlg.m_nSpanLimit = (UINT)std::max(1, nSpanRows);
  if (dlg.DoModal() != IDOK) return FALSE;
  nColumns = (int)dlg.m_nColumns;
  nRows = (int)dlg.m_nRows;
  return TRUE;
}

// Runs a new formula dialog or, after a pick, the kept one again. The dialog is created on the
// heap and not deleted here, whatever the result, so the caller owns the pointer returned in
// ppDialog and decides whether to reuse or delete it.
int CEditorDialogs::RunTableFormulaDialog(CWnd* pParent, CWnd* pKeptDialog, CWnd** ppDialog,
                                          tagTableFormulaValues& values) {
  // A null pointer or a window of another class gives null here and leads to a new dialog.
  CTableFormulaDialog* pDialog = dynamic_cast<CTableFormulaDialog*>(pKeptDialog);
  if (pDialog != nullptr) {
    // A kept dialog still has its text, cell position and selection, so the picked cell is all it
    // needs; its OnInitDialog inserts that.
    pDialog->m_strPick = values.strPick;
  } else {
    pDialog = new CTableFormulaDialog(pParent);
    pDialog->m_strText = values.strText;
    pDialog->m_nRow = values.nRow;
    pDialog->m_nColumn = values.nColumn;
  }
  *ppDialog = pDialog;
  // The pointer is stored before this call, so it can be reached while the dialog runs. A pick
  // result passes through with values unchanged.
  const int nResult = (int)pDialog->DoModal();
  if (nResult == IDOK) {
    values.strText = pDialog->m_strText;
    values.bAsFormula = pDialog->m_bAsFormula;
    values.strSource = pDialog->m_strSource;
    // The length is cut to the size of the caller's buffer before the copy. Text accepted without
    // translation has length 0 in a dialog that has not translated anything, and then no code is
    // copied.
    values.nCodeLength = std::min<WORD>(pDialog->m_nCodeLength, (WORD)sizeof values.code);
    std::copy(pDialog->m_code, pDialog->m_code + values.nCodeLength, values.code);
  }
  return nResult;
}

BOOL CEditorDialogs::RunExportPathDialog(LPCSTR pszDefExt, LPCSTR pszFilter, CString& strPath, int& nFilterIndex) {
  // FALSE makes this a save dialog, and the overwrite flag has the user confirm an existing file
  // before the path is accepted.
  CFileDialog dlg(FALSE, pszDefExt, nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, pszFilter);
  if (dlg.DoModal() != IDOK) return FALSE;
  strPath = dlg.GetPathName();
  // The index counts from 1, as in the Windows structure it is read from, so the first filter pair
  // is 1 and not 0.
  nFilterIndex = (int)dlg.m_ofn.nFilterIndex;
  return TRUE;
}

BOOL CEditorDialogs::RunObjectGroupSavePathDialog(CString& strPath) {
  // The default extension is added to a name typed without one. Unlike the export dialog, this one
  // does not report which filter was chosen.
  CFileDialog dlg(FALSE, "SVO", nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                  "TAVERIX图形组合文件(*.SVO)|*.SVO|所有文件(*.*)|*.*||");
  if (dlg.DoModal() != IDOK) return FALSE;
  strPath = dlg.GetPathName();
  return TRUE;
}

BOOL CEditorDialogs::RunColumnsDialog(CPelmora* pEngine, tagColumnsValues& values) {
  if (pEngine == nullptr) return FALSE;
  // The dialog takes its starting state from the engine, not from values, which is filled only
  // after OK.
  CColumnPaibanDialog dlg(pEngine, pEngine->GetView().GetOwner());
  if (dlg.DoModal() != IDOK) return FALSE;
  values.nColumns = dlg.m_nColumns;
  values.layout.CopyFrom(dlg.m_ColumnInfo);
  values.nAction = dlg.m_nAction;
  return TRUE;
}

BOOL CEditorDialogs::RunContentsDialog(CPelmora* pEngine) {
  if (pEngine == nullptr) return FALSE;
  CContentDialog dlg(pEngine, pEngine->GetView().GetOwner());
  return dlg.DoModal() == IDOK;
}

// The character goes in and nothing comes back, so the way the dialog was closed is ignored.
void CEditorDialogs::RunStrokeOrderDialog(CWnd* pParent, const CString& strChar) {
  CFontOrderDialog dlg(pParent);
  dlg.m_strChar = strChar;
  dlg.DoModal();
}

BOOL CEditorDialogs::RunBiasHeadDialog(CWnd* pParent, BOOL& bOn, tagBiasHead& head) {
  // With bOn off, the dialog gets null and starts from its defaults, whatever head contains.
  CTableBiasHeadDialog dlg(bOn ? &head : nullptr, pParent);
  if (dlg.DoModal() != IDOK) return FALSE;
  // After OK head is filled even if the user switched the diagonal header off, so the caller has
  // to look at bOn before using it. All four labels are copied, including those emptied for the
  // chosen kind, which clears old texts from head.
  bOn = dlg.m_bDefine;
  head.m_nKind = (BYTE)dlg.m_nKind;
  for (int i = 0; i < 4; ++i) head.m_strText[i] = dlg.m_strText[i];
  head.m_font.CopyFrom(dlg.m_Font);
  head.m_line = dlg.m_Line;
  return TRUE;
}

// Edits a page number field in place through a temporary set of values, so cancel leaves the field
// as it was. A null object or one of another class fails the cast and returns FALSE before the
// engine is used.
BOOL CEditorDialogs::RunPageNumberDialog(CPelmora* pEngine, CDrawObject* pObject) {
  auto* pField = dynamic_cast<CPagenoInterfacialExpressionObject*>(pObject);
  if (pEngine == nullptr || pField == nullptr) return FALSE;
  tagPagenoFieldValues values;
  values.nStyle = pField->m_nStyle;
  values.nAlign = pField->m_nAlign;
  // The field marks "no level" with a special byte, the dialog with -1. The conversion is reversed
  // after OK, where any negative level becomes the special byte again.
  values.nLevel = pField->m_nLevel == FIELD_NO_LEVEL ? -1 : (signed char)pField->m_nLevel;
  values.nStart = (int)pField->m_nStart;
  // The dialog holds the width in 16 bits, so -5 becomes 0 and 70000 becomes 65535. OK writes this
  // limited width back even if the user did not touch it.
  values.nNumberWidth = (WORD)std::clamp<LONG>(pField->m_nFieldWidth, 0, 0xFFFF);
  values.nObjectWidth = pField->m_nWidth;
  CExpressionPagenoDialog dlg(pEngine, values, pEngine->GetView().GetOwner());
  if (dlg.DoModal() != IDOK) return FALSE;
  // values is both the dialog's input and the source for the field, so it has to stay alive while
  // dlg runs.
  pField->m_nStyle = values.nStyle;
  pField->m_nAlign = values.nAlign;
  pField->m_nLevel = values.nLevel < 0 ? (BYTE)FIELD_NO_LEVEL : (BYTE)values.nLevel;
  pField->m_nStart = values.nStart;
  pField->m_nFieldWidth = values.nNumberWidth;
  pField->m_nWidth = values.nObjectWidth;
  return TRUE;
}
