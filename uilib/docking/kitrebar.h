// CKitReBar: a bar that holds other bars as bands. Bars ask only whether their parent is one
// (a bar inside a rebar keeps the size the band gives it).
#pragma once

#include "uilib/docking/kitcontrolbar.h"

class CKitReBar : public CKitControlBar {
  DECLARE_DYNCREATE(CKitReBar)
 public:
  CKitReBar() = default;
};
