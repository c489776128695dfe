/*
 * Gives the in-place frame its run-time class and dynamic creation.
 */
#include "uilib/frames/kitoledocipframewnd.h"

IMPLEMENT_DYNCREATE(CKitOleDocIPFrameWnd, CKitOleIPFrameWnd)
