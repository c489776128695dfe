/*
 * Registers the navigate button's runtime class for dynamic creation and serialization.
 */
#include "uilib/outlook/ctaskspanenavigatebutton.h"

IMPLEMENT_SERIAL(CTasksPaneNavigateButton, CKitToolbarButton, 1)
