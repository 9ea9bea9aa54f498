// The running operating system as the desktop names it, for the update search and the support
// e-mail.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tagfeger {

// The running system: "Linux", the kernel's major and minor number, and the distribution from
// /etc/os-release (or /usr/lib/os-release) in parentheses, "Linux 6.18 (Debian 12)". Never
// fails; without a readable os-release the parentheses are left out.
[[nodiscard]] std::string SystemNameText();

// The same from a kernel release text (as uname reports it) and the content of an os-release
// file: the distribution is NAME without a trailing "GNU/Linux" or "Linux", followed by
// VERSION_ID when there is one; without NAME, PRETTY_NAME; without either, nothing.
[[nodiscard]] std::string SystemNameText(std::string_view kernelRelease,
                                         std::string_view osRelease);

// One value of an os-release file: the last line "KEY=value" for key, the value unquoted
// ('...' or "..." with \-escapes); empty when there is none.
[[nodiscard]] std::string OsReleaseValue(std::string_view osRelease, std::string_view key);

// The three fields of a version code (major in bits 24-31, minor in 16-23, build in 0-15) as
// decimal numbers joined by ".": 0x05010A28 gives "5.1.2600".
[[nodiscard]] std::string VersionCodeText(std::uint32_t code);

// The leading dotted numbers of a kernel release text, padded with zeros to three fields and
// cut after the third: "5.15.0-91-generic" gives "5.15.0", "6.8" gives "6.8.0", text without
// a leading number "0.0.0". Each field is cut to its low 16 bits.
[[nodiscard]] std::string KernelVersionText(std::string_view release);

}  // namespace tagfeger
