// The demo's "buttons" scene: a sheet of the library's buttons in every kind and state (push,
// check and radio buttons; normal, hot, pressed, checked, disabled and focused; 3D, flat and
// semi-flat; text, glyph and image), menu buttons, hyperlinks and spin buttons.
#pragma once

#include <string>

// Headless: saves "uilib-demo-buttons.png" under outDir; 1 when a check fails.
int RunButtonSceneHeadless(const std::string& outDir);
// On a desktop: shows the sheet for the given seconds and writes the composed screen to shot.
int RunButtonSceneDesktop(int seconds, const std::string& shot);
