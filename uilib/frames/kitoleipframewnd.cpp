#include "uilib/frames/kitoleipframewnd.h"

IMPLEMENT_DYNCREATE(CKitOleIPFrameWnd, CFrameWnd)
