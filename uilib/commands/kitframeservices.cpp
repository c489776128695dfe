#include "uilib/toolbars/kitframeservices.h"

KitFrameServices g_KitFrameServices;
