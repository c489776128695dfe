// The stroke-order file as the build makes it: for every code position of the two hanzi
// levels the strokes of the character in the Kai face (CStrokeOutline) ordered by the writing
// rules applied to their bounding boxes. Of two strokes side by side (at some common height,
// their horizontal overlap at most half the narrower one) the left one comes first; otherwise
// the one whose top is higher, ties by the left edge. Characters the face lacks, the empty positions and
// the codes after a character's last stroke hold the identity order. The same face always
// gives the same bytes.
#pragma once

#include <vector>

#include "objects/formula/strokefile.h"

class CStrokeOutline;

// The order of the outline's strokes (the first 30 take part) into pCodes (30 codes): its
// first min(n, 30) codes a permutation of 0 .. min(n, 30) - 1, the rest their positions.
void OrderStrokesByWritingRules(const CStrokeOutline& outline, int* pCodes);
// The five words of a record of 30 codes, little-endian, appended to the bytes.
void AppendStrokeRecord(std::vector<BYTE>& bytes, const int* pCodes);
// The whole file: STROKE_RECORD_COUNT records.
std::vector<BYTE> BuildStrokeOrderFile();
