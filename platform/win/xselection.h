// Reading the X desktop's clipboard (the CLIPBOARD selection) as UTF-8 text, completely.
//
// Another program's text is asked for as UTF8_STRING (else STRING) on a connection of its own
// with a hidden requestor window. Large texts arrive by incremental transfer (the owner first
// answers with an INCR property and then hands the text over in pieces, each taken by deleting
// the property); every piece is read until the empty one that ends the transfer. While the
// reader waits for the owner, the caller's pump runs, so that an owner living in this process
// (the SDL backend's own clipboard window) can answer too.
//
// A text that cannot be had (the owner does not answer in time, the transfer breaks off, the
// answer is no text although the owner offered text) is reported as unavailable, never as an
// empty or older text.
#pragma once

#include <functional>
#include <string>

#include "platform/win/clipboard.h"

namespace win {

// How long an owner may take to answer, and between two pieces of an incremental transfer.
constexpr unsigned kXSelectionStepTimeoutMs = 3000;

// The clipboard's text as UTF-8. kNone without a display, without an owner or when the owner
// offers no text. pump runs now and then while the reader waits.
SystemTextRead ReadXClipboardUtf8(std::string* utf8, const std::function<void()>& pump);
// Closes the reader's connection (the backend's end); a later read opens it again.
void CloseXClipboardReader();

}  // namespace win
