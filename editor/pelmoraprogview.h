// CPelmoraProgView: the one view of each document window. It has no document logic of its
// own: every window message and every command routed to it calls its document's engine,
// and the commands' states come from the view's command updates (CViewCommandUpdates). It
// adds the routing rules (which engine a message or command reaches, and when commands are
// blocked), the handlers that read toolbar controls before calling the engine, the
// print-preview flag and the notice of a formula grown too long.
//
// While the engine keeps a dialog hidden for a pick in the document, commands and their
// updates see no engine (all document commands are disabled and ignored), while painting,
// scrolling, keys and the mouse still reach it; page setup and the paragraph-mark and ruler
// toggles still work.
#pragma once

#include "platform/app/view.h"

class CPelmora;
class CPelmoraProgDoc;
class CViewCommandUpdates;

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

 protected:
  // Gives the view the keyboard focus unless it has it (a mouse press into the document).
  void TakeFocusOnPress();
  // Makes this view the window the document's engine paints into and takes its input,
  // scroll bars and caret from (a document shown in more than one window).
  void TakeEngine();

  // ---- Window messages ----
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg void OnSetFocus(CWnd* pOldWnd);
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

  // ---- Commands that call the engine ----

  // A command that runs one engine operation (a member of the engine, or a function taking
  // it first) with constant arguments, on the command engine.
  template <auto Operation, auto... Args>
  void OnEngineCommand();

  afx_msg void OnCharFormat(UINT nID);
  afx_msg void OnStyleCombo();
  afx_msg void OnAlignment(UINT nID);
  afx_msg void OnPageSetup();
  afx_msg void OnInsertTableRows(UINT nID);
  afx_msg void OnInsertTableColumn(UINT nID);
  afx_msg void OnTableNoOp(UINT nID);
  afx_msg void OnObjectOrder(UINT nID);
  afx_msg void OnAlignObjects(UINT nID);
  afx_msg void OnSaveObjectGroup();
  afx_msg void OnInsertResource(UINT nID);
  afx_msg void OnTransformPicture(UINT nID);
  afx_msg void OnInsertPaletteObject(UINT nID);
  afx_msg void OnInsertSymbol(UINT nID);
  afx_msg void OnConstruction(UINT nID);
  afx_msg void OnAddToSelection();
  afx_msg void OnRemoveFromSelection();
  afx_msg void OnKeyPointJoin();
  afx_msg void OnHotJoin();
  afx_msg void OnContinuousDraw();
  afx_msg void OnCtrlObjectPick();
  afx_msg void OnParagraphMarks();
  afx_msg void OnHorzRuler();
  afx_msg void OnVertRuler();
  afx_msg void OnBeginInsertObject();
  afx_msg void OnGoTo();

  // ---- Updates ----

  // A command's state from its rule in the view's command updates.
  template <void (CViewCommandUpdates::*Update)(CCmdUI*) const>
  void OnUpdateFromEngine(CCmdUI* pCmdUI);

  afx_msg void OnUpdateCharFormat(CCmdUI* pCmdUI);
  afx_msg void OnUpdateAlignment(CCmdUI* pCmdUI);
  afx_msg void OnUpdatePageSetup(CCmdUI* pCmdUI);

  DECLARE_MESSAGE_MAP()
};
