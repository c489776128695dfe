// The dialog a new picture asks for its file through, as a hook the program installs: the
// drawing objects do not open dialogs of their own. The editor installs the common open
// dialog; tests install one that answers from a script.
//
// Without installed hooks the dialog answers Cancel, so that no picture is inserted behind
// the user's back.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CPictureDialogs {
 public:
  virtual ~CPictureDialogs() = default;

  // The open dialog for a picture file, offering the filter ("描述|*.ext;…|…||", the class
  // library's form) and accepting only files that exist; TRUE on OK with the chosen path.
  virtual BOOL RunOpenPictureDialog(LPCSTR pszFilter, CString& strPath);
};

// Installs the hooks (not owned; null restores the answer-Cancel default) and returns the
// previous ones.
CPictureDialogs* SetPictureDialogs(CPictureDialogs* pDialogs);
// The installed hooks, or the default (also while a sample is set up, model/samplesetup.h);
// never null.
CPictureDialogs* GetPictureDialogs();
