// CEditorDialogs: the editor's answers to the engine's dialog requests. The application
// installs it at start; each entry runs the editor's own dialog once that dialog is part of
// the program and keeps the engine's default answer (Cancel) until then.
#pragma once

#include "engine/dialoghooks.h"

class CEditorDialogs : public CEngineDialogs {
 public:
  // The process-wide instance the application installs.
  static CEditorDialogs& Instance();
  // Installs the instance as the engine's dialogs; returns the hooks it replaced.
  static CEngineDialogs* Install();

  // "项目符号与编号" on a copy of the paragraph's item.
  BOOL RunBulletsNumberingDialog(CWnd* pParent, const CItemDescr* pItem, int nMode, int& nAction,
                                 CItemDescr& item) override;
  // "标题编号式样" on the engine's heading-level records.
  BOOL RunHeadingNumberingDialog(CPelmora* pEngine) override;
  // The object property sheet (editor/properties).
  int RunPropertySheet(CDrawObject* pObject, CWnd* pKeptSheet, CWnd** ppSheet) override;
  CDrawObject* GetPropertySheetObject(CWnd* pSheet) override;
  // The array-copy dialogs, seeded with the records' values.
  BOOL RunArrayRectDialog(CWnd* pParent, tagArrayRectValues& values) override;
  BOOL RunArrayLineDialog(CWnd* pParent, tagArrayLineValues& values) override;
  BOOL RunArrayCircleDialog(CWnd* pParent, tagArrayCircleValues& values) override;
  BOOL RunArrayOnLineDialog(CWnd* pParent, tagArrayOnLineValues& values) override;
  // "显示比例" on the view's zoom mode and factor.
  BOOL RunZoomDialog(CWnd* pParent, tagZoomValues& values) override;
  // The find dialog on the search pattern.
  BOOL RunFindDialog(CWnd* pParent, int& nDirection) override;
  // "段落属性" on a copy of the paragraph's descriptor.
  BOOL RunParagraphDialog(CWnd* pParent, CParaDescr& para) override;
  // "图形选项" (it stores the default pen itself).
  BOOL RunDrawingOptionsDialog(CWnd* pParent, tagDrawingOptionValues& values) override;
  // "页面设置", "排版格式", "幻灯片切换" and "截图".
  BOOL RunPageSetupDialog(CWnd* pParent, tagPageSetupValues& values) override;
  BOOL RunTextWrapDialog(CWnd* pParent, int& nLayoutMode) override;
  BOOL RunSlideSwitchDialog(CWnd* pParent, tagSlideSwitchValues& values) override;
  BOOL RunScreenshotDialog(CWnd* pParent, tagScreenshotValues& values) override;

  // "字体" on a copy of the font.
  BOOL RunFontDialog(CWnd* pParent, CFontDescr& font) override;
  // "超级链接" and "替换文字串".
  BOOL RunHyperlinkDialog(CWnd* pParent, tagHyperLinkValues& values) override;
  BOOL RunReplaceDialog(CWnd* pParent, tagReplaceValues& values) override;
  // "插入图形组合文件" and "选择分类资源": the chosen file's path.
  BOOL RunPinyinOptionDialog(CWnd* pParent, tagPinyinOptionValues& values) override;
  BOOL RunObjectGroupFileDialog(CWnd* pParent, CString& strPath) override;
  BOOL RunResourceDialog(CWnd* pParent, int nCommand, CString& strPath) override;
  // The table dialogs "插入表格" and "拆分单元格".
  BOOL RunInsertTableDialog(CWnd* pParent, int& nColumns, int& nRows) override;
  BOOL RunSplitCellDialog(CWnd* pParent, int nSpanRows, int& nColumns, int& nRows) override;
  // "分栏" on the engine's caret section, and "目录" on the engine's contents levels.
  BOOL RunColumnsDialog(CPelmora* pEngine, tagColumnsValues& values) override;
  BOOL RunContentsDialog(CPelmora* pEngine) override;
  void RunStrokeOrderDialog(CWnd* pParent, const CString& strChar) override;
  // "斜线表头" on a copy of the cell's head.
  BOOL RunBiasHeadDialog(CWnd* pParent, BOOL& bOn, tagBiasHead& head) override;
  // "页码格式" on a page-number field; on OK the field takes the values.
  BOOL RunPageNumberDialog(CPelmora* pEngine, CDrawObject* pField) override;
  // "公式" of a table cell, kept hidden during a pick.
  int RunTableFormulaDialog(CWnd* pParent, CWnd* pKeptDialog, CWnd** ppDialog, tagTableFormulaValues& values) override;
  // The save file dialogs of the exports and of the Save as object-group command.
  BOOL RunExportPathDialog(LPCSTR pszDefExt, LPCSTR pszFilter, CString& strPath, int& nFilterIndex) override;
  BOOL RunObjectGroupSavePathDialog(CString& strPath) override;
};

