// Looking up a GDI+ image encoder by MIME type (picture export and picture objects use
// "image/bmp", "image/jpeg", "image/gif", "image/tiff" and "image/png").
#pragma once

#include "platform/core/com.h"
#include "platform/core/types.h"

// The first encoder of the library's list whose MIME type equals the text exactly: copies
// its class id and returns its index; -1 when the list is empty, cannot be had or holds no
// such encoder (the class id is then left alone).
int FindImageEncoder(LPCSTR pszMimeType, CLSID* pClsid);
