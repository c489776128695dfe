// The slide player program. Until the application framework exists it records its command
// line, runs the one-time set-up and exits.
#include "editor/startup.h"
#include "platform/core/process.h"

int main(int argc, char** argv) {
  AfxInitCommandLine(argc, argv);
  InitProgram();
  return 0;
}
