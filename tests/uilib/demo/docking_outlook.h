// The docking scene's Outlook bar: a frame of its own, "TAVERIX 导航窗格", with an Outlook bar
// docked at its left. The bar holds three panes of large buttons ("常用", "工具" and the custom
// page "收藏", which the bar saves with its state and makes again in the next run) and a plain
// window page ("便笺"). See docking_outlook.cpp for the steps.
#pragma once

#include <string>

#include "platform/win/winuser.h"

class CWnd;

// The frame is owned by pOwner (the docking scene's frame), above which it stays.
// Headless: opens the frame, runs the steps (the first run on a store) or checks what the
// first run left (the next run), saves the pictures into outDir and closes the frame again.
// Answers the number of failed checks.
int RunOutlookBarHeadless(const std::string& outDir, CWnd* pOwner);

// On the desktop: F7 opens the frame over the docking scene's (after its own steps), F7 again
// closes it; while it is open OutlookDesktopPoll prints where a hand finds what it clicks and
// drags, and what changed. F6 switches between the base and the 2003 look. Closing the frame
// (or the end of the run) saves the bar's state for the next run.
void OpenOutlookDesktop(CWnd* pOwner);
void OutlookDesktopPoll();
// For the desktop loop's filter: F6 (the look), and every message offered to its window and
// that window's parents first while the frame is open; answers whether the message was taken.
bool OutlookDesktopTakes(const MSG& msg);
void CloseOutlookDesktop();
