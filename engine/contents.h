// The headings a table of contents is made of, and the page each one shows on: the contents
// command builds its entries from them, and every entry looks its page up again when it is
// drawn.
#pragma once

#include <string>
#include <vector>

#include "platform/core/types.h"

class CColumnPaibanArea;
class CPelmora;
class CPelmoraStyles;
class CPelmoraTyping;

// A paragraph of the body outside the contents that makes a contents entry: [start, end)
// and its format word.
struct tagContentsHeading {
  int nStart;
  int nEnd;
  int nWord;
};

// Every paragraph of the body text in a heading level whose contents level is in use, outside
// the contents (the typing state's protected range), in the order of the text.
std::vector<tagContentsHeading> ContentsHeadingsOf(const CColumnPaibanArea& body, const CPelmoraStyles& styles,
                                                   const CPelmoraTyping& typing, const std::string& text);
// The page a heading starting at the position of the body text shows on.
int PageOfContentsHeading(const CColumnPaibanArea& body, const std::string& text, int nStart);

// Command 51036 (with the dialog) and the rebuild of an existing table of contents (without
// it): the entries go into the body's protected range at the caret, or in place of the old
// contents; the history is cleared. The engine's OnTableOfContents hands the command to this.
void BuildTableOfContents(CPelmora& engine, BOOL bDialog);
