// Text measuring of typesetting areas: the extent of a byte range (runs of one font measured
// with GDI, embedded objects by their own size), how many bytes fit into a width, the length
// of the unbreakable unit at a position, where a text position lies in its line and which
// position lies under an x coordinate, and the standard font records that formula, geometry
// and physics labels use for their fixed faces. The area's measuring operations
// (CPaibanArea::MeasureRange and the others, declared with the area) hand over to the measuring
// functions below, which read the area they are given.
//
// Text is always measured at 100 % zoom and then scaled, so that line breaks do not depend
// on the zoom: the measuring code switches the engine's zoom to 1.0 for its run and restores
// it before it returns, also when an error passes.
#pragma once

#include "model/paibanarea.h"

// Units of MeasureRange.
enum : int {
  MEASURE_PIXELS = 0,    // device pixels at the current zoom
  MEASURE_HIMETRIC = 1,  // 0.01 mm
};

// Sets the zoom of an engine to 1.0 for the lifetime of the guard (nothing without one).
class CZoomAtFull {
 public:
  explicit CZoomAtFull(CPaibanArea* pEngine);
  ~CZoomAtFull();
  CZoomAtFull(const CZoomAtFull&) = delete;
  CZoomAtFull& operator=(const CZoomAtFull&) = delete;
  double GetSavedZoom() const { return m_dSaved; }

 private:
  CPaibanArea* m_pEngine;
  double m_dSaved;
};

// While one lives, text measuring keeps one device context, one font per distinct LOGFONT
// and the measured width of every run it met, so that a layout pass measures each distinct
// word in each font once. The values measured are the same with and without it (a run's width
// is keyed by its whole LOGFONT, the size at the zoom measured at included, and its exact
// bytes; the device context is a memory context of the screen). Scopes nest (the outermost
// one holds the cache) and belong to the thread that made them. The thread's next outermost
// scope takes up the cache its last one left, unless that grew large (a whole layout of a
// long document): a keystroke's layout measures only the words it has not met before. A font
// table, a run's font or the zoom changed in between measure under other keys.
class CMeasureCacheScope {
 public:
  CMeasureCacheScope();
  ~CMeasureCacheScope();
  CMeasureCacheScope(const CMeasureCacheScope&) = delete;
  CMeasureCacheScope& operator=(const CMeasureCacheScope&) = delete;

 private:
  bool m_bOwner;
};

// Whether a measuring cache is active on this thread.
bool MeasureCacheActive();
// The extent of a text in a font (GetTextExtentPoint32A in a memory context of the screen),
// from the active measuring cache, else measured alone.
SIZE MeasureFontExtent(const LOGFONTA& lf, const char* pText, int nLength);
// With an active cache: a font's character widths, each code's advance width (GetCharWidthA)
// asked of the font once per cache (0 where the call fails, and without a cache), and its ABC
// widths (GetCharABCWidthsA; FALSE without a cache). The font's handle is made once per cache.
// Lives no longer than the scope it was made in.
class CCachedCharWidths {
 public:
  explicit CCachedCharWidths(const LOGFONTA& lf);
  int Width(UINT nCode) const;
  BOOL ABCWidths(UINT nCode, struct _ABC& abc) const;

 private:
  void* m_pFont;
};

// With an active cache: the cache's handle of a font (made once per cache, deleted with it), to
// select for drawing while the cache lives; nullptr without a cache.
HFONT CachedFontHandle(const LOGFONTA& lf);

// Pixel height of a font of nSize twips at a zoom and 96 dpi (rounded half up).
int FontPixelHeight(WORD nSize, double dZoom);
// Fills a LOGFONT for a descriptor at a zoom (the descriptor's size gives the height).
void MakeDescrLogFont(const CFontDescr& font, double dZoom, LOGFONTA& lf);

// ---- Standard fonts ----

#pragma pack(push, 1)
struct tagStandardFont {
  BYTE nCharSet;
  BYTE nOutPrecision;
  BYTE nClipPrecision;
  BYTE nQuality;
  BYTE nPitchAndFamily;
  char szFaceName[35];
};
#pragma pack(pop)
static_assert(sizeof(tagStandardFont) == 40, "standard font records are 40 bytes");

enum : int { STANDARD_FONT_COUNT = 12 };
extern const tagStandardFont g_StandardFonts[STANDARD_FONT_COUNT];

// Copies the record's character set, precisions, quality, pitch and family and face name into
// the LOGFONT (the other fields stay); returns the end of the record.
const tagStandardFont* ApplyStandardFont(LOGFONTA& lf, const tagStandardFont* pRecord);
void SetFontTimesNewRoman(LOGFONTA& lf);
void SetFontSymbol(LOGFONTA& lf);
void SetFontSongTi(LOGFONTA& lf);
void SetFontKaiTi(LOGFONTA& lf);
// Standard font of a symbol selector 0..9 (entries 1, 2, 3, 11, 6, 7, 9, 10, 5, 8).
const tagStandardFont* GetSymbolSelectorFont(int nSelector);

// The measuring of an area's text, in the terms of the area's operations of the same names:
// MeasureRange, FitRange, GetBreakUnitLength, GetJoinedUnitLength, MeasureLine, PositionToPoint
// and PositionFromX.
CSize& MeasureAreaRange(const CPaibanArea& area, CSize& size, int nStart, int nLength, int* pAscent,
                        CDrawObject** ppObject, BOOL bHimetric);
int FitAreaRange(const CPaibanArea& area, int nStart, int nEnd, int nWidth, CSize& size);
int AreaBreakUnitLength(const CPaibanArea& area, int nPos, int nMaxLength);
int AreaJoinedUnitLength(const CPaibanArea& area, int nPos, int nMaxLength);
int MeasureAreaLine(const CPaibanArea& area, int nLine);
CPoint& AreaPositionToPoint(const CPaibanArea& area, CPoint& pt, int nPos, int* pLine, BOOL bAtLineEnd);
int AreaPositionFromX(const CPaibanArea& area, int nLine, int x, CPoint* pPoint);

// End of the text a spread (justified) line is spread over, of the line's text range
// [nStart, nEnd): the blanks that end the line stand past the band's edge, so that its last
// visible character meets the edge. Blanks drawn with a line under or through them are seen
// and stay inside.
int SpreadTextEnd(const CPaibanArea& area, int nStart, int nEnd);

// The x of a line's pen: where it starts, the advances it has made measured at 100 % (whole
// pixels) scaled by the zoom, and the extra room of the gaps of a spread line it has passed.
// The drawing, the caret and the clicks reckon a position's x this one way, so that they
// round it to one pixel.
inline double LinePenX(double dStart, int nAdvance, double dZoom, int nGaps, double dGapExtra) {
  return dStart + nAdvance * dZoom + nGaps * dGapExtra;
}

// Places the inline objects of a line of an area where the painting of the line puts them:
// after the line's alignment offset (its label, centring or right alignment) and the text
// before them measured at 100 %, with the justification's extra room after each break unit.
// The layout calls it for every line it breaks, once the line's band and alignment are known,
// and the painting of a line calls it too, so that the two never disagree and a line laid out
// but not painted saves its objects where a painted one has them.
void PlaceLineInlineObjects(CPaibanArea& area, int nLine);

// Steps of Remeasure shared by the area levels: takes the measured size of the area's text
// (0.01 mm; a width of 0 becomes half the area's font size), lets the parent object
// remeasure and undoes both when the parent, a formula, no longer fits its own place; the
// engine's window is then sent MEASURE_FORMULA_TOO_LONG_COMMAND (posted as WM_COMMAND), which
// undoes the edit that made it grow and tells the user. Returns nonzero when a size changed
// and stands.
enum : UINT { MEASURE_FORMULA_TOO_LONG_COMMAND = 30500 };
int ApplyRemeasuredSize(CPaibanArea* pArea, int nWidth, int nHeight);
