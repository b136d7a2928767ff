#pragma once

// The number the kernel gives the mount holding a path: never shared by a later mount, so
// a volume unmounted and another mounted at the same place tell apart by it.

#include <cstdint>
#include <filesystem>

#include "platform/export.h"

namespace platform {

// 0 when the kernel gives no such number.
VELINOR_EXPORT uint64_t UniqueMountNumber(const std::filesystem::path& path);
// The same for the mount an open file or folder lies on: what was opened stays tied to the
// mount it was opened on, whatever is mounted at its path later.
VELINOR_EXPORT uint64_t UniqueMountNumberOf(int fd);

}  // namespace platform
