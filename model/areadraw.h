// Area drawing: the lines of a typesetting area with their inline objects, numbering labels,
// hyperlink highlight, contents page numbers, paragraph and page-break marks and selection,
// and the floating objects of paragraph areas behind and in front of the text.
//
// Everything is drawn onto the drawing canvas (pixels of the page column at the engine's
// zoom); areas and objects are in document units (0.01 mm) and are converted through the
// engine (DocRectToCanvas, HimetricToPixels). Text is measured at 100 % (as the layout
// measured it) and every width is scaled by the zoom, so that the characters stand where the
// caret and the mouse code expect them at every zoom.
//
// What the drawing needs of the document engine beyond the object operations is the
// CAreaDrawHost interface below. The engine provides it; an area without an engine draws at
// 100 % without selection, marks or floating-layer bands.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CDC;
class CFont;
class CFontDescr;
class CDrawObject;
class CPaibanArea;
class CParaPaibanArea;
namespace Gdiplus {
class Graphics;
}  // namespace Gdiplus

// Fixed drawing values of the area drawing.
enum : DWORD {
  AREA_LINK_BACKGROUND = 0x00C0C0C0,  // COLORREF of the hyperlink background
  AREA_MARK_COLOR = 0x00AAAAAA,       // COLORREF of paragraph and page-break marks
};
// The zooms from which the marks are drawn, and the selection's reach past a line's end.
constexpr double AREA_MIN_ZOOM_PARAGRAPH_MARK = 0.75;
constexpr double AREA_MIN_ZOOM_PAGE_BREAK_MARK = 0.25;
constexpr int AREA_PAGE_BREAK_FONT_HEIGHT = 12;       // pixels at 100 %
constexpr int AREA_SELECTION_PARAGRAPH_EXTRA = 16;    // pixels past a paragraph end
constexpr int AREA_SELECTION_PAGE_BREAK_EXTRA = 48;   // further pixels past a page break

// The page number of a table-of-contents entry, as its contents style shows it.
struct tagContentsPageNumber {
  BOOL bShow = FALSE;        // the style shows page numbers
  BOOL bRightAlign = FALSE;  // the number stands right-aligned at the line's end
  int nMinWidth = 0;         // 0.01 mm: the smallest width of the number's box
  CString strBefore;         // text before the number
  CString strAfter;          // text after the number
  CString strLeader;         // repeated between the entry's text and the number
  int nPageIndex = 0;        // 0-based page index the entry shows (drawn plus 1)
  int nFont = 0;             // font-table index the number is drawn in
};

class CAreaDrawHost {
 public:
  virtual ~CAreaDrawHost() = default;
  // A table-cell selection is active (the text selection is then not shown).
  virtual BOOL HasCellSelection() const = 0;
  // The document is on slide paper (no page-break marks).
  virtual BOOL IsSlidePaper() const = 0;
  // Pages visible in the owner window (while printing: the printed page).
  virtual void GetVisiblePageRange(int& nFirst, int& nLast) const = 0;
  // Page height, 0.01 mm.
  virtual int GetPageHeight() const = 0;
  // The page number of the contents entry on a line of an area; FALSE when the entry's style
  // shows none. nLevel is the entry's level (format word - 61000).
  virtual BOOL GetContentsPageNumber(const CPaibanArea* pArea, int nLine, int nLevel,
                                     tagContentsPageNumber& number) const = 0;
};

// The host of an engine object: the object itself when it implements the interface, else
// the answer of the resolver the engine installed (null without one).
CAreaDrawHost* GetAreaDrawHost(const CDrawObject* pEngine);
typedef CAreaDrawHost* (*PFN_AREA_DRAW_HOST)(const CDrawObject* pEngine);
void SetAreaDrawHostResolver(PFN_AREA_DRAW_HOST pfn);

// ---- Drawing ----

// One line of an area (the work of CPaibanArea::DrawLine).
void DrawAreaLine(CPaibanArea* pArea, Gdiplus::Graphics* pGraphics, int nLine);
// The floating layers of a paragraph area (CParaPaibanArea::DrawBehindLayer and
// DrawFrontLayer), and the whole paragraph area: behind layer, every line, front layer.
void DrawParaBehindLayer(CParaPaibanArea* pArea, Gdiplus::Graphics* pGraphics);
void DrawParaFrontLayer(CParaPaibanArea* pArea, Gdiplus::Graphics* pGraphics);
void DrawParaArea(CParaPaibanArea* pArea, Gdiplus::Graphics* pGraphics);

// Makes a font from a descriptor at the engine's zoom and resolution (three fifths of the
// size for sub- and superscript), with an escapement in 0.1 degree, sets its colour (the
// descriptor's ARGB as COLORREF), a transparent background and the text alignment, and
// selects it into the DC; returns the font selected before. The font object receives the
// made font. pEngine null converts at 100 % and 96 dpi.
CFont* SelectDescrFont(CDC* pDC, CFont* pFont, const CFontDescr& descr, UINT nAlign, int nEscapement,
                       const CPaibanArea* pEngine);
// The pixel height of a descriptor's font at the engine's zoom (sub- and superscript reduced).
int DescrFontPixelHeight(const CFontDescr& descr, const CPaibanArea* pEngine);
