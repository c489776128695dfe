#include "uilib/frames/kitmdichildwnd.h"

IMPLEMENT_DYNCREATE(CKitMDIChildWnd, CMDIChildWnd)
