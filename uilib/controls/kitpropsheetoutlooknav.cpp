/*
 * Defines the shared maker pointer, null from constant initialisation, before any dynamic start-up
 * code can install one.
 */
#include "uilib/controls/kitpropsheetoutlooknav.h"

CKitPropSheetOutlookNav::Maker CKitPropSheetOutlookNav::s_pfnMake = nullptr;
