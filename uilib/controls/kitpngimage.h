// CKitPngImage: a bitmap object filled from PNG bytes, from a resource of type "PNG" or from
// memory. The picture becomes a DIB section of its size: 32 bits per pixel with its alpha
// (straight, as the file holds it) when it has any, otherwise 24 bits, or the indexed depth with
// its colours as palette when the file is indexed. The bytes are read as untrusted input: a
// damaged picture leaves the object empty and the load answers FALSE.
#pragma once

#include "platform/core/types.h"
#include "platform/gdi/afxgdi.h"

class CKitPngImage : public CBitmap {
 public:
  CKitPngImage() = default;

  // The resource of type "PNG" with that name or id in the module (null: the program's resource
  // module). FALSE when there is none or it does not decode.
  BOOL LoadPng(LPCSTR lpszResourceName, HINSTANCE hinstRes = nullptr);
  BOOL LoadPngFromBuffer(const BYTE* lpBuffer, UINT uiSize);
};
