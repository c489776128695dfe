// The slide player program. Until the application framework exists it records its command
// line and exits.
#include "platform/core/process.h"

int main(int argc, char** argv) {
  AfxInitCommandLine(argc, argv);
  return 0;
}
