// What every scene of the UI library's test program does on a desktop: runs the window system's
// message loop for a number of seconds, then writes a screenshot of the composed screen.
#pragma once

#include <functional>
#include <string>

#include "platform/win/winuser.h"

// Writes the composed screen to `shot` as PNG (printing its name) once `ms` milliseconds have
// passed in the message loop, when what a step changed has been painted.
void SaveScreenSoon(const std::string& shot, UINT ms = 300);

// Runs the message loop until `seconds` have passed without a key or mouse message (or the
// script driving the scene said its steps are done, see SetFinishTimer), writes the composed screen to `shot` as
// PNG (printing its name) and returns 0. A message the filter takes (answers true) is not
// dispatched.
int RunDesktopSeconds(int seconds, const std::string& shot,
                      const std::function<bool(const MSG&)>& takesMessage = nullptr);

// Calls `finish` from the message loop, once, as a timer's procedure: when `seconds` have passed
// or soon after the process receives SIGUSR1, which the script driving a scene sends once its
// steps are done instead of waiting out the seconds. Every scene's loop starts with it: the
// program prints "desktop ready" once it is ready for the script's first step (ReportReady).
void SetFinishTimer(int seconds, TIMERPROC finish);

// Prints `line` the next time the message loop runs out of work: the windows shown before have
// taken what was queued for them, laid themselves out and painted, and their pixels are on the
// desktop. The script driving a scene waits for the line before it clicks or types into a window
// just shown; input sent sooner may reach a window that is not yet where it will be.
void ReportReady(const std::string& line);

// Counts the seconds of SetFinishTimer again from a key or mouse message: a message loop calls
// it for each message it reads, so that a program driven by a slow script does not end under
// its steps.
void PostponeFinishOnInput(const MSG& msg);

// The pre-translation a program's message pump gives a queued message: the window under the
// message and then its parents, nearest first. Answers whether one of them took it.
bool PreTranslateAsThePump(const MSG& msg);
