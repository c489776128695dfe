// The demo's "menus" scene: a toolbar with a drop-down button that holds the editor's main menu
// and one of the editor's palettes (menu and images from the resource script). Headless it
// presses the drop-down button, moves into the File menu by keys, saves "uilib-demo-menus.png"
// with the menus open, chooses "Open" and checks that the frame received the command; then
// opens the palette by its arrow and checks its grid and tear-off caption; last it adds a list
// of font sizes in a popup ten rows high, opens it and scrolls it three lines by its scroll
// bar ("uilib-demo-menus-list.png").
#pragma once

#include <string>

// Headless: 1 when a check fails.
int RunMenuSceneHeadless(const std::string& outDir);
// On a desktop: shows the frame for the given seconds (the menus open by mouse and keys) and
// writes the composed screen to shot.
int RunMenuSceneDesktop(int seconds, const std::string& shot);
