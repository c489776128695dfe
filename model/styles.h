// Drawing style records: how a line is stroked (tagLineStyle), how an area is filled
// (tagFillStyle), one arrow head (tagArrowStyle) and the heads at both ends of a line
// (tagLineArrowStyle). They are plain values: objects embed them, copy them by assignment,
// compare them field by field and store them field by field inside their own chunks.
//
// Stored form: every field in declaration order, little-endian, then a 2-byte 0 (an empty
// chunk list through which later versions may add tagged fields). Files of older versions
// stored colours as 0x00BBGGRR; reading converts them (see IsOldColorVersion).
//
// Lengths are 0.01 mm, colours 32-bit ARGB.
#pragma once

#include "platform/core/types.h"

class CFile;
class CDrawObject;
namespace Gdiplus {
class Graphics;
class Pen;
}  // namespace Gdiplus

// Dash codes of tagLineStyle: 0..4 the graphics library's standard dash styles, 5 no line,
// codes above 6 a custom pattern of eight 4-bit lengths, most significant nibble first.
enum : DWORD {
  LINE_DASH_SOLID = 0,
  LINE_DASH_DASH = 1,
  LINE_DASH_DOT = 2,
  LINE_DASH_DASHDOT = 3,
  LINE_DASH_DASHDOTDOT = 4,
  LINE_DASH_NONE = 5,
};

// Kinds of tagFillStyle; any other kind fills nothing.
enum : BYTE { FILL_KIND_NONE = 0, FILL_KIND_SOLID = 1, FILL_KIND_HATCH = 3 };

// Arrow-head shapes.
enum : BYTE {
  ARROW_NONE = 0,
  ARROW_TRIANGLE = 1,   // filled triangle
  ARROW_OPEN = 2,       // open V of two strokes
  ARROW_NOTCHED = 3,    // filled notched triangle
  ARROW_DIAMOND = 4,    // filled diamond
  ARROW_CIRCLE = 5,     // filled circle
};

// Versions whose files store line, arrow and font colours as 0x00BBGGRR.
inline bool IsOldColorVersion(LONG nVersion) { return nVersion >= 5000001 && nVersion <= 5040999; }
// Versions whose files store the two fill colours as 0x00BBGGRR (every version up to the
// change, the very first ones included).
inline bool IsOldFillColorVersion(LONG nVersion) { return nVersion >= 1 && nVersion <= 5040999; }
// 0x00BBGGRR -> 0xFFRRGGBB: red and blue exchanged, alpha opaque.
inline DWORD ConvertOldColor(DWORD c) {
  return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

// The custom dash pattern of a dash code above 6: the nibbles from the most significant one
// up to the last non-zero one, in multiples of the pen width. Returns the entry count (0 for
// codes of 6 and below); pPattern receives up to 8 entries.
int GetDashPattern(DWORD nDashCode, float pPattern[8]);
// The dash and gap lengths of a pattern code (0x10000000 and up) for a user-defined pen: the
// eight nibbles, most significant first, each times nScale, into pLengths; returns the
// position of the last non-zero nibble plus one (0x32120000: 3, 2, 1, 2 and 4). Codes below
// 0x10000000 give 0 and leave pLengths untouched.
int UnpackDashPattern(DWORD nDashCode, DWORD pLengths[8], DWORD nScale);

struct tagLineStyle {
  DWORD m_nDash;       // dash code
  DWORD m_crColor;     // ARGB
  WORD m_nWidth;       // line width
  WORD m_wReserved1;   // stored and compared only
  BYTE m_nCap;         // dash cap: 0 flat, 1 triangle, 2 round
  BYTE m_nJoin;        // line join: 0 clipped miter, 1 bevel, 2 round, 3 clipped miter
  WORD m_wReserved2;   // stored and compared only

  tagLineStyle();
  BOOL IsEqual(const tagLineStyle& other) const;
  void Write(CFile* pFile) const;
  void Read(CFile* pFile);
};

struct tagFillStyle {
  DWORD m_crColor;      // solid colour or hatch foreground
  DWORD m_crBackColor;  // hatch background
  DWORD m_dwReserved;   // stored and compared only
  WORD m_nPattern;      // pattern code of older files; 0 after reading
  BYTE m_nHatch;        // hatch style 0..52
  BYTE m_nKind;         // FILL_KIND_*

  tagFillStyle();
  BOOL IsEqual(const tagFillStyle& other) const;
  void Write(CFile* pFile) const;
  void Read(CFile* pFile);
};

struct tagArrowStyle {
  BYTE m_nShape;    // ARROW_*
  WORD m_nLength;   // extent along the line
  WORD m_nWidth;    // extent across the line
  DWORD m_crColor;  // ARGB
  DWORD m_nDash;    // dash code of the strokes of an open V head

  tagArrowStyle();
  BOOL IsEqual(const tagArrowStyle& other) const;
  void Write(CFile* pFile) const;
  void Read(CFile* pFile);

  // Draws one head of this style with its tip at the device point (x, y). dDirection is the
  // angle (radians, y axis up) of the line seen from the tip towards its other end;
  // nLineWidth (0.01 mm) and crColor are those of the line the head decorates. pEngine
  // converts lengths to pixels (null: 100 % at 96 pixels per inch).
  void Draw(Gdiplus::Graphics* pGraphics, int x, int y, double dDirection, int nLineWidth, DWORD crColor,
            CDrawObject* pEngine) const;
};

struct tagLineArrowStyle {
  BYTE m_nStartShape;
  BYTE m_nEndShape;
  WORD m_nStartLength;
  WORD m_nEndLength;
  WORD m_nStartWidth;
  WORD m_nEndWidth;
  DWORD m_crStartColor;
  DWORD m_crEndColor;
  DWORD m_nStartDash;
  DWORD m_nEndDash;

  tagLineArrowStyle();
  BOOL IsEqual(const tagLineArrowStyle& other) const;
  void Write(CFile* pFile) const;
  void Read(CFile* pFile);

  // Draws the line from (x1, y1) to (x2, y2) (device points) with pPen (may be null: no
  // line, and no open-V strokes), shortened under its heads, then both heads.
  void DrawLine(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, int x1, int y1, int x2, int y2,
                CDrawObject* pEngine) const;
  // Draws one head from explicit values: length and half width in pixels, nPenWidth the
  // stroke width of an open V in pixels (0: no strokes).
  static void DrawHead(Gdiplus::Graphics* pGraphics, int x, int y, BYTE nShape, double dDirection, int nLength,
                       int nHalfWidth, float fPenWidth, DWORD crColor, DWORD nDash, CDrawObject* pEngine);
};

// The pick lists of the line property page.
extern const DWORD g_LineDashCodes[23];
extern const WORD g_LineWidths[17];
