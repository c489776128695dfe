/*
 * Defines the process's single table of frame-layer callbacks, each null at first.
 */
#include "uilib/commands/kitframeservices.h"

KitFrameServices g_KitFrameServices;
