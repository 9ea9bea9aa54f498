// The German texts of the help command and the About dialog, used exactly as written.
#pragma once

#include <string_view>

namespace tagfeger::messages {

// The product's tagline.
inline constexpr std::string_view kTagline = "schnell, praktisch, gut.";

// The help command.
inline constexpr std::string_view kHelpSentToBrowser =
    "HTML-Hilfetext wurde an den Standard-Browser geschickt ...";
inline constexpr std::string_view kNoManualBefore =
    "Die Anleitung zu Tagfeger ist nicht installiert.\rGesucht wurde sie unter »";
inline constexpr std::string_view kNoManualBetween = "« und »";
inline constexpr std::string_view kNoManualAfter = "«.";

// The maker's pages.
inline constexpr std::string_view kOnlineManualPath = "/?go=";
inline constexpr std::string_view kUpdateSearchPath = "/?find_update&app=%1&ver=%2&win=%3";

// The About dialog.
inline constexpr std::string_view kAboutTitleBefore = "Info über ";
inline constexpr std::string_view kAboutWelcome =
    "Verbesserungsvorschläge sind gerne willkommen. Weitere interessante Tools und Infos finden "
    "Sie auf unserer Web-Site unter ";
inline constexpr std::string_view kAboutUpdateCaption =
    "Bei Vobix nach neuerer &Version dieses Tools suchen";
inline constexpr std::string_view kAboutMailCaptionBefore =
    "Eine &E-Mail an Vobix schreiben / Tel.: ";
inline constexpr std::string_view kAboutLinkButton = ">>";
inline constexpr std::string_view kAboutOkButton = "OK";
inline constexpr std::string_view kMailSubjectBefore = "?subject=Ihre Software ";
inline constexpr std::string_view kMailSubjectSystem = " unter ";  // then the system's name

// The maker's logo, wherever it shows.
inline constexpr std::string_view kLogoToolTip =
    "Klicken Sie hier, um noch mehr interessante Vobix-Programme kennenzulernen ...";

}  // namespace tagfeger::messages
