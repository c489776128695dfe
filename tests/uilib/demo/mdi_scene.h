// The demo's "mdi" scene: a real library MDI application. Its main frame restores its window
// placement, docks four of the editor's toolbars and opens two documents in maximised child
// frames; closing the frame saves the placement, the toolbars' buttons, the user-defined
// toolbars and the palettes torn off into floating toolbars through the workspace, and the next
// start brings them back.
#pragma once

#include <string>

// Headless: runs the program twice against one store: the first run moves the frame, takes a
// button off a toolbar, makes three user-defined toolbars (deleting one and renaming another),
// tears the drawing palette off and closes; the second run checks that all of it came back. Saves "uilib-demo-mdi.png" and "uilib-demo-mdi-restored.png" under outDir;
// 1 when a check fails.
int RunMdiSceneHeadless(const std::string& outDir);
// On a desktop: starts from the store (XDG_CONFIG_HOME), shows the frame for the given seconds,
// writes the composed screen to shot and closes the frame, which saves the layout.
int RunMdiSceneDesktop(int seconds, const std::string& shot);
