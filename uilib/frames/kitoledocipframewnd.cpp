#include "uilib/frames/kitoledocipframewnd.h"

IMPLEMENT_DYNCREATE(CKitOleDocIPFrameWnd, CFrameWnd)
