#include "layoutcore/unwritten_file.h"

namespace editor {

std::string UnwrittenFileText(const UnwrittenFile& file, const char* notDoneText) {
  const char* what = file.kind == UnwrittenFile::Kind::kList ? "The design list \"" : "The design \"";
  return std::string("File Error\n") + what + file.name + "\" could not be written.\n" + notDoneText;
}

}  // namespace editor
