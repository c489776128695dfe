// The demo's fixed fonts: the library's regular, bold, small, tooltip (key-tip) and GUI fonts
// pinned to one installed CJK face at fixed pixel heights, so that labels in Chinese and in
// Latin letters measure the same on every machine; images at scale 1.0 unless a scene asks
// for another factor.
#pragma once

#include <cstring>

#include "platform/gdi/afxgdi.h"
#include "platform/gdi/text.h"
#include "uilib/base/kitglobal.h"

inline void DemoPinFonts(double imageScale = 1.0) {
  CKitGlobalData& g = g_KitGlobalData;
  LOGFONTA lf{};
  lf.lfCharSet = GB2312_CHARSET;
  std::strncpy(lf.lfFaceName, "Noto Sans CJK SC", LF_FACESIZE - 1);
  auto make = [&lf](CFont& font, LONG height, LONG weight) {
    font.DeleteObject();
    lf.lfHeight = height;
    lf.lfWeight = weight;
    font.CreateFontIndirect(&lf);
  };
  make(g.fontRegular, -12, FW_NORMAL);
  make(g.fontBold, -12, FW_BOLD);
  make(g.fontSmall, -8, FW_NORMAL);
  make(g.fontTooltip, -12, FW_NORMAL);
  make(g.fontDefaultGUIBold, -12, FW_BOLD);
  g.imageScale = imageScale;
  g.scaleImages = TRUE;
}
