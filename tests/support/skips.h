// When a test may be skipped. A run that allows no skips (TAVERIX_NO_SKIPS=1, as scripts/test
// sets it, or CI=true) fails every skipped test but one that another process of the same run
// carries out: a desktop test skipped in a headless process says so with kDesktopTestElsewhere.
#pragma once

namespace testsupport {

// Why a desktop test is skipped in a headless process: the SDL2 backend, once started, would
// carry every later test of the process onto it, so the desktop tests run in their own.
inline constexpr const char* kDesktopTestElsewhere =
    "a desktop test: its own process runs it on a display (TAVERIX_TEST_SDL=1, the *_sdl tests)";

// Whether this run allows no skips.
bool NoSkipsAllowed();

}  // namespace testsupport
