/*
 * Defines the service table and the context-menu manager pointer shared by this folder.
 */
#include "uilib/commands/kittoolbarservices.h"

KitToolbarServices g_KitToolbarServices;
CKitContextMenuManager* g_pContextMenuManager = nullptr;
