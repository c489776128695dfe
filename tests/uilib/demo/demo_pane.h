// A docking pane of the demo's scenes: a coloured area with the pane's name.
#pragma once

#include "platform/gdi/afxgdi.h"
#include "platform/gdi/text.h"
#include "uilib/base/kitglobal.h"
#include "uilib/docking/kitdockingcontrolbar.h"

// A docking pane that shows its name on its colour.
class CDemoPane : public CKitDockingControlBar {
 public:
  explicit CDemoPane(COLORREF colour) : m_colour(colour) {}
  void PostNcDestroy() override {}

 protected:
  // The pane leaves its client area to its content: this one paints it itself.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_PAINT) return CKitDockingControlBar::WindowProc(message, wParam, lParam);
    CPaintDC dc(this);
    DoPaint(&dc);
    return 0;
  }
  void DoPaint(CDC* pDC) override {
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(&rect, m_colour);
    CString strName;
    GetWindowText(strName);
    CFont* pOldFont = pDC->SelectObject(&g_KitGlobalData.fontRegular);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->DrawText(strName, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SelectObject(pOldFont);
  }

 private:
  COLORREF m_colour;
};
