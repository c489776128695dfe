// Stand-in for the UI library's colour bar control (see README.md in this folder): a grid of
// the palette's colours with the selected one framed. A click on a cell selects its colour and
// sends BN_CLICKED with the bar's id to the parent.
#pragma once

#include <vector>

#include "platform/app/wnd.h"

class CPalette;

class CStandInColorBar : public CWnd {
  DECLARE_DYNAMIC(CStandInColorBar)
 public:
  CStandInColorBar() = default;

  BOOL Create(CWnd* pParent, const RECT& rect, UINT nID, int nColumns, CPalette* pPalette);
  void SetHorzMargin(int n) { m_nHorzMargin = n; }
  void SetVertMargin(int n) { m_nVertMargin = n; }
  void EnableOtherButton(LPCSTR, BOOL, BOOL) {}
  // Selects a colour (0x00BBGGRR); one that is no cell is kept without a framed cell.
  void SetColor(COLORREF cr);
  COLORREF GetColor() const { return m_crColor; }

  int GetCellCount() const { return (int)m_colors.size(); }
  // The cell's rectangle in client coordinates.
  CRect GetCellRect(int nCell) const;

 protected:
  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  std::vector<COLORREF> m_colors;
  int m_nColumns = 8;
  int m_nHorzMargin = 0;
  int m_nVertMargin = 0;
  COLORREF m_crColor = 0;
};
