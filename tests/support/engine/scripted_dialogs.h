// Scripted answers for the engine's dialogs: each dialog runs the test's function when one is
// set (its result is the dialog's OK or Cancel), else it is cancelled. The hooks are installed
// for the lifetime of the object and the previous ones restored afterwards.
#pragma once

#include <functional>

#include "engine/dialoghooks.h"

namespace enginetest {

// Stands in for the engine's dialog provider, turning each dialog request into a call of a
// std::function member that a test may fill in. A request reaches a Run... override, which raises
// nRuns and passes the engine's own value objects by reference to the matching callback, so
// whatever the callback writes is what the engine reads back. Requests with one argument go
// through the Run template, and those with several repeat its count-then-call steps by hand.
// Callbacks are looked up at the time of the request, so a test can set or swap them at any point
// before the engine asks.
class ScriptedDialogs : public CEngineDialogs {
 public:
  ScriptedDialogs() : m_pPrevious(SetEngineDialogs(this)) {}
  // Puts back whatever was installed at construction, without checking what is installed now, so
  // nested instances must end in reverse order of creation.
  ~ScriptedDialogs() override { SetEngineDialogs(m_pPrevious); }
  // A copy would hold the same m_pPrevious and restore it a second time when destroyed, possibly
  // while the original is still meant to be installed.
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

  std::function<BOOL(CFontDescr&)> font;
  std::function<BOOL(CParaDescr&)> paragraph;
  // The callback reports its choice through nAction and the last descriptor, while the const item
  // is input only.
  std::function<BOOL(const CItemDescr*, int nMode, int& nAction, CItemDescr&)> bullets;
  std::function<BOOL(CPelmora*)> headingNumbering;
  std::function<BOOL(tagArrayRectValues&)> arrayRect;
  std::function<BOOL(tagArrayLineValues&)> arrayLine;
  std::function<BOOL(tagArrayCircleValues&)> arrayCircle;
  std::function<BOOL(tagArrayOnLineValues&)> arrayOnLine;
  std::function<BOOL(tagDrawingOptionValues&)> drawingOptions;
  std::function<BOOL(tagZoomValues&)> zoom;
  std::function<BOOL(tagHyperLinkValues&)> hyperlink;
  std::function<BOOL(tagScreenshotValues&)> screenshot;
  std::function<BOOL(tagReplaceValues&)> replace;
  std::function<BOOL(CString& strPath)> objectGroupFile;
  std::function<BOOL(int nCommand, CString& strPath)> resource;
  // Returns an int that is handed back unchanged, unlike the OK or Cancel of the other callbacks.
  std::function<int(CDrawObject*, CWnd* pKept, CWnd** ppSheet)> propertySheet;
  std::function<CDrawObject*(CWnd*)> propertySheetObject;
  std::function<BOOL(int& nColumns, int& nRows)> insertTable;
  std::function<BOOL(int nSpanRows, int& nColumns, int& nRows)> splitCell;
  std::function<BOOL(BOOL& bOn, tagBiasHead&)> biasHead;
  std::function<BOOL(int& nMode)> textWrap;
  std::function<BOOL(tagPageSetupValues&)> pageSetup;
  std::function<BOOL(tagColumnsValues&)> columns;
  std::function<BOOL(CDrawObject*)> pageNumber;
  std::function<BOOL(CPelmora*)> contents;
  std::function<void(const CString&)> strokeOrder;
  std::function<BOOL(tagSlideSwitchValues&)> slideTransition;
  std::function<BOOL(int& nDirection)> find;
  std::function<BOOL(tagPinyinOptionValues&)> pinyinOption;
  int nRuns = 0;  // dialogs run, scripted or not

  BOOL RunFontDialog(CWnd*, CFontDescr& f) override { return Run(font, f); }
  BOOL RunParagraphDialog(CWnd*, CParaDescr& p) override { return Run(paragraph, p); }
  // Run takes a single argument, so a dialog with several counts itself and tests its callback
  // here.
  BOOL RunBulletsNumberingDialog(CWnd*, const CItemDescr* pItem, int nMode, int& nAction, CItemDescr& item) override {
    ++nRuns;
    return bullets ? bullets(pItem, nMode, nAction, item) : FALSE;
  }
  BOOL RunHeadingNumberingDialog(CPelmora* pEngine) override { return Run(headingNumbering, pEngine); }
  BOOL RunArrayRectDialog(CWnd*, tagArrayRectValues& v) override { return Run(arrayRect, v); }
  BOOL RunArrayLineDialog(CWnd*, tagArrayLineValues& v) override { return Run(arrayLine, v); }
  BOOL RunArrayCircleDialog(CWnd*, tagArrayCircleValues& v) override { return Run(arrayCircle, v); }
  BOOL RunArrayOnLineDialog(CWnd*, tagArrayOnLineValues& v) override { return Run(arrayOnLine, v); }
  BOOL RunDrawingOptionsDialog(CWnd*, tagDrawingOptionValues& v) override { return Run(drawingOptions, v); }
  BOOL RunZoomDialog(CWnd*, tagZoomValues& v) override { return Run(zoom, v); }
  BOOL RunHyperlinkDialog(CWnd*, tagHyperLinkValues& v) override { return Run(hyperlink, v); }
  BOOL RunScreenshotDialog(CWnd*, tagScreenshotValues& v) override { return Run(screenshot, v); }
  // OK confirms the scripted values as the real dialog's OK does.
  BOOL RunReplaceDialog(CWnd*, tagReplaceValues& v) override {
    // Cancel, or no callback at all, leaves before fnApply, so nothing is applied.
    if (!Run(replace, v)) return FALSE;
    // fnApply may be empty, and calling an empty std::function would throw. It receives the same
    // v, including the callback's edits.
    if (v.fnApply) v.fnApply(v);
    return TRUE;
  }
  BOOL RunObjectGroupFileDialog(CWnd*, CString& strPath) override { return Run(objectGroupFile, strPath); }
  BOOL RunResourceDialog(CWnd*, int nCommand, CString& strPath) override {
    ++nRuns;
    return resource ? resource(nCommand, strPath) : FALSE;
  }
  BOOL RunInsertTableDialog(CWnd*, int& nColumns, int& nRows) override {
    ++nRuns;
    return insertTable ? insertTable(nColumns, nRows) : FALSE;
  }
  // nSpanRows is passed by value, so a script can read it but only its column and row counts reach
  // the caller.
  BOOL RunSplitCellDialog(CWnd*, int nSpanRows, int& nColumns, int& nRows) override {
    ++nRuns;
    return splitCell ? splitCell(nSpanRows, nColumns, nRows) : FALSE;
  }
  BOOL RunBiasHeadDialog(CWnd*, BOOL& bOn, tagBiasHead& head) override {
    ++nRuns;
    return biasHead ? biasHead(bOn, head) : FALSE;
  }
  BOOL RunTextWrapDialog(CWnd*, int& nMode) override { return Run(textWrap, nMode); }
  BOOL RunPageSetupDialog(CWnd*, tagPageSetupValues& values) override { return Run(pageSetup, values); }
  BOOL RunColumnsDialog(CPelmora*, tagColumnsValues& values) override { return Run(columns, values); }
  BOOL RunPageNumberDialog(CPelmora*, CDrawObject* pField) override { return Run(pageNumber, pField); }
  BOOL RunContentsDialog(CPelmora* pEngine) override { return Run(contents, pEngine); }
  void RunStrokeOrderDialog(CWnd*, const CString& strChar) override {
    // There is no result to return, so the count is the only trace when no callback is set.
    ++nRuns;
    if (strokeOrder) strokeOrder(strChar);
  }
  BOOL RunSlideSwitchDialog(CWnd*, tagSlideSwitchValues& values) override { return Run(slideTransition, values); }
  BOOL RunFindDialog(CWnd*, int& nDirection) override { return Run(find, nDirection); }
  BOOL RunPinyinOptionDialog(CWnd*, tagPinyinOptionValues& values) override { return Run(pinyinOption, values); }
  int RunPropertySheet(CDrawObject* pObject, CWnd* pKept, CWnd** ppSheet) override {
    ++nRuns;
    // Without a callback this falls back to the base class rather than answering FALSE, and the
    // request is counted either way.
    if (propertySheet) return propertySheet(pObject, pKept, ppSheet);
    return CEngineDialogs::RunPropertySheet(pObject, pKept, ppSheet);
  }
  // A query rather than a dialog, so it leaves nRuns alone.
  CDrawObject* GetPropertySheetObject(CWnd* pSheet) override {
    return propertySheetObject ? propertySheetObject(pSheet) : nullptr;
  }

 private:
  // A&& binds to the caller's lvalue: Run(textWrap, nMode) deduces A as int&, so a callback that
  // sets its parameter to 2 changes the engine's nMode to 2. Taking the argument by value would
  // lose such answers.
  template <class F, class A>
  BOOL Run(const F& f, A&& a) {
    // Counted before the callback is tested, so a cancelled or unscripted dialog still shows up in
    // nRuns.
    ++nRuns;
    return f ? f(a) : FALSE;
  }
  // Declared last, so its initializer, which installs this object, runs once the callbacks and
  // nRuns are constructed.
  CEngineDialogs* m_pPrevious;
};

}  // namespace enginetest
