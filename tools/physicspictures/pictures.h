// The pictures of the physics package: what each shows, its file, its size and how the
// program scales it when inserted (the file is drawn at the size that scale brings back to
// the size given here).
#pragma once

#include <vector>

#include "tools/physicspictures/sketch.h"

struct PhysicsPicture {
  const char* pszFile;  // the generator's output file; ".jpg" makes a JPEG, else a metafile
  double scale;         // the program's scale factor for this picture
  int width, height;    // the size on the page after scaling, tenths of a millimetre
  void (*pfnDraw)(CSketch& s);
};

const std::vector<PhysicsPicture>& PhysicsPictures();
