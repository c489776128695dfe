// Operations of the engine's painting, zoom and view commands that stand beside the engine
// class (they take the engine or its parts as arguments): font selection from a descriptor, the
// print page range, the animation timer, the view switches, rotate mode, the picture
// transformations and the selection of the next overlapping object.
//
// Canvas geometry (pixels at the current zoom and resolution), with W = P(page width),
// Hp = P(page height), G = page gap, S = page side gap, n = page count:
//   canvas width W + 2S, canvas height G + (G + Hp) n, page stride Hp + G,
//   page p from y = G + p (Hp + G), every page from x = S.
// The window shows the canvas from the scroll offsets on; the rulers cover the top and left
// 28 pixels of the window while shown, which is why the offsets start at -28.
#pragma once

#include "platform/core/types.h"

class CDC;
class CFont;
class CDrawObject;
class CFontDescr;
class CPelmora;
class CPelmoraSelection;
struct CPrintInfo;

// Fixed values of the painting.
enum : DWORD {
  PAINT_CORNER_MARK_COLOR = 0x00CCCCCC,  // COLORREF of the type area's corner marks
  PAINT_PROTECTED_LINE_ARGB = 0xFFD3D3D3,
  PAINT_RULER_LINE_COLOR = 0x00808080,   // COLORREF of ruler outlines, margin lines, ticks
};
enum : int {
  PAINT_MAX_CORNER_MARK = 24,   // pixels
  PAINT_SCROLL_LINE = 16,       // pixels per line step (a wheel notch scrolls three)
  PAINT_RULER_FONT_HEIGHT = 8,  // pixels
  PAINT_MIN_SIDE_GAP = 10,      // pixels
};

// Makes the descriptor's font at the engine's zoom and resolution (three fifths of the size
// for sub- and superscript), with the escapement (0.01 degree, as frames are rotated; the
// font gets a tenth of it), the descriptor's colour, a transparent background and the text
// alignment, and selects it; returns the previous font. The font object owns the new font.
CFont* SelectFontDescr(const CPelmora* pEngine, CDC* pDC, CFont* pFont, const CFontDescr& descr, UINT nAlign,
                       int nEscapement);

// Sets the print dialog's page range to 1 through the page count.
void SetPrintPageRange(const CPelmora* pEngine, CDC* pDC, CPrintInfo* pInfo);

// The engine's animation timer: the id itself when it is another timer; otherwise one step
// of the animated object (its answer), or 0 when the animation ended (timer killed).
UINT OnEngineTimer(CPelmora* pEngine, UINT nId);
// Starts the animation of an object with timer 101 at the object's own interval.
void StartObjectAnimation(CPelmora* pEngine, CDrawObject* pObject);

// View switches: a value of 1 or more sets, 0 clears, a negative value toggles. Each
// redraws the window.
void ShowParagraphMarks(CPelmora* pEngine, int nValue);
// The offset across the ruler moves by the change of the ruler's size, so that the document
// stays where it was on the screen.
void ShowHorzRuler(CPelmora* pEngine, int nValue);
void ShowVertRuler(CPelmora* pEngine, int nValue);

// Drawing-mode switches, same values (they redraw nothing): hot joins of related points
// (g_bHotJoin), joins at key points (g_bKeyPointJoin), Ctrl-click picking of objects while
// text is edited (g_bCtrlObjectPick), drawing the same kind again after a placement
// (g_bContinuousDraw).
void EnableHotJoin(int nValue);
void EnableKeyPointJoin(int nValue);
void EnableCtrlObjectPick(int nValue);
void EnableContinuousDraw(int nValue);
// Click multi-selection modes: add (MULTI_SELECT_ADD) or remove (MULTI_SELECT_REMOVE), each
// switched off when it is the current mode. Return the new g_nMultiSelectMode.
int ToggleMultiSelectAdd();
int ToggleMultiSelectRemove();

// Rotate mode on or off for a selected object that can rotate (off for any other); turning it
// on starts the rotate handle from a geometry object's own angle and centre.
void SwitchRotateMode(CPelmoraSelection& selection);
// The selected picture mirrored (4 horizontally, 6 vertically) or turned (1 by 90 degrees
// clockwise, 2 by 180, 3 anticlockwise) as one undo step; a picture whose format cannot turn
// says so. Nothing without a selected picture or for another code.
void TransformSelectedPicture(CPelmora& engine, int nType);
// The paragraph area of the selected geometry object selects the next floating object that
// overlaps it (repeated use cycles through them).
void SelectNextOverlappingObject(const CPelmoraSelection& selection);
