// Text functions of the graphics layer: measuring (extents, metrics, character widths),
// drawing (TextOut, ExtTextOut, DrawText), glyph outlines and font enumeration.
//
// Text is GBK: a lead byte 0x81-0xFE followed by a trail byte is one character whose code
// (for GetCharABCWidthsA, GetCharWidthA, GetGlyphOutlineA) is lead x 256 + trail. Fonts of
// the symbol character set ("Symbol", "MT Extra" ...) take every byte as one character.
// Measuring and drawing share one set of integer advances (see fontengine.h), so text drawn
// by TextOutA advances by exactly the extent GetTextExtentPoint32A reports.
#pragma once

#include "platform/gdi/gdi.h"

// ---- LOGFONT values --------------------------------------------------------------------------
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
#define FW_ULTRALIGHT 200
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_REGULAR 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_DEMIBOLD 600
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_ULTRABOLD 800
#define FW_HEAVY 900
#define FW_BLACK 900

#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define MAC_CHARSET 77
#define SHIFTJIS_CHARSET 128
#define HANGUL_CHARSET 129
#define GB2312_CHARSET 134
#define CHINESEBIG5_CHARSET 136
#define OEM_CHARSET 255

#define OUT_DEFAULT_PRECIS 0
#define OUT_STRING_PRECIS 1
#define OUT_CHARACTER_PRECIS 2
#define OUT_STROKE_PRECIS 3
#define OUT_TT_PRECIS 4
#define OUT_DEVICE_PRECIS 5
#define OUT_RASTER_PRECIS 6
#define OUT_TT_ONLY_PRECIS 7
#define OUT_OUTLINE_PRECIS 8
#define CLIP_DEFAULT_PRECIS 0
#define CLIP_CHARACTER_PRECIS 1
#define CLIP_STROKE_PRECIS 2
#define CLIP_LH_ANGLES 0x10
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50

// tmPitchAndFamily bits. TMPF_FIXED_PITCH set means a *variable*-pitch font.
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR 0x02
#define TMPF_DEVICE 0x08
#define TMPF_TRUETYPE 0x04

// ---- ExtTextOut ------------------------------------------------------------------------------
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004
#define ETO_GLYPH_INDEX 0x0010
#define ETO_RTLREADING 0x0080
#define ETO_IGNORELANGUAGE 0x1000
#define ETO_PDY 0x2000

// ---- DrawText --------------------------------------------------------------------------------
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_TABSTOP 0x00000080
#define DT_NOCLIP 0x00000100
#define DT_EXTERNALLEADING 0x00000200
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_INTERNAL 0x00001000
#define DT_EDITCONTROL 0x00002000
#define DT_PATH_ELLIPSIS 0x00004000
#define DT_END_ELLIPSIS 0x00008000
#define DT_MODIFYSTRING 0x00010000
#define DT_RTLREADING 0x00020000
#define DT_WORD_ELLIPSIS 0x00040000
#define DT_NOFULLWIDTHCHARBREAK 0x00080000
#define DT_HIDEPREFIX 0x00100000
#define DT_PREFIXONLY 0x00200000

// ---- Glyph outlines --------------------------------------------------------------------------
#define GGO_METRICS 0
#define GGO_BITMAP 1
#define GGO_NATIVE 2
#define GGO_BEZIER 3
#define GGO_GRAY2_BITMAP 4
#define GGO_GRAY4_BITMAP 5
#define GGO_GRAY8_BITMAP 6
#define GGO_GLYPH_INDEX 0x0080
#define GGO_UNHINTED 0x0100
#define TT_POLYGON_TYPE 24
#define TT_PRIM_LINE 1
#define TT_PRIM_QSPLINE 2
#define TT_PRIM_CSPLINE 3
#define GDI_ERROR 0xFFFFFFFFu

struct _FIXED {
  WORD fract;
  short value;
};
typedef _FIXED FIXED;
struct tagPOINTFX {
  FIXED x;
  FIXED y;
};
typedef tagPOINTFX POINTFX;
typedef POINTFX* LPPOINTFX;
struct tagTTPOLYCURVE {
  WORD wType;
  WORD cpfx;
  POINTFX apfx[1];
};
typedef tagTTPOLYCURVE TTPOLYCURVE;
typedef TTPOLYCURVE* LPTTPOLYCURVE;
struct tagTTPOLYGONHEADER {
  DWORD cb;
  DWORD dwType;
  POINTFX pfxStart;
};
typedef tagTTPOLYGONHEADER TTPOLYGONHEADER;
typedef TTPOLYGONHEADER* LPTTPOLYGONHEADER;
struct _GLYPHMETRICS {
  UINT gmBlackBoxX;
  UINT gmBlackBoxY;
  POINT gmptGlyphOrigin;
  short gmCellIncX;
  short gmCellIncY;
};
typedef _GLYPHMETRICS GLYPHMETRICS;
typedef GLYPHMETRICS* LPGLYPHMETRICS;
struct _MAT2 {
  FIXED eM11;
  FIXED eM12;
  FIXED eM21;
  FIXED eM22;
};
typedef _MAT2 MAT2;
typedef MAT2* LPMAT2;

// ---- Font enumeration ------------------------------------------------------------------------
#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004
#define NTM_REGULAR 0x00000040
#define NTM_BOLD 0x00000020
#define NTM_ITALIC 0x00000001
#define NTM_TT_OPENTYPE 0x00020000

struct tagNEWTEXTMETRICA {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
  DWORD ntmFlags;
  UINT ntmSizeEM;
  UINT ntmCellHeight;
  UINT ntmAvgWidth;
};
typedef tagNEWTEXTMETRICA NEWTEXTMETRICA;
typedef NEWTEXTMETRICA NEWTEXTMETRIC;
struct tagFONTSIGNATURE {
  DWORD fsUsb[4];
  DWORD fsCsb[2];
};
typedef tagFONTSIGNATURE FONTSIGNATURE;
typedef FONTSIGNATURE* LPFONTSIGNATURE;
struct tagNEWTEXTMETRICEXA {
  NEWTEXTMETRICA ntmTm;
  FONTSIGNATURE ntmFontSig;
};
typedef tagNEWTEXTMETRICEXA NEWTEXTMETRICEXA;
struct tagENUMLOGFONTA {
  LOGFONTA elfLogFont;
  BYTE elfFullName[LF_FULLFACESIZE];
  BYTE elfStyle[LF_FACESIZE];
};
typedef tagENUMLOGFONTA ENUMLOGFONTA;
typedef ENUMLOGFONTA ENUMLOGFONT;
struct tagENUMLOGFONTEXA {
  LOGFONTA elfLogFont;
  BYTE elfFullName[LF_FULLFACESIZE];
  BYTE elfStyle[LF_FACESIZE];
  BYTE elfScript[LF_FACESIZE];
};
typedef tagENUMLOGFONTEXA ENUMLOGFONTEXA;
// The callback gets an ENUMLOGFONTA (EnumFontFamiliesA) or ENUMLOGFONTEXA (...ExA) as the
// LOGFONTA pointer and a NEWTEXTMETRICA / NEWTEXTMETRICEXA as the TEXTMETRICA pointer.
typedef int(CALLBACK* FONTENUMPROCA)(const LOGFONTA* lf, const TEXTMETRICA* tm, DWORD fontType, LPARAM lParam);
typedef FONTENUMPROCA FONTENUMPROC;

// ---- Measuring -------------------------------------------------------------------------------
// Extents are in logical units of the DC; cy is the font's cell height (tmHeight). The
// DC's character extra is added once per character.
BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR text, int count, LPSIZE size);
inline BOOL GetTextExtentPoint32(HDC h, LPCSTR t, int c, LPSIZE s) { return GetTextExtentPoint32A(h, t, c, s); }
inline BOOL GetTextExtentPointA(HDC h, LPCSTR t, int c, LPSIZE s) { return GetTextExtentPoint32A(h, t, c, s); }
inline BOOL GetTextExtentPoint(HDC h, LPCSTR t, int c, LPSIZE s) { return GetTextExtentPoint32A(h, t, c, s); }
BOOL GetTextMetricsA(HDC hdc, LPTEXTMETRICA tm);
inline BOOL GetTextMetrics(HDC h, LPTEXTMETRICA tm) { return GetTextMetricsA(h, tm); }
// Codes first..last (a code above 0xFF is a double-byte character); the output holds
// last - first + 1 entries. FALSE when last < first.
BOOL GetCharABCWidthsA(HDC hdc, UINT first, UINT last, LPABC abc);
inline BOOL GetCharABCWidths(HDC h, UINT f, UINT l, LPABC abc) { return GetCharABCWidthsA(h, f, l, abc); }
BOOL GetCharABCWidthsFloatA(HDC hdc, UINT first, UINT last, LPABCFLOAT abc);
inline BOOL GetCharABCWidthsFloat(HDC h, UINT f, UINT l, LPABCFLOAT abc) { return GetCharABCWidthsFloatA(h, f, l, abc); }
BOOL GetCharWidth32A(HDC hdc, UINT first, UINT last, LPINT widths);
inline BOOL GetCharWidthA(HDC h, UINT f, UINT l, LPINT w) { return GetCharWidth32A(h, f, l, w); }
inline BOOL GetCharWidth(HDC h, UINT f, UINT l, LPINT w) { return GetCharWidth32A(h, f, l, w); }
inline BOOL GetCharWidth32(HDC h, UINT f, UINT l, LPINT w) { return GetCharWidth32A(h, f, l, w); }
// The face name of the selected font; with a null buffer the size needed (with the NUL).
int GetTextFaceA(HDC hdc, int count, LPSTR face);
inline int GetTextFace(HDC h, int c, LPSTR f) { return GetTextFaceA(h, c, f); }
// Character set of the selected font (DEFAULT_CHARSET on failure); the signature gets the
// code-page bits of that set.
int GetTextCharsetInfo(HDC hdc, LPFONTSIGNATURE sig, DWORD flags);
int GetTextCharset(HDC hdc);

// ---- Drawing ---------------------------------------------------------------------------------
BOOL TextOutA(HDC hdc, int x, int y, LPCSTR text, int count);
inline BOOL TextOut(HDC h, int x, int y, LPCSTR t, int c) { return TextOutA(h, x, y, t, c); }
// dx: one advance per byte (the trail byte of a double-byte character has its own entry; the
// character advances by the sum of its two).
BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx);
inline BOOL ExtTextOut(HDC h, int x, int y, UINT o, const RECT* r, LPCSTR t, UINT c, const INT* dx) {
  return ExtTextOutA(h, x, y, o, r, t, c, dx);
}
// Returns the height of the text (or, with DT_VCENTER / DT_BOTTOM, the offset from the
// rectangle's top to the bottom of the text); 0 on failure. With DT_MODIFYSTRING the
// shortened text is written back, never beyond the original byte count.
int DrawTextA(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format);
inline int DrawText(HDC h, LPCSTR t, int c, LPRECT r, UINT f) { return DrawTextA(h, t, c, r, f); }

// ---- Outlines --------------------------------------------------------------------------------
// GGO_METRICS, GGO_NATIVE (TT_PRIM_LINE and TT_PRIM_QSPLINE records; TT_PRIM_CSPLINE for
// cubic faces) and GGO_BEZIER (lines and cubic records). Coordinates are device pixels as
// FIXED values, y up, relative to the character origin. With a null buffer or a size of 0
// the size needed is returned; GDI_ERROR on failure.
DWORD GetGlyphOutlineA(HDC hdc, UINT ch, UINT format, LPGLYPHMETRICS gm, DWORD cb, LPVOID buffer, const MAT2* mat);
inline DWORD GetGlyphOutline(HDC h, UINT c, UINT f, LPGLYPHMETRICS gm, DWORD cb, LPVOID b, const MAT2* m) {
  return GetGlyphOutlineA(h, c, f, gm, cb, b, m);
}

// ---- Enumeration -----------------------------------------------------------------------------
// Every face the system names (GBK) and every installed family, all TrueType. Returns the
// callback's last result, or 1 when nothing was enumerated.
int EnumFontFamiliesA(HDC hdc, LPCSTR family, FONTENUMPROCA proc, LPARAM lParam);
inline int EnumFontFamilies(HDC h, LPCSTR f, FONTENUMPROCA p, LPARAM l) { return EnumFontFamiliesA(h, f, p, l); }
int EnumFontFamiliesExA(HDC hdc, LPLOGFONTA lf, FONTENUMPROCA proc, LPARAM lParam, DWORD flags);
inline int EnumFontFamiliesEx(HDC h, LPLOGFONTA lf, FONTENUMPROCA p, LPARAM l, DWORD f) {
  return EnumFontFamiliesExA(h, lf, p, l, f);
}
// Fonts cannot be added at run time: 0 (nothing added).
int AddFontResourceA(LPCSTR file);
BOOL RemoveFontResourceA(LPCSTR file);
