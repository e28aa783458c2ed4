// The Solo game IDs of Simon Tatham's puzzles ("3x3:a2b..."): telling them
// in a line, and decoding their grid.
#ifndef QUADREL_SOLODECODER_H
#define QUADREL_SOLODECODER_H

#include <cstddef>
#include <string>

#include "puzzletext.h"

namespace puzzletext {

// Whether the line from `begin` is a Solo game ID: a number, letters and
// digits, then ':'.
bool isSoloId(const std::string& text, std::size_t begin);
// Whether `text`, the part before a '#', is the form of a Solo random seed
// ("3x3#12345"), which names no grid; too short to be a puzzle.
bool isSoloSeed(const std::string& text);
// Decodes the game ID of `line` (kind Solo) into `entry`: its board, or the
// error and its place.
void readSolo(const Line& line, PuzzleEntry& entry);

} // namespace puzzletext

#endif
