/*
 * Defines the one toolbar callback table, every entry starting null.
 */
#include "uilib/toolbars/kittoolbarservices.h"

KitToolbarServices g_KitToolbarServices;
