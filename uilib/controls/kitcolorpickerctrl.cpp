// CKitColorPickerCtrl and CCellObj: the colour dialog's picker control and its hexagon cells.
#include "uilib/controls/kitcolorpickerctrl.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gdi/gdi.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmemdc.h"

namespace {
// The tangent of 30 degrees, which gives half the side length of a regular hexagon from half its
// width.
constexpr double kTan30 = 0.5773502588272095;

double Clamp01(double v) { return v < 0.0 ? 0.0 : v > 1.0 ? 1.0 : v; }
}  // namespace

// ---- CCellObj --------------------------------------------------------------------------------

CCellObj::CCellObj(int x, int y, COLORREF color, int nSize, int nTolerance, CPalette* pPalette)
    : m_x(x), m_y(y), m_nSize(nSize) {
  // m_color is the snapped colour. It is what a click selects and what GetSelectedCell() compares
  // exactly, so snapping has to happen here and not while drawing.
  m_color = RGB(SnapToGreyStep(nTolerance, GetRValue(color)), SnapToGreyStep(nTolerance, GetGValue(color)),
                SnapToGreyStep(nTolerance, GetBValue(color)));
  m_colorDraw = m_color;
  // On displays of at most 8 bits per pixel the cell is painted in the nearest palette colour,
  // while m_color still reports the wanted one. If the entry can't be read, m_color is painted.
  if (pPalette != nullptr && pPalette->GetSafeHandle() != nullptr && g_KitGlobalData.bitsPerPixel <= 8) {
    PALETTEENTRY entry{};
    if (pPalette->GetPaletteEntries(pPalette->GetNearestPaletteIndex(color), 1, &entry) == 1)
      m_colorDraw = RGB(entry.peRed, entry.peGreen, entry.peBlue);
  }
  GetHexagon(m_pts);
}

// Pulls a channel that lies near 0, 128, 192 or 255 onto that value; a tolerance of 0 switches
// this off. With 16, 10 becomes 0, 120 becomes 128, 200 becomes 192, 245 becomes 255, and 60
// stays.
int CCellObj::SnapToGreyStep(int nTolerance, int v) {
  if (nTolerance == 0) return v;
  if (v < nTolerance) return 0;
  if (v > 255 - nTolerance) return 255;
  if (std::abs(v - 128) < nTolerance) return 128;
  if (std::abs(v - 192) < nTolerance) return 192;
  return v;
}

// Corners of a hexagon standing on its point, clockwise on the screen from the upper left. For
// size 20, h is 10 and d is 11 / 2 = 5, so around (0, 0) they are (-10, -5), (0, -10), (10, -5),
// (10, 5), (0, 10) and (-10, 5).
void CCellObj::GetHexagon(int x, int y, int nSize, POINT* pts) {
  const int h = nSize / 2;
  const int d = ((int)(nSize * kTan30)) / 2;
  pts[0] = POINT{x - h, y - d};
  pts[1] = POINT{x, y - h};
  pts[2] = POINT{x + h, y - d};
  pts[3] = POINT{x + h, y + d};
  pts[4] = POINT{x, y + h};
  pts[5] = POINT{x - h, y + d};
}

BOOL CCellObj::HitTest(CPoint pt) const {
  // Even-odd crossing count of a ray to the right.
  bool inside = false;
  // j trails i by one corner, starting with the edge that closes the shape from corner 5 to corner
  // 0.
  for (int i = 0, j = 5; i < 6; j = i++) {
    const POINT& a = m_pts[i];
    const POINT& b = m_pts[j];
    // True only for an edge with one end above and one end not above the point's row. Horizontal
    // edges drop out, so the division below can't be by zero, and a corner shared by two edges
    // isn't counted twice.
    if ((a.y > pt.y) != (b.y > pt.y)) {
      const double x = a.x + (double)(pt.y - a.y) * (b.x - a.x) / (double)(b.y - a.y);
      if (pt.x < x) inside = !inside;
    }
  }
  return inside;
}

void CCellObj::Draw(CDC* pDC) const {
  CBrush brush(m_colorDraw);
  // The outline has the fill colour, so no dark border shows between neighbouring cells.
  CPen pen(PS_SOLID, 1, m_colorDraw);
  CBrush* pOldBrush = pDC->SelectObject(&brush);
  CPen* pOldPen = pDC->SelectObject(&pen);
  pDC->Polygon(m_pts, 6);
  // Both old objects go back before the brush and pen are destroyed at the end of the method,
  // since GDI objects must not be deleted while selected.
  pDC->SelectObject(pOldBrush);
  pDC->SelectObject(pOldPen);
}

// ---- CKitColorPickerCtrl ---------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CKitColorPickerCtrl, CButton)

BEGIN_MESSAGE_MAP(CKitColorPickerCtrl, CButton)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_WM_KEYDOWN()
  ON_WM_GETDLGCODE()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CKitColorPickerCtrl::CKitColorPickerCtrl() = default;

// OnDestroy() normally has emptied the array already; a second call finds nothing to delete.
CKitColorPickerCtrl::~CKitColorPickerCtrl() { DeleteCells(); }

void CKitColorPickerCtrl::DeleteCells() {
  for (int i = 0; i < m_arCells.GetSize(); ++i) delete m_arCells[i];
  m_arCells.RemoveAll();
}

BOOL CKitColorPickerCtrl::PreCreateWindow(CREATESTRUCT& cs) {
  // The low four bits hold the button type, so they are cleared before the new type is put in.
  cs.style = (cs.style & ~(DWORD)0x0F) | BS_OWNERDRAW;  // the owner-drawn type, never the default push button
  return CButton::PreCreateWindow(cs);
}

// Covers controls that come from a dialog template and are attached by DDX_Control, for which
// PreCreateWindow() isn't called.
void CKitColorPickerCtrl::PreSubclassWindow() {
  ModifyStyle(0x0F, BS_OWNERDRAW);
  CButton::PreSubclassWindow();
}

void CKitColorPickerCtrl::SetPalette(CPalette* pPalette) {
  // Only the pointer is kept, so the palette must outlive its use by this control.
  m_pPalette = pPalette;
  m_bmpPicker.DeleteObject();
  if (m_hWnd != nullptr) RepaintNow();
}

// Sets the colour and the matching hue, saturation and luminance without telling the parent, so
// code can call it without causing a notification loop.
void CKitColorPickerCtrl::SetColor(COLORREF color) {
  m_colorNew = color;
  CKitDrawManager::RGBtoHSL(color, &m_dblHue, &m_dblSat, &m_dblLum);
  if (m_hWnd != nullptr) Invalidate();
}

void CKitColorPickerCtrl::SetRGB(BYTE r, BYTE g, BYTE b) {
  SetColor(RGB(r, g, b));
  if (m_hWnd != nullptr) RepaintNow();
}

// A component of -1 keeps its present value, so SetHLS(-1, 0.3, -1) changes the luminance alone.
// The colour is then worked out again from all three; the parent isn't notified.
void CKitColorPickerCtrl::SetHLS(double hue, double luminance, double saturation, BOOL bInvalidate) {
  if (hue != -1) m_dblHue = hue;
  if (luminance != -1) m_dblLum = luminance;
  if (saturation != -1) m_dblSat = saturation;
  m_colorNew = CKitDrawManager::HLStoRGB(m_dblHue, m_dblLum, m_dblSat);
  if (bInvalidate && m_hWnd != nullptr) RepaintNow();
}

void CKitColorPickerCtrl::GetHLS(double* hue, double* luminance, double* saturation) const {
  if (hue) *hue = m_dblHue;
  if (luminance) *luminance = m_dblLum;
  if (saturation) *saturation = m_dblSat;
}

void CKitColorPickerCtrl::SetLuminanceBarWidth(int w) {
  CRect rect;
  if (m_hWnd != nullptr) GetClientRect(rect);
  // At most three quarters of the width, to leave room for the marker on the right: 14 in a
  // control 16 wide becomes 12. Without a window the width is stored unlimited.
  m_nLumBarWidth = m_hWnd != nullptr ? std::min(w, rect.Width() * 3 / 4) : w;
  if (m_hWnd != nullptr) RepaintNow();
}

// UpdateWindow() paints at once instead of waiting for the message queue to empty, so the marker
// keeps up with a drag.
void CKitColorPickerCtrl::RepaintNow() {
  Invalidate();
  UpdateWindow();
}

// Sent in the form of a button's own notification. SendMessage returns after the parent has
// handled it, so the control's values must be set before the call.
void CKitColorPickerCtrl::Notify(UINT nCode) {
  CWnd* pParent = GetParent();
  if (pParent != nullptr) pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), nCode), (LPARAM)m_hWnd);
}

// ---- Geometry --------------------------------------------------------------------------------

CRect CKitColorPickerCtrl::LuminanceScale() const {
  CRect rect;
  GetClientRect(rect);
  // The marker reaches 4 pixels above and below its centre, so this margin keeps it whole at both
  // ends of the scale.
  rect.DeflateRect(0, 5);
  return rect;
}

// The top of the scale is 1 and the bottom 0. In a client area 110 high the scale runs from 5 to
// 105, so y = 30 gives 75 / 100 = 0.75. Points beyond the ends count as the ends, and a control
// too low for a scale gives 0.
double CKitColorPickerCtrl::LumFromPoint(int y) const {
  const CRect scale = LuminanceScale();
  if (scale.bottom <= scale.top) return 0.0;
  y = std::clamp(y, (int)scale.top, (int)scale.bottom);
  return (double)(scale.bottom - y) / (double)(scale.bottom - scale.top);
}

// The inverse of LumFromPoint(): 0.75 on a scale from 5 to 105 gives 5 + 25 = 30.
int CKitColorPickerCtrl::PointFromLum(double lum) const {
  const CRect scale = LuminanceScale();
  return scale.top + (int)((scale.bottom - scale.top) * (1.0 - lum));
}

// The box around the marker, for painting, for invalidating and as the position that Ctrl and
// Shift hold on to. It is empty for kinds without a marker and without a window.
CRect CKitColorPickerCtrl::GetMarkerRect() const {
  if (m_hWnd == nullptr) return CRect();
  CRect rect;
  GetClientRect(rect);
  if (m_nKind == LUMINANCE) {
    const CPoint pt(m_nLumBarWidth + rect.left + 6, PointFromLum(m_dblLum));
    return CRect(pt.x - 4, pt.y - 4, pt.x + 5, pt.y + 5);
  }
  if (m_nKind == PICKER) {
    // In a 200 by 100 area, hue 0.25 and saturation 0.75 give the point (50, 25) and the box (41,
    // 16, 60, 35). The extra pixel at the right and bottom makes CenterPoint() return (50, 25)
    // again.
    const CPoint pt((int)(rect.Width() * m_dblHue), (int)((1.0 - m_dblSat) * rect.Height()));
    return CRect(pt.x - 9, pt.y - 9, pt.x + 10, pt.y + 10);
  }
  return CRect();
}

// Builds the cells on first need, because their places depend on the client area. Kinds other than
// the two hexagon ones get an empty array.
const CArray<CCellObj*, CCellObj*>& CKitColorPickerCtrl::GetCells() {
  if (m_arCells.GetSize() == 0 && m_hWnd != nullptr) {
    if (m_nKind == HEX) BuildHexagonCells();
    if (m_nKind == HEX_GREYSCALE) BuildGreyCells();
  }
  return m_arCells;
}

// Needs an exact match, so a colour mixed on the custom page may select no cell and give null. If
// several cells share the colour, the last one built is returned.
CCellObj* CKitColorPickerCtrl::GetSelectedCell() const {
  CCellObj* pSelected = nullptr;
  for (int i = 0; i < m_arCells.GetSize(); ++i)
    if (m_arCells[i]->m_color == m_colorNew) pSelected = m_arCells[i];
  return pSelected;
}

void CKitColorPickerCtrl::BuildHexagonCells() {
  DeleteCells();
  CRect rect;
  GetClientRect(rect);
  // A square in the middle of the client area.
  if (rect.Width() > rect.Height())
    rect.DeflateRect((rect.Width() - rect.Height()) / 2, 0);
  else
    rect.DeflateRect(0, (rect.Height() - rect.Width()) / 2);
  // The widest row has 13 cells: the centre and six rings on either side.
  const int s = rect.Width() / 13 + 1;
  const int cx = rect.left + rect.Width() / 2;
  const int cy = rect.top + rect.Height() / 2;
  m_arCells.Add(new CCellObj(cx, cy, RGB(255, 255, 255), s, 0, m_pPalette));
  // Directions of the six sides of a ring, walked from its rightmost cell. Since y grows
  // downwards, the first one leads down and to the left.
  static const double kDirs[6][2] = {{-0.5, 0.866025}, {-1, 0}, {-0.5, -0.866025},
                                     {0.5, -0.866025}, {1, 0},  {0.5, 0.866025}};
  // Ring k has six sides of k cells, which makes 126 cells in six rings and 127 with the white
  // centre.
  for (int k = 1; k <= 6; ++k) {
    // Rings get darker outwards, from 6/7 + 0.1 = 0.957 next to the centre to 1/7 + 0.1 = 0.243 at
    // the rim.
    const double lum = (7.0 - k) / 7.0 + 0.1;
    int x = cx + k * s;
    int y = cy;
    for (const auto& dir : kDirs) {
      for (int step = 0; step < k; ++step) {
        // The hue is the cell's angle around the centre in whole degrees: 0 straight to the right,
        // 180 straight to the left.
        const int hue = (int)(std::atan2((double)(y - cy), (double)(x - cx)) * 180.0 / M_PI);
        m_arCells.Add(new CCellObj(x, y, CKitDrawManager::HLStoRGBDegrees(hue, lum, 1.0), s, 16, m_pPalette));
        // The casts cut towards zero, so opposite sides cancel exactly and the ring closes on its
        // first cell. With s = 16 a slanted step is 8 across and 13 down or up.
        x += (int)(dir[0] * s);
        y += (int)(dir[1] * s);
      }
    }
  }
}

void CKitColorPickerCtrl::BuildGreyCells() {
  DeleteCells();
  CRect rect;
  GetClientRect(rect);
  // The white and black end cells are 2 * s high, so s is bounded by half the height as well as by
  // the width.
  int s = std::min((int)rect.Height() / 2 - 2, (int)rect.Width() / 13);
  // An even size lets two half steps add up to a whole cell.
  if (s % 2 != 0) ++s;
  const int cy = rect.top + rect.Height() / 2;
  // The distance between the two staggered rows, about 0.866 * s; for s = 18 it is 15.
  const int e = (int)(s * kTan30 * 1.5);
  const int y1 = cy - e / 2;
  const int y2 = y1 + e;
  const int half = s / 2;
  // A measuring pass from the left edge centres the row.
  int x0 = rect.left;
  int xEnd = x0 + 3 * s + 15 * half;
  // For a client area 260 wide with s = 18, the first pass gives xEnd = 54 + 135 = 189, and x0
  // becomes (260 - 9 - 189 - 36) / 2 = 13. The white cell then spans 13 to 49 and the black one
  // 210 to 246, leaving margins of 13 and 14.
  x0 = (rect.right - half - xEnd - 2 * s) / 2;
  xEnd = x0 + 3 * s + 15 * half;
  m_arCells.Add(new CCellObj(x0 + s, cy, RGB(255, 255, 255), 2 * s, 0, m_pPalette));
  for (int i = 0; i < 15; ++i) {
    // Runs from 240 down to 30; pure white and pure black are left to the large end cells.
    const int g = 240 - 15 * i;
    // The cells alternate between the upper and lower row, half a cell apart. Tolerance 7 changes
    // just one of these greys, 195, which becomes 192.
    m_arCells.Add(new CCellObj(x0 + 3 * s + i * half, i % 2 == 0 ? y1 : y2, RGB(g, g, g), s, 7, m_pPalette));
  }
  m_arCells.Add(new CCellObj(xEnd + half + s - 1, cy, RGB(0, 0, 0), 2 * s, 0, m_pPalette));
}

// ---- Painting --------------------------------------------------------------------------------

BOOL CKitColorPickerCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CKitColorPickerCtrl::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  if (lpDIS == nullptr || lpDIS->hDC == nullptr) return;
  CDC* pDCPaint = CDC::FromHandle(lpDIS->hDC);
  CPalette* pOldPalette = nullptr;
  if (m_pPalette != nullptr && m_pPalette->GetSafeHandle() != nullptr) {
    pOldPalette = pDCPaint->SelectPalette(m_pPalette, FALSE);
    pDCPaint->RealizePalette();
  }
  const CRect rect = lpDIS->rcItem;
  {
    // The buffer lives in its own block so that it is destroyed while the control's palette is
    // still selected into the paint DC.
    CKitMemDC memDC(*pDCPaint, this);
    CDC* pDC = &memDC.GetDC();
    // OnEraseBkgnd() leaves the background alone, so it has to be painted here, within the buffer,
    // before the kind's own drawing.
    g_KitGlobalData.DrawParentBackground(this, pDC, nullptr);
    DrawKind(pDC, rect);
  }
  if (pOldPalette != nullptr) pDCPaint->SelectPalette(pOldPalette, FALSE);
}

void CKitColorPickerCtrl::DrawKind(CDC* pDC, const CRect& rect) {
  switch (m_nKind) {
    case CURRENT: DrawCurrent(pDC, rect); break;
    case LUMINANCE: DrawLuminanceBar(pDC, rect); break;
    case PICKER: DrawPicker(pDC, rect); break;
    case HEX:
    case HEX_GREYSCALE: DrawHex(pDC); break;
    default: break;
  }
}

// The new colour fills the upper half and the initial one the lower. With an odd height the halves
// leave one row over at the bottom, which the frame covers.
void CKitColorPickerCtrl::DrawCurrent(CDC* pDC, const CRect& rect) {
  const int half = rect.Height() / 2;
  pDC->FillSolidRect(CRect(rect.left, rect.top, rect.right, rect.top + half), m_colorNew);
  pDC->FillSolidRect(CRect(rect.left, rect.top + half, rect.right, rect.top + 2 * half), m_colorInitial);
  pDC->Draw3dRect(rect, g_KitGlobalData.colorBtnDkShadow, g_KitGlobalData.colorBtnDkShadow);
}

void CKitColorPickerCtrl::DrawLuminanceBar(CDC* pDC, const CRect& rect) {
  const CRect scale = LuminanceScale();
  // The bottom row is included, so the bar runs the full range from luminance 1 to 0.
  for (int y = scale.top; y <= scale.bottom; ++y)
    pDC->FillSolidRect(CRect(rect.left, y, rect.left + m_nLumBarWidth, y + 1),
                       CKitDrawManager::HLStoRGB(m_dblHue, LumFromPoint(y), m_dblSat));
  DrawMarker(pDC, GetMarkerRect());
}

void CKitColorPickerCtrl::BuildSpectrum(CDC* pDC, const CRect& rect) {
  const int cx = rect.Width(), cy = rect.Height();
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = cx;
  // A negative height puts the top row first in memory, which the index y * cx + x relies on. Rows
  // of 32-bit pixels need no padding.
  bmi.bmiHeader.biHeight = -cy;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  void* pBits = nullptr;
  HBITMAP hbmp = ::CreateDIBSection(pDC->GetSafeHdc(), &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
  // Without a bitmap the picker is drawn with just its marker and frame, and the next paint tries
  // again.
  if (hbmp == nullptr || pBits == nullptr) return;
  auto* pixels = static_cast<DWORD*>(pBits);
  // Rows from the bottom upwards: saturation grows with the rows done; hue across.
  const bool blocks = g_KitGlobalData.bitsPerPixel <= 8;
  for (int done = 0; done < cy; ++done) {
    const int y = cy - 1 - done;
    // With a palette display, blocks of 4 by 4 pixels share one colour: rows 4 to 7 are all
    // sampled at 4.
    const int sampleDone = blocks ? done - done % 4 : done;
    for (int x = 0; x < cx; ++x) {
      const int sampleX = blocks ? x - x % 4 : x;
      // The luminance is fixed at 0.5, so the bitmap stays valid whatever colour is chosen.
      const COLORREF c = CKitDrawManager::HLStoRGB((double)sampleX / cx, 0.5, (double)sampleDone / cy);
      // A COLORREF has red in its lowest byte but a DIB pixel has blue there, so red and blue
      // change places: 0x000000FF becomes 0x00FF0000.
      pixels[y * cx + x] = (DWORD)(GetBValue(c) | (GetGValue(c) << 8) | (GetRValue(c) << 16));
    }
  }
  m_bmpPicker.Attach(hbmp);
  m_sizePicker = CSize(cx, cy);
}

void CKitColorPickerCtrl::DrawPicker(CDC* pDC, const CRect& rect) {
  // The spectrum is computed pixel by pixel, so it is kept between paints and rebuilt when it is
  // missing or the size has changed.
  if (m_bmpPicker.GetSafeHandle() == nullptr || m_sizePicker != rect.Size()) {
    m_bmpPicker.DeleteObject();
    BuildSpectrum(pDC, rect);
  }
  if (m_bmpPicker.GetSafeHandle() != nullptr) {
    CDC dcMem;
    dcMem.CreateCompatibleDC(pDC);
    CBitmap* pOld = dcMem.SelectObject(&m_bmpPicker);
    pDC->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &dcMem, 0, 0, SRCCOPY);
    dcMem.SelectObject(pOld);
  }
  DrawMarker(pDC, GetMarkerRect());
  pDC->Draw3dRect(rect, g_KitGlobalData.colorBtnDkShadow, g_KitGlobalData.colorBtnHighlight);
}

void CKitColorPickerCtrl::DrawHex(CDC* pDC) {
  // Must come before GetSelectedCell(), which looks through the existing cells without building
  // them.
  GetCells();
  for (int i = 0; i < m_arCells.GetSize(); ++i) m_arCells[i]->Draw(pDC);
  const CCellObj* pSel = GetSelectedCell();
  if (pSel == nullptr) return;
  // The selection frames: white around the cell moved up 1, black around it, black inside it.
  auto frame = [pDC](int x, int y, int size, int width, COLORREF color) {
    POINT pts[7];
    CCellObj::GetHexagon(x, y, size, pts);
    // Polyline doesn't close the shape, so the first corner is repeated as the seventh point.
    pts[6] = pts[0];
    CPen pen(PS_SOLID, width, color);
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->Polyline(pts, 7);
    pDC->SelectObject(pOld);
  };
  // The wide white frame goes first, so that the thin black one drawn next stays visible on top of
  // it.
  frame(pSel->m_x, pSel->m_y - 1, pSel->m_nSize + 2, 2, RGB(255, 255, 255));
  frame(pSel->m_x, pSel->m_y, pSel->m_nSize + 2, 1, RGB(0, 0, 0));
  frame(pSel->m_x, pSel->m_y, pSel->m_nSize - 1, 1, RGB(0, 0, 0));
}

void CKitColorPickerCtrl::DrawMarker(CDC* pDC, const CRect& rect) {
  if (rect.IsRectEmpty()) return;
  // The marker's colour shows the keyboard focus, which is why both focus handlers invalidate the
  // control.
  const bool focus = ::GetFocus() == m_hWnd;
  if (m_nKind == LUMINANCE) {
    // A triangle pointing left, from the box's left middle to its right corners.
    const POINT pts[3] = {
        {rect.left, rect.top + rect.Height() / 2}, {rect.right - 1, rect.top}, {rect.right - 1, rect.bottom - 1}};
    CPen pen(PS_SOLID, 1, g_KitGlobalData.colorBtnText);
    CBrush brush(focus ? g_KitGlobalData.colorBtnText : g_KitGlobalData.colorBtnShadow);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    pDC->Polygon(pts, 3);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
    return;
  }
  // Four ticks around the centre, the centre itself left free.
  const CPoint c = rect.CenterPoint();
  const COLORREF color = focus ? RGB(0, 0, 0) : RGB(255, 255, 255);
  // Each tick is 3 pixels wide and 5 long; in a box of 19 this leaves 9 pixels free between
  // opposite ticks.
  pDC->FillSolidRect(CRect(c.x - 1, rect.top, c.x + 2, rect.top + 5), color);
  pDC->FillSolidRect(CRect(c.x - 1, rect.bottom - 5, c.x + 2, rect.bottom), color);
  pDC->FillSolidRect(CRect(rect.left, c.y - 1, rect.left + 5, c.y + 2), color);
  pDC->FillSolidRect(CRect(rect.right - 5, c.y - 1, rect.right, c.y + 2), color);
}

// ---- Input -----------------------------------------------------------------------------------

BOOL CKitColorPickerCtrl::SelectCellAt(CPoint pt) {
  GetCells();
  // The first cell hit in building order wins. A point outside all cells leaves the colour
  // unchanged.
  for (int i = 0; i < m_arCells.GetSize(); ++i) {
    if (m_arCells[i]->HitTest(pt)) {
      SetColor(m_arCells[i]->m_color);
      return TRUE;
    }
  }
  return FALSE;
}

void CKitColorPickerCtrl::HandleMouse(CPoint point, UINT nFlags) {
  CRect rect;
  GetClientRect(rect);
  // While the mouse is captured, points can lie outside the client area; they count as the nearest
  // edge.
  point.x = std::clamp((int)point.x, (int)rect.left, (int)rect.right);
  point.y = std::clamp((int)point.y, (int)rect.top, (int)rect.bottom);
  CRect rectOld = GetMarkerRect();
  switch (m_nKind) {
    case LUMINANCE:
      m_dblLum = LumFromPoint(point.y);
      m_colorNew = CKitDrawManager::HLStoRGB(m_dblHue, m_dblLum, m_dblSat);
      break;
    case PICKER: {
      const CRect marker = GetMarkerRect();
      // Ctrl holds the hue and Shift the saturation by taking that coordinate from the marker
      // instead of the mouse.
      if (nFlags & MK_CONTROL) point.x = marker.CenterPoint().x;
      if (nFlags & MK_SHIFT) point.y = marker.CenterPoint().y;
      if (rect.Width() > 0) m_dblHue = Clamp01((double)point.x / rect.Width());
      if (rect.Height() > 0) m_dblSat = Clamp01(1.0 - (double)point.y / rect.Height());
      m_colorNew = CKitDrawManager::HLStoRGB(m_dblHue, m_dblLum, m_dblSat);
      break;
    }
    case HEX:
    case HEX_GREYSCALE:
      // A miss ends here, so the parent isn't told about a click between or beside the cells.
      if (!SelectCellAt(point)) return;
      break;
    default: return;
  }
  rectOld.InflateRect(1, 1);
  CRect rectNew = GetMarkerRect();
  rectNew.InflateRect(1, 1);
  InvalidateRect(rectOld);
  InvalidateRect(rectNew);
  // The parent reads the new values back from this control, so it is told after they are set; it
  // may also update other controls before this one repaints.
  Notify(BN_CLICKED);
  RepaintNow();
}

void CKitColorPickerCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  SetFocus();
  // The preview kind takes the focus but doesn't react to presses.
  if (m_nKind == CURRENT) return;
  // Capture keeps the drag going when the mouse leaves the control, and it is also what
  // OnMouseMove() checks to recognise a drag.
  SetCapture();
  HandleMouse(point, nFlags);
}

void CKitColorPickerCtrl::OnMouseMove(UINT nFlags, CPoint point) {
  if (::GetCapture() == m_hWnd) HandleMouse(point, nFlags);
}

void CKitColorPickerCtrl::OnLButtonUp(UINT, CPoint) {
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
}

void CKitColorPickerCtrl::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // The second press of a double click is a press as well.
  OnLButtonDown(nFlags, point);
  // Sent after the press's own BN_CLICKED, so a parent that closes on it already has the colour.
  // The luminance bar doesn't send it.
  if (m_nKind == PICKER || m_nKind == HEX || m_nKind == HEX_GREYSCALE) Notify(BN_DOUBLECLICKED);
}

// Without this the dialog would use the arrow keys to move the focus, and OnKeyDown() wouldn't see
// them.
UINT CKitColorPickerCtrl::OnGetDlgCode() { return DLGC_WANTARROWS; }

void CKitColorPickerCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  double lum = m_dblLum, hue = m_dblHue, sat = m_dblSat;
  if (m_nKind == LUMINANCE) {
    if (nChar == VK_UP) lum += 0.05;
    if (nChar == VK_DOWN) lum -= 0.05;
  } else if (m_nKind == PICKER) {
    if (nChar == VK_LEFT) hue -= 0.05;
    if (nChar == VK_RIGHT) hue += 0.05;
    if (nChar == VK_UP) sat += 0.05;
    if (nChar == VK_DOWN) sat -= 0.05;
  }
  lum = Clamp01(lum);
  hue = Clamp01(hue);
  sat = Clamp01(sat);
  // Steps are limited to 0..1 first, so 0.98 goes to 1 and a further press at the end changes
  // nothing and sends nothing. The hexagon kinds also pass through here unchanged.
  if (lum != m_dblLum || hue != m_dblHue || sat != m_dblSat) {
    CRect rectOld = GetMarkerRect();
    m_dblLum = lum;
    m_dblHue = hue;
    m_dblSat = sat;
    m_colorNew = CKitDrawManager::HLStoRGB(m_dblHue, m_dblLum, m_dblSat);
    CRect rectNew = GetMarkerRect();
    rectOld.InflateRect(1, 1);
    rectNew.InflateRect(1, 1);
    InvalidateRect(rectOld);
    InvalidateRect(rectNew);
    Notify(BN_CLICKED);
  }
  CButton::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CKitColorPickerCtrl::OnSetFocus(CWnd* pOldWnd) {
  CButton::OnSetFocus(pOldWnd);
  Invalidate();
}

void CKitColorPickerCtrl::OnKillFocus(CWnd* pNewWnd) {
  CButton::OnKillFocus(pNewWnd);
  Invalidate();
}

void CKitColorPickerCtrl::OnSize(UINT nType, int cx, int cy) {
  CButton::OnSize(nType, cx, cy);
  // The bitmap fits the old size only; the repaint below has a new one built.
  m_bmpPicker.DeleteObject();
  RepaintNow();
}

// The cells depend on the window's size, so they go with it; a window attached later builds its
// own.
void CKitColorPickerCtrl::OnDestroy() {
  DeleteCells();
  CButton::OnDestroy();
}
