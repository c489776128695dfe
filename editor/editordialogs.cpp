#include "editor/editordialogs.h"

CEditorDialogs& CEditorDialogs::Instance() {
  static CEditorDialogs s_dialogs;
  return s_dialogs;
}

CEngineDialogs* CEditorDialogs::Install() { return SetEngineDialogs(&Instance()); }
