// The page-number field (9001) and the page-count field (9002) stand in for the program's
// own while those are not built: their class records carry the program's class names, so
// that the engine and the RTF import make them by their type ids in every engine test. They
// go when the program's fields land. A field remembers the font it was given.
#pragma once

#include "model/drawobject.h"

namespace enginetest {

class CTestExpressionField : public CDrawObject {
 public:
  explicit CTestExpressionField(LONG nType) : CDrawObject(600, 400), m_nType(nType) {}
  int GetObjectType() const override { return (int)m_nType; }
  CRuntimeClass* GetRuntimeClass() const override;
  void ApplyFont(const CFontDescr* pFont) override { m_pAppliedFont = pFont; }

  LONG m_nType;
  const CFontDescr* m_pAppliedFont = nullptr;
};

}  // namespace enginetest
