#include "uilib/outlook/kittoolboxbutton.h"

#include "platform/gdi/afxgdi.h"
#include "uilib/base/kitglobal.h"
#include "uilib/outlook/kittoolboxlayout.h"
#include "uilib/outlook/kittoolboxpage.h"

namespace {

// Space between the left edge and the image, and between the image and the label (list mode).
constexpr int kImageIndent = 4;
constexpr int kLabelGap = 6;

}  // namespace

void CKitToolBoxButton::OnDraw(CDC* pDC) {
  if (pDC == nullptr || m_rect.IsRectEmpty() || m_pPage == nullptr) return;
  CKitGlobalData& data = g_KitGlobalData;
  const BOOL bIcons = m_pPage->GetMode() == CKitToolBoxLayout::kIcons;
  CRect rectFrame = m_rect;
  rectFrame.DeflateRect(bIcons ? 2 : 1, 1);
  // The chosen tool stands pressed on a lighter face; the tool under the mouse raised.
  if (m_bIsSelected) {
    pDC->FillRect(rectFrame, &data.brushLight);
    pDC->Draw3dRect(rectFrame, data.colorBtnShadow, data.colorBtnHighlight);
  } else if (m_bIsHot) {
    pDC->Draw3dRect(rectFrame, data.colorBtnHighlight, data.colorBtnShadow);
  }

  const CSize sizeImage = m_pPage->GetImageSize();
  const int nShift = m_bIsSelected ? 1 : 0;
  CPoint ptImage;
  if (bIcons) {
    ptImage =
        CPoint(m_rect.left + (m_rect.Width() - sizeImage.cx) / 2, m_rect.top + (m_rect.Height() - sizeImage.cy) / 2);
  } else {
    ptImage = CPoint(m_rect.left + kImageIndent, m_rect.top + (m_rect.Height() - sizeImage.cy) / 2);
  }
  if (m_iImage >= 0 && m_iImage < m_pPage->GetImages().GetCount())
    m_pPage->GetImages().DrawImage(pDC, ptImage.x + nShift, ptImage.y + nShift, m_iImage);
  if (bIcons) return;

  CRect rectText = m_rect;
  rectText.left += kImageIndent + sizeImage.cx + kLabelGap;
  rectText.right -= 2;
  pDC->SetTextColor(data.colorBarText);
  pDC->DrawText(m_strLabel, rectText, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
}
