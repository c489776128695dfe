/*
 * Defines the two shared hook tables, null from constant initialisation, so installers running
 * during static start-up are not overwritten.
 */
#include "uilib/docking/kitbarhooks.h"

KitUserToolbarHooks g_KitUserToolbarHooks;
KitFramePopupHooks g_KitFramePopupHooks;
