/*
 * Picks a buffer in the constructor and hands its picture over in the destructor. The system's
 * buffered paint is used whenever its entry points exist; the memory bitmap is tried only without
 * them. m_hBufferedPaint and m_bMemDC record what was really made, and the destructor undoes just
 * that.
 */
#include "uilib/base/kitmemdc.h"

#include "platform/app/wnd.h"
#include "platform/win/winuser.h"

CKitMemDC::CKitMemDC(CDC& dc, CWnd* pWnd) : m_dc(dc) {
  m_rect.SetRectEmpty();
  if (pWnd && pWnd->GetSafeHwnd()) {
    pWnd->GetClientRect(&m_rect);
    m_rect.right += pWnd->GetScrollPos(SB_HORZ);
    m_rect.bottom += pWnd->GetScrollPos(SB_VERT);
  }

  CKitGlobalData& data = g_KitGlobalData;
  if (data.pfnBeginBufferedPaint && data.pfnEndBufferedPaint) {
    HDC hdcPaint = nullptr;
    HPAINTBUFFER h = data.pfnBeginBufferedPaint(dc.GetSafeHdc(), &m_rect, BPBF_TOPDOWNDIB, nullptr, &hdcPaint);
    if (h && hdcPaint) {
      m_hBufferedPaint = h;
      m_bMemDC = TRUE;
      m_dcMem.Attach(hdcPaint);
    } else if (h) {
      // A paint buffer without a device context cannot be drawn into: end it unchanged.
      data.pfnEndBufferedPaint(h, FALSE);
    }
    return;
  }

  if (!g_bUseMemDC) return;
  if (m_dcMem.CreateCompatibleDC(&m_dc) &&
      m_bmp.CreateCompatibleBitmap(&m_dc, m_rect.Width(), m_rect.Height())) {
    m_bMemDC = TRUE;
    m_pOldBmp = m_dcMem.SelectObject(&m_bmp);
  }
}

CKitMemDC::~CKitMemDC() {
  if (m_hBufferedPaint) {
    // The paint buffer owns this device context, so m_dcMem must let go of it before its own
    // destructor could delete it.
    m_dcMem.Detach();
    KIT_ENDBUFFEREDPAINT pfnEnd = g_KitGlobalData.pfnEndBufferedPaint;
    if (pfnEnd) pfnEnd(m_hBufferedPaint, TRUE);
    m_hBufferedPaint = nullptr;
    return;
  }
  if (!m_bMemDC) return;

  CRect rectClip;
  int type = m_dc.GetClipBox(&rectClip);
  if (type != NULLREGION) {
    if (type != SIMPLEREGION) rectClip = m_rect;
    m_dc.BitBlt(rectClip.left, rectClip.top, rectClip.Width(), rectClip.Height(), &m_dcMem, rectClip.left,
                rectClip.top, SRCCOPY);
  }
  // m_bmp is destroyed before m_dcMem, and GDI does not delete a bitmap that is still selected.
  m_dcMem.SelectObject(m_pOldBmp);
}
