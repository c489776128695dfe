#pragma once
// The document the chemistry harnesses load their bodies into: one empty paragraph whose font
// table (宋体, Times New Roman and its chemistry subscript) the bodies' attribute words index.

#include <cstring>
#include <memory>

#include "engine/tolvex.h"
#include "model/descriptors.h"

namespace chemistryfuzz {

inline CFontDescr MakeFont(const char* pszFace, BYTE nCharSet, WORD nSize) {
  CFontDescr f;
  std::memset(f.m_lf.lfFaceName, 0, sizeof(f.m_lf.lfFaceName));
  std::strncpy(f.m_lf.lfFaceName, pszFace, LF_FACESIZE - 1);
  f.m_lf.lfCharSet = nCharSet;
  f.m_nSize = nSize;
  f.m_crColor = 0xFF000000;
  return f;
}

// A document of one empty paragraph whose font table the bodies' attribute words index.
inline std::unique_ptr<CTolvex> MakeDocument() {
  auto e = std::make_unique<CTolvex>();
  e->GetStyles().Fonts().Add(new CFontDescr(MakeFont("宋体", 134, 240)));
  e->GetStyles().Fonts().Add(new CFontDescr(MakeFont("Times New Roman", 0, 240)));
  CFontDescr sub = MakeFont("Times New Roman", 0, 144);
  sub.m_nShift = 16;
  e->GetStyles().Fonts().Add(new CFontDescr(sub));
  e->GetStyles().Paras().Add(new CParaDescr);
  e->InitAfterInsert(nullptr);
  e->LayoutLines(-1000000, 0);
  return e;
}

}  // namespace chemistryfuzz
