// The maker's addresses, fixed when the program is built. All lie under the reserved domain
// "example", so no real third party is ever addressed.
#pragma once

#include <string_view>

namespace tagfeger {

// Scheme and host of the maker's web site, without a trailing slash.
inline constexpr std::string_view MakerSiteAddress = "https://www.vobix.example";
// The host name as texts show it.
inline constexpr std::string_view MakerSiteName = "www.vobix.example";
// The support address of the About dialog's e-mail link.
inline constexpr std::string_view SupportMailAddress = "support@vobix.example";
// The address that the first-start warning asks for questions and suggestions.
inline constexpr std::string_view kFeedbackMailAddress = "feedback@vobix.example";
// The telephone number and its call charge in the About dialog's e-mail caption (a number set
// aside for fiction, so nobody real is called).
inline constexpr std::string_view kMakerPhoneText = "030 23125 555 (Festnetztarif)";

}  // namespace tagfeger
