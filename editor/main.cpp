// The editor program. Until the application framework exists it records its command line,
// runs the one-time set-up, installs the dialogs the drawing objects and the engine ask
// through and exits.
#include "editor/commonpicturedialogs.h"
#include "editor/editordialogs.h"
#include "editor/startup.h"
#include "platform/core/process.h"

int main(int argc, char** argv) {
  AfxInitCommandLine(argc, argv);
  InitProgram();
  static CCommonPictureDialogs s_pictureDialogs;
  SetPictureDialogs(&s_pictureDialogs);
  CEditorDialogs::Install();
  return 0;
}
