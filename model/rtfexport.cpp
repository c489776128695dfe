// The areas in RTF: the picture maker the RTF import uses and the twips of the RTF writers (the
// writer of an area is CAreaRtfWriter, model/areartfwriter.h).
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "model/descriptors.h"
#include "model/paibanarea.h"
#include "model/paraarea.h"

namespace {

PFN_MAKE_PICTURE g_pfnMakePicture = nullptr;

}  // namespace

void SetPictureMaker(PFN_MAKE_PICTURE pfn) { g_pfnMakePicture = pfn; }

CDrawObject* MakePictureObject(const BYTE* pData, DWORD nSize, LPCSTR pszExtension, int nWidth, int nHeight) {
  if (g_pfnMakePicture == nullptr || pData == nullptr || nSize == 0) return nullptr;
  return g_pfnMakePicture(pData, nSize, pszExtension != nullptr ? pszExtension : "", nWidth, nHeight);
}

int HimetricToRtfTwips(int nHimetric) { return (int)((double)nHimetric * 1440.0 / 2540.0 + 0.5); }

