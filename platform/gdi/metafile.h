// Enhanced metafiles (EMF) and Windows metafiles (WMF): recording drawing into an EMF,
// reading, writing, copying and playing both formats, and rendering either to a picture.
//
// Metafiles come from other programs (pasted or inserted pictures), so reading is
// defensive: a record of an unknown type is skipped, a record whose size field is wrong
// (below the minimum, not a multiple of 4 for EMF, past the end of data) stops playback at
// that point, and every parameter is read inside the record's own bytes.
//
// All data is little-endian and read or written field by field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/types.h"
#include "platform/gdi/imagecodec.h"

// ---- Enhanced metafile records ----------------------------------------------------------------
#define EMR_HEADER 1
#define EMR_POLYBEZIER 2
#define EMR_POLYGON 3
#define EMR_POLYLINE 4
#define EMR_POLYBEZIERTO 5
#define EMR_POLYLINETO 6
#define EMR_POLYPOLYLINE 7
#define EMR_POLYPOLYGON 8
#define EMR_SETWINDOWEXTEX 9
#define EMR_SETWINDOWORGEX 10
#define EMR_SETVIEWPORTEXTEX 11
#define EMR_SETVIEWPORTORGEX 12
#define EMR_SETBRUSHORGEX 13
#define EMR_EOF 14
#define EMR_SETPIXELV 15
#define EMR_SETMAPPERFLAGS 16
#define EMR_SETMAPMODE 17
#define EMR_SETBKMODE 18
#define EMR_SETPOLYFILLMODE 19
#define EMR_SETROP2 20
#define EMR_SETSTRETCHBLTMODE 21
#define EMR_SETTEXTALIGN 22
#define EMR_SETTEXTCOLOR 24
#define EMR_SETBKCOLOR 25
#define EMR_OFFSETCLIPRGN 26
#define EMR_MOVETOEX 27
#define EMR_EXCLUDECLIPRECT 29
#define EMR_INTERSECTCLIPRECT 30
#define EMR_SCALEVIEWPORTEXTEX 31
#define EMR_SCALEWINDOWEXTEX 32
#define EMR_SAVEDC 33
#define EMR_RESTOREDC 34
#define EMR_SETWORLDTRANSFORM 35
#define EMR_MODIFYWORLDTRANSFORM 36
#define EMR_SELECTOBJECT 37
#define EMR_CREATEPEN 38
#define EMR_CREATEBRUSHINDIRECT 39
#define EMR_DELETEOBJECT 40
#define EMR_ANGLEARC 41
#define EMR_ELLIPSE 42
#define EMR_RECTANGLE 43
#define EMR_ROUNDRECT 44
#define EMR_ARC 45
#define EMR_CHORD 46
#define EMR_PIE 47
#define EMR_SELECTPALETTE 48
#define EMR_CREATEPALETTE 49
#define EMR_REALIZEPALETTE 52
#define EMR_LINETO 54
#define EMR_ARCTO 55
#define EMR_SETARCDIRECTION 57
#define EMR_SETMITERLIMIT 58
#define EMR_BEGINPATH 59
#define EMR_ENDPATH 60
#define EMR_CLOSEFIGURE 61
#define EMR_FILLPATH 62
#define EMR_STROKEANDFILLPATH 63
#define EMR_STROKEPATH 64
#define EMR_FLATTENPATH 65
#define EMR_SELECTCLIPPATH 67
#define EMR_ABORTPATH 68
#define EMR_GDICOMMENT 70
#define EMR_FILLRGN 71
#define EMR_FRAMERGN 72
#define EMR_INVERTRGN 73
#define EMR_PAINTRGN 74
#define EMR_EXTSELECTCLIPRGN 75
#define EMR_BITBLT 76
#define EMR_STRETCHBLT 77
#define EMR_MASKBLT 78
#define EMR_PLGBLT 79
#define EMR_SETDIBITSTODEVICE 80
#define EMR_STRETCHDIBITS 81
#define EMR_EXTCREATEFONTINDIRECTW 82
#define EMR_EXTTEXTOUTA 83
#define EMR_EXTTEXTOUTW 84
#define EMR_POLYBEZIER16 85
#define EMR_POLYGON16 86
#define EMR_POLYLINE16 87
#define EMR_POLYBEZIERTO16 88
#define EMR_POLYLINETO16 89
#define EMR_POLYPOLYLINE16 90
#define EMR_POLYPOLYGON16 91
#define EMR_CREATEMONOBRUSH 93
#define EMR_CREATEDIBPATTERNBRUSHPT 94
#define EMR_EXTCREATEPEN 95
#define EMR_ALPHABLEND 114

#define ENHMETA_SIGNATURE 0x464D4520u  // " EMF"
#define ENHMETA_STOCK_OBJECT 0x80000000u
#define MWT_SET 4  // ModifyWorldTransform mode kept by metafiles: replace the transform

// Header of an enhanced metafile (the first record), as GetEnhMetaFileHeader fills it.
struct tagENHMETAHEADER {
  DWORD iType;           // EMR_HEADER
  DWORD nSize;           // bytes of this record, description included
  RECTL rclBounds;       // inclusive bounds of the drawing, in reference-device pixels
  RECTL rclFrame;        // inclusive picture frame, in 0.01 mm
  DWORD dSignature;      // ENHMETA_SIGNATURE
  DWORD nVersion;        // 0x10000
  DWORD nBytes;          // size of the whole metafile
  DWORD nRecords;        // records, header and EOF included
  WORD nHandles;         // object table entries, index 0 reserved
  WORD sReserved;
  DWORD nDescription;    // UTF-16 characters of the description, 0 when none
  DWORD offDescription;
  DWORD nPalEntries;
  SIZEL szlDevice;       // reference device in pixels
  SIZEL szlMillimeters;  // reference device in millimetres
  DWORD cbPixelFormat;
  DWORD offPixelFormat;
  DWORD bOpenGL;
  SIZEL szlMicrometers;
};
typedef tagENHMETAHEADER ENHMETAHEADER;
typedef ENHMETAHEADER* LPENHMETAHEADER;

// ---- Windows metafile records -----------------------------------------------------------------
#define META_SETBKCOLOR 0x0201
#define META_SETBKMODE 0x0102
#define META_SETMAPMODE 0x0103
#define META_SETROP2 0x0104
#define META_SETPOLYFILLMODE 0x0106
#define META_SETSTRETCHBLTMODE 0x0107
#define META_SETTEXTCOLOR 0x0209
#define META_SETWINDOWORG 0x020B
#define META_SETWINDOWEXT 0x020C
#define META_SETVIEWPORTORG 0x020D
#define META_SETVIEWPORTEXT 0x020E
#define META_OFFSETWINDOWORG 0x020F
#define META_LINETO 0x0213
#define META_MOVETO 0x0214
#define META_EXCLUDECLIPRECT 0x0415
#define META_INTERSECTCLIPRECT 0x0416
#define META_ARC 0x0817
#define META_ELLIPSE 0x0418
#define META_PIE 0x081A
#define META_RECTANGLE 0x041B
#define META_ROUNDRECT 0x061C
#define META_SAVEDC 0x001E
#define META_SETPIXEL 0x041F
#define META_TEXTOUT 0x0521
#define META_POLYGON 0x0324
#define META_POLYLINE 0x0325
#define META_ESCAPE 0x0626
#define META_RESTOREDC 0x0127
#define META_SELECTOBJECT 0x012D
#define META_SETTEXTALIGN 0x012E
#define META_CHORD 0x0830
#define META_EXTTEXTOUT 0x0A32
#define META_SETDIBTODEV 0x0D33
#define META_POLYPOLYGON 0x0538
#define META_DIBBITBLT 0x0940
#define META_DIBSTRETCHBLT 0x0B41
#define META_DELETEOBJECT 0x01F0
#define META_CREATEPALETTE 0x00F7
#define META_CREATEPENINDIRECT 0x02FA
#define META_CREATEFONTINDIRECT 0x02FB
#define META_CREATEBRUSHINDIRECT 0x02FC
#define META_CREATEREGION 0x06FF
#define META_STRETCHDIB 0x0F43
#define META_SELECTPALETTE 0x0234
#define META_REALIZEPALETTE 0x0035
#define META_PATBLT 0x061D
#define META_DIBCREATEPATTERNBRUSH 0x0142

#define WMF_PLACEABLE_KEY 0x9AC6CDD7u

struct tagMETAFILEPICT {
  LONG mm;
  LONG xExt;
  LONG yExt;
  HMETAFILE hMF;
};
typedef tagMETAFILEPICT METAFILEPICT;
typedef METAFILEPICT* LPMETAFILEPICT;

// ---- Enhanced metafile functions ---------------------------------------------------------------

// A DC whose drawing is recorded. hdcRef is the reference device (NULL: the screen);
// lpFilename, when not NULL, is where CloseEnhMetaFile writes the metafile; lpRect is the
// picture frame in 0.01 mm (NULL: the bounds of what is drawn); lpDescription is the
// application name and picture title separated by a NUL and ended by two NULs (GBK).
HDC CreateEnhMetaFileA(HDC hdcRef, LPCSTR lpFilename, const RECT* lpRect, LPCSTR lpDescription);
// Ends recording and deletes the DC; NULL when the DC is no metafile DC or the file cannot
// be written.
HENHMETAFILE CloseEnhMetaFile(HDC hdc);
// A copy in memory (lpFileName NULL) or written to a file.
HENHMETAFILE CopyEnhMetaFileA(HENHMETAFILE hemf, LPCSTR lpFileName);
HENHMETAFILE GetEnhMetaFileA(LPCSTR lpName);
HENHMETAFILE SetEnhMetaFileBits(UINT nSize, const BYTE* pb);
// Size of the metafile; with a buffer, copies it when the buffer is large enough (else 0).
UINT GetEnhMetaFileBits(HENHMETAFILE hemf, UINT nSize, LPBYTE pbBuffer);
UINT GetEnhMetaFileHeader(HENHMETAFILE hemf, UINT nSize, LPENHMETAHEADER peh);
UINT GetEnhMetaFileDescriptionA(HENHMETAFILE hemf, UINT cchBuffer, LPSTR lpDescription);
BOOL DeleteEnhMetaFile(HENHMETAFILE hemf);
// Plays the records so that the picture frame fills lpRect (logical coordinates of hdc).
// Unknown records are skipped; a damaged record ends playback (the function then returns
// FALSE, having drawn what came before it).
BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE hemf, const RECT* lpRect);

// ---- Windows metafile functions ----------------------------------------------------------------

// From the bytes of a metafile: a standard one, or a placeable one (its 22-byte header is
// skipped; GetMetaFileA and SetMetaFileBitsEx accept both).
HMETAFILE SetMetaFileBitsEx(UINT cbBuffer, const BYTE* lpData);
HMETAFILE GetMetaFileA(LPCSTR lpName);
UINT GetMetaFileBitsEx(HMETAFILE hmf, UINT cbBuffer, LPVOID lpData);
// Plays into the DC's current mapping: the metafile's window origin and extent records set
// the DC's window, the caller sets the viewport.
BOOL PlayMetaFile(HDC hdc, HMETAFILE hmf);
BOOL DeleteMetaFile(HMETAFILE hmf);

// ---- Metafile data ---------------------------------------------------------------------------

// One EMF record as stored: type, total size, and its bytes (the 8-byte prefix included).
struct EmfRecord {
  DWORD type = 0;
  DWORD size = 0;
  const BYTE* data = nullptr;
};

// Walks the records of an EMF in memory, from the header on. Next() stops (false) after
// EMR_EOF, at the end of data, or at a damaged record; Damaged() tells the last case.
class EmfRecordReader {
 public:
  EmfRecordReader(const BYTE* data, size_t size) : m_p(data), m_n(size) {}
  bool Next(EmfRecord& rec);
  bool Damaged() const { return m_damaged; }

 private:
  const BYTE* m_p;
  size_t m_n;
  size_t m_pos = 0;
  bool m_done = false;
  bool m_damaged = false;
};

// Checks an EMF header and fills `header` (field by field); false when the data is no
// enhanced metafile. `size` is the number of bytes at `data`.
bool ParseEnhMetaHeader(const BYTE* data, size_t size, ENHMETAHEADER& header);

// Builds the bytes of an EMF record by record. The header record and EMR_EOF are written by
// Finish(), which also counts records and bytes.
class EmfWriter {
 public:
  // Parameter bytes of one record (after type and size), appended field by field.
  struct Params {
    std::vector<BYTE> b;
    Params& U32(DWORD v);
    Params& I32(LONG v) { return U32(DWORD(v)); }
    Params& F32(float v);
    Params& Rect(const RECT& r) { return I32(r.left).I32(r.top).I32(r.right).I32(r.bottom); }
    Params& Point(LONG x, LONG y) { return I32(x).I32(y); }
    Params& Bytes(const void* p, size_t n);
    Params& Pad4();
  };
  void Add(DWORD type, const Params& params);
  void Add(DWORD type) { Add(type, Params()); }
  size_t RecordCount() const { return m_records; }
  // The complete metafile. `description` is UTF-16 including its NUL separators.
  std::vector<BYTE> Finish(const RECTL& bounds, const RECTL& frame, SIZEL devicePixels, SIZEL deviceMm,
                           WORD handles, const std::u16string& description) const;

 private:
  std::vector<BYTE> m_body;  // records after the header
  size_t m_records = 0;
};

// Kind of metafile the bytes hold, by signature: ImageFormat::Emf, ImageFormat::Wmf or
// ImageFormat::Unknown.
ImageFormat DetectMetafile(const void* data, size_t size);

// Renders an EMF, or a WMF (placeable or standard), to a picture of width x height pixels,
// its frame (EMF) or bounding box (placeable WMF) filling the picture. Pixels the metafile
// does not paint stay transparent. The picture's resolution is the metafile's own (frame
// size, or the placeable header's units per inch), 96 otherwise.
ImageStatus RenderMetafileToImage(const void* data, size_t size, int width, int height, DecodedImage& out);
// The natural size of a metafile in pixels at 96 dots per inch (frame or bounding box); false
// when the bytes are no metafile.
bool GetMetafileNaturalSize(const void* data, size_t size, SIZE& pixels);
