// Tests of the whole-buffer write on real pipes and files.
#include "util/write_fully.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <string>
#include <thread>

namespace tagfeger {
namespace {

// A pipe holds far less than the buffer: the writer goes on after each part the reader takes.
TEST(WriteFullyTest, ABufferLargerThanThePipeArrivesWhole) {
  std::array<int, 2> ends{};
  ASSERT_EQ(::pipe(ends.data()), 0);
  std::string sent(3 << 20, '\0');
  for (std::size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<char>(i * 7 % 251);
  std::string received;
  std::thread reader([&received, in = ends[0]] {
    std::array<char, 4096> buffer{};
    for (ssize_t got = 0; (got = ::read(in, buffer.data(), buffer.size())) > 0;) {
      received.append(buffer.data(), static_cast<std::size_t>(got));
    }
  });
  EXPECT_EQ(WriteFully(ends[1], sent), 0);
  ::close(ends[1]);
  reader.join();
  ::close(ends[0]);
  EXPECT_EQ(received, sent);
}

TEST(WriteFullyTest, AFailedWriteGivesItsErrorNumber) {
  // No reader left: EPIPE, with the signal that would end the process ignored.
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  std::array<int, 2> ends{};
  ASSERT_EQ(::pipe(ends.data()), 0);
  ::close(ends[0]);
  EXPECT_EQ(WriteFully(ends[1], "Zeile\n"), EPIPE);
  ::close(ends[1]);
  std::signal(SIGPIPE, previous);

  // Open for reading only: EBADF.
  const int readOnly = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(readOnly, 0);
  EXPECT_EQ(WriteFully(readOnly, "Zeile\n"), EBADF);
  ::close(readOnly);

  // Nothing to write is no failure, whatever the descriptor.
  EXPECT_EQ(WriteFully(-1, ""), 0);
}

}  // namespace
}  // namespace tagfeger
