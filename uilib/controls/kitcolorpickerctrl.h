// CKitColorPickerCtrl: the owner-drawn colour control the library's colour dialog is built from,
// and CCellObj, one hexagonal cell of its honeycomb and grey kinds.
//
// One class serves five kinds: a preview of the current colour over the initial colour, a
// vertical luminance bar, a hue/saturation spectrum, a honeycomb of 127 hexagonal colour cells
// and a row of 17 grey hexagons. The colour is kept both as a COLORREF and as hue, saturation
// and lightness (each 0..1); the mouse and the arrow keys change it, and the parent hears of
// every change through WM_COMMAND (id, BN_CLICKED), and of a double click in the spectrum and
// cell kinds through WM_COMMAND (id, BN_DOUBLECLICKED).
#pragma once

#include "platform/app/wnd.h"
#include "platform/core/coll_array.h"
#include "platform/controls/ctlwrap.h"
#include "platform/gdi/afxgdi.h"

// One hexagon of the cell kinds: its centre, size, colour after grey snapping and the colour it
// is drawn in.
class CCellObj : public CObject {
 public:
  // The colour's red, green and blue are snapped to the grey steps within nTolerance.
  CCellObj(int x, int y, COLORREF color, int nSize, int nTolerance, CPalette* pPalette = nullptr);

  // Grey snapping of one component: 0, 128, 192 and 255 attract values within the tolerance.
  static int SnapToGreyStep(int nTolerance, int v);
  // The six corners of a hexagon of the centre and size.
  static void GetHexagon(int x, int y, int nSize, POINT* pts);
  void GetHexagon(POINT* pts) const { GetHexagon(m_x, m_y, m_nSize, pts); }
  // Whether the point lies in the hexagon (even-odd rule).
  BOOL HitTest(CPoint pt) const;
  void Draw(CDC* pDC) const;

  int m_x;
  int m_y;
  int m_nSize;
  COLORREF m_color;      // snapped colour: what the cell reports
  COLORREF m_colorDraw;  // the palette entry nearest the unsnapped colour at 8 bits, else m_color
  POINT m_pts[6];
};

class CKitColorPickerCtrl : public CButton {
  DECLARE_DYNAMIC(CKitColorPickerCtrl)
 public:
  enum Kind { CURRENT = 0, LUMINANCE = 1, PICKER = 2, HEX = 3, HEX_GREYSCALE = 4 };

  CKitColorPickerCtrl();
  ~CKitColorPickerCtrl() override;

  void SetKind(int nKind) { m_nKind = nKind; }
  int GetKind() const { return m_nKind; }
  // The palette (not owned); the spectrum is rebuilt and the control repaints at once.
  void SetPalette(CPalette* pPalette);
  void SetInitialColor(COLORREF color) { m_colorInitial = color; }
  // Hue, saturation and lightness follow the colour; repaints later.
  void SetColor(COLORREF color);
  // As SetColor with the three components, repainting at once; the cell kinds select the cell
  // of that colour.
  void SetRGB(BYTE r, BYTE g, BYTE b);
  // Each value other than -1 is stored; the colour follows. With bInvalidate, repaints at once.
  void SetHLS(double hue, double luminance, double saturation, BOOL bInvalidate = TRUE);
  void GetHLS(double* hue, double* luminance, double* saturation) const;
  double GetHue() const { return m_dblHue; }
  double GetLuminance() const { return m_dblLum; }
  double GetSaturation() const { return m_dblSat; }
  COLORREF GetColor() const { return m_colorNew; }
  // At most three quarters of the client width.
  void SetLuminanceBarWidth(int w);
  int GetLuminanceBarWidth() const { return m_nLumBarWidth; }

  // The cells of the cell kinds (built on the first painting, or on demand here).
  const CArray<CCellObj*, CCellObj*>& GetCells();
  // The cell drawn with the selection frames, or null.
  CCellObj* GetSelectedCell() const;
  // Where the marker of the luminance bar or the spectrum is drawn (empty for other kinds).
  CRect GetMarkerRect() const;

 protected:
  virtual void DrawMarker(CDC* pDC, const CRect& rect);

  void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
  void PreSubclassWindow() override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  void DrawKind(CDC* pDC, const CRect& rect);
  void DrawCurrent(CDC* pDC, const CRect& rect);
  void DrawLuminanceBar(CDC* pDC, const CRect& rect);
  void DrawPicker(CDC* pDC, const CRect& rect);
  void DrawHex(CDC* pDC);
  void BuildSpectrum(CDC* pDC, const CRect& rect);
  void BuildHexagonCells();
  void BuildGreyCells();
  void DeleteCells();
  BOOL SelectCellAt(CPoint pt);
  void HandleMouse(CPoint point, UINT nFlags);
  void Notify(UINT nCode);
  void RepaintNow();

  // The lightness scale of the luminance bar.
  CRect LuminanceScale() const;
  double LumFromPoint(int y) const;
  int PointFromLum(double lum) const;

  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  DECLARE_MESSAGE_MAP()

  int m_nKind = PICKER;
  double m_dblLum = 0.5;
  double m_dblSat = 0.0;
  double m_dblHue = 0.0;
  COLORREF m_colorNew = 0;
  COLORREF m_colorInitial = 0;
  int m_nLumBarWidth = 20;
  CPalette* m_pPalette = nullptr;
  CBitmap m_bmpPicker;
  CSize m_sizePicker;
  CArray<CCellObj*, CCellObj*> m_arCells;
};
