// The demo's "toolbars" scene: the editor's ten toolbars and a few palette toolbars loaded from
// the program's resources and docked in rows at the top and on the left of a library frame.
#pragma once

#include <string>

// Headless: builds the frame, checks that every toolbar loaded its buttons and lies in its dock
// bar, saves "uilib-demo-toolbars.png" (and a narrow one) under outDir; 1 when a check fails.
int RunToolbarSceneHeadless(const std::string& outDir);
// On a desktop: shows the frame for the given seconds and writes the composed screen to shot.
int RunToolbarSceneDesktop(int seconds, const std::string& shot);
