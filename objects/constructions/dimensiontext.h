// The value texts of the dimension marks: a length or an angle rounded and formatted, written
// at the start of the mark's text area, and the check that the area still shows exactly the
// text the mark wrote (the user has not edited it).
#pragma once

#include "model/paibanarea.h"
#include "model/styles.h"
#include "platform/core/cstring.h"

// Tenths of a millimetre of a length in 0.01 mm: trunc(L / 10 + 0.5). A length that is no
// finite number, or beyond the coordinates' range, counts as 0.
int DimensionTenths(double dLength);
// "%d.%d" of the tenths, with the prefix before it ("f" for a diameter, "r" for a radius).
CString DimensionLengthText(double dLength, LPCSTR pszPrefix = "");
// Whole degrees of an angle, rounded half up; 0 for no finite angle.
CString DimensionAngleText(double dDegrees);

// Whether the area's text is exactly strOld followed by its final paragraph mark.
BOOL AreaShowsText(const CPaibanArea* pArea, const CString& strOld);
// Whether the area holds anything besides its final paragraph mark.
BOOL AreaHasText(const CPaibanArea* pArea);
// The attribute word of the area's first character (0 when it has none or it is an object).
WORD AreaFirstFont(const CPaibanArea* pArea);
// The font index of a copy of font nFont with the Symbol face, found or added in the document's
// font table; nFont itself without a document.
WORD SymbolFontOf(const CPaibanArea* pArea, WORD nFont);
// Inserts strText at the start of the area, every character with nAttr (the one at nSymbolAt,
// when >= 0, with nSymbolAttr), then the area's lines are laid out again.
void InsertAreaText(CPaibanArea* pArea, const CString& strText, WORD nAttr, int nSymbolAt = -1, WORD nSymbolAttr = 0);
// Clears the area (its final paragraph mark stays, with the first character's former attribute
// word) and writes strText with that word; the character at nSymbolAt (when >= 0) takes the
// Symbol face.
void ReplaceAreaText(CPaibanArea* pArea, const CString& strText, int nSymbolAt = -1);

// ---- What the marks share ----

class CFloatPaibanArea;

// Sets a new mark's area up (the mark its parent, its final paragraph mark in the caret's font,
// at least the smallest width); the points wait for the mark's first computation.
void SetUpMarkArea(CDrawObject* pMark, CFloatPaibanArea* pArea, const int* pFontSize);
// The bounding box of nCount points from pPoints[nFirst].
CRect BoundsOfPoints(const POINT* pPoints, int nFirst, int nCount);
// Points nFirst .. nFirst + nCount - 1 as the handles (null: only counted); returns nCount.
int PointsAsHandles(const POINT* pPoints, int nFirst, int nCount, CArray<CPoint, CPoint>* pHandles);

// ---- The arrow-style pages and chunk of the diameter, radius and angle marks ----

class CGeometryObject;

enum : WORD { ROUND_DIMENSION_CHUNK = 2040 };
// Page indexes: the line, the arrow heads, the fill.
enum : int { ROUND_DIMENSION_PAGE_LINE = 0, ROUND_DIMENSION_PAGE_ARROW = 1, ROUND_DIMENSION_PAGE_FILL = 2 };

// The three pages; returns 3.
int GetRoundDimensionPages(CRuntimeClass** ppPages, UINT* pCaptionIds);
// The page's record from or to the mark's styles.
void GetRoundDimensionData(CGeometryObject* pMark, const tagArrowStyle& arrow, int nPageType, void* pPage);
int SetRoundDimensionData(CGeometryObject* pMark, tagArrowStyle& arrow, int nPageType, void* pPage);
// A head drawn by the mark: its arrow style with the line's width.
void DrawDimensionHead(Gdiplus::Graphics* pGraphics, const CGeometryObject* pMark, const tagArrowStyle& arrow, int x,
                       int y, double dDirection);
// The arrow style a mark is made with: a filled triangle 2 mm long and 2 mm wide.
void SetDefaultDimensionArrow(tagArrowStyle& arrow);
