#include "uilib/frames/kitmdiframewnd.h"

IMPLEMENT_DYNCREATE(CKitMDIFrameWnd, CMDIFrameWnd)
