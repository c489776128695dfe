// Double buffering for a paint handler: create a CKitMemDC on the stack around the device
// context being painted, draw into GetDC(), and let the destructor copy the picture to the
// target. The buffer covers the window's client area grown by its scroll positions. It is the
// system's buffered paint when the visual-styles library offers one, otherwise a memory device
// context with a compatible bitmap; when neither can be made GetDC() is the target itself and
// nothing is copied.
#pragma once

#include "platform/core/geometry.h"
#include "platform/gdi/afxgdi.h"
#include "uilib/base/kitglobal.h"

class CWnd;

class CKitMemDC {
 public:
  CKitMemDC(CDC& dc, CWnd* pWnd);
  virtual ~CKitMemDC();
  CKitMemDC(const CKitMemDC&) = delete;
  CKitMemDC& operator=(const CKitMemDC&) = delete;

  // The device context to draw into.
  CDC& GetDC() { return m_bMemDC ? m_dcMem : m_dc; }
  // Whether drawing goes to a buffer.
  BOOL IsMemDC() const { return m_bMemDC; }
  // Whether the buffer is the system's buffered paint.
  BOOL IsVistaDC() const { return m_hBufferedPaint != nullptr; }
  const CRect& GetBufferRect() const { return m_rect; }

 protected:
  CDC& m_dc;
  BOOL m_bMemDC = FALSE;
  HPAINTBUFFER m_hBufferedPaint = nullptr;
  CDC m_dcMem;
  CBitmap m_bmp;
  CBitmap* m_pOldBmp = nullptr;
  CRect m_rect;
};
