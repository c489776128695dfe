// The stroke-order file as the build makes it: for every code position of the two hanzi
// levels the order of the character's strokes. A character of the stroke outline file has its
// strokes there in writing order: its record is the identity. Any other has the strokes of the
// Kai face (CStrokeOutline), ordered by the writing rules applied to their bounding boxes. Of
// two strokes side by side (at some common height, their horizontal overlap at most half the
// narrower one) the left one comes first; otherwise the one whose top is higher, ties by the
// left edge. Characters without strokes, the empty positions and the codes after a character's
// last stroke hold the identity order. The same data and face always give the same bytes.
#pragma once

#include <vector>

#include "objects/formula/strokefile.h"

class CStrokeOutline;
class CStrokeOutlineFile;

// The order of the outline's strokes (the first 30 take part) into pCodes (30 codes): its
// first min(n, 30) codes a permutation of 0 .. min(n, 30) - 1, the rest their positions.
void OrderStrokesByWritingRules(const CStrokeOutline& outline, int* pCodes);
// The five words of a record of 30 codes, little-endian, appended to the bytes.
void AppendStrokeRecord(std::vector<BYTE>& bytes, const int* pCodes);
// The whole file: STROKE_RECORD_COUNT records, the strokes taken from the given outline file
// and, for the characters it lacks, from the face.
std::vector<BYTE> BuildStrokeOrderFile(const CStrokeOutlineFile& outlines);
