// The editor's dialogs that the engine's formatting and arrangement commands run, as one set
// of hooks the application installs. The engine fills a record, runs the dialog through the
// hooks and reads the record back after OK; the dialogs themselves live with the editor.
//
// Without installed hooks every dialog answers Cancel (and no property sheet exists), so that
// a command never changes a document behind the user's back. Tests install hooks that give
// scripted answers.
#pragma once

#include "engine/itemdescr.h"
#include <functional>

#include "model/columnarea.h"
#include "model/descriptors.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CWnd;
class CDrawObject;
class CPelmora;
struct tagBiasHead;
struct tagTableFormulaValues;

// The property sheet's answer when one of its pages asks the user to pick something in the
// document (the sheet is kept hidden until the next button-up).
enum : int { PROPERTY_SHEET_PICK = 1447 };
// The property sheet's answer when it ended without OK after pages had already been written
// back into the object (a page refused, the sheet shown again and then cancelled): the object
// has changed, and the caller records and shows the change as for OK.
enum : int { PROPERTY_SHEET_CANCELLED_CHANGED = 1448 };

// Values of the rectangular array dialogs (also the frame array): counts and spacings in
// millimetres.
struct tagArrayRectValues {
  int nColumns = 3;          // 1 .. 24
  int nRows = 2;             // 1 .. 24
  double dColumnSpacing = 20;  // 1 .. 200 mm
  double dRowSpacing = 10;     // 1 .. 200 mm
};

// Values of the straight-line array dialog: count and the step between copies in millimetres.
struct tagArrayLineValues {
  int nCount = 5;              // 1 .. 24
  double dHorzSpacing = 20;    // 0 .. 200 mm; not both below 1 mm
  double dVertSpacing = 0;
};

// Values of the circular array dialog.
struct tagArrayCircleValues {
  int nCount = 6;              // 1 .. 64
  double dRadius = 50;         // 1 .. 1000 mm
};

// Values of the dialog that copies an object along a line.
struct tagArrayOnLineValues {
  int nCount = 5;              // 1 .. 24
  BOOL bAtStart = TRUE;        // a copy stands on the line's start
  BOOL bAtEnd = TRUE;          // a copy stands on the line's end
};

// Values of the drawing-options dialog (the default pen is stored by the dialog itself).
struct tagDrawingOptionValues {
  int nShiftAngleStep = 15;    // 1, 3, 5, 10, 15, 30, 45, 60 or 90 degrees
  BOOL bShowResizeHints = FALSE;
  BOOL bShowFocusHints = FALSE;
};

// Values of the zoom dialog "显示比例". In: the engine's zoom mode and zoom factor (the dialog
// derives its choice and percentage from them). Out on OK: the choice (0 200 %, 1 150 %,
// 2 100 %, 3 75 %, 4 page width, 5 whole page, 6 text width, 7 the custom percentage) and the
// custom percentage as the dialog's signed 16-bit value.
struct tagZoomValues {
  int nMode = 2;
  double dZoom = 1.0;
  short nPercent = 100;
};

// Values of the page setup dialog "页面设置". In: the document's page; out on OK: the page
// chosen. Lengths in 0.01 mm; width and height as the page stands (swapped when landscape).
struct tagPageSetupValues {
  BOOL bMirrorMargins = FALSE;
  int nPaperCode = 9;          // the paper code of the page's paper kind
  BOOL bLandscape = FALSE;
  int nTopMargin = 0;
  int nBottomMargin = 0;
  int nLeftMargin = 0;
  int nRightMargin = 0;
  int nWidth = 21000;
  int nHeight = 29700;
};

// Values of the slide-transition dialog "幻灯片切换".
struct tagSlideSwitchValues {
  int nApplyTo = 2;            // 0 every page, 1 the default for new pages, 2 the current page
  BOOL bUseDefault = FALSE;
  BOOL bOnClick = FALSE;
  BOOL bEvery = FALSE;
  short nSeconds = 0;          // 0 .. 240
};

// Values of the screenshot dialog "截图": where the captured rectangle goes and at what
// resolution (dots per inch after OK).
struct tagScreenshotValues {
  BOOL bToClipboard = TRUE;
  BOOL bToFile = FALSE;
  int nDotsPerInch = 300;
};

// Values of the hyperlink dialog "超级链接": in, the link of the selection (bEnabled when it
// has one); out on OK, the link wanted (kind 2, an embedded file, when bEmbedded; else 1, a
// path). strText is carried through unchanged.
struct tagHyperLinkValues {
  BOOL bEnabled = FALSE;
  CString strPath;
  BOOL bEmbedded = FALSE;
  CString strText;
};

// Values of the replace dialog "替换文字串": in, those of the last replace (the dialog starts
// with them); out on OK, the texts and the search options (direction 0 down, 1 up).
struct tagReplaceValues {
  CString strFind;
  CString strReplace;
  BOOL bMatchCase = FALSE;
  BOOL bWholeWord = FALSE;
  BOOL bMatchWidth = FALSE;
  int nDirection = 0;
  // Run by OK with the values the user confirmed, while the dialog is still open: TRUE closes
  // the dialog, FALSE (nothing was replaced) keeps it open for another try. None: OK closes.
  std::function<BOOL(const tagReplaceValues&)> fnApply;
};

// Values of the pinyin options dialog "拼音设置": how the labelled characters show (0 shown
// and printed, 1 neither shown nor printed, 2 shown but not printed) and the prefix and the
// suffix put around every label (at most 4 bytes each).
struct tagPinyinOptionValues {
  int nMode = 0;
  CString strPrefix;
  CString strSuffix;
};

// Values of the columns dialog.
struct tagColumnsValues {
  int nColumns = 1;
  CColumnAreaInfo layout;  // the widths and gaps of the columns
  int nAction = 0;         // 0 the caret's section, otherwise a new section at the caret
};

class CEngineDialogs {
 public:
  virtual ~CEngineDialogs() = default;

  // The font dialog on a copy of a descriptor; TRUE on OK with the copy changed.
  virtual BOOL RunFontDialog(CWnd* pParent, CFontDescr& font);
  // The paragraph dialog "段落属性" on a copy of a descriptor; TRUE on OK.
  virtual BOOL RunParagraphDialog(CWnd* pParent, CParaDescr& para);
  // The bullets-and-numbering dialog for the paragraph's item (null when it has none) in
  // mode 0, 1, 2, 3 or 10; on OK the chosen action code (0 .. 8) and the edited item.
  virtual BOOL RunBulletsNumberingDialog(CWnd* pParent, const CItemDescr* pItem, int nMode, int& nAction,
                                         CItemDescr& item);
  // The multi-level numbering dialog: edits the engine's 32 heading-level records and writes
  // them back on OK.
  virtual BOOL RunHeadingNumberingDialog(CPelmora* pEngine);
  // The array dialogs; TRUE on OK with the values changed.
  virtual BOOL RunArrayRectDialog(CWnd* pParent, tagArrayRectValues& values);
  virtual BOOL RunArrayLineDialog(CWnd* pParent, tagArrayLineValues& values);
  virtual BOOL RunArrayCircleDialog(CWnd* pParent, tagArrayCircleValues& values);
  virtual BOOL RunArrayOnLineDialog(CWnd* pParent, tagArrayOnLineValues& values);
  // The drawing-options dialog; on OK it has stored the default pen itself.
  virtual BOOL RunDrawingOptionsDialog(CWnd* pParent, tagDrawingOptionValues& values);
  // The zoom dialog; TRUE on OK with the choice and percentage set.
  virtual BOOL RunZoomDialog(CWnd* pParent, tagZoomValues& values);
  // The find dialog "查找对象" on the search pattern (g_FindPattern), which the user edits in
  // it; in: the direction shown (0 forward, 1 backward, 2 whole document), out on OK: the
  // direction chosen.
  virtual BOOL RunFindDialog(CWnd* pParent, int& nDirection);

  // "页面设置" on the document's page; TRUE on OK with the values set.
  virtual BOOL RunPageSetupDialog(CWnd* pParent, tagPageSetupValues& values);
  // "排版格式" on an object's layout mode; TRUE on OK with the mode chosen.
  virtual BOOL RunTextWrapDialog(CWnd* pParent, int& nLayoutMode);
  // "幻灯片切换"; TRUE on OK with the values set.
  virtual BOOL RunSlideSwitchDialog(CWnd* pParent, tagSlideSwitchValues& values);
  // "截图"; TRUE on OK with the values set.
  virtual BOOL RunScreenshotDialog(CWnd* pParent, tagScreenshotValues& values);
  // The hyperlink dialog; TRUE on OK with the values set.
  virtual BOOL RunHyperlinkDialog(CWnd* pParent, tagHyperLinkValues& values);
  // The replace dialog; TRUE on OK with the texts and options set (OK closes it only when
  // values.fnApply accepted them), FALSE on Cancel.
  virtual BOOL RunReplaceDialog(CWnd* pParent, tagReplaceValues& values);
  // "拼音设置" of the automatic pinyin command; TRUE on OK with the values set.
  virtual BOOL RunPinyinOptionDialog(CWnd* pParent, tagPinyinOptionValues& values);
  // "插入图形组合文件": an object-group or picture file chosen with its preview; TRUE on OK
  // with the file's path.
  virtual BOOL RunObjectGroupFileDialog(CWnd* pParent, CString& strPath);
  // "选择分类资源" for the whole library (nCommand 51481) or one subject folder (50101 ...);
  // TRUE on OK with the chosen file's path.
  virtual BOOL RunResourceDialog(CWnd* pParent, int nCommand, CString& strPath);
  // The table dialogs. "插入表格": columns and rows of a new table (in: 5 and 2). "拆分单元格",
  // told how many rows the cell to split covers: the columns and rows it becomes. The
  // diagonal head dialog on a copy of the cell's head (bOn: the cell has one); on OK bOn
  // says whether the cell keeps a head, and the head holds it.
  virtual BOOL RunInsertTableDialog(CWnd* pParent, int& nColumns, int& nRows);
  virtual BOOL RunSplitCellDialog(CWnd* pParent, int nSpanRows, int& nColumns, int& nRows);
  virtual BOOL RunBiasHeadDialog(CWnd* pParent, BOOL& bOn, tagBiasHead& head);
  // "公式" of a table cell. pKeptDialog is the dialog kept from an earlier pick, shown again
  // with values.strPick (null: a new dialog is made from the values). The dialog used is
  // returned in *ppDialog and belongs to the caller afterwards (null when none could be
  // made). The result is IDOK (the values hold what was confirmed), IDCANCEL or
  // FORMULA_DIALOG_PICK (the dialog waits hidden while the user picks cells).
  virtual int RunTableFormulaDialog(CWnd* pParent, CWnd* pKeptDialog, CWnd** ppDialog, tagTableFormulaValues& values);
  // The columns dialog for the engine's caret section: in, the present layout; out on OK, the
  // column count, the layout and the action chosen (0: the caret's section).
  virtual BOOL RunColumnsDialog(CPelmora* pEngine, tagColumnsValues& values);
  // The page-number field's dialog; on OK the field is set up.
  virtual BOOL RunPageNumberDialog(CPelmora* pEngine, CDrawObject* pField);
  // The contents dialog: edits the engine's 32 contents-level records, written back on OK.
  virtual BOOL RunContentsDialog(CPelmora* pEngine);
  // "笔画维护", the stroke-order maintenance dialog, starting at the character (GBK); it
  // writes the stroke-order file itself.
  virtual void RunStrokeOrderDialog(CWnd* pParent, const CString& strChar);

  // The save file dialog of an export: the default extension (null: none) and the filter
  // ("描述|*.ext|…||"), with the overwrite prompt and without the read-only box. TRUE on OK
  // with the path and the 1-based filter entry chosen (in: 1).
  virtual BOOL RunExportPathDialog(LPCSTR pszDefExt, LPCSTR pszFilter, CString& strPath, int& nFilterIndex);
  // The save file dialog of the Save as object-group command (*.SVO); TRUE on OK with the path.
  virtual BOOL RunObjectGroupSavePathDialog(CString& strPath);

  // The object property sheet, run modally for the object. pKeptSheet is the sheet kept
  // from an earlier pick (null: a new sheet is made). The sheet used is returned in *ppSheet
  // and belongs to the caller afterwards (null when none could be made). The result is IDOK
  // (the pages were written back into the object), IDCANCEL or PROPERTY_SHEET_PICK.
  virtual int RunPropertySheet(CDrawObject* pObject, CWnd* pKeptSheet, CWnd** ppSheet);
  // The object a property sheet belongs to; null when the window is no property sheet (a
  // kept pick dialog can also be a table formula dialog).
  virtual CDrawObject* GetPropertySheetObject(CWnd* pSheet);
};

// Installs the hooks (not owned; null restores the answer-Cancel defaults) and returns the
// previous ones.
CEngineDialogs* SetEngineDialogs(CEngineDialogs* pDialogs);
// The installed hooks, or the defaults; never null.
CEngineDialogs* GetEngineDialogs();
