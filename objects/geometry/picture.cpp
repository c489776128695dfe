#include "objects/geometry/picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/paibanarea.h"
#include "model/shortstring.h"
#include "objects/geometry/picturedialogs.h"
#include "platform/core/com.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/globalmem.h"
#include "platform/core/msgbox.h"
#include "platform/gdi/gdiplus.h"
#include "platform/gdi/imagecodec.h"

IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Picture, CDrawObject_Basic_RectShapeObject)

namespace {

const char kOpenFilter[] =
    "所有图片 (*.BMP;*.DIB;*.WMF;*.EMF;*.JPG;*.JPEG;*.GIF;*.PNG;*.TIF;*.TIFF;*.ICO)|"
    "*.BMP;*.DIB;*.WMF;*.EMF;*.JPG;*.JPEG;*.GIF;*.PNG;*.TIF;*.TIFF;*.ICO|"
    "Windows 位图文件 (*.BMP;*.DIB)|*.BMP;*.DIB|"
    "Windows 图元文件 (*.WMF)|*.WMF|"
    "增强型图元文件 (*.EMF)|*.EMF|"
    "JPEG文件交换格式 (*.JPG;*.JPEG)|*.JPG;*.JPEG|"
    "GIF图形交换格式 (*.GIF)|*.GIF|"
    "可移植网络图形 (*.PNG)|*.PNG|"
    "标记图像文件 (*.TIF;*.TIFF)|*.TIF;*.TIFF|"
    "图标文件 (*.ICO)|*.ICO|"
    "所有文件 (*.*)|*.*||";

// Largest picture file taken into memory; the stored size is a 32-bit count and the
// decoders refuse far smaller pictures anyway.
constexpr ULONGLONG kMaxPictureBytes = 0x40000000;  // 1 GiB

// The extension of a GBK path, dot included ("" when the name has none). Trail bytes of
// double-byte characters can equal '\\' or '.', so the path is walked character by character.
CString PathExtension(LPCSTR pszPath) {
  int nDot = -1;
  const int n = (int)std::strlen(pszPath);
  for (int i = 0; i < n; ++i) {
    const BYTE c = (BYTE)pszPath[i];
    if (IsDBCSLeadByte(c) && i + 1 < n) {
      ++i;
      continue;
    }
    if (c == '\\' || c == '/' || c == ':')
      nDot = -1;
    else if (c == '.')
      nDot = i;
  }
  return nDot < 0 ? CString() : CString(pszPath + nDot);
}

// The MIME type of the encoder that writes pictures with this extension, null when none.
const char16_t* EncoderMimeType(const CString& strExtension) {
  struct Row {
    const char* ext;
    const char16_t* mime;
  };
  static const Row kRows[] = {
      {".bmp", u"image/bmp"},  {".jpg", u"image/jpeg"},  {".jpeg", u"image/jpeg"}, {".gif", u"image/gif"},
      {".tif", u"image/tiff"}, {".tiff", u"image/tiff"}, {".png", u"image/png"},   {".emf", u"image/x-emf"},
      {".ico", u"image/x-icon"},
  };
  for (const Row& row : kRows)
    if (strExtension.CompareNoCase(row.ext) == 0) return row.mime;
  return nullptr;
}

bool SameWide(const WCHAR* a, const char16_t* b) {
  if (a == nullptr || b == nullptr) return false;
  while (*a != 0 && *a == *b) {
    ++a;
    ++b;
  }
  return *a == *b;
}

// The class id of the installed encoder for a MIME type.
bool FindEncoder(const char16_t* pszMime, CLSID* pClsid) {
  UINT nCount = 0, nSize = 0;
  if (pszMime == nullptr || Gdiplus::GetImageEncodersSize(&nCount, &nSize) != Gdiplus::Ok || nCount == 0 ||
      nSize == 0)
    return false;
  std::vector<BYTE> buffer(nSize);
  Gdiplus::ImageCodecInfo* pInfo = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  if (Gdiplus::GetImageEncoders(nCount, nSize, pInfo) != Gdiplus::Ok) return false;
  for (UINT i = 0; i < nCount; ++i) {
    if (SameWide(pInfo[i].MimeType, pszMime)) {
      *pClsid = pInfo[i].Clsid;
      return true;
    }
  }
  return false;
}

// Decodes picture bytes through a stream on a movable global block (the stream frees the
// block). Null when the block cannot be had or the bytes give no picture.
Gdiplus::Image* DecodeImage(const BYTE* pData, DWORD nSize, bool* pNoMemory) {
  *pNoMemory = false;
  HGLOBAL hBlock = GlobalAlloc(GMEM_MOVEABLE, nSize);
  if (hBlock == nullptr) {
    *pNoMemory = true;
    return nullptr;
  }
  if (nSize > 0) {
    void* p = GlobalLock(hBlock);
    if (p == nullptr) {
      GlobalFree(hBlock);
      *pNoMemory = true;
      return nullptr;
    }
    std::memcpy(p, pData, nSize);
    GlobalUnlock(hBlock);
  }
  IStream* pStream = nullptr;
  if (CreateStreamOnHGlobal(hBlock, TRUE, &pStream) != S_OK || pStream == nullptr) {
    GlobalFree(hBlock);
    return nullptr;
  }
  Gdiplus::Image* pImage = Gdiplus::Image::FromStream(pStream);
  pStream->Release();
  if (pImage != nullptr &&
      (pImage->GetLastStatus() != Gdiplus::Ok || pImage->GetHeight() == 0 || pImage->GetWidth() == 0)) {
    delete pImage;
    pImage = nullptr;
  }
  return pImage;
}

// The quality JPEG data is coded again with when it cannot be turned losslessly: high, so
// that repeated turns lose little.
constexpr ULONG kTurnedJpegQuality = 95;

// Encodes an image with the encoder into a new[] block; JPEG at kTurnedJpegQuality.
bool EncodeImage(Gdiplus::Image* pImage, const CLSID& clsid, bool bJpeg, BYTE** ppData, DWORD* pSize) {
  IStream* pStream = nullptr;
  if (CreateStreamOnHGlobal(nullptr, TRUE, &pStream) != S_OK || pStream == nullptr) return false;
  ULONG nQuality = kTurnedJpegQuality;
  Gdiplus::EncoderParameters params{};
  params.Count = 1;
  params.Parameter[0].Guid = Gdiplus::EncoderQuality;
  params.Parameter[0].NumberOfValues = 1;
  params.Parameter[0].Type = Gdiplus::EncoderParameterValueTypeLong;
  params.Parameter[0].Value = &nQuality;
  bool bOk = false;
  if (pImage->Save(pStream, &clsid, bJpeg ? &params : nullptr) == Gdiplus::Ok) {
    STATSTG stat{};
    LARGE_INTEGER zero{};
    if (pStream->Stat(&stat, STATFLAG_NONAME) == S_OK && stat.cbSize.QuadPart > 0 &&
        stat.cbSize.QuadPart <= kMaxPictureBytes && pStream->Seek(zero, STREAM_SEEK_SET, nullptr) == S_OK) {
      const DWORD nSize = (DWORD)stat.cbSize.QuadPart;
      BYTE* pData = new (std::nothrow) BYTE[nSize];
      ULONG nRead = 0;
      if (pData != nullptr && pStream->Read(pData, nSize, &nRead) == S_OK && nRead == nSize) {
        *ppData = pData;
        *pSize = nSize;
        bOk = true;
      } else {
        delete[] pData;
      }
    }
  }
  pStream->Release();
  return bOk;
}

// Natural size in 0.01 mm of n pixels at a resolution: pixels / dpi inches, 1440 twips an
// inch, 2540 / 1440 hundredths of a millimetre a twip, truncated.
LONG NaturalSize(UINT nPixels, double dResolution) {
  if (!(dResolution > 0)) dResolution = 96;
  const double dTwips = nPixels / dResolution * 1440.0;
  // A hair of tolerance keeps exact results such as 2540.0 from truncating to 2539.
  return (LONG)std::min(std::floor(dTwips * 2540.0 / 1440.0 + 1e-7), (double)OBJECT_COORD_LIMIT);
}

LONG Distance(const POINT& a, const POINT& b) {
  const double dx = (double)b.x - a.x, dy = (double)b.y - a.y;
  return (LONG)std::sqrt(dx * dx + dy * dy);
}


// The pictures of the areas' RTF import: a new picture of the bytes, its extension kept with
// the dot as a picture read from a file keeps it.
CDrawObject* MakeAreaPicture(const BYTE* pData, DWORD nSize, LPCSTR pszExtension, int nWidth, int nHeight) {
  auto* pPicture = new CDrawObject_Geometry_Picture;
  if (!pPicture->LoadFromMemory(pData, nSize)) {
    delete pPicture;
    return nullptr;
  }
  CString strExtension = pszExtension;
  if (!strExtension.IsEmpty() && strExtension[0] != '.') strExtension = "." + strExtension;
  pPicture->SetExtension(strExtension);
  if (nWidth > 0 && nHeight > 0) pPicture->SetFrameSize(nWidth, nHeight);
  return pPicture;
}

const bool g_bPictureMakerInstalled = (SetPictureMaker(&MakeAreaPicture), true);

}  // namespace

CDrawObject_Geometry_Picture::CDrawObject_Geometry_Picture()
    : CDrawObject_Geometry_Picture(4, PICTURE_NEW_WIDTH, PICTURE_NEW_HEIGHT) {}

CDrawObject_Geometry_Picture::CDrawObject_Geometry_Picture(int nPointCount, int nWidth, int nHeight)
    : CDrawObject_Basic_RectShapeObject(nPointCount, nWidth, nHeight),
      m_pImage(nullptr),
      m_nDataSize(0),
      m_pData(nullptr),
      m_bMirrorX(0),
      m_bMirrorY(0),
      m_bCopying(FALSE) {
  SetFrameSize(nWidth, nHeight);
}

CDrawObject_Geometry_Picture::~CDrawObject_Geometry_Picture() {
  FreeData();
  delete m_pImage;
  m_pImage = nullptr;
}

void CDrawObject_Geometry_Picture::FreeData() {
  delete[] m_pData;
  m_pData = nullptr;
  m_nDataSize = 0;
}

void CDrawObject_Geometry_Picture::SetFrameSize(int nWidth, int nHeight) {
  if (m_pPoints != nullptr) {
    if (m_nPointCount > 0) m_pPoints[0] = POINT{0, 0};
    if (m_nPointCount > 1) m_pPoints[1] = POINT{nWidth, 0};
    if (m_nPointCount > 2) m_pPoints[2] = POINT{nWidth, nHeight};
    if (m_nPointCount > 3) m_pPoints[3] = POINT{0, nHeight};
  }
  m_nWidth = nWidth;
  m_nHeight = nHeight;
}

int CDrawObject_Geometry_Picture::GetObjectType() const { return PICTURE_TYPE_ID; }

void CDrawObject_Geometry_Picture::CopyFrom(const CDrawObject* pSource) {
  if (pSource == nullptr || pSource == this) return;
  // The root's copy passes the property chunk through LoadProperty; the bytes and the image
  // are copied directly below instead of being decoded a second time.
  m_bCopying = TRUE;
  try {
    CDrawObject_Basic_RectShapeObject::CopyFrom(pSource);
  } catch (...) {
    m_bCopying = FALSE;
    throw;
  }
  m_bCopying = FALSE;
  const CDrawObject_Geometry_Picture* pSrc = dynamic_cast<const CDrawObject_Geometry_Picture*>(pSource);
  if (pSrc == nullptr) return;
  m_strExtension = pSrc->m_strExtension;
  BYTE* pData = nullptr;
  if (pSrc->m_pData != nullptr && pSrc->m_nDataSize > 0) {
    pData = new BYTE[pSrc->m_nDataSize];
    std::memcpy(pData, pSrc->m_pData, pSrc->m_nDataSize);
  }
  FreeData();
  m_pData = pData;
  m_nDataSize = pData != nullptr ? pSrc->m_nDataSize : 0;
  delete m_pImage;
  m_pImage = pSrc->m_pImage != nullptr ? pSrc->m_pImage->Clone() : nullptr;
  m_bMirrorX = pSrc->m_bMirrorX;
  m_bMirrorY = pSrc->m_bMirrorY;
}

BOOL CDrawObject_Geometry_Picture::InitAfterInsert(const int*) {
  CString strPath;
  if (!GetPictureDialogs()->RunOpenPictureDialog(kOpenFilter, strPath)) return FALSE;
  return LoadFromFile(strPath);
}

int CDrawObject_Geometry_Picture::LoadProperty(CFile* pFile, WORD nTag, DWORD) {
  if (nTag == PICTURE_CHUNK_MIRROR) {
    m_bMirrorX = CChunkReader::ReadU8(pFile) != 0 ? 1 : 0;
    m_bMirrorY = CChunkReader::ReadU8(pFile) != 0 ? 1 : 0;
    return 1;
  }
  if (nTag != PICTURE_CHUNK_DATA) return 0;
  if (m_bCopying) return 1;  // CopyFrom copies bytes and image itself
  CString strExtension;
  ReadShortString(strExtension, pFile);
  const DWORD nSize = CChunkReader::ReadU32(pFile);
  // A count the chunk cannot hold is damage, found before anything is allocated for it.
  if ((ULONGLONG)nSize > CChunkReader::GetRemaining(pFile)) ThrowChunkFileError(FILE_ERROR_DAMAGED);
  BYTE* pData = nullptr;
  if (nSize > 0) {
    pData = new BYTE[nSize];
    try {
      CChunkReader::ReadBytes(pFile, pData, nSize);
    } catch (...) {
      delete[] pData;
      throw;
    }
  }
  FreeData();
  m_pData = pData;
  m_nDataSize = nSize;
  m_strExtension = strExtension;
  delete m_pImage;
  m_pImage = nullptr;
  // The frame was stored with the object (the user may have resized the picture): the bytes
  // are decoded for drawing only. Bytes that do not decode still load; the picture then
  // draws nothing.
  if (m_pData != nullptr) {
    bool bNoMemory = false;
    m_pImage = DecodeImage(m_pData, m_nDataSize, &bNoMemory);
  }
  return 1;
}

void CDrawObject_Geometry_Picture::SaveProperties(CFile* pFile) const {
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, PICTURE_CHUNK_DATA, 0);
  WriteShortString(m_strExtension, pFile);
  const DWORD nSize = m_pData != nullptr ? m_nDataSize : 0;
  CChunkWriter::WriteU32(pFile, nSize);
  if (nSize > 0) CChunkWriter::WriteBytes(pFile, m_pData, nSize);
  chunk.EndChunk();
  if (m_bMirrorX != 0 || m_bMirrorY != 0) {
    CChunkWriter mirror;
    mirror.BeginChunk(pFile, PICTURE_CHUNK_MIRROR, 0);
    CChunkWriter::WriteU8(pFile, m_bMirrorX != 0 ? 1 : 0);
    CChunkWriter::WriteU8(pFile, m_bMirrorY != 0 ? 1 : 0);
    mirror.EndChunk();
  }
}

BOOL CDrawObject_Geometry_Picture::GetPictureData(BYTE** ppData, DWORD* pSize, BOOL* pFlag, CString* pExtension,
                                                  int* pWidth, int* pHeight) {
  if (m_pData == nullptr || m_nDataSize == 0) return FALSE;
  if (pExtension != nullptr) *pExtension = m_strExtension;
  if (ppData != nullptr) *ppData = m_pData;
  if (pSize != nullptr) *pSize = m_nDataSize;
  if (pFlag != nullptr) *pFlag = 0;
  if (pWidth != nullptr) *pWidth = m_nWidth;
  if (pHeight != nullptr) *pHeight = m_nHeight;
  return TRUE;
}

void CDrawObject_Geometry_Picture::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  if (g_bDragFeedback || m_pData == nullptr || m_nDataSize == 0) {
    CDrawObject_Basic_RectShapeObject::Draw(pGraphics, pPoints);
    return;
  }
  // Metafiles (".emf", ".wmf") decode to images that draw as vectors at the frame's size, so
  // every kind of picture takes the same way here.
  if (m_pImage == nullptr) return;
  const POINT& p0 = pPoints[0];
  const POINT& p1 = pPoints[1];
  const POINT& p2 = pPoints[2];
  const int left = m_bMirrorX ? std::max(p0.x, p1.x) : std::min(p0.x, p1.x);
  const int top = m_bMirrorY ? std::max(p0.y, p2.y) : std::min(p0.y, p2.y);
  const int w = std::abs(p1.x - p0.x);
  const int h = std::abs(p2.y - p0.y);
  // Negative extents draw the image mirrored.
  pGraphics->DrawImage(m_pImage, Gdiplus::Rect(left, top, m_bMirrorX ? -w : w, m_bMirrorY ? -h : h));
}

BOOL CDrawObject_Geometry_Picture::LoadFromFile(LPCSTR pszPath) {
  CFile file;
  if (pszPath == nullptr || !file.Open(pszPath, CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone)) {
    AfxMessageBox("图片文件无法打开！", MB_OK);
    return FALSE;
  }
  BYTE* pData = nullptr;
  DWORD nSize = 0;
  try {
    const ULONGLONG nLength = file.GetLength();
    if (nLength > kMaxPictureBytes) {
      file.Abort();
      AfxMessageBox("图片文件无法打开！", MB_OK);
      return FALSE;
    }
    nSize = (DWORD)nLength;
    if (nSize > 0) {
      pData = new (std::nothrow) BYTE[nSize];
      if (pData == nullptr) {
        file.Abort();
        return FALSE;
      }
      UINT nDone = 0;
      while (nDone < nSize) {
        const UINT nRead = file.Read(pData + nDone, nSize - nDone);
        if (nRead == 0) break;
        nDone += nRead;
      }
      nSize = nDone;  // a file that shrank while being read keeps what was there
    }
    file.Close();
  } catch (CException* e) {
    e->Delete();
    delete[] pData;
    file.Abort();
    AfxMessageBox("图片文件无法打开！", MB_OK);
    return FALSE;
  }
  FreeData();
  m_pData = nSize > 0 ? pData : nullptr;
  if (m_pData == nullptr) delete[] pData;
  m_nDataSize = m_pData != nullptr ? nSize : 0;
  m_strExtension = PathExtension(pszPath);
  return LoadFromMemory(m_pData, m_nDataSize);
}

BOOL CDrawObject_Geometry_Picture::LoadFromMemory(const BYTE* pData, DWORD nSize) {
  if (pData == nullptr) nSize = 0;
  const bool bOwn = pData != nullptr && pData == m_pData && nSize == m_nDataSize;
  if (!bOwn) {
    BYTE* pCopy = nullptr;
    if (nSize > 0) {
      pCopy = new (std::nothrow) BYTE[nSize];
      if (pCopy == nullptr) return FALSE;  // nothing changes
      std::memcpy(pCopy, pData, nSize);
    }
    FreeData();
    m_pData = pCopy;
    m_nDataSize = nSize;
    // The image showed the old bytes; the picture now holds others.
    delete m_pImage;
    m_pImage = nullptr;
  }
  if (m_pData == nullptr) return FALSE;
  bool bNoMemory = false;
  Gdiplus::Image* pImage = DecodeImage(m_pData, m_nDataSize, &bNoMemory);
  if (pImage == nullptr) {
    if (!bOwn) return FALSE;
    // The own bytes did not decode: an image kept from other bytes would misrepresent them.
    if (!bNoMemory) {
      delete m_pImage;
      m_pImage = nullptr;
    }
    return FALSE;
  }
  const LONG nWidth = NaturalSize(pImage->GetWidth(), pImage->GetHorizontalResolution());
  const LONG nHeight = NaturalSize(pImage->GetHeight(), pImage->GetVerticalResolution());
  SetFrameSize(nWidth, nHeight);
  delete m_pImage;
  m_pImage = pImage;
  return TRUE;
}

BOOL CDrawObject_Geometry_Picture::RotateFlip(int nType) {
  if (nType < Gdiplus::Rotate90FlipNone || nType > Gdiplus::Rotate270FlipX) return FALSE;
  CLSID clsid;
  if (!FindEncoder(EncoderMimeType(m_strExtension), &clsid)) return FALSE;
  if (m_pImage == nullptr) return FALSE;
  const bool bJpeg = m_strExtension.CompareNoCase(".jpg") == 0 || m_strExtension.CompareNoCase(".jpeg") == 0;
  BYTE* pData = nullptr;
  DWORD nSize = 0;
  Gdiplus::Image* pClone = nullptr;
  std::vector<uint8_t> turned;
  if (bJpeg && m_pData != nullptr && TurnJpegLosslessly(m_pData, m_nDataSize, nType, turned) == ImageStatus::Ok &&
      !turned.empty() && turned.size() <= kMaxPictureBytes) {
    bool bNoMemory = false;
    pClone = DecodeImage(turned.data(), (DWORD)turned.size(), &bNoMemory);
    if (pClone != nullptr) {
      pData = new (std::nothrow) BYTE[turned.size()];
      if (pData == nullptr) {
        delete pClone;
        return FALSE;
      }
      nSize = (DWORD)turned.size();
      std::memcpy(pData, turned.data(), nSize);
    }
  }
  if (pClone == nullptr) {
    pClone = m_pImage->Clone();
    if (pClone == nullptr) return FALSE;
    if (pClone->RotateFlip((Gdiplus::RotateFlipType)nType) != Gdiplus::Ok ||
        !EncodeImage(pClone, clsid, bJpeg, &pData, &nSize)) {
      delete pClone;
      return FALSE;
    }
  }
  FreeData();
  m_pData = pData;
  m_nDataSize = nSize;
  delete m_pImage;
  m_pImage = pClone;

  // A quarter turn exchanges the frame's side lengths.
  if ((nType & 1) != 0 && m_pPoints != nullptr && m_nPointCount >= 4) {
    POINT* p = m_pPoints;
    LONGLONG h = Distance(p[0], p[1]);
    LONGLONG g = Distance(p[1], p[2]);
    if (h == 0) h = 1;
    if (g == 0) g = 1;
    p[1].x = (LONG)(p[0].x + (LONGLONG)(p[1].x - p[0].x) * g / h);
    p[1].y = (LONG)(p[0].y + (LONGLONG)(p[1].y - p[0].y) * g / h);
    p[3].x = (LONG)(p[0].x + (LONGLONG)(p[3].x - p[0].x) * h / g);
    p[3].y = (LONG)(p[0].y + (LONGLONG)(p[3].y - p[0].y) * h / g);
    p[2].x = p[3].x + p[1].x - p[0].x;
    p[2].y = p[3].y + p[1].y - p[0].y;
    LONG minX = p[0].x, minY = p[0].y, maxX = p[0].x, maxY = p[0].y;
    for (int i = 1; i < 4; ++i) {
      minX = std::min(minX, p[i].x);
      minY = std::min(minY, p[i].y);
      maxX = std::max(maxX, p[i].x);
      maxY = std::max(maxY, p[i].y);
    }
    m_x += minX;
    m_y += minY;
    for (int i = 0; i < 4; ++i) {
      p[i].x -= minX;
      p[i].y -= minY;
    }
    m_nWidth = maxX - minX;
    m_nHeight = maxY - minY;
  }
  return TRUE;
}
