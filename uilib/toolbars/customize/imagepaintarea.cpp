// CImagePaintArea: the enlarged, drawable picture of the button image editor.
#include "uilib/toolbars/customize/imagepaintarea.h"

#include <algorithm>

#include "platform/app/winapp.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kittoolbarimages.h"
#include "uilib/toolbars/customize/kitimageeditdlg.h"

namespace {
// The tools' cursors, in the order of the tools.
constexpr UINT kCursors[] = {16144, 16142, 16143, 16140, 16141, 16145};
}  // namespace

IMPLEMENT_DYNAMIC(CImagePaintArea, CButton)

CImagePaintArea::CImagePaintArea(CKitImageEditDlg* pImageEditDlg) : m_pParentDlg(pImageEditDlg) {
  m_rectDraw.SetRectEmpty();
  m_penDraw.CreatePen(PS_SOLID, 1, m_rgbColor);
}

CImagePaintArea::~CImagePaintArea() { DestroyCursors(); }

// Colours are converted on their way into the bitmap and back by MapFromSysColor on their way out.
// m_rgbColor and the enlarged cells use the standard form, so code that touches the bitmap's
// pixels has to convert.
COLORREF CImagePaintArea::MapToSysColor(COLORREF color) {
  return CKitToolBarImages::StandardToSystemColor(color, FALSE);
}

COLORREF CImagePaintArea::MapFromSysColor(COLORREF color) {
  return CKitToolBarImages::SystemToStandardColor(color, FALSE);
}

void CImagePaintArea::LoadCursors() {
  // Slots already filled are skipped, so a second call loads nothing twice. The index is the
  // tool's mode, which OnSetCursor uses to look up the cursor.
  for (int i = 0; i < 6; ++i)
    if (m_hcurs[i] == nullptr) m_hcurs[i] = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCE(kCursors[i]));
}

void CImagePaintArea::DestroyCursors() {
  for (HCURSOR& h : m_hcurs) {
    if (h != nullptr) ::DestroyCursor(h);
    // Clearing the slot makes a second call harmless: both WM_DESTROY and the destructor come
    // here.
    h = nullptr;
  }
}

// MFC calls this both for a created window and for a dialog control that is subclassed, so the
// cursors are loaded either way.
void CImagePaintArea::PreSubclassWindow() {
  CButton::PreSubclassWindow();
  LoadCursors();
}

// The bitmap is borrowed: it must outlive its use here or be detached by passing null. Call this
// once the window exists, since the cell size comes from the client area; without a window it
// stays 0 and neither the grid nor its pixels are drawn.
void CImagePaintArea::AttachBitmap(CBitmap* pBitmap) {
  m_pBitmap = pBitmap;
  m_iBitmapWidth = m_iBitmapHeight = 0;
  m_sizeCell = CSize(0, 0);
  if (m_pBitmap == nullptr || m_pBitmap->GetSafeHandle() == nullptr) {
    m_pBitmap = nullptr;
    return;
  }
  BITMAP bmp = {};
  m_pBitmap->GetBitmap(&bmp);
  m_iBitmapWidth = bmp.bmWidth;
  m_iBitmapHeight = bmp.bmHeight;
  if (m_memDC.GetSafeHdc() == nullptr) m_memDC.CreateCompatibleDC(nullptr);
  if (GetSafeHwnd() != nullptr && m_iBitmapWidth > 0 && m_iBitmapHeight > 0) {
    CRect rectClient;
    GetClientRect(rectClient);
    // One pixel on each side goes to the frame: a client width of 162 and an image 16 pixels wide
    // give (162 - 2) / 16 = 10 pixels per cell. Large images still get at least 1.
    m_sizeCell = CSize(std::max(1, (rectClient.Width() - 2) / m_iBitmapWidth),
                       std::max(1, (rectClient.Height() - 2) / m_iBitmapHeight));
  }
  m_penStretch.DeleteObject();
  // The drag outline is as thick as a cell, so it previews the one-pixel line that DrawShape will
  // put into the image.
  m_penStretch.CreatePen(PS_SOLID, std::min(m_sizeCell.cx, m_sizeCell.cy), ::GetSysColor(COLOR_BTNTEXT));
}

void CImagePaintArea::SetPenColor(COLORREF color) {
  m_rgbColor = color;
  // The old pen must be gone before a new one is created in the same object. DrawShape takes the
  // pen out of the memory DC after use, so it can be deleted here.
  m_penDraw.DeleteObject();
  m_penDraw.CreatePen(PS_SOLID, 1, MapToSysColor(color));
}

CRect CImagePaintArea::GridRect() const {
  return CRect(CPoint(1, 1), CSize(m_iBitmapWidth * m_sizeCell.cx, m_iBitmapHeight * m_sizeCell.cy));
}

// Converts client coordinates to an image pixel. With cells of 10, x from 1 to 10 is pixel 0 and
// 11 is pixel 1; points beyond the grid are pulled to its nearest edge pixel.
CPoint CImagePaintArea::PixelFromPoint(CPoint point) const {
  if (m_sizeCell.cx <= 0 || m_sizeCell.cy <= 0) return CPoint(0, 0);
  const int x = std::clamp((point.x - 1) / m_sizeCell.cx, 0, std::max(0, m_iBitmapWidth - 1));
  const int y = std::clamp((point.y - 1) / m_sizeCell.cy, 0, std::max(0, m_iBitmapHeight - 1));
  return CPoint(point.x < 1 ? 0 : x, point.y < 1 ? 0 : y);
}

void CImagePaintArea::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  const CRect rect = lpDIS->rcItem;
  pDC->FillRect(rect, &g_KitGlobalData.brushBtnFace);
  CRect rectGrid(rect);
  rectGrid.DeflateRect(1, 1);
  rectGrid = CRect(rectGrid.TopLeft(), CSize(m_iBitmapWidth * m_sizeCell.cx, m_iBitmapHeight * m_sizeCell.cy));
  pDC->Draw3dRect(rectGrid, g_KitGlobalData.colorBtnDkShadow, g_KitGlobalData.colorBtnHighlight);
  if (m_pBitmap == nullptr || m_sizeCell.cx <= 0 || m_sizeCell.cy <= 0) return;

  CPen penGrid(PS_SOLID, 1, g_KitGlobalData.colorBtnShadow);
  CPen* pOldPen = pDC->SelectObject(&penGrid);
  for (int x = rectGrid.left + m_sizeCell.cx; x <= rectGrid.right - m_sizeCell.cx; x += m_sizeCell.cx) {
    pDC->MoveTo(x, rectGrid.top + 1);
    pDC->LineTo(x, rectGrid.bottom - 1);
  }
  for (int y = rectGrid.top + m_sizeCell.cy; y <= rectGrid.bottom - m_sizeCell.cy; y += m_sizeCell.cy) {
    pDC->MoveTo(rectGrid.left + 1, y);
    pDC->LineTo(rectGrid.right - 1, y);
  }
  // The grid pen is local, so it must leave the DC before it is destroyed at the end of the
  // function.
  pDC->SelectObject(pOldPen);

  // A bitmap can be selected into only one memory DC at a time, so it is held just for the reading
  // and then let go for other users.
  CBitmap* pOldBitmap = m_memDC.SelectObject(m_pBitmap);
  for (int x = 0; x < m_iBitmapWidth; ++x) {
    for (int y = 0; y < m_iBitmapHeight; ++y) {
      const COLORREF color = MapFromSysColor(m_memDC.GetPixel(x, y));
      // GetPixel reports failure as CLR_INVALID, which is -1; such a cell keeps the background.
      if (color == (COLORREF)-1) continue;
      CRect rectCell(CPoint(rectGrid.left + x * m_sizeCell.cx, rectGrid.top + y * m_sizeCell.cy), m_sizeCell);
      // Leaves the grid lines uncovered: a cell of 10 x 10 is filled over 8 x 8.
      rectCell.DeflateRect(1, 1);
      pDC->FillSolidRect(rectCell, color);
    }
  }
  m_memDC.SelectObject(pOldBitmap);
}

LRESULT CImagePaintArea::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The casts to short keep the sign: while the mouse is captured, positions left of or above the
  // window are negative.
  const CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
  switch (message) {
    case WM_LBUTTONDOWN: OnLButtonDown(point); return 0;
    case WM_LBUTTONDBLCLK: return 0;
    case WM_MOUSEMOVE: OnMouseMove((UINT)wParam, point); return 0;
    case WM_LBUTTONUP: OnLButtonUp(point); return 0;
    case WM_SETCURSOR:
      if (OnSetCursor()) return TRUE;
      break;
    case WM_CANCELMODE:
      if (::GetCapture() == m_hWnd) ::ReleaseCapture();
      // A drag that is broken off leaves no line or shape in the bitmap, because those are written
      // only on release; pixels already drawn with the pen remain.
      m_bDragging = FALSE;
      m_rectDraw.SetRectEmpty();
      break;
    case WM_DESTROY: DestroyCursors(); break;
    default: break;
  }
  return CButton::WindowProc(message, wParam, lParam);
}

BOOL CImagePaintArea::OnSetCursor() {
  CPoint point;
  ::GetCursorPos(&point);
  ScreenToClient(&point);
  // Outside the picture the base class chooses the cursor.
  if (m_pBitmap == nullptr || !GridRect().PtInRect(point)) return FALSE;
  HCURSOR hCursor = m_hcurs[m_Mode];
  if (hCursor == nullptr) return FALSE;
  ::SetCursor(hCursor);
  return TRUE;
}

void CImagePaintArea::OnLButtonDown(CPoint point) {
  if (m_pBitmap == nullptr) return;
  CRect rectGrid = GridRect();
  rectGrid.DeflateRect(1, 1);
  if (!rectGrid.PtInRect(point)) return;
  switch (m_Mode) {
    case IMAGE_EDIT_MODE_PEN: DrawPixel(point); break;
    case IMAGE_EDIT_MODE_LINE:
    case IMAGE_EDIT_MODE_RECT:
    case IMAGE_EDIT_MODE_ELLIPSE: {
      const CPoint pt = PixelFromPoint(point);
      // m_rectDraw holds image pixels, not client coordinates, and its two corners are the start
      // and the current end. Equal corners mean that the mouse has not yet left the first pixel.
      m_rectDraw = CRect(pt, pt);
      break;
    }
    default: break;
  }
  m_bDragging = TRUE;
  // With the capture, the release arrives even when the button is let go outside the window. Fill
  // and colour picking do their work only then.
  SetCapture();
}

void CImagePaintArea::OnMouseMove(UINT nFlags, CPoint point) {
  // A move with the button held counts only if the press began in the picture.
  if (!(nFlags & MK_LBUTTON) || !m_bDragging || m_pBitmap == nullptr) return;
  CRect rectClient;
  GetClientRect(rectClient);
  point.x = std::clamp(point.x, rectClient.left, rectClient.right - 1);
  point.y = std::clamp(point.y, rectClient.top, rectClient.bottom - 1);
  switch (m_Mode) {
    case IMAGE_EDIT_MODE_PEN: DrawPixel(point); break;
    case IMAGE_EDIT_MODE_LINE:
    case IMAGE_EDIT_MODE_RECT:
    case IMAGE_EDIT_MODE_ELLIPSE: {
      const CPoint pt = PixelFromPoint(point);
      // Movement within one pixel leaves the outline alone and avoids flicker.
      if (pt == m_rectDraw.BottomRight()) break;
      CClientDC dc(this);
      dc.IntersectClipRect(GridRect());
      // The order matters: the first call inverts the old outline away, and only then may the
      // corners change and the new outline be drawn.
      InvertDragOutline(&dc);
      m_rectDraw.right = pt.x;
      m_rectDraw.bottom = pt.y;
      InvertDragOutline(&dc);
      break;
    }
    default: break;
  }
}

void CImagePaintArea::InvertDragOutline(CDC* pDC) {
  if (m_rectDraw.TopLeft() == m_rectDraw.BottomRight()) return;
  // Gives the middle of a pixel's cell in client coordinates: pixel 3 with cells of 10 gives 30 +
  // 1 + 5 = 36.
  auto centre = [](int p, int cell) { return p * cell + 1 + cell / 2; };
  const CPoint ptStart(centre(m_rectDraw.left, m_sizeCell.cx), centre(m_rectDraw.top, m_sizeCell.cy));
  const CPoint ptEnd(centre(m_rectDraw.right, m_sizeCell.cx), centre(m_rectDraw.bottom, m_sizeCell.cy));
  CPen* pOldPen = pDC->SelectObject(&m_penStretch);
  CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
  // R2_NOT inverts what is on the screen, so drawing the same outline twice restores it. The pen's
  // colour plays no part.
  const int nOldROP = pDC->SetROP2(R2_NOT);
  switch (m_Mode) {
    case IMAGE_EDIT_MODE_LINE:
      pDC->MoveTo(ptStart);
      pDC->LineTo(ptEnd);
      break;
    case IMAGE_EDIT_MODE_RECT: pDC->Rectangle(CRect(ptStart, ptEnd)); break;
    case IMAGE_EDIT_MODE_ELLIPSE: pDC->Ellipse(CRect(ptStart, ptEnd)); break;
    default: break;
  }
  pDC->SetROP2(nOldROP);
  pDC->SelectObject(pOldBrush);
  pDC->SelectObject(pOldPen);
}

void CImagePaintArea::OnLButtonUp(CPoint point) {
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  if (!m_bDragging || m_pBitmap == nullptr) return;
  m_bDragging = FALSE;
  CRect rectClient;
  GetClientRect(rectClient);
  point.x = std::clamp(point.x, rectClient.left, rectClient.right - 1);
  point.y = std::clamp(point.y, rectClient.top, rectClient.bottom - 1);
  const BOOL bSinglePoint = m_rectDraw.TopLeft() == m_rectDraw.BottomRight();
  BOOL bRepaint = TRUE;
  switch (m_Mode) {
    case IMAGE_EDIT_MODE_PEN:
      DrawPixel(point);
      // DrawPixel has already updated the cell and the preview, so a full repaint is not needed.
      bRepaint = FALSE;
      break;
    case IMAGE_EDIT_MODE_FILL: FloodFill(PixelFromPoint(point)); break;
    case IMAGE_EDIT_MODE_LINE:
      if (!bSinglePoint) DrawShape();
      // LineTo leaves out its end point, so the last pixel is set here; this also makes a click
      // without a drag draw one dot.
      DrawPixel(point);
      break;
    case IMAGE_EDIT_MODE_RECT:
    case IMAGE_EDIT_MODE_ELLIPSE:
      if (bSinglePoint)
        DrawPixel(point);
      else
        DrawShape();
      break;
    case IMAGE_EDIT_MODE_COLOR: {
      const CPoint pt = PixelFromPoint(point);
      CBitmap* pOldBitmap = m_memDC.SelectObject(m_pBitmap);
      const COLORREF color = MapFromSysColor(m_memDC.GetPixel(pt));
      m_memDC.SelectObject(pOldBitmap);
      bRepaint = FALSE;
      if (m_pParentDlg != nullptr) m_pParentDlg->TakePickedColor(color);
      break;
    }
  }
  m_rectDraw.SetRectEmpty();
  if (bRepaint) {
    // The full repaint from the bitmap also removes the inverted outline left by the drag.
    Invalidate();
    UpdateWindow();
    RepaintPreview();
  }
}

void CImagePaintArea::DrawShape() {
  CBitmap* pOldBitmap = m_memDC.SelectObject(m_pBitmap);
  CPen* pOldPen = m_memDC.SelectObject(&m_penDraw);
  CGdiObject* pOldBrush = m_memDC.SelectStockObject(NULL_BRUSH);
  if (m_Mode == IMAGE_EDIT_MODE_LINE) {
    m_memDC.MoveTo(m_rectDraw.TopLeft());
    m_memDC.LineTo(m_rectDraw.BottomRight());
  } else {
    // The shape covers the pixels of both ends whichever way it was dragged: GDI leaves the
    // right and bottom edges out, so they go one pixel past the larger end.
    CRect rect(m_rectDraw);
    // A drag from (5, 2) to (2, 4) becomes 2, 2, 5, 4 and then 2, 2, 6, 5, which covers columns 2
    // to 5 and rows 2 to 4.
    rect.NormalizeRect();
    rect.right += 1;
    rect.bottom += 1;
    if (m_Mode == IMAGE_EDIT_MODE_RECT)
      m_memDC.Rectangle(rect);
    else
      m_memDC.Ellipse(rect);
  }
  m_memDC.SelectObject(pOldBrush);
  m_memDC.SelectObject(pOldPen);
  m_memDC.SelectObject(pOldBitmap);
}

void CImagePaintArea::FloodFill(CPoint ptPixel) {
  CBitmap* pOldBitmap = m_memDC.SelectObject(m_pBitmap);
  // The colour stays unconverted, because ExtFloodFill compares it with the bitmap's own pixels.
  // The fill spreads over the connected area of that colour.
  const COLORREF colorFound = m_memDC.GetPixel(ptPixel);
  CBrush brush(MapToSysColor(m_rgbColor));
  CBrush* pOldBrush = m_memDC.SelectObject(&brush);
  m_memDC.ExtFloodFill(ptPixel.x, ptPixel.y, colorFound, FLOODFILLSURFACE);
  m_memDC.SelectObject(pOldBrush);
  m_memDC.SelectObject(pOldBitmap);
}

// Takes a client point, not an image pixel. The cell is painted at once in the standard colour, at
// the place DrawItem would use, while the bitmap gets the converted colour, so a pen stroke needs
// no repaint of the grid.
void CImagePaintArea::DrawPixel(CPoint point) {
  const CPoint pt = PixelFromPoint(point);
  if (GetSafeHwnd() != nullptr) {
    CClientDC dc(this);
    CRect rectCell(CPoint(1 + pt.x * m_sizeCell.cx, 1 + pt.y * m_sizeCell.cy), m_sizeCell);
    rectCell.DeflateRect(1, 1);
    dc.FillSolidRect(rectCell, m_rgbColor);
  }
  CBitmap* pOldBitmap = m_memDC.SelectObject(m_pBitmap);
  m_memDC.SetPixel(pt, MapToSysColor(m_rgbColor));
  m_memDC.SelectObject(pOldBitmap);
  RepaintPreview();
}

void CImagePaintArea::RepaintPreview() {
  // Only the preview's rectangle is marked; the dialog paints it when its next WM_PAINT comes.
  if (m_pParentDlg != nullptr && m_pParentDlg->GetSafeHwnd() != nullptr) m_pParentDlg->InvalidateRect(m_rectPreview);
}
