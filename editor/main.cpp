// The editor program: its one application object, then the framework's start-up, message loop
// and exit.
#include "editor/pelmoraprogapp.h"
#include "platform/core/process.h"

namespace {

CPelmoraProgApp theApp;

}  // namespace

int main(int argc, char** argv) {
  AfxInitCommandLine(argc, argv);
  return AfxRunApplication(argc, argv);
}
