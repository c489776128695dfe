// CPelmoraProgView: the one view of each document window. It has no document logic of its
// own: every window message and every command routed to it goes through the engine facade
// to its document's engine. It adds the routing rules (which engine a message or command
// reaches, and when commands are blocked), the handlers that read toolbar controls before
// calling the engine, the print-preview flag and the notice of a formula grown too long.
//
// While the engine keeps a dialog hidden for a pick in the document, commands and their
// updates see no engine (all document commands are disabled and ignored), while painting,
// scrolling, keys and the mouse still reach it; page setup and the paragraph-mark and ruler
// toggles still work.
#pragma once

#include "platform/app/view.h"

class CPelmora;
class CPelmoraProgDoc;

// 1 while the print preview started by a view runs (the main frame ignores toolbar resets
// meanwhile).
extern BYTE g_bInPrintPreview;

class CPelmoraProgView : public CView {
  DECLARE_DYNCREATE(CPelmoraProgView)
 public:
  CPelmoraProgView();
  ~CPelmoraProgView() override;

  CPelmoraProgDoc* GetDocument() const;
  // The document's engine, null without document or engine.
  CPelmora* GetEngine() const;
  // The engine, but null while it waits for a pick.
  CPelmora* GetCommandEngine() const;

  void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
  void OnDraw(CDC* pDC) override;
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

 protected:
  // Gives the view the keyboard focus unless it has it (a mouse press into the document).
  void TakeFocusOnPress();

  // ---- Window messages ----
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
  afx_msg void OnTimer(UINT_PTR nIDEvent);

  // ---- Commands the view handles itself ----
  afx_msg void OnFontName();
  afx_msg void OnFontSize();
  afx_msg void OnTextColor();
  afx_msg void OnZoomCombo();
  afx_msg void OnPrintCommand();
  afx_msg void OnPrintPreview();
  afx_msg void OnFindInFiles();
  afx_msg void OnSlideShow();
  afx_msg void OnFormulaTooLong();
  afx_msg void OnUpdateHasCommandEngine(CCmdUI* pCmdUI);
  afx_msg void OnUpdateNothing(CCmdUI* pCmdUI);

  // ---- Commands passed to the engine facade ----
  afx_msg void OnCopy();
  afx_msg void OnCut();
  afx_msg void OnDelete();
  afx_msg void OnPaste();
  afx_msg void OnUndo();
  afx_msg void OnRedo();
  afx_msg void OnSelectAll();
  afx_msg void OnFind();
  afx_msg void OnReplace();
  afx_msg void OnFindNext();
  afx_msg void OnScreenshot();
  afx_msg void OnFontDialog();
  afx_msg void OnCharFormat(UINT nID);
  afx_msg void OnStyleCombo();
  afx_msg void OnParagraphDialog();
  afx_msg void OnAlignment(UINT nID);
  afx_msg void OnBulletsNumbering();
  afx_msg void OnHeadingNumbering();
  afx_msg void OnTableOfContents();
  afx_msg void OnColumns();
  afx_msg void OnInsertPageNumber();
  afx_msg void OnInsertPageBreak();
  afx_msg void OnMathMode();
  afx_msg void OnPageSetup();
  afx_msg void OnInsertTable();
  afx_msg void OnInsertTableRows(UINT nID);
  afx_msg void OnInsertTableColumn(UINT nID);
  afx_msg void OnDeleteTableRows();
  afx_msg void OnDeleteTableColumns();
  afx_msg void OnMergeCells();
  afx_msg void OnSplitCells();
  afx_msg void OnBiasHead();
  afx_msg void OnTableProperties();
  afx_msg void OnCellFormula();
  afx_msg void OnDropTableSelection();
  afx_msg void OnTableNoOp(UINT nID);
  afx_msg void OnObjectProperties();
  afx_msg void OnTextWrap();
  afx_msg void OnInFrontOfText();
  afx_msg void OnBehindText();
  afx_msg void OnObjectOrder(UINT nID);
  afx_msg void OnRotate();
  afx_msg void OnGroup();
  afx_msg void OnUngroup();
  afx_msg void OnDistributeHorizontally();
  afx_msg void OnDistributeVertically();
  afx_msg void OnAlignObjects(UINT nID);
  afx_msg void OnArrayCopyRect();
  afx_msg void OnArrayCopyLine();
  afx_msg void OnArrayCopyRectFrame();
  afx_msg void OnArrayCopyCircle();
  afx_msg void OnArrayCopyOnLine();
  afx_msg void OnConnectKeyPoints();
  afx_msg void OnSaveObjectGroup();
  afx_msg void OnInsertObjectGroupFile();
  afx_msg void OnInsertClassifiedResource();
  afx_msg void OnInsertResource(UINT nID);
  afx_msg void OnSaveAsPicture();
  afx_msg void OnTransformPicture(UINT nID);
  afx_msg void OnHyperlink();
  afx_msg void OnElectronTransferArrow();
  afx_msg void OnDrawingOptions();
  afx_msg void OnInsertPaletteObject(UINT nID);
  afx_msg void OnInsertSymbol(UINT nID);
  afx_msg void OnConstruction(UINT nID);
  afx_msg void OnRubberBandSelect();
  afx_msg void OnAddToSelection();
  afx_msg void OnRemoveFromSelection();
  afx_msg void OnSelectNextObject();
  afx_msg void OnPickPointMode();
  afx_msg void OnMoveMode();
  afx_msg void OnHorzMoveMode();
  afx_msg void OnVertMoveMode();
  afx_msg void OnKeyPointJoin();
  afx_msg void OnHotJoin();
  afx_msg void OnContinuousDraw();
  afx_msg void OnCtrlObjectPick();
  afx_msg void OnParagraphMarks();
  afx_msg void OnHorzRuler();
  afx_msg void OnVertRuler();
  afx_msg void OnZoomDialog();
  afx_msg void OnAutoPinyin();
  afx_msg void OnHanziToPinyin();
  afx_msg void OnStrokeOrderDialog();
  afx_msg void OnSlideTransition();
  afx_msg void OnSaveAsWebPage();
  afx_msg void OnSaveAsRtf();
  afx_msg void OnBeginInsertObject();
  afx_msg void OnGoTo();

  // ---- Updates passed to the engine facade ----
  afx_msg void OnUpdateCopy(CCmdUI* pCmdUI);
  afx_msg void OnUpdateCut(CCmdUI* pCmdUI);
  afx_msg void OnUpdateUndo(CCmdUI* pCmdUI);
  afx_msg void OnUpdateRedo(CCmdUI* pCmdUI);
  afx_msg void OnUpdateFind(CCmdUI* pCmdUI);
  afx_msg void OnUpdateFindNext(CCmdUI* pCmdUI);
  afx_msg void OnUpdateFont(CCmdUI* pCmdUI);
  afx_msg void OnUpdateCharFormat(CCmdUI* pCmdUI);
  afx_msg void OnUpdateParagraph(CCmdUI* pCmdUI);
  afx_msg void OnUpdateAlignment(CCmdUI* pCmdUI);
  afx_msg void OnUpdateBulletsNumbering(CCmdUI* pCmdUI);
  afx_msg void OnUpdateTableOfContents(CCmdUI* pCmdUI);
  afx_msg void OnUpdateColumns(CCmdUI* pCmdUI);
  afx_msg void OnUpdateInsertPageNumber(CCmdUI* pCmdUI);
  afx_msg void OnUpdateMathMode(CCmdUI* pCmdUI);
  afx_msg void OnUpdateMathIndicator(CCmdUI* pCmdUI);
  afx_msg void OnUpdatePageSetup(CCmdUI* pCmdUI);
  afx_msg void OnUpdateInsertTable(CCmdUI* pCmdUI);
  afx_msg void OnUpdateTableRows(CCmdUI* pCmdUI);
  afx_msg void OnUpdateTableCommand(CCmdUI* pCmdUI);
  afx_msg void OnUpdateMergeCells(CCmdUI* pCmdUI);
  afx_msg void OnUpdateSplitCells(CCmdUI* pCmdUI);
  afx_msg void OnUpdateBiasHead(CCmdUI* pCmdUI);
  afx_msg void OnUpdateCellFormula(CCmdUI* pCmdUI);
  afx_msg void OnUpdateObjectProperties(CCmdUI* pCmdUI);
  afx_msg void OnUpdateTextWrap(CCmdUI* pCmdUI);
  afx_msg void OnUpdateInFrontOfText(CCmdUI* pCmdUI);
  afx_msg void OnUpdateBehindText(CCmdUI* pCmdUI);
  afx_msg void OnUpdateObjectOrder(CCmdUI* pCmdUI);
  afx_msg void OnUpdateRotate(CCmdUI* pCmdUI);
  afx_msg void OnUpdateGroup(CCmdUI* pCmdUI);
  afx_msg void OnUpdateUngroup(CCmdUI* pCmdUI);
  afx_msg void OnUpdateDistribute(CCmdUI* pCmdUI);
  afx_msg void OnUpdateArrayCopy(CCmdUI* pCmdUI);
  afx_msg void OnUpdateArrayCopyOnLine(CCmdUI* pCmdUI);
  afx_msg void OnUpdateConnectKeyPoints(CCmdUI* pCmdUI);
  afx_msg void OnUpdateSaveObjectGroup(CCmdUI* pCmdUI);
  afx_msg void OnUpdateInsertObjectGroupFile(CCmdUI* pCmdUI);
  afx_msg void OnUpdateInsertResource(CCmdUI* pCmdUI);
  afx_msg void OnUpdateSaveAsPicture(CCmdUI* pCmdUI);
  afx_msg void OnUpdateTransformPicture(CCmdUI* pCmdUI);
  afx_msg void OnUpdateHyperlink(CCmdUI* pCmdUI);
  afx_msg void OnUpdateElectronTransferArrow(CCmdUI* pCmdUI);
  afx_msg void OnUpdateConstruction(CCmdUI* pCmdUI);
  afx_msg void OnUpdateAddToSelection(CCmdUI* pCmdUI);
  afx_msg void OnUpdateRemoveFromSelection(CCmdUI* pCmdUI);
  afx_msg void OnUpdateSelectNextObject(CCmdUI* pCmdUI);
  afx_msg void OnUpdatePickPointMode(CCmdUI* pCmdUI);
  afx_msg void OnUpdateMoveMode(CCmdUI* pCmdUI);
  afx_msg void OnUpdateHorzMoveMode(CCmdUI* pCmdUI);
  afx_msg void OnUpdateVertMoveMode(CCmdUI* pCmdUI);
  afx_msg void OnUpdateKeyPointJoin(CCmdUI* pCmdUI);
  afx_msg void OnUpdateHotJoin(CCmdUI* pCmdUI);
  afx_msg void OnUpdateContinuousDraw(CCmdUI* pCmdUI);
  afx_msg void OnUpdateCtrlObjectPick(CCmdUI* pCmdUI);
  afx_msg void OnUpdateParagraphMarks(CCmdUI* pCmdUI);
  afx_msg void OnUpdateHorzRuler(CCmdUI* pCmdUI);
  afx_msg void OnUpdateVertRuler(CCmdUI* pCmdUI);
  afx_msg void OnUpdatePinyin(CCmdUI* pCmdUI);
  afx_msg void OnUpdateStrokeOrderDialog(CCmdUI* pCmdUI);
  afx_msg void OnUpdateSlideTransition(CCmdUI* pCmdUI);
  afx_msg void OnUpdateSaveAsWebPage(CCmdUI* pCmdUI);
  afx_msg void OnUpdateSaveAsRtf(CCmdUI* pCmdUI);
  afx_msg void OnUpdatePrint(CCmdUI* pCmdUI);

  DECLARE_MESSAGE_MAP()
};
