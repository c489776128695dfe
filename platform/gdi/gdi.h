// The graphics device interface of the platform layer: device contexts, GDI objects (pens,
// brushes, bitmaps, regions, palettes, fonts as handles), drawing, raster operations,
// regions, icons and the drawing helpers of the user interface (edges, frame controls,
// focus rectangles). Everything draws into 32-bit pixel buffers (cairo image surfaces) with
// GDI's pixel rules, so that memory bitmaps hold exact pixels.
//
// Text output and measuring, fonts' metrics, system colours and metrics live beside this
// header (text.h, sysmetrics.h); picture codecs and metafiles in their own headers.
#pragma once

#include "platform/core/types.h"

// ---- Object types (GetObjectType) -------------------------------------------------------
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_METADC 4
#define OBJ_PAL 5
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_METAFILE 9
// GetObjectType answers this for a memory DC and OBJ_DC for the other DCs in the handle table, so
// a caller that wants to accept either kind must test for both values.
#define OBJ_MEMDC 10
// Pens from ExtCreatePen carry this type instead of OBJ_PEN, and GetObject then fills an EXTLOGPEN
// of varying length. Check the type before choosing the buffer.
#define OBJ_EXTPEN 11
#define OBJ_ENHMETADC 12
#define OBJ_ENHMETAFILE 13

// ---- Stock objects --------------------------------------------------------------------------
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
// The numbering jumps from 8 to 10. Slot 9 of the stock table is left empty, so GetStockObject(9)
// returns null although the index passes the range check.
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17
#define DC_BRUSH 18
#define DC_PEN 19
// Highest valid index. It sizes the stock table in gdiobj.cpp (19 + 1 = 20 slots) and bounds its
// index checks, so it has to grow with a new stock object.
#define STOCK_LAST 19

// ---- Pens -----------------------------------------------------------------------------------
#define PS_SOLID 0
// PS_DASH to PS_DASHDOTDOT must stay consecutive: CreatePen recognises the broken styles with a
// range test and turns them into PS_SOLID for pens wider than one pixel.
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
// The last style CreatePen accepts. PS_USERSTYLE and PS_ALTERNATE lie above it and can only be had
// through ExtCreatePen.
#define PS_INSIDEFRAME 6
#define PS_USERSTYLE 7
#define PS_ALTERNATE 8
// An extended pen style packs four fields, each read through its own mask. For 0x00010207 the
// style is 7 (PS_USERSTYLE), the end cap 0x200 (flat), the join 0 (round) and the type 0x10000
// (geometric).
#define PS_STYLE_MASK 0x0000000F
#define PS_ENDCAP_ROUND 0x00000000
#define PS_ENDCAP_SQUARE 0x00000100
#define PS_ENDCAP_FLAT 0x00000200
#define PS_ENDCAP_MASK 0x00000F00
#define PS_JOIN_ROUND 0x00000000
#define PS_JOIN_BEVEL 0x00001000
#define PS_JOIN_MITER 0x00002000
#define PS_JOIN_MASK 0x0000F000
// Zero, like PS_ENDCAP_ROUND and PS_JOIN_ROUND, so it cannot be tested with a bitwise AND. Mask
// with PS_TYPE_MASK first and compare the result.
#define PS_COSMETIC 0x00000000
#define PS_GEOMETRIC 0x00010000
#define PS_TYPE_MASK 0x000F0000

// ---- Brushes ---------------------------------------------------------------------------------
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3
#define BS_INDEXED 4
// CreateDIBPatternBrushPt leaves this style on the brushes it builds, and GetObject reports it.
// CreateBrushIndirect does not take it as input; a packed DIB goes in as BS_DIBPATTERNPT or
// BS_DIBPATTERN8X8.
#define BS_DIBPATTERN 5
#define BS_DIBPATTERNPT 6
#define BS_PATTERN8X8 7
#define BS_DIBPATTERN8X8 8
// The hatch styles run from 0 to 5 without a gap, because CreateHatchBrush checks only the two
// ends of the range.
#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5
#define DIB_RGB_COLORS 0
// The colour table then holds 2-byte palette indices instead of 4-byte RGBQUADs, which also moves
// the start of the pixels in a packed DIB.
#define DIB_PAL_COLORS 1

// ---- DC attributes ------------------------------------------------------------------------------
#define TRANSPARENT 1
#define OPAQUE 2
// Each attribute has its own numbering from 1: TRANSPARENT, ALTERNATE and BLACKONWHITE are all 1.
// The compiler cannot notice a constant handed to the wrong setter.
#define ALTERNATE 1
#define WINDING 2
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4
#define STRETCH_ANDSCANS BLACKONWHITE
#define STRETCH_ORSCANS WHITEONBLACK
#define STRETCH_DELETESCANS COLORONCOLOR
#define STRETCH_HALFTONE HALFTONE
#define GM_COMPATIBLE 1
#define GM_ADVANCED 2
#define MWT_IDENTITY 1
#define MWT_LEFTMULTIPLY 2
#define MWT_RIGHTMULTIPLY 3
#define AD_COUNTERCLOCKWISE 1
#define AD_CLOCKWISE 2

// One logical unit is one pixel and y grows downwards. In the fixed metric and English modes
// below, y grows upwards, so code that assumes top < bottom does not carry over.
#define MM_TEXT 1
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8

// Text alignment (used by the text functions).
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
// TA_LEFT, TA_TOP and TA_NOUPDATECP are all zero, so they are recognised by the absence of the
// other bits in their group.
#define TA_LEFT 0
#define TA_RIGHT 2
// 6 contains the bit of TA_RIGHT (2). Compare (align & TA_CENTER) with 6 and with 2; a bare AND
// with TA_RIGHT is also true for centred text.
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
// 24 contains the bit of TA_BOTTOM (8), so the vertical group needs the same masked comparison as
// the horizontal one.
#define TA_BASELINE 24
#define TA_RTLREADING 256
// The sum equals a bitwise OR because the four terms share no bits: 24 + 6 + 1 + 256 = 287, or
// 0x11F.
#define TA_MASK (TA_BASELINE + TA_CENTER + TA_UPDATECP + TA_RTLREADING)
#define GDI_ERROR 0xFFFFFFFFu
#define HGDI_ERROR ((HANDLE)(LONG_PTR)-1)

// ---- Binary raster operations (SetROP2) --------------------------------------------------------
#define R2_BLACK 1
// A code minus one is a four-bit truth table in which bit 2 * P + D gives the result for pen bit P
// and destination bit D. R2_COPYPEN is 13, and 12 is 1100 in binary: set exactly where P is 1.
// R2_XORPEN is 7, and 6 is 0110: set where P and D differ. Zero is therefore not a valid code.
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16
#define R2_LAST 16

// ---- Ternary raster operations (bits 16..23 are the truth table over P, S, D) ---------------
#define SRCCOPY 0x00CC0020u
#define SRCPAINT 0x00EE0086u
// The table byte can be worked out from P = 0xF0, S = 0xCC and D = 0xAA. SRCAND is 0xCC & 0xAA =
// 0x88, SRCINVERT is 0xCC ^ 0xAA = 0x66, and PATPAINT is 0xF0 | 0x33 | 0xAA = 0xFB, where 0x33 is
// the inverted source.
#define SRCAND 0x008800C6u
#define SRCINVERT 0x00660046u
#define SRCERASE 0x00440328u
#define NOTSRCCOPY 0x00330008u
#define NOTSRCERASE 0x001100A6u
#define MERGECOPY 0x00C000CAu
#define MERGEPAINT 0x00BB0226u
// 0xF0 depends on the pattern alone. An operation needs no source when bits 2 and 3 of each half
// of its table byte repeat bits 0 and 1, as in 0xF0, 0x5A, 0x55, 0x00 and 0xFF.
#define PATCOPY 0x00F00021u
#define PATPAINT 0x00FB0A09u
#define PATINVERT 0x005A0049u
#define DSTINVERT 0x00550009u
#define BLACKNESS 0x00000042u
#define WHITENESS 0x00FF0062u
// This flag and CAPTUREBLT sit above the truth table, so code that compares whole operation codes
// must strip them first. In a MAKEROP4 value the same top byte holds the background operation
// instead.
#define NOMIRRORBITMAP 0x80000000u
#define CAPTUREBLT 0x40000000u
// Moves the table byte of the background operation to bits 24..31 and keeps the foreground code
// below it. MAKEROP4(SRCCOPY, PATCOPY) masks 0xF0002100 down to 0xF0000000 and gives 0xF0CC0020.
#define MAKEROP4(fore, back) (DWORD)((((back) << 8) & 0xFF000000) | (fore))

// ---- Regions --------------------------------------------------------------------------------
#define ERROR 0
// An empty result is a success with a nonzero code; only ERROR (0) means failure. A plain truth
// test therefore does not tell whether something is left to draw.
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_ERROR ERROR
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
// The one mode besides RGN_COPY in which the order of the sources matters: it keeps the part of
// the first region that lies outside the second.
#define RGN_DIFF 4
#define RGN_COPY 5
#define RGN_MIN RGN_AND
#define RGN_MAX RGN_COPY
#define RDH_RECTANGLES 1

// ---- Device capabilities -------------------------------------------------------------------
#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMBRUSHES 16
#define NUMPENS 18
#define NUMMARKERS 20
#define NUMFONTS 22
#define NUMCOLORS 24
#define PDEVICESIZE 26
#define CURVECAPS 28
#define LINECAPS 30
#define POLYGONALCAPS 32
#define TEXTCAPS 34
#define CLIPCAPS 36
#define RASTERCAPS 38
#define ASPECTX 40
#define ASPECTY 42
#define ASPECTXY 44
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define NUMRESERVED 106
#define COLORRES 108
#define PHYSICALWIDTH 110
#define PHYSICALHEIGHT 111
#define PHYSICALOFFSETX 112
#define PHYSICALOFFSETY 113
#define SCALINGFACTORX 114
#define SCALINGFACTORY 115
#define VREFRESH 116
#define DESKTOPVERTRES 117
#define DESKTOPHORZRES 118
#define BLTALIGNMENT 119
#define SHADEBLENDCAPS 120
#define COLORMGMTCAPS 121
// The DT_ values are the answers to the TECHNOLOGY index and are plain numbers, whereas the RC_
// values below are bits of the RASTERCAPS answer and are tested with AND.
#define DT_PLOTTER 0
#define DT_RASDISPLAY 1
#define DT_RASPRINTER 2
#define DT_RASCAMERA 3
#define DT_CHARSTREAM 4
#define DT_METAFILE 5
#define DT_DISPFILE 6
#define RC_BITBLT 1
#define RC_BANDING 2
#define RC_SCALING 4
#define RC_BITMAP64 8
#define RC_GDI20_OUTPUT 0x0010
#define RC_DI_BITMAP 0x0080
#define RC_PALETTE 0x0100
#define RC_DIBTODEV 0x0200
#define RC_BIGFONT 0x0400
#define RC_STRETCHBLT 0x0800
#define RC_FLOODFILL 0x1000
#define RC_STRETCHDIB 0x2000

// ---- Bitmaps ----------------------------------------------------------------------------------
#define BI_RGB 0
#define BI_RLE8 1
#define BI_RLE4 2
// The three entries after the header are then colour masks, not colours, so the pixels start after
// 3 * 4 = 12 more bytes when DIB_RGB_COLORS is in use.
#define BI_BITFIELDS 3
#define BI_JPEG 4
#define BI_PNG 5
// Tells CreateDIBitmap to fill the new bitmap from the bits passed along; without it the bits are
// not used.
#define CBM_INIT 0x04

// GetObject fills this for a bitmap handle. It describes the bitmap's declared format, not the
// 32-bit buffer that drawing works on.
struct tagBITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  // Rows of a DIB section are padded to 4 bytes, those of other bitmaps to 2. At 1 bit per pixel
  // and a width of 33 that is 8 bytes against 6, so take the stride from here rather than
  // computing it.
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  // Set only for DIB sections and null otherwise. It points at the bitmap's own pixels, not at a
  // copy, so it must not be freed or used after the bitmap is deleted.
  LPVOID bmBits;
};
typedef tagBITMAP BITMAP;
typedef BITMAP* LPBITMAP;
typedef BITMAP* PBITMAP;

// Blue comes first in memory. A COLORREF has red in its low byte, so copying one over the other
// swaps red and blue; convert channel by channel.
struct tagRGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};
typedef tagRGBQUAD RGBQUAD;
typedef RGBQUAD* LPRGBQUAD;

// Three bytes without padding, the layout of a 24-bit DIB pixel. The padding comes at the end of
// the row, see DibRowBytes.
struct tagRGBTRIPLE {
  BYTE rgbtBlue;
  BYTE rgbtGreen;
  BYTE rgbtRed;
};
typedef tagRGBTRIPLE RGBTRIPLE;

// 40 bytes; files hold it field by field (little-endian).
struct tagBITMAPINFOHEADER {
  // Also the distance from the start of the header to the colour table. Readers should step by
  // this value and not by sizeof, since later header versions are longer than 40 bytes.
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // positive: bottom-up rows; negative: top-down rows
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  // 0 stands for the full table at up to 8 bits per pixel, so a 4-bit image has 1 << 4 = 16
  // entries, and for no table at higher depths.
  DWORD biClrUsed;
  DWORD biClrImportant;
};
typedef tagBITMAPINFOHEADER BITMAPINFOHEADER;
typedef BITMAPINFOHEADER* LPBITMAPINFOHEADER;
typedef BITMAPINFOHEADER* PBITMAPINFOHEADER;
// Stops the build on a platform where LONG is 8 bytes wide. Each field after biSize would move
// there, and headers copied from memory or files would be misread.
static_assert(sizeof(BITMAPINFOHEADER) == 40, "BITMAPINFOHEADER is 40 bytes");

// sizeof covers a single colour. A header with 256 colours needs 40 + 256 * 4 = 1064 bytes, so
// allocate by count and never copy the structure by value when a table follows.
struct tagBITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];  // colour table (or the three BI_BITFIELDS masks); may run longer
};
typedef tagBITMAPINFO BITMAPINFO;
typedef BITMAPINFO* LPBITMAPINFO;
typedef BITMAPINFO* PBITMAPINFO;

// The 14-byte header of a .bmp file (packed as in the file).
#pragma pack(push, 2)
struct tagBITMAPFILEHEADER {
  WORD bfType;
  // The packing above matters here: with default alignment two bytes of padding would precede this
  // field and the header would grow from 14 to 16 bytes.
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  // Counted from the start of the file, not from the end of this header.
  DWORD bfOffBits;
};
#pragma pack(pop)
typedef tagBITMAPFILEHEADER BITMAPFILEHEADER;
static_assert(sizeof(BITMAPFILEHEADER) == 14, "BITMAPFILEHEADER is 14 bytes");

// Bytes of one row of a DIB: rows are padded to 4 bytes.
inline int DibRowBytes(int width, int bitCount) { return ((width * bitCount + 31) / 32) * 4; }

// ---- Logical object records -------------------------------------------------------------------
struct tagLOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;  // only x is used
  COLORREF lopnColor;
};
typedef tagLOGPEN LOGPEN;
typedef LOGPEN* LPLOGPEN;

struct tagLOGBRUSH {
  // Decides how the other two fields are read. For BS_DIBPATTERNPT and BS_DIBPATTERN8X8 the low
  // word of lbColor is the DIB_ usage and lbHatch is a pointer to a packed DIB.
  UINT lbStyle;
  COLORREF lbColor;
  ULONG_PTR lbHatch;  // hatch style, or the HBITMAP of a pattern brush
};
typedef tagLOGBRUSH LOGBRUSH;
typedef LOGBRUSH* LPLOGBRUSH;

// Variable in length. Ask GetObject with a null buffer for the size first, because a pen with
// several style entries does not fit into sizeof(EXTLOGPEN).
struct tagEXTLOGPEN {
  DWORD elpPenStyle;
  DWORD elpWidth;
  UINT elpBrushStyle;
  COLORREF elpColor;
  ULONG_PTR elpHatch;
  // Stays 0 unless the pen was made with PS_USERSTYLE; ExtCreatePen takes 1 to 16 entries for that
  // style.
  DWORD elpNumEntries;
  DWORD elpStyleEntry[1];  // elpNumEntries entries (PS_USERSTYLE)
};
typedef tagEXTLOGPEN EXTLOGPEN;
typedef EXTLOGPEN* PEXTLOGPEN;

// Red comes first here, unlike in RGBQUAD, and the fourth byte holds flags. Tables of the two
// types cannot be copied as blocks.
struct tagPALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
};
typedef tagPALETTEENTRY PALETTEENTRY;
typedef PALETTEENTRY* LPPALETTEENTRY;
#define PC_RESERVED 0x01
#define PC_EXPLICIT 0x02
#define PC_NOCOLLAPSE 0x04

// CreatePalette refuses another version or a count of zero. sizeof includes one entry, so 256
// colours need 4 + 256 * 4 = 1028 bytes.
struct tagLOGPALETTE {
  WORD palVersion;  // 0x300
  WORD palNumEntries;
  PALETTEENTRY palPalEntry[1];
};
typedef tagLOGPALETTE LOGPALETTE;
typedef LOGPALETTE* LPLOGPALETTE;

// A point maps to x' = eM11 * x + eM21 * y + eDx and y' = eM12 * x + eM22 * y + eDy. With eM11 =
// 2, eM22 = 1, eDx = 10 and the rest 0, the point (3, 4) becomes (16, 4).
struct tagXFORM {
  FLOAT eM11;
  FLOAT eM12;
  FLOAT eM21;
  FLOAT eM22;
  FLOAT eDx;
  FLOAT eDy;
};
typedef tagXFORM XFORM;
typedef XFORM* LPXFORM;

struct tagRGNDATAHEADER {
  DWORD dwSize;  // 32
  DWORD iType;   // RDH_RECTANGLES
  DWORD nCount;  // rectangles that follow
  DWORD nRgnSize;
  RECT rcBound;
};
typedef tagRGNDATAHEADER RGNDATAHEADER;
// The rectangles follow the header directly, 16 bytes each, so a region of three rectangles takes
// 32 + 3 * 16 = 80 bytes, well beyond sizeof of this type.
struct tagRGNDATA {
  RGNDATAHEADER rdh;
  char Buffer[1];  // nCount RECTs
};
typedef tagRGNDATA RGNDATA;
typedef RGNDATA* LPRGNDATA;

// ---- Text metrics records (filled by the text functions) ------------------------------------------
struct tagTEXTMETRICA {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  // Internal leading is part of tmHeight, while external leading is not and has to be added when
  // stepping from line to line.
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
  // The lowest bit reads against its usual name: when set, the font has variable pitch, not fixed.
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};
typedef tagTEXTMETRICA TEXTMETRICA;
typedef TEXTMETRICA TEXTMETRIC;
typedef TEXTMETRICA* LPTEXTMETRICA;
typedef TEXTMETRICA* LPTEXTMETRIC;

// The advance of a character is A + B + C. A and C are signed since a glyph may reach over its
// cell: A = -1, B = 8, C = 1 advance by 8 while the ink starts one pixel to the left.
struct _ABC {
  int abcA;
  UINT abcB;
  int abcC;
};
typedef _ABC ABC;
typedef ABC* LPABC;

struct _ABCFLOAT {
  FLOAT abcfA;
  FLOAT abcfB;
  FLOAT abcfC;
};
typedef _ABCFLOAT ABCFLOAT;
typedef ABCFLOAT* LPABCFLOAT;

// ---- Alpha blending and gradients --------------------------------------------------------------------
#define AC_SRC_OVER 0x00
#define AC_SRC_ALPHA 0x01
struct _BLENDFUNCTION {
  BYTE BlendOp;
  BYTE BlendFlags;
  // Scales the whole source: 255 leaves it as it is, 0 makes it invisible. It applies on top of
  // the per-pixel alpha when AC_SRC_ALPHA is set.
  BYTE SourceConstantAlpha;
  // With AC_SRC_ALPHA the source colours must already be multiplied by their alpha.
  // Half-transparent pure red is stored with red near 128, not 255.
  BYTE AlphaFormat;
};
typedef _BLENDFUNCTION BLENDFUNCTION;
typedef BLENDFUNCTION* PBLENDFUNCTION;

// Channels span 16 bits, so an 8-bit value goes into the high byte: 0x80 becomes 0x8000. Passing
// it unshifted gives almost black.
typedef USHORT COLOR16;
struct _TRIVERTEX {
  LONG x;
  LONG y;
  COLOR16 Red;
  COLOR16 Green;
  COLOR16 Blue;
  COLOR16 Alpha;
};
typedef _TRIVERTEX TRIVERTEX;
typedef TRIVERTEX* PTRIVERTEX;
// Both members are indices into the vertex array given to GradientFill, not coordinates. The same
// holds for GRADIENT_TRIANGLE, and vertices may be shared between elements.
struct _GRADIENT_RECT {
  ULONG UpperLeft;
  ULONG LowerRight;
};
typedef _GRADIENT_RECT GRADIENT_RECT;
struct _GRADIENT_TRIANGLE {
  ULONG Vertex1;
  ULONG Vertex2;
  ULONG Vertex3;
};
typedef _GRADIENT_TRIANGLE GRADIENT_TRIANGLE;
// The mode also tells GradientFill how to read its untyped mesh: as GRADIENT_RECT for the two
// rectangle modes, as GRADIENT_TRIANGLE for the third.
#define GRADIENT_FILL_RECT_H 0x00
#define GRADIENT_FILL_RECT_V 0x01
#define GRADIENT_FILL_TRIANGLE 0x02

// ---- Icons ---------------------------------------------------------------------------------------
struct _ICONINFO {
  // TRUE for an icon, FALSE for a cursor; the hotspot is of use for the latter.
  BOOL fIcon;
  DWORD xHotspot;
  DWORD yHotspot;
  HBITMAP hbmMask;   // AND mask (1 bpp); for a monochrome icon twice as high (AND over XOR)
  HBITMAP hbmColor;  // XOR colour image, or NULL for a monochrome icon
};
typedef _ICONINFO ICONINFO;
typedef ICONINFO* PICONINFO;

#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003
#define DI_COMPAT 0x0004
#define DI_DEFAULTSIZE 0x0008
#define DI_NOMIRROR 0x0010

#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2
#define IMAGE_ENHMETAFILE 3
#define LR_DEFAULTCOLOR 0x00000000
#define LR_MONOCHROME 0x00000001
#define LR_COLOR 0x00000002
#define LR_COPYRETURNORG 0x00000004
#define LR_COPYDELETEORG 0x00000008
#define LR_LOADFROMFILE 0x00000010
#define LR_LOADTRANSPARENT 0x00000020
#define LR_DEFAULTSIZE 0x00000040
#define LR_VGACOLOR 0x00000080
#define LR_LOADMAP3DCOLORS 0x00001000
#define LR_CREATEDIBSECTION 0x00002000
#define LR_COPYFROMRESOURCE 0x00004000
#define LR_SHARED 0x00008000

// ---- Paint record of a window's paint cycle (filled by the window layer) ------------------------------
struct tagPAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};
typedef tagPAINTSTRUCT PAINTSTRUCT;
typedef PAINTSTRUCT* LPPAINTSTRUCT;

// ---- Edges and frame controls ---------------------------------------------------------------------
#define BDR_RAISEDOUTER 0x0001
#define BDR_SUNKENOUTER 0x0002
#define BDR_RAISEDINNER 0x0004
#define BDR_SUNKENINNER 0x0008
// An edge is two nested lines, each raised or sunken, so a style takes at most one bit of this
// mask and one of BDR_INNER. EDGE_ETCHED is 0x2 | 0x4 = 6: outer line sunken, inner line raised.
#define BDR_OUTER (BDR_RAISEDOUTER | BDR_SUNKENOUTER)
#define BDR_INNER (BDR_RAISEDINNER | BDR_SUNKENINNER)
#define BDR_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define BDR_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define EDGE_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define EDGE_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define EDGE_ETCHED (BDR_SUNKENOUTER | BDR_RAISEDINNER)
#define EDGE_BUMP (BDR_RAISEDOUTER | BDR_SUNKENINNER)
#define BF_LEFT 0x0001
#define BF_TOP 0x0002
#define BF_RIGHT 0x0004
#define BF_BOTTOM 0x0008
#define BF_TOPLEFT (BF_TOP | BF_LEFT)
#define BF_TOPRIGHT (BF_TOP | BF_RIGHT)
#define BF_BOTTOMLEFT (BF_BOTTOM | BF_LEFT)
#define BF_BOTTOMRIGHT (BF_BOTTOM | BF_RIGHT)
#define BF_RECT (BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM)
#define BF_DIAGONAL 0x0010
#define BF_DIAGONAL_ENDTOPRIGHT (BF_DIAGONAL | BF_TOP | BF_RIGHT)
#define BF_DIAGONAL_ENDTOPLEFT (BF_DIAGONAL | BF_TOP | BF_LEFT)
#define BF_DIAGONAL_ENDBOTTOMLEFT (BF_DIAGONAL | BF_BOTTOM | BF_LEFT)
#define BF_DIAGONAL_ENDBOTTOMRIGHT (BF_DIAGONAL | BF_BOTTOM | BF_RIGHT)
#define BF_MIDDLE 0x0800
#define BF_SOFT 0x1000
// Makes DrawEdge shrink the rectangle to the area inside the edge, which is why its rectangle
// parameter is not const. Pass a copy if the original is still needed.
#define BF_ADJUST 0x2000
#define BF_FLAT 0x4000
#define BF_MONO 0x8000

#define DFC_CAPTION 1
#define DFC_MENU 2
#define DFC_SCROLL 3
#define DFC_BUTTON 4
#define DFC_POPUPMENU 5
#define DFCS_CAPTIONCLOSE 0x0000
// The low values have a meaning only together with the DFC_ type: 0x0001 is the minimise button,
// the check mark, the down arrow or the radio image.
#define DFCS_CAPTIONMIN 0x0001
#define DFCS_CAPTIONMAX 0x0002
#define DFCS_CAPTIONRESTORE 0x0003
#define DFCS_CAPTIONHELP 0x0004
#define DFCS_MENUARROW 0x0000
#define DFCS_MENUCHECK 0x0001
#define DFCS_MENUBULLET 0x0002
#define DFCS_MENUARROWRIGHT 0x0004
#define DFCS_SCROLLUP 0x0000
#define DFCS_SCROLLDOWN 0x0001
#define DFCS_SCROLLLEFT 0x0002
#define DFCS_SCROLLRIGHT 0x0003
#define DFCS_SCROLLCOMBOBOX 0x0005
#define DFCS_SCROLLSIZEGRIP 0x0008
#define DFCS_SCROLLSIZEGRIPRIGHT 0x0010
#define DFCS_BUTTONCHECK 0x0000
#define DFCS_BUTTONRADIOIMAGE 0x0001
#define DFCS_BUTTONRADIOMASK 0x0002
#define DFCS_BUTTONRADIO 0x0004
#define DFCS_BUTTON3STATE 0x0008
#define DFCS_BUTTONPUSH 0x0010
// From here on the bits are modifiers that can be combined with the low values of the different
// types.
#define DFCS_INACTIVE 0x0100
#define DFCS_PUSHED 0x0200
#define DFCS_CHECKED 0x0400
#define DFCS_TRANSPARENT 0x0800
#define DFCS_HOT 0x1000
#define DFCS_ADJUSTRECT 0x2000
#define DFCS_FLAT 0x4000
#define DFCS_MONO 0x8000

// DrawState
#define DST_COMPLEX 0x0000
// The kind sits in the low four bits as a number and the DSS_ states start at 0x10 as flags, so
// both travel in one argument of DrawState.
#define DST_TEXT 0x0001
#define DST_PREFIXTEXT 0x0002
#define DST_ICON 0x0003
#define DST_BITMAP 0x0004
#define DSS_NORMAL 0x0000
#define DSS_UNION 0x0010
#define DSS_DISABLED 0x0020
#define DSS_MONO 0x0080
#define DSS_HIDEPREFIX 0x0200
#define DSS_PREFIXONLY 0x0400
#define DSS_RIGHT 0x8000
typedef BOOL(CALLBACK* DRAWSTATEPROC)(HDC hdc, LPARAM lData, WPARAM wData, int cx, int cy);

// The colour passed to ExtFloodFill is then the boundary at which filling stops; with
// FLOODFILLSURFACE it is the colour of the area to be replaced.
#define FLOODFILLBORDER 0
#define FLOODFILLSURFACE 1

// ---- Device contexts ------------------------------------------------------------------------------------
HDC CreateCompatibleDC(HDC hdc);
// A device context for a named device: "DISPLAY" gives a screen DC; others fail (printing is elsewhere).
HDC CreateDCA(LPCSTR pszDriver, LPCSTR pszDevice, LPCSTR pszPort, const void* pdm);
HDC CreateICA(LPCSTR pszDriver, LPCSTR pszDevice, LPCSTR pszPort, const void* pdm);
BOOL DeleteDC(HDC hdc);
// Screen DC for GetDC(NULL) / GetWindowDC(NULL); window DCs come from the window layer.
HDC GdiGetScreenDC();
int GdiReleaseDC(HDC hdc);
int SaveDC(HDC hdc);
// A negative level counts back from the latest save, so -1 undoes the last SaveDC. Restoring to an
// older level discards the saves made after it.
BOOL RestoreDC(HDC hdc, int nSavedDC);
int GetDeviceCaps(HDC hdc, int index);
// Returns the object it replaces. Select that one back before deleting your own, because
// DeleteObject refuses objects that are still selected.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);
BOOL GdiFlush();

COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);
int SetTextCharacterExtra(HDC hdc, int extra);
int GetTextCharacterExtra(HDC hdc);
int SetROP2(HDC hdc, int rop2);
int GetROP2(HDC hdc);
int SetStretchBltMode(HDC hdc, int mode);
int GetStretchBltMode(HDC hdc);
int SetPolyFillMode(HDC hdc, int mode);
int GetPolyFillMode(HDC hdc);
int SetArcDirection(HDC hdc, int dir);
int GetArcDirection(HDC hdc);
BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT old);
BOOL GetBrushOrgEx(HDC hdc, LPPOINT pt);
COLORREF SetDCBrushColor(HDC hdc, COLORREF color);
COLORREF SetDCPenColor(HDC hdc, COLORREF color);
BOOL GetCurrentPositionEx(HDC hdc, LPPOINT pt);

// Mapping modes and transforms
int SetMapMode(HDC hdc, int mode);
int GetMapMode(HDC hdc);
BOOL SetWindowExtEx(HDC hdc, int x, int y, LPSIZE old);
BOOL SetViewportExtEx(HDC hdc, int x, int y, LPSIZE old);
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old);
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old);
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, LPPOINT old);
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT old);
BOOL ScaleWindowExtEx(HDC hdc, int xn, int xd, int yn, int yd, LPSIZE old);
BOOL ScaleViewportExtEx(HDC hdc, int xn, int xd, int yn, int yd, LPSIZE old);
BOOL GetWindowExtEx(HDC hdc, LPSIZE sz);
BOOL GetViewportExtEx(HDC hdc, LPSIZE sz);
BOOL GetWindowOrgEx(HDC hdc, LPPOINT pt);
BOOL GetViewportOrgEx(HDC hdc, LPPOINT pt);
// Converts the points in place, as DPtoLP does in the other direction; keep a copy if the input is
// needed again.
BOOL LPtoDP(HDC hdc, LPPOINT pts, int n);
BOOL DPtoLP(HDC hdc, LPPOINT pts, int n);
int SetGraphicsMode(HDC hdc, int mode);
int GetGraphicsMode(HDC hdc);
BOOL SetWorldTransform(HDC hdc, const XFORM* xf);
BOOL GetWorldTransform(HDC hdc, LPXFORM xf);
BOOL ModifyWorldTransform(HDC hdc, const XFORM* xf, DWORD mode);
// The result applies a first and then b; swapping them changes the outcome as soon as scaling or
// rotation meets a translation.
BOOL CombineTransform(LPXFORM out, const XFORM* a, const XFORM* b);

// Clipping (regions are in device coordinates; rectangles of the *ClipRect calls are logical)
int SelectClipRgn(HDC hdc, HRGN rgn);
int ExtSelectClipRgn(HDC hdc, HRGN rgn, int mode);
int ExcludeClipRect(HDC hdc, int l, int t, int r, int b);
int IntersectClipRect(HDC hdc, int l, int t, int r, int b);
int OffsetClipRgn(HDC hdc, int dx, int dy);
int GetClipRgn(HDC hdc, HRGN rgn);  // 1 and the region's copy, 0 when there is no clip region, -1 on error
int GetClipBox(HDC hdc, LPRECT rc);
BOOL RectVisible(HDC hdc, const RECT* rc);
BOOL PtVisible(HDC hdc, int x, int y);
int SelectClipPath(HDC hdc, int mode);

// Paths
BOOL BeginPath(HDC hdc);
BOOL EndPath(HDC hdc);
BOOL AbortPath(HDC hdc);
BOOL CloseFigure(HDC hdc);
HRGN PathToRegion(HDC hdc);
BOOL FillPath(HDC hdc);
BOOL StrokePath(HDC hdc);
// Not the same as FillPath followed by StrokePath, since the first of those two calls uses up the
// path.
BOOL StrokeAndFillPath(HDC hdc);
BOOL FlattenPath(HDC hdc);

// ---- Objects ------------------------------------------------------------------------------------------
HGDIOBJ GetStockObject(int index);
BOOL DeleteObject(HGDIOBJ h);
int GetObjectA(HANDLE h, int size, LPVOID out);
inline int GetObject(HANDLE h, int size, LPVOID out) { return GetObjectA(h, size, out); }
DWORD GetObjectType(HGDIOBJ h);
BOOL UnrealizeObject(HGDIOBJ h);

HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* lp);
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* lb, DWORD nStyle, const DWORD* styles);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
HBRUSH CreatePatternBrush(HBITMAP hbm);
HBRUSH CreateBrushIndirect(const LOGBRUSH* lb);
HBRUSH CreateDIBPatternBrushPt(const void* packedDib, UINT usage);
// Fonts: the object holds the LOGFONTA; the text functions realise it.
HFONT CreateFontIndirectA(const LOGFONTA* lf);
inline HFONT CreateFontIndirect(const LOGFONTA* lf) { return CreateFontIndirectA(lf); }
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCSTR face);
inline HFONT CreateFont(int h, int w, int e, int o, int wt, DWORD it, DWORD ul, DWORD so, DWORD cs, DWORD op,
                        DWORD cp, DWORD q, DWORD pf, LPCSTR face) {
  return CreateFontA(h, w, e, o, wt, it, ul, so, cs, op, cp, q, pf, face);
}

HPALETTE CreatePalette(const LOGPALETTE* lp);
HPALETTE CreateHalftonePalette(HDC hdc);
HPALETTE SelectPalette(HDC hdc, HPALETTE pal, BOOL forceBackground);
UINT RealizePalette(HDC hdc);
UINT GetPaletteEntries(HPALETTE pal, UINT start, UINT n, LPPALETTEENTRY out);
UINT SetPaletteEntries(HPALETTE pal, UINT start, UINT n, const PALETTEENTRY* in);
UINT GetNearestPaletteIndex(HPALETTE pal, COLORREF color);
COLORREF GetNearestColor(HDC hdc, COLORREF color);
UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT n, LPPALETTEENTRY out);

// ---- Bitmaps ---------------------------------------------------------------------------------------------
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits);
HBITMAP CreateBitmapIndirect(const BITMAP* bm);
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
HBITMAP CreateDiscardableBitmap(HDC hdc, int width, int height);
// The pointer handed back through bits belongs to the bitmap and ends with it; the caller must not
// free it.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* bmi, UINT usage, void** bits, HANDLE section, DWORD offset);
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* bih, DWORD init, const void* bits, const BITMAPINFO* bmi,
                       UINT usage);
int GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO bmi, UINT usage);
int SetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT lines, const void* bits, const BITMAPINFO* bmi, UINT usage);
int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD w, DWORD h, int xSrc, int ySrc, UINT startScan,
                      UINT lines, const void* bits, const BITMAPINFO* bmi, UINT usage);
int StretchDIBits(HDC hdc, int xDest, int yDest, int wDest, int hDest, int xSrc, int ySrc, int wSrc, int hSrc,
                  const void* bits, const BITMAPINFO* bmi, UINT usage, DWORD rop);
LONG GetBitmapBits(HBITMAP hbm, LONG cb, LPVOID bits);
LONG SetBitmapBits(HBITMAP hbm, DWORD cb, const void* bits);
BOOL GetBitmapDimensionEx(HBITMAP hbm, LPSIZE sz);
BOOL SetBitmapDimensionEx(HBITMAP hbm, int w, int h, LPSIZE old);

// ---- Raster operations ---------------------------------------------------------------------------------
BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int xSrc, int ySrc, DWORD rop);
BOOL StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int xSrc, int ySrc, int wSrc, int hSrc, DWORD rop);
BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop);
BOOL MaskBlt(HDC dst, int x, int y, int w, int h, HDC src, int xSrc, int ySrc, HBITMAP mask, int xMask, int yMask,
             DWORD rop4);
BOOL TransparentBlt(HDC dst, int x, int y, int w, int h, HDC src, int xSrc, int ySrc, int wSrc, int hSrc,
                    UINT transparent);
BOOL AlphaBlend(HDC dst, int x, int y, int w, int h, HDC src, int xSrc, int ySrc, int wSrc, int hSrc,
                BLENDFUNCTION blend);
BOOL GradientFill(HDC hdc, PTRIVERTEX v, ULONG nv, void* mesh, ULONG nm, ULONG mode);

// ---- Drawing ----------------------------------------------------------------------------------------------
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old);
// Draws up to the end point but leaves that pixel out, so joined lines do not hit a shared pixel
// twice, which matters with R2_XORPEN.
BOOL LineTo(HDC hdc, int x, int y);
BOOL Polyline(HDC hdc, const POINT* pts, int n);
BOOL PolylineTo(HDC hdc, const POINT* pts, DWORD n);
BOOL PolyPolyline(HDC hdc, const POINT* pts, const DWORD* counts, DWORD n);
BOOL Polygon(HDC hdc, const POINT* pts, int n);
BOOL PolyPolygon(HDC hdc, const POINT* pts, const INT* counts, int n);
BOOL PolyBezier(HDC hdc, const POINT* pts, DWORD n);
// The current position is the first control point, so n must be a multiple of 3; PolyBezier
// carries its own start and needs 3k + 1 points.
BOOL PolyBezierTo(HDC hdc, const POINT* pts, DWORD n);
BOOL Rectangle(HDC hdc, int l, int t, int r, int b);
BOOL RoundRect(HDC hdc, int l, int t, int r, int b, int w, int h);
BOOL Ellipse(HDC hdc, int l, int t, int r, int b);
BOOL Arc(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye);
BOOL ArcTo(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye);
BOOL Pie(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye);
BOOL Chord(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye);
BOOL AngleArc(HDC hdc, int x, int y, DWORD r, FLOAT start, FLOAT sweep);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC hdc, int x, int y);
int FillRect(HDC hdc, const RECT* rc, HBRUSH br);  // br may also be (HBRUSH)(COLOR_xxx + 1)
int FrameRect(HDC hdc, const RECT* rc, HBRUSH br);
BOOL InvertRect(HDC hdc, const RECT* rc);
BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH br);
BOOL FrameRgn(HDC hdc, HRGN rgn, HBRUSH br, int w, int h);
BOOL InvertRgn(HDC hdc, HRGN rgn);
BOOL PaintRgn(HDC hdc, HRGN rgn);
// Drawn with XOR, so a second call with the same rectangle removes it. Calls must be paired with
// an unchanged rectangle.
BOOL DrawFocusRect(HDC hdc, const RECT* rc);
BOOL DrawEdge(HDC hdc, LPRECT rc, UINT edge, UINT flags);
BOOL DrawFrameControl(HDC hdc, LPRECT rc, UINT type, UINT state);
BOOL ExtFloodFill(HDC hdc, int x, int y, COLORREF color, UINT type);
BOOL FloodFill(HDC hdc, int x, int y, COLORREF color);

// Icons and cursors: a colour bitmap and a mask bitmap (1 bpp, set bits are transparent).
HICON CreateIconIndirect(PICONINFO info);
// The two bitmaps it returns are new ones that the caller has to delete.
BOOL GetIconInfo(HICON icon, PICONINFO info);
HICON CopyIcon(HICON icon);
BOOL DestroyIcon(HICON icon);
BOOL DestroyCursor(HCURSOR cursor);
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flicker, UINT flags);
HANDLE CopyImage(HANDLE h, UINT type, int cx, int cy, UINT flags);
BOOL DrawStateA(HDC hdc, HBRUSH br, DRAWSTATEPROC proc, LPARAM data, WPARAM wdata, int x, int y, int cx, int cy,
                UINT flags);
inline BOOL DrawState(HDC hdc, HBRUSH br, DRAWSTATEPROC proc, LPARAM data, WPARAM wdata, int x, int y, int cx,
                      int cy, UINT flags) {
  return DrawStateA(hdc, br, proc, data, wdata, x, y, cx, cy, flags);
}

// ---- Regions ------------------------------------------------------------------------------------------------
HRGN CreateRectRgn(int l, int t, int r, int b);
HRGN CreateRectRgnIndirect(const RECT* rc);
HRGN CreateEllipticRgn(int l, int t, int r, int b);
HRGN CreateEllipticRgnIndirect(const RECT* rc);
HRGN CreateRoundRectRgn(int l, int t, int r, int b, int w, int h);
HRGN CreatePolygonRgn(const POINT* pts, int n, int mode);
HRGN CreatePolyPolygonRgn(const POINT* pts, const INT* counts, int n, int mode);
HRGN ExtCreateRegion(const XFORM* xf, DWORD size, const RGNDATA* data);
// The destination must be an existing region whose contents are replaced; it may also be one of
// the sources.
int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode);
int OffsetRgn(HRGN rgn, int dx, int dy);
BOOL PtInRegion(HRGN rgn, int x, int y);
BOOL RectInRegion(HRGN rgn, const RECT* rc);
BOOL EqualRgn(HRGN a, HRGN b);
int GetRgnBox(HRGN rgn, LPRECT rc);
DWORD GetRegionData(HRGN rgn, DWORD size, LPRGNDATA data);
BOOL SetRectRgn(HRGN rgn, int l, int t, int r, int b);
