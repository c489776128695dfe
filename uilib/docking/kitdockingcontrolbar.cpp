#include "uilib/docking/kitdockingcontrolbar.h"

IMPLEMENT_DYNCREATE(CKitDockingControlBar, CKitControlBar)
