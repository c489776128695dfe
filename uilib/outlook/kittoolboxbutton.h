// CKitToolBoxButton: one tool of a toolbox page: a label, the index of its image in the page's
// image strip and the id its tooltip goes by, with the hot and selected marks the page sets.
// It draws itself in its rectangle in the page's mode: in list mode the image at the left and
// the label after it; in icon mode the image alone, centred (the label is the tooltip).
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CDC;
class CKitToolBoxPage;

class CKitToolBoxButton {
 public:
  CKitToolBoxButton(CKitToolBoxPage* pPage, LPCSTR lpszLabel, int iImage, UINT nToolID)
      : m_pPage(pPage), m_strLabel(lpszLabel != nullptr ? lpszLabel : ""), m_iImage(iImage), m_nToolID(nToolID) {}
  virtual ~CKitToolBoxButton() = default;
  CKitToolBoxButton(const CKitToolBoxButton&) = delete;
  CKitToolBoxButton& operator=(const CKitToolBoxButton&) = delete;

  // Draws the tool inside a drawing pass of the page's image strip, with the page's font
  // selected. A tool with an empty rectangle draws nothing.
  virtual void OnDraw(CDC* pDC);

  const CString& GetLabel() const { return m_strLabel; }
  int GetImage() const { return m_iImage; }
  UINT GetToolID() const { return m_nToolID; }
  CKitToolBoxPage* GetPage() const { return m_pPage; }

  CRect m_rect;  // in the page's client coordinates; empty while scrolled out of sight
  BOOL m_bIsHot = FALSE;
  BOOL m_bIsSelected = FALSE;

 protected:
  CKitToolBoxPage* m_pPage;
  CString m_strLabel;
  int m_iImage;
  UINT m_nToolID;
};
