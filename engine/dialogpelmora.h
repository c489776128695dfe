// CDialogPelmora: the document engine of dialogs and previews.
#pragma once

#include "engine/pelmora.h"

class CDC;
class CEngineStatusBar;
struct CPrintInfo;

// An engine shown inside a dialog or preview: no pages, gaps or rulers; one page as wide as
// the window and without end.
class CDialogPelmora : public CPelmora {
  DECLARE_DYNCREATE(CDialogPelmora)
 public:
  explicit CDialogPelmora(CWnd* pOwner = nullptr, int nLeft = 0, int nTop = 0, int nRight = 0, int nBottom = 0);
  ~CDialogPelmora() override;

  void OnHScroll(int nCode, int nPos) override;
  void OnVScroll(int nCode, int nPos) override;
  // White client rectangle, then the body with anti-aliased drawing.
  void DrawDocument(CDC* pDC, CPrintInfo* pInfo) override;
  void DrawRulers(CDC* pDC) override;
  // The page width follows the client width; the back buffer is remade.
  void RecalcLayout() override;
  BOOL ScrollToCaret() override;
  void SetVertScrollPos(int nPos) override;
  void SetVertScrollRange(int nMax) override;
  int GetVertRulerWidth() const override;
  int GetHorzRulerHeight() const override;
  CEngineStatusBar* GetStatusBar() const override;
  void SetModifiedFlag(BOOL bModified) override;
  void UpdateStatusBar() override;
};
