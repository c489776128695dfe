// CSlidePelmora: the document engine of the slide player. It shows one page at a time, white
// with a one-pixel black frame on a black screen, centred horizontally and starting at the
// top of the window, and strips the editing surface: no rulers, no status bar, no paragraph
// marks, and the document is never marked modified.
#pragma once

#include "engine/pelmora.h"

class CSlidePelmora : public CPelmora {
  DECLARE_DYNCREATE(CSlidePelmora)
 public:
  // No owner window and an empty client rectangle; no gaps, no scroll offsets, page 0; the
  // rulers are switched off for the whole program.
  CSlidePelmora();
  ~CSlidePelmora() override;

  BOOL ShowsParagraphMark(int nLine) const override;
  // On the screen only the current page: a white page framed by one black pixel, then the
  // content over it as printing draws it (the printed page mapped onto the screen's page at the
  // show's zoom), nothing of the neighbouring pages. Printing draws as the engine does.
  void DrawDocument(CDC* pDC, CPrintInfo* pInfo) override;
  // FitPageToWindow.
  void RecalcLayout() override;
  int GetVertRulerWidth() const override;
  int GetHorzRulerHeight() const override;
  CEngineStatusBar* GetStatusBar() const override;
  // The slide show never changes the document.
  void SetModifiedFlag(BOOL bModified) override;
  // Nothing is typed in a slide show: no caret is shown.
  void UpdateCaret() override;

  // Re-makes the back buffer when the client size changed, centres the page horizontally
  // (a page wider than the window starts at its left edge) and refreshes the document. Does
  // nothing while printing or while a fit is already running.
  void FitPageToWindow();

  // The page shown, 0-based; within 0 .. page count - 1 once a document is loaded.
  int m_nCurPage = 0;
};
