#include "uilib/docking/kitrebar.h"

IMPLEMENT_DYNCREATE(CKitReBar, CKitControlBar)
