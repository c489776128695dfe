// CDrawObject_Geometry_Picture: a raster or vector picture inside a document (type id 994).
//
// The picture keeps the bytes of its file exactly as read (they are what the document stores)
// together with the file-name extension, and a decoded image for drawing. It is a framed shape:
// its frame is the four corner points, (0,0) (w,0) (w,h) (0,h) relative to the object's
// rectangle, dragged like every framed shape's (never below 3 mm a side) and turned in its
// points; loading bytes gives the frame the picture's natural size (pixels at the picture's
// resolution, in 0.01 mm). Enhanced and Windows metafiles are decoded and drawn as vectors.
//
// Property chunk 2151 (the picture's whole stored record):
//   extension   short string (model/shortstring.h)
//   data size   u32
//   data        data-size bytes
// Property chunk 2152, written after it only when a mirror flag is set (an unmirrored picture
// stores chunk 2151 alone):
//   mirror horizontally  u8 0/1
//   mirror vertically    u8 0/1
#pragma once

#include "model/objecttypeid.h"
#include "objects/shapes/rectshapeobject.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

namespace Gdiplus {
class Image;
}  // namespace Gdiplus

enum : WORD { PICTURE_CHUNK_DATA = 2151, PICTURE_CHUNK_MIRROR = 2152 };
enum : int {
  PICTURE_TYPE_ID = ObjectTypeId::Geometry_Picture,
  PICTURE_NEW_WIDTH = 6000,   // 60 mm: the frame of a new picture
  PICTURE_NEW_HEIGHT = 4000,  // 40 mm
};

class CDrawObject_Geometry_Picture : public CDrawObject_Basic_RectShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Picture)
 public:
  // A new picture: four points, a 6000 x 4000 frame, no bytes, no image.
  CDrawObject_Geometry_Picture();
  // An empty picture (no bytes, no image, empty extension) with the given frame (0.01 mm).
  CDrawObject_Geometry_Picture(int nPointCount, int nWidth, int nHeight);
  ~CDrawObject_Geometry_Picture() override;

  // ---- Object operations ----

  int GetObjectType() const override;
  // The geometry copy, then the extension, an own copy of the bytes, a clone of the image
  // (none when the source has none) and both mirror flags.
  void CopyFrom(const CDrawObject* pSource) override;
  // The picture open dialog (objects/geometry/picturedialogs.h); FALSE (the engine discards
  // the object) when cancelled or when the chosen file does not load.
  BOOL InitAfterInsert(const int* pFontSize) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  // The picture's own bytes (*pFlag 0: they stay the picture's and must not be freed), its
  // extension (GetExtension) and the object's width and height. FALSE without bytes.
  BOOL GetPictureData(BYTE** ppData, DWORD* pSize, BOOL* pFlag, CString* pExtension, int* pWidth,
                      int* pHeight) override;
  // Frame only while drag feedback is drawn or without bytes; otherwise the image into the
  // frame, mirrored by the mirror flags.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CDrawObject_Basic_RectShapeObject::Draw;

  // ---- Operations of its own ----

  // Reads the whole file, keeps its bytes and its extension (with the dot), then decodes
  // (LoadFromMemory). A file that cannot be opened shows "图片文件无法打开！" and gives FALSE.
  virtual BOOL LoadFromFile(LPCSTR pszPath);
  // Keeps a copy of the bytes (unless they are already the picture's own) and decodes them;
  // the frame takes the picture's natural size. FALSE when they do not decode: the bytes are
  // kept, the frame is left as it was.
  virtual BOOL LoadFromMemory(const BYTE* pData, DWORD nSize);
  // Rotates by a rotate-flip code (1 = 90, 2 = 180, 3 = 270 degrees clockwise) and
  // re-encodes the bytes in the picture's own format; 1 and 3 re-proportion the frame. JPEG
  // data whose size is whole coding units is turned in its coded blocks and loses nothing;
  // other JPEG data is coded again at high quality.
  // FALSE with nothing changed when the format has no encoder or the rotation fails.
  virtual BOOL RotateFlip(int nType);

  // ---- Accessors ----

  const BYTE* GetData() const { return m_pData; }
  DWORD GetDataSize() const { return m_nDataSize; }
  const CString& GetExtension() const { return m_strExtension; }
  // The creators that have no file name set their own form (".BMP", ".EMF", ...).
  void SetExtension(LPCSTR pszExtension) { m_strExtension = pszExtension; }
  // The decoded image, null when none.
  Gdiplus::Image* GetImage() const { return m_pImage; }
  BOOL IsMirroredHorizontally() const { return m_bMirrorX != 0; }
  BOOL IsMirroredVertically() const { return m_bMirrorY != 0; }
  void SetMirrorHorizontally(BOOL b) { m_bMirrorX = b ? 1 : 0; }
  void SetMirrorVertically(BOOL b) { m_bMirrorY = b ? 1 : 0; }

  // ---- Fields, in order ----

  Gdiplus::Image* m_pImage;  // owned, null until the bytes decode
  DWORD m_nDataSize;
  BYTE* m_pData;             // owned (new[]), null when none
  CString m_strExtension;
  BYTE m_bMirrorX;
  BYTE m_bMirrorY;

  // The four corner points and the object's width and height (previews fit a picture into
  // their area with it).
  void SetFrameSize(int nWidth, int nHeight);

 protected:
  // Drops the bytes and the image.
  void FreeData();

 private:
  BOOL m_bCopying;  // CopyFrom is running: the root's chunk copy leaves bytes and image alone
};
