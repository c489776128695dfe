// Names the resource compiler knows without any header: window, dialog and control styles,
// virtual keys, dialog result ids, menu item types and states, and the framework's standard
// command and string ids.
#pragma once

#include <cstdint>

// The value of a built-in name, or nullptr.
const uint32_t* FindBuiltinName(const char* name);
