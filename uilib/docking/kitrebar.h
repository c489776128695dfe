// CKitReBar: a bar whose window is the platform's rebar control, holding other bars as bands.
// The band messages (count, band information, moves) go to the bar's own window; bars ask
// whether their parent is one (a bar inside a rebar keeps the size the band gives it).
#pragma once

#include "uilib/docking/kitcontrolbar.h"

class CKitReBar : public CKitControlBar {
  DECLARE_DYNCREATE(CKitReBar)
 public:
  CKitReBar() = default;

  // Makes the rebar window as a child of the parent (the library's bar styles, not floating);
  // in a library frame it lies along the frame's top edge above the docked bars.
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle, const RECT& rect, UINT nID);
  using CKitControlBar::Create;

  // As wide as the frame, as high as the rebar's rows.
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  BOOL CanFloat() override { return FALSE; }
  BOOL CanBeAttached() override { return FALSE; }

  // Adds a band holding the child window, with the child's minimum size and ideal width.
  BOOL AddBar(CWnd* pBar, UINT nBandStyle, const CSize& sizeMin, int nIdealWidth);
  int GetBandCount() const;

 protected:
  // The rebar control paints its own bands.
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()
};
