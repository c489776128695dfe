// CButtonsList: the scrolling grid of image buttons in which the button appearance dialog offers
// the user-defined images. An owner-drawn button that lays the buttons out in rows, draws them
// from one image strip inside the look's combo-box border, keeps one of them selected (by mouse
// or keys, telling its parent with WM_COMMAND and code 0) and scrolls by whole rows with a
// vertical scroll bar of its own when they do not all fit.
#pragma once

#include "platform/controls/ctlwrap.h"
#include "platform/core/collections.h"
#include "uilib/controls/kitscrollbar.h"

class CKitToolBarImages;
class CKitToolbarButton;

class CButtonsList : public CButton {
  DECLARE_DYNAMIC(CButtonsList)
 public:
  CButtonsList() = default;
  ~CButtonsList() override = default;

  // The strip the buttons are drawn from; empties the list.
  void SetImageStrip(CKitToolBarImages* pImages);
  // Adds a button (not owned) at the end and lays the list out again.
  void AppendButton(CKitToolbarButton* pButton);
  void RemoveAllButtons();
  void SetSelectedButton(CKitToolbarButton* pButton);
  CKitToolbarButton* GetSelectedButton() const { return m_pSelButton; }
  // Selects the first button showing the image (an index below 0 clears the selection);
  // FALSE when no button shows it.
  BOOL SelectImage(int iImage);
  // The button under a point of the client area (scrolling counted), or null.
  CKitToolbarButton* ButtonFromPoint(CPoint point) const;

  int GetScrollOffset() const { return m_iScrollOffset; }
  int GetScrollRange() const { return m_iScrollTotal; }
  CKitScrollBar& GetScrollBar() { return m_wndScrollBar; }
  const CObList& GetButtons() const { return m_Buttons; }

 protected:
  void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
  CScrollBar* GetScrollBarCtrl(int nBar) const override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  void RebuildLocations();
  void OnVScroll(UINT nSBCode, UINT nPos);
  void OnKeyDown(UINT nChar);
  int RowHeight() const { return m_sizeButton.cy + 5; }
  // The client area less the scroll bar's strip.
  CRect ContentRect() const;
  CRect ShownRect(const CKitToolbarButton* pButton) const;

  CObList m_Buttons;
  CKitToolBarImages* m_pImages = nullptr;
  CSize m_sizeButton{0, 0};
  BOOL m_bInited = FALSE;
  CKitToolbarButton* m_pSelButton = nullptr;
  int m_iScrollOffset = 0;
  int m_iScrollTotal = 0;
  int m_iScrollPage = 0;
  CKitScrollBar m_wndScrollBar;
};
