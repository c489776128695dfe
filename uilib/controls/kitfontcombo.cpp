// CKitFontComboBox: the process-wide own-face flag.
#include "uilib/controls/kitfontcombo.h"

IMPLEMENT_DYNAMIC(CKitFontComboBox, CComboBox)

BOOL g_bFontComboOwnFaces = FALSE;
