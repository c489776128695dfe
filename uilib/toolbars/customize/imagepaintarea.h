// CImagePaintArea: the enlarged picture of the button image editor. An owner-drawn button that
// shows one grid cell per pixel of the bitmap being edited and draws into that bitmap with the
// current tool (pencil, fill, line, rectangle, ellipse, pick colour). The bitmap holds the
// system's button colours where a classic image holds black, dark grey, silver and white; the
// grid shows them as the classic colours, and drawing in a classic colour writes the system one.
#pragma once

#include "platform/controls/ctlwrap.h"
#include "platform/gdi/afxgdi.h"

class CKitImageEditDlg;

class CImagePaintArea : public CButton {
  DECLARE_DYNAMIC(CImagePaintArea)
 public:
  enum ImageEditMode {
    IMAGE_EDIT_MODE_PEN = 0,
    IMAGE_EDIT_MODE_FILL = 1,
    IMAGE_EDIT_MODE_LINE = 2,
    IMAGE_EDIT_MODE_RECT = 3,
    IMAGE_EDIT_MODE_ELLIPSE = 4,
    IMAGE_EDIT_MODE_COLOR = 5,
  };

  explicit CImagePaintArea(CKitImageEditDlg* pImageEditDlg);
  ~CImagePaintArea() override;

  // Takes the bitmap to edit (not owned; null: none) and sizes the cells to the client area.
  void AttachBitmap(CBitmap* pBitmap);
  void SetPenColor(COLORREF color);
  COLORREF GetColor() const { return m_rgbColor; }
  void SetMode(ImageEditMode mode) { m_Mode = mode; }
  ImageEditMode GetMode() const { return m_Mode; }
  void SetPreviewRect(const CRect& rect) { m_rectPreview = rect; }
  CSize GetCellSize() const { return CSize(m_sizeCell); }
  // The pixel under a point of the client area, kept inside the bitmap.
  CPoint PixelFromPoint(CPoint point) const;
  // The rectangle of the grid in client coordinates.
  CRect GridRect() const;

  // The colour a classic colour stands for (the system button colours), and back.
  static COLORREF MapToSysColor(COLORREF color);
  static COLORREF MapFromSysColor(COLORREF color);

 protected:
  void PreSubclassWindow() override;
  void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  void OnLButtonDown(CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnLButtonUp(CPoint point);
  BOOL OnSetCursor();

  // Sets the pixel under the point to the current colour, on the screen and in the bitmap.
  void DrawPixel(CPoint point);
  // The rubber-band outline of the drag rectangle, inverted over the grid.
  void InvertDragOutline(CDC* pDC);
  // Draws the line, rectangle or ellipse of the drag rectangle into the bitmap.
  void DrawShape();
  void FloodFill(CPoint ptPixel);
  void RepaintPreview();
  void LoadCursors();
  void DestroyCursors();

  CKitImageEditDlg* m_pParentDlg = nullptr;
  CRect m_rectPreview;
  COLORREF m_rgbColor = RGB(0, 0, 0);
  CDC m_memDC;
  int m_iBitmapWidth = 0;
  int m_iBitmapHeight = 0;
  CBitmap* m_pBitmap = nullptr;
  ImageEditMode m_Mode = IMAGE_EDIT_MODE_PEN;
  HCURSOR m_hcurs[6] = {};
  CSize m_sizeCell{0, 0};
  CPen m_penDraw;
  CPen m_penStretch;
  CRect m_rectDraw;  // start pixel (left, top) and current pixel (right, bottom) of a drag
  BOOL m_bDragging = FALSE;
};
