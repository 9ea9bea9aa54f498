// The operating system's version: GetVersionEx on Windows, uname elsewhere.
#include "help/os_version.h"

#include <array>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/utsname.h>
#endif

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

#ifdef _WIN32

std::string WindowsVersionText() {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof(info);
  // Deprecated, but it is the query whose numbers the maker's pages expect.
#ifdef _MSC_VER
#pragma warning(suppress : 4996)
#endif
  if (!GetVersionExA(&info)) return VersionCodeText(0);
  // The Windows 9x family packs the whole code into the build number field already.
  if (info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) return VersionCodeText(info.dwBuildNumber);
  const std::uint32_t code = ((info.dwMajorVersion & 0xFFU) << 24) |
                             ((info.dwMinorVersion & 0xFFU) << 16) | (info.dwBuildNumber & 0xFFFFU);
  return VersionCodeText(code);
}

#else

std::string WindowsVersionText() {
  utsname name{};
  if (uname(&name) != 0) return KernelVersionText({});
  return KernelVersionText(name.release);
}

#endif

}  // namespace tagfeger
