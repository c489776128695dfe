// The demo's "colours" scene: the five kinds of the colour picker control, dialog colour
// buttons (a colour, the automatic colour beside its label, disabled), the colour button's open
// popup, and the font combo box with each name in its own face.
#pragma once

#include <string>

// Headless: saves "uilib-demo-colours.png" and "uilib-demo-colours-popup.png" under outDir; 1 when a check fails.
int RunColourSceneHeadless(const std::string& outDir);
// On a desktop: shows the sheet for the given seconds and writes the composed screen to shot.
int RunColourSceneDesktop(int seconds, const std::string& shot);
