// Text the documents cannot wholly hold. Documents and the window system's narrow interfaces
// keep GBK; text from another program's clipboard, from the keyboard or from the input method
// comes as Unicode, and a character GBK lacks (², ₁, ½, the phonetic ˈ ː ə) would become "?".
// Before such text goes in, a message names those characters: 确定 lets the text go in with
// "?" in their place, 取消 lets nothing go in. Nothing is replaced unseen.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

// The message naming the characters (GBK): each as U+XXXX, the first twelve, then how many more.
CString GbkLossMessage(const std::u32string& lacked);
// TRUE when the text may go in: GBK holds all of it, or the user answered 确定 to the message.
BOOL ConfirmGbkLoss(std::u16string_view utf16);
BOOL ConfirmGbkLoss(std::string_view utf8);
