#pragma once

// Send Designs and Write Designs put the layout's designs into temporary files and a transfer
// list that names them before the link or the card writer sees any of it. A file of that
// batch that cannot be written stops the command before anything goes out, and one message
// names the file and says what did not happen: a card or a machine taken for loaded must
// not come away without the designs.

#include <string>

namespace editor {

inline constexpr char kNothingSentText[] = "No design was sent.";
inline constexpr char kNothingOnCardText[] = "No design was written to the card.";

// The file that stopped a batch.
struct UnwrittenFile {
  enum class Kind { kDesign, kList };
  Kind kind = Kind::kDesign;
  // The design as the user knows it, or the list's full path (its folder is the one at fault).
  std::string name;
  friend bool operator==(const UnwrittenFile&, const UnwrittenFile&) = default;
};

// "File Error\nThe design \"<name>\" could not be written.\n" or
// "File Error\nThe design list \"<path>\" could not be written.\n", then notDoneText.
std::string UnwrittenFileText(const UnwrittenFile& file, const char* notDoneText);

}  // namespace editor
