#include "uilib/frames/kitolecntrframewnd.h"

IMPLEMENT_DYNCREATE(CKitOleCntrFrameWnd, CFrameWnd)
