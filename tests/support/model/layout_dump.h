// The text form of a laid-out document that the layout reference tests compare: per page and
// column, each line's rectangle, first and last text position, baseline and break kind; then
// each floating object's frame and the wrap bands, all in the area's own units (0.01 mm,
// relative to the area's top-left corner).
#pragma once

#include <string>

class CColumnPaibanArea;

namespace testsupport {

std::string DumpLayout(const CColumnPaibanArea& area);

}  // namespace testsupport
