// The library property sheet in its Outlook look, opened from the docking scene's frame: three
// pages ("常规", "线条", "填充") shown as large buttons on an Outlook bar pane at the sheet's left.
// The look needs the Outlook library linked into the program; without it the sheet shows the
// standard tab strip, and the headless step reports that as a failure.
#pragma once

#include <string>

class CWnd;

// Headless: opens the sheet over the frame, checks that it is in the Outlook look with one
// button a page and the first one checked, clicks the third page's button (the page changes,
// its button is checked), switches back with Ctrl+PgUp (the second button is checked), saves
// outDir/uilib-demo-docking-outlook-sheet.png and closes the sheet. The number of failed checks.
int RunDockingOutlookSheetHeadless(CWnd* pFrame, const std::string& outDir);

// On the desktop: opens the sheet over the frame and leaves it open (it goes with the frame or
// its Close button). Whether it opened in the Outlook look.
bool OpenDockingOutlookSheet(CWnd* pFrame);
// Closes the sheet the desktop opened; whether it was still open.
bool CloseDockingOutlookSheet();
