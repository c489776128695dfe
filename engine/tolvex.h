// CTolvex: the document engine an open document of the editor makes.
#pragma once

#include "engine/pelmora.h"

// The engine of an open document of the editor: the engine as it is.
class CTolvex : public CPelmora {
  DECLARE_DYNAMIC(CTolvex)
 public:
  explicit CTolvex(CWnd* pOwner = nullptr, int nLeft = 0, int nTop = 0, int nRight = 0, int nBottom = 0);
  ~CTolvex() override;
};
