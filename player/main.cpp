// The slide player program: its one application object, then the framework's start-up, which
// runs the whole show inside the application's initialisation.
#include "platform/core/process.h"
#include "player/slideapp.h"

namespace {

CSlideApp theApp;

}  // namespace

int main(int argc, char** argv) {
  AfxInitCommandLine(argc, argv);
  return AfxRunApplication(argc, argv);
}
