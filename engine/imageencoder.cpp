// Image encoder lookup by MIME type.
#include "engine/imageencoder.h"

#include <cstdlib>
#include <cstring>

#include "platform/gdi/gdiplus.h"

int FindImageEncoder(LPCSTR pszMimeType, CLSID* pClsid) {
  if (pszMimeType == nullptr) return -1;
  UINT nCount = 0;
  UINT nSize = 0;
  if (Gdiplus::GetImageEncodersSize(&nCount, &nSize) != Gdiplus::Ok || nCount == 0 || nSize == 0) return -1;
  // The size is in bytes and covers the strings behind the records as well, so it exceeds nCount
  // records. The MIME type pointers point into this block, which must live until the search ends.
  auto* pInfo = static_cast<Gdiplus::ImageCodecInfo*>(std::malloc(nSize));
  if (pInfo == nullptr) return -1;
  int nFound = -1;
  if (Gdiplus::GetImageEncoders(nCount, nSize, pInfo) == Gdiplus::Ok) {
    const size_t nLength = std::strlen(pszMimeType);
    for (UINT i = 0; i < nCount && nFound < 0; ++i) {
      const WCHAR* pMime = pInfo[i].MimeType;
      if (pMime == nullptr) continue;
      // MIME types are ASCII: compare code unit by code unit, exactly.
      size_t k = 0;
      while (k < nLength && pMime[k] != 0 && pMime[k] == (WCHAR)(unsigned char)pszMimeType[k]) ++k;
      // Both texts must end together: "image/jp" does not match "image/jpeg".
      if (k == nLength && pMime[k] == 0) {
        // Copied by value, so it outlasts the block; null suits a caller wanting only the index.
        if (pClsid != nullptr) *pClsid = pInfo[i].Clsid;
        nFound = (int)i;
      }
    }
  }
  std::free(pInfo);
  return nFound;
}
