// A physics picture as its file: a metafile recorded through a metafile DC (every stroke a
// vector record; the header's frame is the picture's natural size), or a JPEG rendered at
// 96 dpi and saved through the JPEG encoder.
#pragma once

#include <vector>

#include "platform/core/types.h"
#include "tools/physicspictures/pictures.h"

bool IsPhysicsJpeg(const PhysicsPicture& pic);
// The file's bytes; false when the drawing layer fails.
bool RenderPhysicsPicture(const PhysicsPicture& pic, std::vector<BYTE>& out);
