// The operating system's version, from the kernel release that uname reports.
#include "ui/os_version.h"

#include <sys/utsname.h>

#include <array>

namespace tagfeger {

std::string VersionCodeText(std::uint32_t code) {
  return std::to_string((code >> 24) & 0xFFU) + "." + std::to_string((code >> 16) & 0xFFU) + "." +
         std::to_string(code & 0xFFFFU);
}

std::string KernelVersionText(std::string_view release) {
  std::array<std::uint32_t, 3> fields{};
  std::size_t pos = 0;
  for (std::uint32_t& value : fields) {
    if (pos >= release.size() || release[pos] < '0' || release[pos] > '9') break;
    while (pos < release.size() && release[pos] >= '0' && release[pos] <= '9') {
      value = (value * 10 + static_cast<std::uint32_t>(release[pos] - '0')) & 0xFFFFU;
      ++pos;
    }
    if (pos >= release.size() || release[pos] != '.') break;
    ++pos;
  }
  return std::to_string(fields[0]) + "." + std::to_string(fields[1]) + "." +
         std::to_string(fields[2]);
}

std::string WindowsVersionText() {
  utsname name{};
  if (uname(&name) != 0) return KernelVersionText({});
  return KernelVersionText(name.release);
}

}  // namespace tagfeger
