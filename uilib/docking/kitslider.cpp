#include "uilib/docking/kitslider.h"

IMPLEMENT_DYNCREATE(CKitSlider, CKitBaseControlBar)
