// Drawing tools: pens, brushes, fonts, transforms, regions, the measuring DC, the drawing
// state and the version text.
#include "model/drawcontext.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "model/descriptors.h"
#include "model/drawobject.h"
#include "model/geomath.h"
#include "model/paibanarea.h"
#include "model/styles.h"
#include "platform/core/gbk.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus.h"
#include "platform/core/mathconst.h"

BYTE g_bDrawingSelected = 0;
BYTE g_bDragFeedback = 0;
const RECT* g_pRenderClipRect = nullptr;

namespace {

CString& ProgramDirectory() {
  static CString s;
  return s;
}

// GBK text (nBytes bytes, -1: up to its NUL) as UTF-16 without the terminator.
std::u16string ToWide(LPCSTR pszText, int nBytes) {
  std::u16string w;
  if (pszText == nullptr) return w;
  if (nBytes < 0) nBytes = (int)std::strlen(pszText);
  if (nBytes == 0) return w;
  const int n = MultiByteToWideChar(CP_ACP, 0, pszText, nBytes, nullptr, 0);
  if (n <= 0) return w;
  w.resize((size_t)n);
  MultiByteToWideChar(CP_ACP, 0, pszText, nBytes, w.data(), n);
  return w;
}
}  // namespace

// ---- Drawing state ----

DWORD GetSelectionColor(DWORD crColor) {
  return crColor == SELECTION_COLOR ? (DWORD)SELECTION_COLOR_ON_RED : (DWORD)SELECTION_COLOR;
}

DWORD GetDisplayColor(DWORD crColor) { return g_bDrawingSelected ? GetSelectionColor(crColor) : crColor; }

// ---- Engine services ----

namespace {
PFN_FIND_DRAW_ENGINE_SERVICES g_pfnFindDrawEngineServices = nullptr;
}  // namespace

PFN_FIND_DRAW_ENGINE_SERVICES SetDrawEngineServicesFinder(PFN_FIND_DRAW_ENGINE_SERVICES pfn) {
  PFN_FIND_DRAW_ENGINE_SERVICES pfnOld = g_pfnFindDrawEngineServices;
  g_pfnFindDrawEngineServices = pfn;
  return pfnOld;
}

CDrawEngineServices* GetDrawEngineServices(const CDrawObject* pEngine) {
  if (pEngine == nullptr) return nullptr;
  CDrawObject* pObject = const_cast<CDrawObject*>(pEngine);
  if (g_pfnFindDrawEngineServices != nullptr)
    if (CDrawEngineServices* pServices = g_pfnFindDrawEngineServices(pObject)) return pServices;
  return dynamic_cast<CDrawEngineServices*>(pObject);
}

const CDragState& GetDrawnDragState(const CDrawObject* pEngine) {
  static const CDragState noDrag;
  const CDrawEngineServices* p = GetDrawEngineServices(pEngine);
  return p != nullptr ? p->GetDragState() : noDrag;
}

int DrawHimetricToPixels(const CDrawObject* pEngine, int nHimetric) {
  return pEngine != nullptr ? pEngine->HimetricToPixels(nHimetric) : CDrawObject::DefaultHimetricToPixels(nHimetric);
}

namespace {
const CPaibanArea* EngineArea(const CDrawObject* pEngine) {
  return pEngine != nullptr ? const_cast<CDrawObject*>(pEngine)->AsPaibanArea() : nullptr;
}
}  // namespace

double DrawTwipsToPixelsF(const CDrawObject* pEngine, int nTwips) {
  if (const CDrawEngineServices* p = GetDrawEngineServices(pEngine)) return p->TwipsToPixelsF(nTwips);
  const CPaibanArea* pArea = EngineArea(pEngine);
  return nTwips * (pArea != nullptr ? pArea->GetZoom() : 1.0) * 96.0 / 1440.0;
}

// ---- CStylePen ----

CStylePen::CStylePen(const tagLineStyle& styleIn, CDrawObject* pEngine) {
  using namespace Gdiplus;
  if (g_bDragFeedback &&
      (GetDrawnDragState(pEngine).m_nHandle != DRAG_HANDLE_SCALE_ALL || styleIn.m_nDash == LINE_DASH_NONE)) {
    m_pPen = std::make_unique<Pen>(Color(DRAG_FEEDBACK_COLOR), 1.0f);
    return;
  }
  tagLineStyle style = styleIn;
  if (g_bDrawingSelected) {
    if (g_bDragFeedback) return;
    style.m_crColor = GetSelectionColor(style.m_crColor);
    if (const CDrawEngineServices* p = GetDrawEngineServices(pEngine)) {
      if (CDrawObject* pSel = p->GetSelectedObject()) {
        CArray<CPoint, CPoint> handles;
        if (pSel->GetHandlePoints(&handles) == 0) style.m_crColor = SELECTION_NO_HANDLES_COLOR;
      }
    }
    // A selected object without a line still shows its outline: "no line" strokes solid.
    if (style.m_nDash == LINE_DASH_NONE) style.m_nDash = LINE_DASH_SOLID;
  } else if (style.m_nDash == LINE_DASH_NONE) {
    return;
  }
  int nWidth = DrawHimetricToPixels(pEngine, style.m_nWidth);
  if (nWidth < 1) nWidth = 1;
  m_pPen = std::make_unique<Pen>(Color(style.m_crColor), (REAL)nWidth);
  // The stored cap byte may hold anything a file gives: values without a cap are flat (a cast
  // of such a byte to the cap enumeration would be undefined).
  DashCap nCap = DashCapFlat;
  if (style.m_nCap == 1 || style.m_nCap == 3) nCap = DashCapTriangle;
  if (style.m_nCap == 2) nCap = DashCapRound;
  m_pPen->SetDashCap(nCap);
  switch (style.m_nJoin) {
    case 1: m_pPen->SetLineJoin(LineJoinBevel); break;
    case 2: m_pPen->SetLineJoin(LineJoinRound); break;
    default: m_pPen->SetLineJoin(LineJoinMiterClipped); break;
  }
  if (style.m_nDash <= LINE_DASH_DASHDOTDOT) {
    m_pPen->SetDashStyle((DashStyle)style.m_nDash);
  } else {
    float pattern[8];
    const int n = GetDashPattern(style.m_nDash, pattern);
    // A code of 6 or one whose nibbles are all 0 has no pattern and strokes solid.
    if (n > 0) m_pPen->SetDashPattern(pattern, n);
  }
}

CStylePen::~CStylePen() = default;

// ---- CStyleBrush ----

CStyleBrush::CStyleBrush(const tagFillStyle& style) {
  using namespace Gdiplus;
  if (g_bDragFeedback) return;
  if (style.m_nKind == FILL_KIND_SOLID) {
    m_pBrush = std::make_unique<SolidBrush>(Color(style.m_crColor));
  } else if (style.m_nKind == FILL_KIND_HATCH) {
    // Hatch styles run from 0 to 52; a damaged byte beyond them gives no brush.
    if (style.m_nHatch <= 52)
      m_pBrush = std::make_unique<HatchBrush>((HatchStyle)style.m_nHatch, Color(style.m_crColor),
                                              Color(style.m_crBackColor));
  }
}

CStyleBrush::~CStyleBrush() = default;

// ---- CDescrFont ----

CDescrFont::CDescrFont() = default;

CDescrFont::CDescrFont(const CFontDescr* pDescr, CDrawObject* pEngine) {
  Init(pDescr, pEngine);
  Create();
}

CDescrFont::~CDescrFont() = default;

void CDescrFont::Init(const CFontDescr* pDescr, CDrawObject* pEngine) {
  m_pDescr = pDescr;
  m_pEngine = pEngine;
}

int CDescrFont::GetStyle() const {
  int nStyle = Gdiplus::FontStyleRegular;
  if (m_pDescr->m_lf.lfWeight > 699) nStyle |= Gdiplus::FontStyleBold;
  if (m_pDescr->m_lf.lfItalic) nStyle |= Gdiplus::FontStyleItalic;
  if (m_pDescr->m_lf.lfUnderline) nStyle |= Gdiplus::FontStyleUnderline;
  if (m_pDescr->m_lf.lfStrikeOut) nStyle |= Gdiplus::FontStyleStrikeout;
  return nStyle;
}

BOOL CDescrFont::Create() {
  m_pFont.reset();
  m_pFamily.reset();
  if (m_pDescr == nullptr) return FALSE;
  // The face name is NUL-terminated inside its fixed field; a damaged record without the
  // terminator is read only up to the field's end.
  const char* pszFace = m_pDescr->m_lf.lfFaceName;
  const int nFace = (int)strnlen(pszFace, sizeof(m_pDescr->m_lf.lfFaceName));
  const std::u16string face = ToWide(pszFace, nFace);
  m_pFamily = std::make_unique<Gdiplus::FontFamily>(face.c_str());
  m_nFamilyStatus = m_pFamily->GetLastStatus();
  m_pFont = std::make_unique<Gdiplus::Font>(m_pFamily.get(), (Gdiplus::REAL)DrawTwipsToPixelsF(m_pEngine, m_pDescr->m_nSize),
                                            GetStyle(), Gdiplus::UnitPixel);
  return m_pFont->GetLastStatus() == Gdiplus::Ok ? TRUE : FALSE;
}

int CDescrFont::GetAscent() const {
  if (m_pDescr == nullptr || !m_pFamily) return 0;
  const int nStyle = GetStyle();
  const int nAscent = m_pFamily->GetCellAscent(nStyle);
  const int nDescent = m_pFamily->GetCellDescent(nStyle);
  m_pFamily->GetLastStatus();
  // A family without metrics (not found) has no split: the whole size stands above.
  if (nAscent + nDescent <= 0) return m_pDescr->m_nSize;
  return m_pDescr->m_nSize * nAscent / (nAscent + nDescent);
}

CTextExtent CDescrFont::DrawCount(Gdiplus::Graphics* g, LPCSTR pszText, int nBytes, float x, float y,
                                  const Gdiplus::StringFormat* pFormat, bool bDraw) {
  using namespace Gdiplus;
  CTextExtent ext;
  if (g == nullptr || !m_pFont || m_pDescr == nullptr) return ext;
  const std::u16string w = ToWide(pszText, nBytes);
  const StringFormat defaultFormat(0, 0);
  const StringFormat* pFmt = pFormat != nullptr ? pFormat : &defaultFormat;
  const PointF origin(x, y);
  if (bDraw) {
    SolidBrush brush{Color(m_pDescr->m_crColor)};
    g->DrawString(w.c_str(), (INT)w.size(), m_pFont.get(), origin, pFmt, &brush);
  }
  RectF box;
  if (g->MeasureString(w.c_str(), (INT)w.size(), m_pFont.get(), origin, pFmt, &box) == Ok) {
    ext.cx = box.Width;
    ext.cy = box.Height;
  }
  return ext;
}

CTextExtent CDescrFont::DrawAndMeasure(Gdiplus::Graphics* g, LPCSTR pszText, float x, float y,
                                       const Gdiplus::StringFormat* pFormat) {
  return DrawCount(g, pszText, -1, x, y, pFormat, true);
}

CTextExtent CDescrFont::DrawString(Gdiplus::Graphics* g, LPCSTR pszText, int nBytes, float x, float y,
                                   const Gdiplus::StringFormat* pFormat) {
  // A count past the text's end stops at its NUL.
  if (pszText != nullptr && nBytes > 0) nBytes = (int)strnlen(pszText, (size_t)nBytes);
  return DrawCount(g, pszText, nBytes, x, y, pFormat, true);
}

CTextExtent CDescrFont::MeasureString(Gdiplus::Graphics* g, LPCSTR pszText, const Gdiplus::StringFormat* pFormat) {
  return DrawCount(g, pszText, -1, 0.0f, 0.0f, pFormat, false);
}

// ---- CSavedTransform ----

CSavedTransform::CSavedTransform(Gdiplus::Graphics* g) : m_pGraphics(g), m_pSaved(std::make_unique<Gdiplus::Matrix>()) {
  if (g == nullptr) return;
  m_nStatus = g->GetTransform(m_pSaved.get());
  const Gdiplus::Status s = g->ResetTransform();
  if (s != Gdiplus::Ok) m_nStatus = s;
}

CSavedTransform::CSavedTransform(Gdiplus::Graphics* g, int x1, int y1, int x2, int y2)
    : m_pGraphics(g), m_pSaved(std::make_unique<Gdiplus::Matrix>()) {
  if (g == nullptr) return;
  m_nStatus = g->GetTransform(m_pSaved.get());
  g->TranslateTransform((Gdiplus::REAL)x1, (Gdiplus::REAL)y1);
  g->RotateTransform((Gdiplus::REAL)(-AngleOfLine(x1, y1, x2, y2) * 180.0 / kPi));
}

CSavedTransform::~CSavedTransform() { Restore(); }

void CSavedTransform::Restore() {
  if (m_pGraphics == nullptr) return;
  m_nStatus = m_pGraphics->SetTransform(m_pSaved.get());
  m_pGraphics = nullptr;
}

// ---- CAreaTransform ----

CAreaTransform::CAreaTransform(Gdiplus::Graphics* g, const CPaibanArea* pArea, POINT* pCentre)
    : m_pSaved(std::make_unique<Gdiplus::Matrix>()) {
  CPoint centre(0, 0);
  const int nRotation = pArea != nullptr ? pArea->GetFrameRotation(&centre) : 0;
  Enter(g, nRotation, centre, pArea != nullptr ? pArea->FindHostEngine() : nullptr, pCentre);
}

CAreaTransform::CAreaTransform(Gdiplus::Graphics* g, int nRotation, POINT ptCentre, const CDrawObject* pEngine,
                               POINT* pCentre)
    : m_pSaved(std::make_unique<Gdiplus::Matrix>()) {
  Enter(g, nRotation, ptCentre, pEngine, pCentre);
}

void CAreaTransform::Enter(Gdiplus::Graphics* g, int nRotation, POINT ptCentre, const CDrawObject* pEngine,
                           POINT* pCentre) {
  // The centre in canvas pixels.
  CRect rc(ptCentre.x, ptCentre.y, ptCentre.x, ptCentre.y);
  if (pEngine != nullptr) {
    pEngine->DocRectToCanvas(rc);
  } else {
    rc.left = CDrawObject::DefaultHimetricToPixels(ptCentre.x);
    rc.top = CDrawObject::DefaultHimetricToPixels(ptCentre.y);
  }
  if (pCentre != nullptr) {
    pCentre->x = rc.left;
    pCentre->y = rc.top;
  }
  if (g == nullptr) return;
  // The saved matrix is only kept to be freed: the enclosing Render restores its own.
  m_nStatus = g->GetTransform(m_pSaved.get());
  Gdiplus::Matrix m;
  m.Translate((Gdiplus::REAL)rc.left, (Gdiplus::REAL)rc.top);
  m.Rotate((Gdiplus::REAL)(-nRotation / 100.0));
  const Gdiplus::Status s = g->SetTransform(&m);
  if (s != Gdiplus::Ok) m_nStatus = s;
}

CAreaTransform::~CAreaTransform() = default;

// ---- FillRegion ----

void FillRegion(Gdiplus::Graphics* g, const Gdiplus::Brush* pBrush, HRGN hRgn) {
  if (g == nullptr || pBrush == nullptr || hRgn == nullptr) return;
  if (g_pRenderClipRect != nullptr) {
    const DWORD nSize = GetRegionData(hRgn, 0, nullptr);
    if (nSize < sizeof(RGNDATAHEADER)) return;
    std::vector<BYTE> buf(nSize);
    RGNDATA* pData = reinterpret_cast<RGNDATA*>(buf.data());
    if (GetRegionData(hRgn, nSize, pData) == 0) return;
    // Never read past what the call filled, whatever the header claims.
    const DWORD nMax = (nSize - sizeof(RGNDATAHEADER)) / sizeof(RECT);
    const DWORD nCount = pData->rdh.nCount < nMax ? pData->rdh.nCount : nMax;
    const RECT* pRects = reinterpret_cast<const RECT*>(pData->Buffer);
    for (DWORD i = 0; i < nCount; ++i) {
      const RECT& r = pRects[i];
      g->FillRectangle(pBrush, (Gdiplus::REAL)r.left, (Gdiplus::REAL)r.top, (Gdiplus::REAL)(r.right - r.left),
                       (Gdiplus::REAL)(r.bottom - r.top));
    }
    return;
  }
  Gdiplus::Region region(hRgn);
  g->FillRegion(pBrush, &region);
}

// ---- CDocumentDC ----

CDocumentDC::CDocumentDC(CDrawObject* pEngine) {
  CDrawEngineServices* p = GetDrawEngineServices(pEngine);
  m_pDC = p != nullptr ? p->GetDrawingDC() : nullptr;
  if (m_pDC == nullptr) {
    m_pMadeDC = std::make_unique<CClientDC>(p != nullptr ? p->GetOwnerWindow() : nullptr);
    m_pDC = m_pMadeDC.get();
  }
  m_nSavedState = m_pDC->SaveDC();
  if (g_pRenderClipRect != nullptr || m_pDC->GetSafeHdc() == nullptr) return;
  if (p != nullptr && p->IsPrinting()) {
    MapPrintedPage(p);
    return;
  }
  if (p != nullptr) p->SetDeviceResolution(m_pDC->GetDeviceCaps(LOGPIXELSX), m_pDC->GetDeviceCaps(LOGPIXELSY));
  m_pDC->SetMapMode(MM_TEXT);
  if (p != nullptr) m_pDC->SetViewportOrg(p->GetWindowOrigin());
}

// A printed page is laid out and drawn exactly as the screen shows it at 100 %: in pixels of
// 96 per inch. The DC maps those units onto the printer's pixels (its own resolution, the
// sheet's unprintable margin taken off), on top of whatever mapping the DC already has (the
// print preview scales printer pixels onto its sheet), so every position, gap and width is
// converted to the device once, by the mapping, whatever the resolution.
void CDocumentDC::MapPrintedPage(CDrawEngineServices* p) {
  p->SetDeviceResolution(PRINT_LAYOUT_DPI, PRINT_LAYOUT_DPI);
  const int nDpiX = std::max(m_pDC->GetDeviceCaps(LOGPIXELSX), 1);
  const int nDpiY = std::max(m_pDC->GetDeviceCaps(LOGPIXELSY), 1);
  const int nOffX = m_pDC->GetDeviceCaps(PHYSICALOFFSETX);
  const int nOffY = m_pDC->GetDeviceCaps(PHYSICALOFFSETY);
  // The DC's present mapping of printer pixels: device = (p - wo) * ve / we + vo.
  HDC hdc = m_pDC->GetSafeHdc();
  POINT wo = {0, 0};
  POINT vo = {0, 0};
  SIZE we = {1, 1};
  SIZE ve = {1, 1};
  if (GetMapMode(hdc) != MM_TEXT) {
    GetWindowOrgEx(hdc, &wo);
    GetViewportOrgEx(hdc, &vo);
    GetWindowExtEx(hdc, &we);
    GetViewportExtEx(hdc, &ve);
    if (we.cx == 0 || we.cy == 0) we = ve = SIZE{1, 1};
  }
  // Composed with p = L * dpi / 96 - offset.
  const double dOrgX = (-nOffX - wo.x) * (double)ve.cx / we.cx + vo.x;
  const double dOrgY = (-nOffY - wo.y) * (double)ve.cy / we.cy + vo.y;
  SetMapMode(hdc, MM_ANISOTROPIC);
  SetWindowOrgEx(hdc, 0, 0, nullptr);
  SetWindowExtEx(hdc, PRINT_LAYOUT_DPI * we.cx, PRINT_LAYOUT_DPI * we.cy, nullptr);
  SetViewportExtEx(hdc, nDpiX * ve.cx, nDpiY * ve.cy, nullptr);
  SetViewportOrgEx(hdc, (int)std::lround(dOrgX), (int)std::lround(dOrgY), nullptr);
}

CDocumentDC::~CDocumentDC() {
  if (m_pDC != nullptr && m_nSavedState != 0) m_pDC->RestoreDC(m_nSavedState);
}

// ---- Program folder and version ----

LPCSTR GetProgramDirectory() { return ProgramDirectory(); }

void SetProgramDirectory(LPCSTR pszDirectory) {
  CString& s = ProgramDirectory();
  s = pszDirectory != nullptr ? pszDirectory : "";
  if (s.GetLength() > 0 && s[s.GetLength() - 1] != '/' && s[s.GetLength() - 1] != '\\') s += "/";
}

void FormatVersionText(DWORD nVersion, CString& strText) {
  strText.Format("%d.%d.%d%.2d%d", (int)(nVersion / 1000000) - 4, (int)(nVersion / 100000 % 10),
                 (int)(nVersion / 10000 % 10), (int)(nVersion / 100 % 100), (int)(nVersion % 10));
}
