#include "platform/mount_number.h"

// The kernel's own statx structure: the C library's leaves out the mount number.
#include <fcntl.h>
#include <linux/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef STATX_MNT_ID_UNIQUE
#define STATX_MNT_ID_UNIQUE 0x4000U
#endif

namespace platform {

namespace {

uint64_t MountNumber(int at, const char* path, int flags) {
  struct statx info {};
  if (syscall(SYS_statx, at, path, flags, STATX_MNT_ID_UNIQUE, &info) != 0) return 0;
  // Older kernels give only the reused number, which another mount may take after this one.
  return (info.stx_mask & STATX_MNT_ID_UNIQUE) ? info.stx_mnt_id : 0;
}

}  // namespace

uint64_t UniqueMountNumber(const std::filesystem::path& path) {
  return MountNumber(AT_FDCWD, path.c_str(), AT_NO_AUTOMOUNT);
}

uint64_t UniqueMountNumberOf(int fd) { return fd < 0 ? 0 : MountNumber(fd, "", AT_EMPTY_PATH); }

}  // namespace platform
