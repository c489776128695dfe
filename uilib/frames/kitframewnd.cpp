#include "uilib/frames/kitframewnd.h"

IMPLEMENT_DYNCREATE(CKitFrameWnd, CFrameWnd)
