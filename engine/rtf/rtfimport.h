// The RTF import into a typesetting area: the text read by CRtfParse is appended to the
// area (an empty area is replaced), runs with their font records and paragraphs with their
// paragraph records; the page setup goes to the engine when the area is one. A text that is
// not RTF, or that the reader cannot read, is refused with a message box (FALSE); a text
// whose braces do not match keeps what was read and warns (TRUE).
#pragma once

#include <cstddef>

#include "platform/core/types.h"

class CPaibanArea;

BOOL ImportRtf(CPaibanArea& area, LPCSTR pszText);
// The text of a whole file, nLength bytes: zero bytes inside it (binary picture data) are no
// end. Characters of another code page, and Unicode characters, that GBK cannot hold come in
// as "?" and are counted in the warning.
BOOL ImportRtf(CPaibanArea& area, LPCSTR pszText, size_t nLength);
