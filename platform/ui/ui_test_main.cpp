// The main of every user-interface test program: one QApplication on the offscreen
// platform (CTest sets it too; this covers a test program started by hand), then the tests.

#include <gtest/gtest.h>

#include <QApplication>
#include <QThreadPool>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

// Whether a thread of Qt's pools is still running, or still ending, in this process. Qt names
// every pooled thread so; the kernel keeps a thread's name until it is gone.
bool PooledThreadsRemain() {
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    if (std::getline(comm, name) && name == "Thread (pooled)") return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int result = 0;
  {
    QApplication app(argc, argv);
    // A pooled thread (Qt's shared pool scales and converts large pictures; the design views
    // keep pools of their own) ends its clean-up only after the pool has let it go. One still
    // ending as the program ends races Qt's own clean-up, and its thread data is left behind
    // as a leak. Idle threads of the shared pool go at once here rather than after 30 s...
    QThreadPool::globalInstance()->setExpiryTimeout(0);
    ::testing::InitGoogleTest(&argc, argv);
    result = RUN_ALL_TESTS();
  }
  // ... and the program ends only once every pooled thread is gone.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (PooledThreadsRemain() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return result;
}
