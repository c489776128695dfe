// Area drawing (see areadraw.h): the line walk with per-character output, numbering labels,
// hyperlink highlight, contents page numbers, marks and the XOR selection, and the floating
// layers of paragraph areas.
#include "model/areadraw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/descriptors.h"
#include "model/drawcontext.h"
#include "model/floatarea.h"
#include "model/floatingpageindex.h"
#include "model/geomath.h"
#include "model/measure.h"
#include "model/pagearea.h"
#include "model/paraarea.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus.h"
#include "platform/gdi/printer.h"
#include "platform/gdi/text.h"

namespace {

PFN_AREA_DRAW_HOST g_pfnAreaDrawHost = nullptr;

constexpr double PI = 3.14159265358979323846;

// The numbering, heading and contents words of a paragraph.
bool IsContentsWord(int nWord) {
  return nWord >= PARA_FORMAT_CONTENTS_BASE && nWord < PARA_FORMAT_CONTENTS_BASE + PARA_FORMAT_LEVEL_COUNT;
}

COLORREF ArgbToColorref(DWORD crArgb) {
  return RGB((crArgb >> 16) & 0xFF, (crArgb >> 8) & 0xFF, crArgb & 0xFF);
}

// A device context taken from the graphics for one group of GDI calls; released (and so
// handed back to GDI+) when the group ends.
class CGraphicsHdc {
 public:
  explicit CGraphicsHdc(Gdiplus::Graphics* pGraphics) : m_pGraphics(pGraphics), m_hdc(pGraphics->GetHDC()) {
    if (m_hdc != nullptr) m_nSaved = SaveDC(m_hdc);
  }
  ~CGraphicsHdc() {
    if (m_hdc == nullptr) return;
    if (m_nSaved != 0) RestoreDC(m_hdc, m_nSaved);
    m_pGraphics->ReleaseHDC(m_hdc);
  }
  CGraphicsHdc(const CGraphicsHdc&) = delete;
  CGraphicsHdc& operator=(const CGraphicsHdc&) = delete;
  HDC Get() const { return m_hdc; }

 private:
  Gdiplus::Graphics* m_pGraphics;
  HDC m_hdc;
  int m_nSaved = 0;
};

// A GDI font handle owned for one run or mark.
class COwnedFont {
 public:
  COwnedFont() = default;
  explicit COwnedFont(const LOGFONTA& lf) : m_hFont(CreateFontIndirectA(&lf)) {}
  void Create(const LOGFONTA& lf) {
    if (m_hFont == nullptr) m_hFont = CreateFontIndirectA(&lf);
  }
  ~COwnedFont() {
    if (m_hFont != nullptr) DeleteObject(m_hFont);
  }
  COwnedFont(const COwnedFont&) = delete;
  COwnedFont& operator=(const COwnedFont&) = delete;
  HFONT Get() const { return m_hFont; }

 private:
  HFONT m_hFont = nullptr;
};

// A memory DC for measuring, deleted with the scope.
class CMeasuringDC {
 public:
  explicit CMeasuringDC(bool bMake) : m_hdc(bMake ? CreateCompatibleDC(nullptr) : nullptr) {}
  ~CMeasuringDC() {
    if (m_hdc != nullptr) DeleteDC(m_hdc);
  }
  CMeasuringDC(const CMeasuringDC&) = delete;
  CMeasuringDC& operator=(const CMeasuringDC&) = delete;
  HDC Get() const { return m_hdc; }

 private:
  HDC m_hdc;
};

// Selects an object into a DC for a scope.
class CSelected {
 public:
  CSelected(HDC hdc, HGDIOBJ hObject)
      : m_hdc(hdc), m_hOld(hdc != nullptr && hObject != nullptr ? SelectObject(hdc, hObject) : nullptr) {}
  ~CSelected() {
    if (m_hOld != nullptr) SelectObject(m_hdc, m_hOld);
  }
  CSelected(const CSelected&) = delete;
  CSelected& operator=(const CSelected&) = delete;

 private:
  HDC m_hdc;
  HGDIOBJ m_hOld;
};

// The twips size a descriptor's font is made at: three fifths for sub- and superscript.
int DescrFontSize(const CFontDescr& descr) {
  const WORD nCode = static_cast<WORD>(descr.m_nShift);
  if (nCode == 32766 || nCode == 32770) return descr.m_nSize * 3 / 5;
  return descr.m_nSize;
}

int EngineTwipsToPixels(const CPaibanArea* pEngine, int nTwips) {
  if (pEngine != nullptr) return pEngine->TwipsToPixels(nTwips);
  return static_cast<int>(nTwips * 96.0 / 1440.0 + 0.5);
}

LOGFONTA DescrLogFont(const CFontDescr& descr, int nPixelHeight, int nEscapement) {
  LOGFONTA lf = descr.m_lf;
  lf.lfHeight = -nPixelHeight;
  lf.lfWidth = 0;
  lf.lfEscapement = nEscapement;
  lf.lfOrientation = nEscapement;
  return lf;
}

// Everything one drawing call needs of the area's document.
struct CDrawEnv {
  explicit CDrawEnv(CPaibanArea* pAreaIn) : pArea(pAreaIn) {
    pEngineObj = pArea->FindHostEngine();
    pEngine = pArea->GetEngineArea();
    pHost = GetAreaDrawHost(pEngineObj);
    pServices = GetDrawEngineServices(pEngineObj);
    dZoom = pEngine != nullptr ? pEngine->GetZoom() : 1.0;
    bPrinting = pServices != nullptr && pServices->IsPrinting();
    bPageLocal = bPrinting || g_pRenderClipRect != nullptr;
  }

  CPoint ToCanvas(int x, int y) const {
    CRect rc(x, y, x, y);
    if (pEngineObj != nullptr) {
      pEngineObj->DocRectToCanvas(rc);
      return CPoint(rc.left, rc.top);
    }
    return CPoint(CDrawObject::DefaultHimetricToPixels(x), CDrawObject::DefaultHimetricToPixels(y));
  }
  int ToPixels(int n) const {
    return pEngineObj != nullptr ? pEngineObj->HimetricToPixels(n) : CDrawObject::DefaultHimetricToPixels(n);
  }
  int ToHimetric(int n) const {
    return pEngineObj != nullptr ? pEngineObj->PixelsToHimetric(n) : CDrawObject::DefaultPixelsToHimetric(n);
  }

  const CFontDescr& GetFont(int nIndex) const {
    static const CFontDescr s_default;
    if (pEngineObj == nullptr) return s_default;
    const CFontDescr* p = pEngineObj->GetFontDescr(nIndex);
    return p != nullptr ? *p : s_default;
  }

  // Pixel size of a descriptor's font at zoom 1 (the measuring font) and at the real zoom.
  int MeasurePixelHeight(const CFontDescr& descr) const {
    if (pEngine == nullptr) return EngineTwipsToPixels(nullptr, DescrFontSize(descr));
    CZoomAtFull full(pEngine);
    return pEngine->TwipsToPixels(DescrFontSize(descr));
  }
  int DrawPixelHeight(const CFontDescr& descr) const { return EngineTwipsToPixels(pEngine, DescrFontSize(descr)); }
  // Pixels of an object's width at zoom 1.
  int ObjectWidthAtFull(const CDrawObject* pObject) const {
    if (pEngine == nullptr) return CDrawObject::DefaultHimetricToPixels(pObject->m_nWidth);
    CZoomAtFull full(pEngine);
    return pEngine->HimetricToPixels(pObject->m_nWidth);
  }

  CPaibanArea* pArea;
  CDrawObject* pEngineObj = nullptr;
  CPaibanArea* pEngine = nullptr;
  CAreaDrawHost* pHost = nullptr;
  CDrawEngineServices* pServices = nullptr;
  double dZoom = 1.0;
  bool bPrinting = false;
  bool bPageLocal = false;
};

// Rotation of an area inside a rotated frame: points turn about the frame's centre.
struct CRotation {
  bool bOn = false;
  double dAngle = 0.0;
  double cx = 0.0;
  double cy = 0.0;
  int nEscapement = 0;  // LOGFONT tenths of a degree

  POINT Apply(double x, double y) const {
    if (!bOn) return POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
    double rx = 0.0;
    double ry = 0.0;
    RotatePointF(x, y, cx, cy, dAngle, &rx, &ry);
    return POINT{static_cast<LONG>(rx), static_cast<LONG>(ry)};
  }
  POINT Apply(int x, int y) const {
    if (!bOn) return POINT{x, y};
    return RotatePoint(x, y, static_cast<int>(cx), static_cast<int>(cy), dAngle);
  }
};

// The paragraph area as which a host engine answers the selection anchor.
CParaPaibanArea* AsParaArea(CDrawObject* pObject) {
  if (pObject == nullptr || !pObject->IsKindOf(RUNTIME_CLASS(CParaPaibanArea))) return nullptr;
  return static_cast<CParaPaibanArea*>(pObject);
}

struct CLinkRange {
  int nStart;
  int nEnd;
};

// The linked parts of [nStart, nEnd), ordered by start.
std::vector<CLinkRange> CollectLinks(CPaibanArea* pArea, int nStart, int nEnd) {
  std::vector<CLinkRange> links;
  CParaPaibanArea* pPara = AsParaArea(pArea);
  if (pPara == nullptr) return links;
  for (int i = 0; i < pPara->GetHyperLinkCount(); ++i) {
    const tagHyperLink* pLink = pPara->GetHyperLink(i);
    if (pLink == nullptr || pLink->IsGone()) continue;
    const int s = std::max<int>(pLink->m_nStart, nStart);
    const int e = std::min<int>(pLink->m_nEnd, nEnd);
    if (s >= e) continue;
    auto it = std::upper_bound(links.begin(), links.end(), s,
                               [](int v, const CLinkRange& r) { return v < r.nStart; });
    links.insert(it, CLinkRange{s, e});
  }
  return links;
}

bool IsInLink(const std::vector<CLinkRange>& links, int nPos) {
  for (const CLinkRange& r : links)
    if (nPos >= r.nStart && nPos < r.nEnd) return true;
  return false;
}

bool IsLinkBoundary(const std::vector<CLinkRange>& links, int nPos) {
  for (const CLinkRange& r : links)
    if (nPos == r.nStart || nPos == r.nEnd) return true;
  return false;
}

// Expression fields are re-measured before they are placed: their text (a page number)
// depends on where they are drawn.
void RemeasureExpressionObject(CDrawObject* pObject) {
  if (pObject->DependsOnPlacement()) pObject->Remeasure();
}

// Text width of a string in the font selected into the DC.
int TextWidth(HDC hdc, const CString& s) {
  SIZE ext = {0, 0};
  if (s.GetLength() > 0) GetTextExtentPoint32A(hdc, s, s.GetLength(), &ext);
  return ext.cx;
}

void DrawTextAt(HDC hdc, const CRotation& rot, double x, double y, const CString& s) {
  if (s.GetLength() == 0) return;
  const POINT pt = rot.Apply(x, y);
  TextOutA(hdc, pt.x, pt.y, s, s.GetLength());
}

// The page number of a contents entry after the entry's text (x: the end of the text).
void DrawContentsPageNumber(const CDrawEnv& env, HDC hdc, const CRotation& rot, const tagContentsPageNumber& num,
                            double x, int nBaselineY, int nRightX) {
  const CFontDescr& descr = env.GetFont(num.nFont);
  COwnedFont font(DescrLogFont(descr, env.DrawPixelHeight(descr), rot.nEscapement));
  CSelected sel(hdc, font.Get());
  SetTextColor(hdc, ArgbToColorref(descr.m_crColor));
  SetBkMode(hdc, TRANSPARENT);
  SetTextAlign(hdc, TA_BASELINE | TA_LEFT);
  CString strNumber;
  strNumber.Format("%d", num.nPageIndex + 1);
  if (num.bRightAlign) {
    const int nBox = std::max(TextWidth(hdc, strNumber), env.ToPixels(num.nMinWidth));
    const CString strBefore = num.strBefore.GetLength() > 0 ? num.strBefore : CString(" ");
    const int nBefore = TextWidth(hdc, strBefore);
    const int nAfter = TextWidth(hdc, num.strAfter);
    const int nBlock = nRightX - (nAfter + nBefore + nBox);
    if (nBlock >= x && num.strLeader.GetLength() > 0) {
      const int nLeader = TextWidth(hdc, num.strLeader);
      if (nLeader > 0) {
        const int nCount = static_cast<int>((nBlock - x) / nLeader);
        for (int i = nCount; i >= 1; --i) DrawTextAt(hdc, rot, nBlock - i * nLeader, nBaselineY, num.strLeader);
      }
    }
    DrawTextAt(hdc, rot, nBlock, nBaselineY, strBefore);
    DrawTextAt(hdc, rot, nBlock + nBefore + nBox, nBaselineY, num.strAfter);
    SetTextAlign(hdc, TA_BASELINE | TA_CENTER);
    DrawTextAt(hdc, rot, nBlock + nBefore + nBox / 2.0, nBaselineY, strNumber);
  } else {
    CString strText;
    strText.Format(" %s%d%s", static_cast<LPCSTR>(num.strBefore), num.nPageIndex + 1,
                   static_cast<LPCSTR>(num.strAfter));
    if (x + TextWidth(hdc, strText) <= nRightX) DrawTextAt(hdc, rot, x, nBaselineY, strText);
  }
}

void DrawParagraphMark(HDC hdc, const CRotation& rot, int x, int y) {
  const POINT line[3] = {rot.Apply(x, y - 3), rot.Apply(x + 5, y - 3), rot.Apply(x + 5, y - 10)};
  Polyline(hdc, line, 3);
  static const int s_pixels[6][2] = {{1, -2}, {1, -4}, {2, -2}, {2, -4}, {2, -1}, {2, -5}};
  for (const auto& d : s_pixels) {
    const POINT pt = rot.Apply(x + d[0], y + d[1]);
    SetPixel(hdc, pt.x, pt.y, AREA_MARK_COLOR);
  }
}

void DrawPageBreakMark(const CDrawEnv& env, HDC hdc, const CRotation& rot, const CRect& rcCanvas) {
  CDC dc;
  dc.Attach(hdc);
  CFont font;
  CFont* pOld = SelectSizedFont(&dc, &font, static_cast<int>(AREA_PAGE_BREAK_FONT_HEIGHT * env.dZoom), AREA_MARK_COLOR);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextAlign(TA_TOP | TA_LEFT);
  const CString strMark("分页符");
  SIZE ext = {0, 0};
  GetTextExtentPoint32A(hdc, strMark, strMark.GetLength(), &ext);
  const int nLeft = rcCanvas.left + (rcCanvas.Width() - ext.cx) / 2;
  const int nTop = rcCanvas.bottom + 5;
  const POINT pt = rot.Apply(nLeft, nTop);
  TextOutA(hdc, pt.x, pt.y, strMark, strMark.GetLength());
  const int nMid = nTop + ext.cy / 2;
  const POINT left[2] = {rot.Apply(rcCanvas.left, nMid), rot.Apply(nLeft - 3, nMid)};
  const POINT right[2] = {rot.Apply(rcCanvas.right, nMid), rot.Apply(nLeft + ext.cx + 3, nMid)};
  Polyline(hdc, left, 2);
  Polyline(hdc, right, 2);
  dc.SelectObject(pOld);
  dc.Detach();
}

// Renders an object shown on several pages once for each visible page (while printing, the
// printed page) that it is shown on, moved there from its home page for the call.
void RenderOnPages(CDrawObject* pObject, const CPageRepeatedServices* pRepeated, const CAreaDrawHost* pHost,
                   const CPagePaibanArea* pPages, Gdiplus::Graphics* pGraphics,
                   const std::function<bool(CDrawObject*)>& overlaps) {
  const int nPitch = pHost != nullptr ? pHost->GetPageHeight() : 0;
  if (nPitch <= 0) {
    if (overlaps(pObject)) pObject->Render(pGraphics);
    return;
  }
  int nFirst = 0;
  int nLast = 0;
  pHost->GetVisiblePageRange(nFirst, nLast);
  // Only the document's own pages, however far the window reaches.
  if (pPages != nullptr && pPages->GetPageCount() > 0) nLast = std::min(nLast, pPages->GetPageCount() - 1);
  CRect rc;
  pObject->GetRect(rc);
  const int nHome = rc.top >= 0 ? rc.top / nPitch : -((-rc.top + nPitch - 1) / nPitch);
  for (int p = std::max(nFirst, 0); p <= nLast; ++p) {
    if (!pRepeated->IsVisibleOnPage(p)) continue;
    const long long nShift = (long long)(p - nHome) * nPitch;
    if (nShift > OBJECT_COORD_LIMIT || nShift < -OBJECT_COORD_LIMIT) continue;
    pObject->MoveBy(0, (int)nShift);
    if (overlaps(pObject)) pObject->Render(pGraphics);
    pObject->MoveBy(0, (int)-nShift);
  }
}

// Draws the objects of one floating list whose drawing bounds reach into [nTop, nBottom].
void DrawFloatingList(CObArray& list, Gdiplus::Graphics* pGraphics, CDrawObject* pSelected, int nTop, int nBottom,
                      const CDrawEnv& env) {
  std::function<bool(CDrawObject*)> overlaps = [nTop, nBottom](CDrawObject* pObject) {
    CRect rc;
    pObject->GetDrawBounds(rc);
    const int nLow = std::min<int>(rc.top, rc.bottom);
    const int nHigh = std::max<int>(rc.top, rc.bottom);
    return nHigh >= nTop && nLow <= nBottom;
  };
  // Background fills first, so that the other objects of the list stand on them; the
  // selected object is drawn with the others, never as background.
  // While a run of pages is printed, the page's own objects from the index: those of the
  // document's own lists only, which stay where they are from page to page (an area inside an
  // object shown on every page moves with it).
  std::vector<int> candidates;
  const std::vector<int>* pCandidates = nullptr;
  const bool bDocumentList = env.pEngineObj != nullptr && static_cast<const CDrawObject*>(env.pArea) == env.pEngineObj;
  if (g_pFloatingPageIndex != nullptr && bDocumentList && env.pHost != nullptr && env.pHost->GetPageHeight() > 0) {
    candidates = g_pFloatingPageIndex->Candidates(list, env.pHost->GetPageHeight(), nTop, nBottom);
    pCandidates = &candidates;
  }
  const int nCount = pCandidates != nullptr ? static_cast<int>(pCandidates->size()) : static_cast<int>(list.GetSize());
  for (int nPass = 0; nPass < 2; ++nPass) {
    for (int k = 0; k < nCount; ++k) {
      const int i = pCandidates != nullptr ? (*pCandidates)[k] : k;
      CDrawObject* pObject = static_cast<CDrawObject*>(list.GetAt(i));
      if (pObject == nullptr) continue;
      const bool bBackground = pObject->IsBackgroundFill() && pObject != pSelected;
      if (bBackground != (nPass == 0)) continue;
      if (const CPageRepeatedServices* pRepeated = dynamic_cast<const CPageRepeatedServices*>(pObject))
        RenderOnPages(pObject, pRepeated, env.pHost, dynamic_cast<const CPagePaibanArea*>(env.pEngineObj), pGraphics,
                      overlaps);
      else if (overlaps(pObject))
        pObject->Render(pGraphics);
    }
  }
}

// The vertical band of the floating layers: the rendered rectangle, else the visible pages.
bool GetLayerBand(const CDrawEnv& env, bool bUseRenderClip, int& nTop, int& nBottom) {
  if (bUseRenderClip && g_pRenderClipRect != nullptr) {
    nTop = std::min<int>(g_pRenderClipRect->top, g_pRenderClipRect->bottom);
    nBottom = std::max<int>(g_pRenderClipRect->top, g_pRenderClipRect->bottom);
    return true;
  }
  if (env.pHost == nullptr) {
    // Without an engine nothing limits the band.
    nTop = INT32_MIN;
    nBottom = INT32_MAX;
    return true;
  }
  int nFirst = 0;
  int nLast = 0;
  env.pHost->GetVisiblePageRange(nFirst, nLast);
  const long long nHeight = env.pHost->GetPageHeight();
  nTop = static_cast<int>(std::clamp<long long>(nFirst * nHeight, INT32_MIN, INT32_MAX));
  nBottom = static_cast<int>(std::clamp<long long>((nLast + 1LL) * nHeight, INT32_MIN, INT32_MAX));
  return true;
}

CDrawObject* SelectedObject(const CDrawEnv& env) {
  return env.pServices != nullptr ? env.pServices->GetSelectedObject() : nullptr;
}

}  // namespace

// ---- Host ----

CAreaDrawHost* GetAreaDrawHost(const CDrawObject* pEngine) {
  if (pEngine == nullptr) return nullptr;
  if (auto* p = dynamic_cast<CAreaDrawHost*>(const_cast<CDrawObject*>(pEngine))) return p;
  return g_pfnAreaDrawHost != nullptr ? g_pfnAreaDrawHost(pEngine) : nullptr;
}

void SetAreaDrawHostResolver(PFN_AREA_DRAW_HOST pfn) { g_pfnAreaDrawHost = pfn; }

// ---- Fonts ----

int DescrFontPixelHeight(const CFontDescr& descr, const CPaibanArea* pEngine) {
  return EngineTwipsToPixels(pEngine, DescrFontSize(descr));
}

CFont* SelectDescrFont(CDC* pDC, CFont* pFont, const CFontDescr& descr, UINT nAlign, int nEscapement,
                       const CPaibanArea* pEngine) {
  const LOGFONTA lf = DescrLogFont(descr, DescrFontPixelHeight(descr, pEngine), nEscapement / 10);
  pFont->CreateFontIndirect(&lf);
  pDC->SetTextColor(ArgbToColorref(descr.m_crColor));
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextAlign(nAlign);
  return pDC->SelectObject(pFont);
}

// ---- One line ----

void DrawAreaLine(CPaibanArea* pArea, Gdiplus::Graphics* pGraphics, int nLine) {
  if (pArea == nullptr || pGraphics == nullptr) return;
  const CDrawEnv env(pArea);
  // The text is read by index or by range: it keeps a gap at the last edit, which reading it
  // as one string would close on every keystroke.
  const CGapText& strText = pArea->m_strText;
  auto byteAt = [&strText](int nPos) { return static_cast<BYTE>(strText[nPos]); };
  const int nTextLength = std::min<int>(strText.GetLength(), pArea->m_arrAttr.GetSize());
  const CGapWordArray& words = pArea->m_arrAttr;

  // 1. Range, alignment, rectangle and ascent.
  int nStart = 0;
  int nEnd = 0;
  const bool bEndsParagraph = pArea->GetLineTextRange(nLine, nStart, nEnd) != FALSE;
  nStart = std::clamp(nStart, 0, nTextLength);
  nEnd = std::clamp(nEnd, nStart, nTextLength);
  int nTextOffset = 0;
  int nLabelOffset = 0;
  int nLabelX = -1;
  double dGapExtra = 0.0;
  CString strLabel;
  const int nWord = pArea->ComputeLineAlignment(nLine, &nTextOffset, &nLabelOffset, &nLabelX, &dGapExtra, &strLabel);
  CRect rcLine;
  pArea->GetLineRect(nLine, rcLine);
  const int nAscent = pArea->GetLineAscent(nLine);

  // 2. Rotation of an enclosing frame.
  CRotation rot;
  {
    CPoint ptCentre(0, 0);
    const int nRotation = pArea->GetFrameRotation(&ptCentre);
    if (nRotation != 0) {
      rot.bOn = true;
      rot.dAngle = nRotation / 100.0 * PI / 180.0;
      const CPoint c = env.ToCanvas(ptCentre.x, ptCentre.y);
      rot.cx = c.x;
      rot.cy = c.y;
      rot.nEscapement = nRotation / 10;
    }
  }

  // 3. Baseline.
  const CPoint ptBase = env.ToCanvas(rcLine.left, rcLine.top + nAscent);

  // 4. Selection on this line.
  bool bSelection = false;
  int nSelStart = 0;
  int nSelEnd = 0;
  bool bSelectionPastEnd = false;
  if (env.pEngineObj != nullptr && env.pEngineObj->GetCurrentArea() == pArea) {
    CParaPaibanArea* pAnchorArea = AsParaArea(env.pEngineObj);
    const LONG nAnchor = pAnchorArea != nullptr ? pAnchorArea->GetSelectionAnchor() : -1;
    if (nAnchor >= 0) {
      const int a = std::min<int>(nAnchor, pArea->m_nCaret);
      const int b = std::max<int>(nAnchor, pArea->m_nCaret);
      const int nLimit = nEnd + (bEndsParagraph ? 1 : 0);
      if (a < b && a < nLimit && b > nStart) {
        bSelection = true;
        nSelStart = std::max(a, nStart);
        nSelEnd = std::min(b, nEnd);
        bSelectionPastEnd = b > nEnd;
      }
    }
  }
  double dSelStartX = NAN;
  double dSelEndX = NAN;

  // 5. Numbering label.
  if (nLabelX >= 0 && strLabel.GetLength() > 0) {
    CParaPaibanArea* pPara = AsParaArea(pArea);
    tagNumberingRecord record;
    if (pPara != nullptr && pPara->GetParaFormat(nLine, nullptr, &record, nullptr) >= 0) {
      const CFontDescr& descr = env.GetFont(record.nFont);
      CGraphicsHdc hdc(pGraphics);
      if (hdc.Get() != nullptr) {
        COwnedFont font(DescrLogFont(descr, env.DrawPixelHeight(descr), rot.nEscapement));
        CSelected sel(hdc.Get(), font.Get());
        SetTextColor(hdc.Get(), ArgbToColorref(descr.m_crColor));
        SetBkMode(hdc.Get(), TRANSPARENT);
        SetTextAlign(hdc.Get(), TA_BASELINE | TA_LEFT);
        DrawTextAt(hdc.Get(), rot, ptBase.x + nLabelX, ptBase.y, strLabel);
      }
    }
  }

  // 6. Hyperlinks (on the screen only).
  const std::vector<CLinkRange> links = env.bPageLocal ? std::vector<CLinkRange>() : CollectLinks(pArea, nStart, nEnd);

  // 7. Text and objects. Widths come from fonts made at 100 % and are scaled by the zoom. The
  // pen counts the whole pixels it has advanced at 100 % and the gaps of a spread line it has
  // passed; its x is reckoned from them as the caret's and the clicks' are (LinePenX), so
  // that a position is drawn on the pixel the caret stands at.
  const double dZoom = env.dZoom;
  const double dPenStart = ptBase.x + nTextOffset;
  int nAdvance = 0;
  int nGapsPassed = 0;
  double x = dPenStart;
  auto advance = [&](int nPixelsAtFull) {
    nAdvance += nPixelsAtFull;
    x = LinePenX(dPenStart, nAdvance, dZoom, nGapsPassed, dGapExtra);
  };
  // The inline objects stand where the layout places them (at 100 % from the line's left,
  // not at the screen's x, which follows the zoom and the scrolling of the paint). Objects
  // whose size depends on their place are measured again first, and the line's objects are
  // placed again with the sizes they now have. A picture of the document (an export, a
  // picture file) is drawn at the picture's resolution, which the measuring fonts do not
  // follow: measured and placed there, the objects would take other sizes and places into
  // the document, so a picture draws them where they stand.
  const bool bPicture = g_pRenderClipRect != nullptr;
  bool bHoldsObject = false;
  for (int i = nStart; i < nEnd; ++i) {
    if (words[i] < ATTR_OBJECT) continue;
    bHoldsObject = true;
    if (CDrawObject* pObject = pArea->GetObjectAt(i); pObject != nullptr && !bPicture)
      RemeasureExpressionObject(pObject);
  }
  if (bHoldsObject && !bPicture) PlaceLineInlineObjects(*pArea, nLine);
  int nUnitEnd = nStart < nEnd ? nStart + std::max(pArea->GetJoinedUnitLength(nStart, nEnd - nStart), 0) : nEnd;
  if (nUnitEnd == nStart) nUnitEnd = INT32_MAX;
  // A spread line's room goes between the units up to its last visible character (the
  // blanks after it stand past the band's edge).
  const int nSpreadEnd = dGapExtra != 0.0 ? SpreadTextEnd(*pArea, nStart, nEnd) : nEnd;
  auto afterItem = [&](int nPosAfter) {
    if (nPosAfter < nUnitEnd) return;
    if (nPosAfter < nSpreadEnd) {
      ++nGapsPassed;
      advance(0);
    }
    const int nLen = nPosAfter < nEnd ? pArea->GetJoinedUnitLength(nPosAfter, nEnd - nPosAfter) : 0;
    nUnitEnd = nLen > 0 ? nPosAfter + nLen : INT32_MAX;
  };
  auto recordSelection = [&](int nPos) {
    if (!bSelection) return;
    if (nPos == nSelStart && std::isnan(dSelStartX)) dSelStartX = x;
    if (nPos == nSelEnd && std::isnan(dSelEndX)) dSelEndX = x;
  };
  auto isItalicAt = [&](int nPos) {
    if (nPos < 0 || nPos >= nTextLength || words[nPos] >= ATTR_TRAIL_BYTE) return false;
    return env.GetFont(words[nPos]).m_lf.lfItalic != 0;
  };
  auto fontIndexAt = [&](int nPos) -> int {
    for (int i = nPos; i >= 0; --i)
      if (words[i] < ATTR_TRAIL_BYTE) return words[i];
    return 0;
  };
  // While a measuring cache is active (a printed page's), the characters' widths come from it:
  // each character's width is asked of its font once a page, not once a character.
  // The fonts the runs are drawn in come from it too, made once a page.
  const bool bCachedWidths = MeasureCacheActive();
  const CMeasuringDC measuring(nStart < nEnd && !bCachedWidths);
  HDC hMeasure = measuring.Get();
  // The device context the text runs draw on, taken once for the runs between two objects
  // (each run sets the font, colours, alignment and background mode it draws with).
  std::optional<CGraphicsHdc> textHdc;
  int nPos = nStart;
  while (nPos < nEnd) {
    recordSelection(nPos);
    const WORD w = words[nPos];
    if (w >= ATTR_OBJECT) {
      // An inline object: rendered where the layout placed it, at the real zoom.
      CDrawObject* pObject = pArea->GetObjectAt(nPos);
      if (pObject != nullptr) {
        textHdc.reset();
        pObject->Render(pGraphics);
        advance(env.ObjectWidthAtFull(pObject));
      }
      ++nPos;
      afterItem(nPos);
      continue;
    }

    // A text run: one font, not crossing a link boundary.
    const int nFont = w == ATTR_TRAIL_BYTE ? fontIndexAt(nPos) : w;
    int nRunEnd = nPos + 1;
    while (nRunEnd < nEnd && (words[nRunEnd] == nFont || words[nRunEnd] == ATTR_TRAIL_BYTE) &&
           !IsLinkBoundary(links, nRunEnd))
      ++nRunEnd;
    const CFontDescr& descr = env.GetFont(nFont);
    const bool bItalic = descr.m_lf.lfItalic != 0;
    const bool bLink = IsInLink(links, nPos);

    const LOGFONTA lfMeasure = DescrLogFont(descr, env.MeasurePixelHeight(descr), 0);
    COwnedFont measureFont;
    if (!bCachedWidths) measureFont.Create(lfMeasure);
    const LOGFONTA lfDraw = DescrLogFont(descr, env.DrawPixelHeight(descr), rot.nEscapement);
    const HFONT hCachedDraw = bCachedWidths ? CachedFontHandle(lfDraw) : nullptr;
    COwnedFont drawFont;
    if (hCachedDraw == nullptr) drawFont.Create(lfDraw);
    CSelected measureSel(hMeasure, measureFont.Get());
    const CCachedCharWidths cached(lfMeasure);
    auto charWidth = [&](UINT nCode) {
      if (bCachedWidths) return cached.Width(nCode);
      INT nWidth = 0;
      GetCharWidthA(hMeasure, nCode, nCode, &nWidth);
      return nWidth;
    };
    auto charABC = [&](UINT nCode, ABC& abc) {
      return bCachedWidths ? cached.ABCWidths(nCode, abc) : GetCharABCWidthsA(hMeasure, nCode, nCode, &abc);
    };
    const int y = ptBase.y + EngineTwipsToPixels(env.pEngine, descr.GetBaselineShift());

    if (!textHdc) textHdc.emplace(pGraphics);
    const CGraphicsHdc& hdc = *textHdc;
    if (hdc.Get() == nullptr) break;
    CSelected drawSel(hdc.Get(), hCachedDraw != nullptr ? hCachedDraw : drawFont.Get());
    SetTextColor(hdc.Get(), ArgbToColorref(descr.m_crColor));
    SetTextAlign(hdc.Get(), TA_BASELINE | TA_LEFT);
    if (bLink) {
      SetBkMode(hdc.Get(), OPAQUE);
      SetBkColor(hdc.Get(), AREA_LINK_BACKGROUND);
    } else {
      SetBkMode(hdc.Get(), TRANSPARENT);
    }

    // Slanted text leans out of its cell: room for the overhang before a run that does not
    // continue slanted text. The overhangs are the whole pixels the layout and the caret
    // measure (the characters' A and C widths), not the glyphs' ink: the text after slanted
    // text meets an inline object where the layout placed it.
    if (bItalic) {
      int nPrev = nPos - 1;
      while (nPrev > 0 && words[nPrev] == ATTR_TRAIL_BYTE) --nPrev;
      if (!(nPos > 0 && isItalicAt(nPrev))) {
        const bool bDouble = nPos + 1 < nTextLength && words[nPos + 1] == ATTR_TRAIL_BYTE;
        const UINT nCode = bDouble ? byteAt(nPos) * 256u + byteAt(nPos + 1) : byteAt(nPos);
        ABC abc = {0, 0, 0};
        if (charABC(nCode, abc)) {
          advance(std::abs(abc.abcA));
        }
      }
    }

    // A printed page keeps its text as text: there the characters of an upright run go out in
    // one call, each at the whole pixel it is drawn at alone (the steps between them given as
    // the call's advances), instead of one call a character. Runs with lines under or through
    // them or a background keep a call a character: those are drawn to each character's width.
    const bool bBatch = !rot.bOn && !bLink && !lfDraw.lfUnderline && !lfDraw.lfStrikeOut && gdi::IsPrinterDC(hdc.Get());
    std::string batchText;
    std::vector<INT> batchDx;
    POINT ptBatch{0, 0};
    POINT ptLast{0, 0};
    size_t nLastByte = 0;
    INT nLastWidth = 0;  // the advance the last character of the batch ends the call with
    auto flushBatch = [&](INT nLastAdvance) {
      if (batchText.empty()) return;
      batchDx[nLastByte] = nLastAdvance;
      ExtTextOutA(hdc.Get(), ptBatch.x, ptBatch.y, 0, nullptr, batchText.data(), static_cast<UINT>(batchText.size()),
                  batchDx.data());
      batchText.clear();
      batchDx.clear();
    };

    int c = nPos;
    while (c < nRunEnd) {
      recordSelection(c);
      const int nChar = c + 1 < nTextLength && words[c + 1] == ATTR_TRAIL_BYTE ? 2 : 1;
      const UINT nCode = nChar == 2 ? byteAt(c) * 256u + byteAt(c + 1) : byteAt(c);
      const POINT pt = rot.Apply(x + 0.5, static_cast<double>(y));
      const INT nWidth = charWidth(nCode);
      // A lone byte above ASCII would read as the lead byte of what follows: drawn alone.
      if (bBatch && (nChar == 2 || nCode < 0x80)) {
        if (batchText.empty()) {
          ptBatch = pt;
        } else {
          batchDx[nLastByte] = pt.x - ptLast.x;
        }
        ptLast = pt;
        nLastWidth = static_cast<INT>(std::lround(nWidth * dZoom));
        nLastByte = batchText.size();
        for (int k = 0; k < nChar; ++k) {
          batchText += static_cast<char>(byteAt(c + k));
          batchDx.push_back(0);
        }
      } else {
        flushBatch(pt.x - ptLast.x);
        TextOutA(hdc.Get(), pt.x, pt.y, strText.GetRange(c, c + nChar), nChar);
      }
      advance(nWidth);
      c += nChar;
      if (c >= nRunEnd && bItalic && !isItalicAt(nRunEnd)) {
        ABC abc = {0, 0, 0};
        if (charABC(nCode, abc)) {
          advance(std::abs(abc.abcC));
        }
      }
      afterItem(c);
    }
    flushBatch(nLastWidth);
    nPos = nRunEnd;
  }
  textHdc.reset();
  recordSelection(nEnd);

  // 9. The page number of a table-of-contents entry.
  if (bEndsParagraph && IsContentsWord(nWord) && env.pHost != nullptr) {
    tagContentsPageNumber num;
    if (env.pHost->GetContentsPageNumber(pArea, nLine, nWord - PARA_FORMAT_CONTENTS_BASE, num) && num.bShow) {
      CGraphicsHdc hdc(pGraphics);
      if (hdc.Get() != nullptr) {
        const int nRight = env.ToCanvas(rcLine.right, rcLine.top).x;
        DrawContentsPageNumber(env, hdc.Get(), rot, num, x, ptBase.y, nRight);
      }
    }
  }

  // 10. Paragraph and page-break marks (on the screen only).
  const int nLineEnd = std::min(pArea->GetLineEnd(nLine), nTextLength);
  const bool bPageBreak = nLineEnd > 0 && byteAt(nLineEnd - 1) == 12;
  if (!env.bPageLocal) {
    const bool bParagraphMark = dZoom >= AREA_MIN_ZOOM_PARAGRAPH_MARK && pArea->ShowsParagraphMark(nLine);
    const bool bBreakMark = bPageBreak && dZoom >= AREA_MIN_ZOOM_PAGE_BREAK_MARK && g_bShowParagraphMarks &&
                            !(env.pHost != nullptr && env.pHost->IsSlidePaper());
    if (bParagraphMark || bBreakMark) {
      CGraphicsHdc hdc(pGraphics);
      if (hdc.Get() != nullptr) {
        HPEN hPen = CreatePen(PS_SOLID, 1, AREA_MARK_COLOR);
        CSelected penSel(hdc.Get(), hPen);
        if (bParagraphMark) DrawParagraphMark(hdc.Get(), rot, static_cast<int>(x), ptBase.y);
        if (bBreakMark) {
          const CPoint tl = env.ToCanvas(rcLine.left, rcLine.top);
          const CPoint br = env.ToCanvas(rcLine.right, rcLine.bottom);
          DrawPageBreakMark(env, hdc.Get(), rot, CRect(tl.x, tl.y, br.x, br.y));
        }
        SelectObject(hdc.Get(), GetStockObject(BLACK_PEN));
        DeleteObject(hPen);
      }
    }
  }

  // 11. The selection, inverted.
  const bool bCellSelection = env.pHost != nullptr && env.pHost->HasCellSelection();
  // Paper shows no selection: it is an inversion of what the screen already shows.
  if (bSelection && !bCellSelection && !env.bPrinting) {
    double dStartX = std::isnan(dSelStartX) ? x : dSelStartX;
    double dEndX = std::isnan(dSelEndX) ? x : dSelEndX;
    if (bSelectionPastEnd) {
      if (bEndsParagraph) dEndX += AREA_SELECTION_PARAGRAPH_EXTRA;
      if (bPageBreak) dEndX += AREA_SELECTION_PAGE_BREAK_EXTRA;
    }
    int nAbove = 0;
    int nPrevBelow = 0;
    int nBelow = 0;
    pArea->GetLineSpacing(nLine, &nAbove, &nPrevBelow, &nBelow);
    const int nTop = env.ToCanvas(rcLine.left, rcLine.top - nAbove).y;
    const int nBottom = env.ToCanvas(rcLine.left, rcLine.bottom + nBelow).y;
    const int sx = static_cast<int>(dStartX);
    const int ex = static_cast<int>(dEndX);
    const POINT corners[4] = {rot.Apply(sx, nTop), rot.Apply(ex, nTop), rot.Apply(ex, nBottom),
                              rot.Apply(sx, nBottom)};
    CGraphicsHdc hdc(pGraphics);
    if (hdc.Get() != nullptr) {
      CSelected brushSel(hdc.Get(), GetStockObject(WHITE_BRUSH));
      CSelected penSel(hdc.Get(), GetStockObject(NULL_PEN));
      const int nOldRop = SetROP2(hdc.Get(), R2_XORPEN);
      Polygon(hdc.Get(), corners, 4);
      SetROP2(hdc.Get(), nOldRop);
    }
  }
}

// ---- Paragraph areas ----

void DrawParaBehindLayer(CParaPaibanArea* pArea, Gdiplus::Graphics* pGraphics) {
  if (pArea == nullptr || pGraphics == nullptr) return;
  const CDrawEnv env(pArea);
  int nTop = 0;
  int nBottom = 0;
  GetLayerBand(env, true, nTop, nBottom);
  CDrawObject* pSelected = SelectedObject(env);
  DrawFloatingList(pArea->m_arrBehindObjects, pGraphics, pSelected, nTop, nBottom, env);
  DrawFloatingList(pArea->m_arrWrapObjects, pGraphics, pSelected, nTop, nBottom, env);
}

void DrawParaFrontLayer(CParaPaibanArea* pArea, Gdiplus::Graphics* pGraphics) {
  if (pArea == nullptr || pGraphics == nullptr) return;
  const CDrawEnv env(pArea);
  int nTop = 0;
  int nBottom = 0;
  GetLayerBand(env, false, nTop, nBottom);
  DrawFloatingList(pArea->m_arrFrontObjects, pGraphics, SelectedObject(env), nTop, nBottom, env);
}

void DrawParaArea(CParaPaibanArea* pArea, Gdiplus::Graphics* pGraphics) {
  if (pArea == nullptr || pGraphics == nullptr) return;
  pArea->DrawBehindLayer(pGraphics);
  const int nLines = pArea->GetLineCount();
  for (int i = 0; i < nLines; ++i) pArea->DrawLine(pGraphics, i);
  pArea->DrawFrontLayer(pGraphics);
}
