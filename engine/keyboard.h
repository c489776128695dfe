// Keyboard and character input of a document engine (engine/keyboard.cpp): whether input is
// allowed at all (protected range, slide paper, mouse modes, an object being placed or
// dragged), the keys that act on the selected drawing object, and the commands that reset or
// switch the editing modes. The engine's OnChar, OnKeyDown and mode commands hand the input to
// these; text itself is changed by the current area.
#pragma once

#include "platform/core/types.h"

class CPelmora;

// The view's WM_CHAR: a selected object is deleted (or a geometry drag places a point on
// Tab), else the byte goes to the current area when the protected range, the slide paper and
// the mouse state allow it.
void HandleEngineChar(CPelmora& engine, UINT nChar);
// The view's WM_KEYDOWN: Escape leaves a mouse mode or drops the pending object, Delete goes
// through the gate of typed characters, other keys go to the current area.
void HandleEngineKeyDown(CPelmora& engine, UINT nKey);
// The screenshot rectangle mode (a pending object is dropped first).
void EnterScreenshotMode(CPelmora& engine);
// Rubber-band selection on or off (a pending object is dropped first).
void ToggleRubberBandMode(CPelmora& engine);
// The body gets the caret and every mode, selection and drag state is reset.
void ResetEngineEditState(CPelmora& engine);
