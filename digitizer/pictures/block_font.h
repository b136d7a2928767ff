#pragma once

// The block font clipart text is drawn in: each printable ASCII character as up to 5 columns by
// 7 rows of dots, 8 rows making the font's em (a row of space below the dots). Each character
// advances its own width, as in an ordinary proportional sans face, and its dots fill that width
// less a blank as wide as a dot row is tall, so narrow letters stand as close to their
// neighbours as wide ones. Text is drawn by filling the dots scaled to the character, so it
// needs no font of the system's.

#include <array>
#include <cstdint>

namespace digitizer {

inline constexpr int kBlockGlyphColumns = 5;
inline constexpr int kBlockGlyphRows = 7;
inline constexpr int kBlockCellRows = 8;

// The 7 rows of a character, top first; bit 4 is the leftmost dot. An accented letter of the
// Western code page draws as its plain letter; any other byte outside printable ASCII as an
// empty box.
std::array<uint8_t, kBlockGlyphRows> BlockGlyph(unsigned char c);

// Widths are given in thousandths of the em.
inline constexpr int kBlockEm = 1000;
// The blank every character leaves after its dots, before the next one.
inline constexpr int kBlockLetterGap = kBlockEm / kBlockCellRows;

// How far a character advances: a letter, digit or sign of printable ASCII by the width a common
// sans face gives it (an accented letter by its plain letter's), any other byte by the width of
// the box it is drawn as. Every advance is wider than the letter gap.
int BlockAdvance(unsigned char c);

// The font's average character width: the advance of the lower-case letters and the space,
// each weighted by how often it appears in English text. A font record that asks for an average
// width stretches the font across by its ratio to this.
int BlockAverageAdvance();

}  // namespace digitizer
