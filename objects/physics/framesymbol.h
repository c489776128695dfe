// What the circuit blocks and frame symbols share: their line and rotation pages, the point
// count a stored body must bring, and the filled arrowheads of the transistors and the rheostat.
#pragma once

#include "model/geometry.h"
#include "platform/gdi/gdiplus.h"

// Page indexes of the line-and-rotation sheet of the framed circuit symbols.
enum : int { FRAME_SYMBOL_PAGE_LINE = 0, FRAME_SYMBOL_PAGE_ROTATE = 1 };

// The line page (caption 9801) and the rotation page (9803); answers 2.
int FrameSymbolPages(CRuntimeClass** ppPages, UINT* pCaptionIds);
// Page 0 exchanges the line style, page 1 the rotation in degrees, through the geometry base.
void FrameSymbolToPage(CGeometryObject& o, int nPage, void* pPage);
int FrameSymbolFromPage(CGeometryObject& o, int nPage, void* pPage);

// A body read from a file with fewer points than the symbol draws from is damaged.
void RequireStoredPoints(const CGeometryObject& o, int nPoints);

// The filled triangle of an arrowhead in the line's colour (the selection colour for the
// selected object); its outline alone while a drag outline is drawn, which has no fills.
void FillSymbolHead(Gdiplus::Graphics* g, Gdiplus::Pen* pen, const CGeometryObject& o, const POINT* pHead);
