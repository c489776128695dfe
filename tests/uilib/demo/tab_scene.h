// The demo's "tabs" scene: a sheet of tab windows in the eight styles with the strip at the
// top and at the bottom (icons, close buttons, the shared scroll bar of the flat style), a
// squeezed strip and a one-note strip with the close button on its active tab; headless the
// program scrolls a strip, closes a tab, renames one and checks each step.
#pragma once

#include <string>

// Headless: saves "uilib-demo-tabs.png" (the classic look) and "uilib-demo-tabs-vs2005.png"
// under outDir; 1 when a check fails.
int RunTabSceneHeadless(const std::string& outDir);
// On a desktop: shows the sheet for the given seconds and writes the composed screen to shot.
int RunTabSceneDesktop(int seconds, const std::string& shot);
