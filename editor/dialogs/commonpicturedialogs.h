// CCommonPictureDialogs: the picture dialog hook of the editor, answered by the common open
// dialog.
#pragma once

#include "objects/geometry/picturedialogs.h"

class CCommonPictureDialogs : public CPictureDialogs {
 public:
  BOOL RunOpenPictureDialog(LPCSTR pszFilter, CString& strPath) override;
};
