// The dotted version of the running operating system, for the update search and the support
// e-mail.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tagfeger {

// "major.minor.build" of the running system: the kernel release's first three numbers ("6.1.0" for
// "6.1.0-18-amd64"). Never fails.
[[nodiscard]] std::string WindowsVersionText();

// The three fields of a version code (major in bits 24-31, minor in 16-23, build in 0-15) as
// decimal numbers joined by ".": 0x05010A28 gives "5.1.2600".
[[nodiscard]] std::string VersionCodeText(std::uint32_t code);

// The leading dotted numbers of a kernel release text, padded with zeros to three fields and
// cut after the third: "5.15.0-91-generic" gives "5.15.0", "6.8" gives "6.8.0", text without
// a leading number "0.0.0". Each field is cut to its low 16 bits.
[[nodiscard]] std::string KernelVersionText(std::string_view release);

}  // namespace tagfeger
