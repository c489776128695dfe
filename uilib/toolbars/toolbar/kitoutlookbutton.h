// CKitOutlookButton: the large button of an Outlook bar pane, its image above (on a vertical
// pane) or beside (on a horizontal one) a word-wrapped caption that gets an ellipsis when it
// does not fit. It can be dropped only onto such a pane.

#pragma once

#include "uilib/toolbars/toolbar/kitoutlookbarpane.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

class CKitOutlookButton : public CKitToolbarButton {
  DECLARE_SERIAL(CKitOutlookButton)
 public:
  CKitOutlookButton() = default;

  BOOL CanBeDropped(CWnd* pWndBar) override;
  void OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* pImages, BOOL bHorz = TRUE, BOOL bCustomizeMode = FALSE,
              BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
  SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
  void OnChangeParentWnd(CWnd* pWndParent) override;
  void SetImage(int iImage) override { m_iImage = iImage; }
  // The looks give an Outlook button's caption and frame colours of their own: its caption stands
  // on the pane's dark ground, not on a toolbar's face.
  BOOL IsOutlookBarButton() override { return TRUE; }

  CKitOutlookBarPane* GetPane() const { return m_pWndParentBar; }
  BOOL IsWholeText() const { return m_bIsWholeText; }
  // A button without an image: its caption alone stands for it.
  BOOL IsTextOnly() const { return m_iImage < 0; }

  int m_nMinWidth = 0;
  int m_nMinHeight = 0;

 protected:
  CKitOutlookBarPane* m_pWndParentBar = nullptr;
  BOOL m_bIsWholeText = TRUE;
};
