// The rules a typesetting area keeps between two edits, checked as a whole: what every
// change of the text, the layout, the formats and the objects must leave behind. The check
// walks the area and, through its objects, every area nested in it (formula slots, the text
// of boxes and frames). It reads and never changes anything.
//
// Rules, by level of the area ladder:
//   every area   the text ends with '\r' and holds no NUL; one attribute word per byte; a
//                trail mark (0x7FFF) follows a character byte that can lead a double-byte
//                character and stands on a byte that can end one; font indexes lie inside
//                the document's font table; every placeholder (0x8000 + i) names an object
//                of the list and every object of the list has exactly one placeholder; the
//                caret, and the selection anchor of the area being edited, lie inside the
//                text and not between the two bytes of a character
//   objects      each is owned once, has the area as its parent and its layout mode fits
//                the list it is in (figure groups stand in the in-front list)
//   line areas   four line tables of one length; line ends rise strictly to the text
//                length; a paragraph mark or a page break ends its line; heights and
//                ascents are not negative; within one column of one section line tops
//                never fall
//   paragraphs   one format word per run; runs end just after a paragraph mark, rise and
//                end at the text length; every word names a paragraph style, numbering
//                item, heading or contents level the document has; one wrap segment word
//                per line; wrap blocks name objects of the wrap list, anchor on existing
//                lines and follow one another downwards; links lie inside the text
//   pages        page ends never fall and the last is the line count; one slide setting
//                per page
//   columns      one layout per section; section ends rise and stay below the line count
//                (the last section is open-ended); one column word per line, naming a
//                column of its section
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CPaibanArea;

// TRUE when the area and every area nested in it keep the rules above. Otherwise FALSE,
// and *pWhy (when given) says the first broken rule in words, with the path to the area
// that breaks it.
BOOL CheckAreaInvariants(const CPaibanArea& area, CString* pWhy);
