// The operating system's name: the kernel release that uname reports and the distribution that
// os-release names.
#include "ui/os_version.h"

#include <sys/utsname.h>

#include <array>

#include "util/file_text.h"

namespace tagfeger {
namespace {

// os-release values are shell words: quoted in ' or ", where a backslash keeps the next
// character; unquoted they run to the end of the line.
std::string Unquote(std::string_view value) {
  // An unquoted or empty value drops its trailing spaces, tabs and carriage returns. An all-blank
  // value gives empty, because find_last_not_of returns npos. Example: "Debian \r" gives "Debian".
  if (value.empty() || (value.front() != '"' && value.front() != '\'')) {
    const std::size_t end = value.find_last_not_of(" \t\r");
    return std::string(value.substr(0, end == std::string_view::npos ? 0 : end + 1));
  }
  const char quote = value.front();
  std::string text;
  // Reading stops at the matching closing quote, and anything after it is ignored. Without a
  // closing quote, the text runs to the end of the value.
  for (std::size_t i = 1; i < value.size() && value[i] != quote; ++i) {
    // A backslash escapes only inside double quotes: it is skipped and the next character is kept,
    // so "a\"b" gives a"b. A backslash at the very end is kept. Inside single quotes, backslashes
    // are literal.
    if (quote == '"' && value[i] == '\\' && i + 1 < value.size()) ++i;
    text.push_back(value[i]);
  }
  return text;
}

std::string Distribution(std::string_view osRelease) {
  // PRETTY_NAME is returned as it is, with no suffix stripped and no version added, when NAME is
  // missing or empty.
  std::string name = OsReleaseValue(osRelease, "NAME");
  if (name.empty()) return OsReleaseValue(osRelease, "PRETTY_NAME");
  // "Linux" already leads the system's name.
  for (const std::string_view suffix : {" GNU/Linux", " Linux"}) {
    // " GNU/Linux" is tried first, so "Debian GNU/Linux" becomes "Debian" rather than "Debian
    // GNU/". Only one suffix is removed. A name that is nothing but the suffix stays whole.
    if (name.ends_with(suffix) && name.size() > suffix.size()) {
      name.resize(name.size() - suffix.size());
      break;
    }
  }
  // Example: NAME="Debian GNU/Linux" and VERSION_ID="12" give "Debian 12".
  const std::string version = OsReleaseValue(osRelease, "VERSION_ID");
  if (!version.empty()) name.append(" ").append(version);
  return name;
}

}  // namespace

std::string OsReleaseValue(std::string_view osRelease, std::string_view key) {
  std::string found;
  std::size_t start = 0;
  // Every line is scanned without stopping at a match, so a later line for the same key overrides
  // an earlier one. A line must begin with the key followed directly by '=', so " NAME=" and
  // "NAMES=" do not match. "NAME=" alone yields an empty value.
  while (start < osRelease.size()) {
    std::size_t end = osRelease.find('\n', start);
    if (end == std::string_view::npos) end = osRelease.size();
    const std::string_view line = osRelease.substr(start, end - start);
    if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == '=') {
      found = Unquote(line.substr(key.size() + 1));
    }
    // This steps past the newline. On the last line, end equals the size, so the loop ends.
    start = end + 1;
  }
  return found;
}

std::string VersionCodeText(std::uint32_t code) {
  return std::to_string((code >> 24) & 0xFFU) + "." + std::to_string((code >> 16) & 0xFFU) + "." +
         std::to_string(code & 0xFFFFU);
}

std::string KernelVersionText(std::string_view release) {
  std::array<std::uint32_t, 3> fields{};
  std::size_t pos = 0;
  for (std::uint32_t& value : fields) {
    // A field must begin with a digit. Otherwise parsing stops and this field and the ones after
    // it stay zero.
    if (pos >= release.size() || release[pos] < '0' || release[pos] > '9') break;
    while (pos < release.size() && release[pos] >= '0' && release[pos] <= '9') {
      // Masking at each step gives the same result as masking once at the end, and it keeps
      // value*10+9 well within 32 bits. Example: "70000" becomes 70000 mod 65536 = 4464.
      value = (value * 10 + static_cast<std::uint32_t>(release[pos] - '0')) & 0xFFFFU;
      ++pos;
    }
    // Any character other than a dot ends parsing, such as the '-' in "5.15.0-91-generic".
    if (pos >= release.size() || release[pos] != '.') break;
    ++pos;
  }
  return std::to_string(fields[0]) + "." + std::to_string(fields[1]) + "." +
         std::to_string(fields[2]);
}

std::string SystemNameText(std::string_view kernelRelease, std::string_view osRelease) {
  std::string version = KernelVersionText(kernelRelease);
  // KernelVersionText always returns exactly two dots, so cutting at the last one drops the third
  // field: "5.15.0" becomes "5.15".
  version.resize(version.rfind('.'));  // the desktop names major and minor only
  std::string text = "Linux " + version;
  const std::string distribution = Distribution(osRelease);
  if (!distribution.empty()) text.append(" (").append(distribution).append(")");
  return text;
}

std::string SystemNameText() {
  utsname name{};
  // If uname fails, the release is empty and the text starts "Linux 0.0".
  const std::string_view release = uname(&name) == 0 ? name.release : "";
  std::string osRelease = ReadFileText("/etc/os-release").value_or("");
  // An unreadable or empty /etc/os-release falls back to /usr/lib/os-release. If both fail,
  // osRelease stays empty and no distribution is appended.
  if (osRelease.empty()) osRelease = ReadFileText("/usr/lib/os-release").value_or("");
  return SystemNameText(release, osRelease);
}

}  // namespace tagfeger
