#include "uilib/docking/kitautohidedockbar.h"

IMPLEMENT_DYNCREATE(CKitAutoHideDockBar, CKitDockBar)
