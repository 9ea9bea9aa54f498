// The help command and the pages of the maker's web site.
#pragma once

#include <string>
#include <string_view>

#include "filelist/main_view.h"
#include "ui/shell_open.h"

namespace tagfeger {

// The product name up to its first blank: "Tagfeger". Part of every web address.
[[nodiscard]] std::string ApplicationToken();

// The full path of the first existing local help page for a program in programFolder (which
// ends with a separator): index.htm, index.html, hilfe.htm, hilfe.html in programFolder, then
// the same four in its folder "hilfe", then the installed manual
// ../share/doc/tagfeger/hilfe/index.html beside the program's bin folder; empty when there is
// none. A candidate that cannot be examined counts as absent.
[[nodiscard]] std::string FindLocalHelpFile(std::string_view programFolder);
[[nodiscard]] std::string FindLocalHelpFile();  // in AppFolder()

// Shows topic (a help page path) in the browser through opener; an empty or missing topic falls
// back to the local help page for programFolder (ending with a separator). Without one, says
// that the manual is not installed and where it was looked for. With announce set, a page that
// was handed to the browser is followed by a notice.
void ShowHelp(MainView& view, const ShellOpener& opener, std::string_view topic, bool announce,
              std::string_view programFolder);

// The addresses, exactly as opened. The manual and update-search addresses are lower-cased
// whole, values included, and never percent-encoded.
[[nodiscard]] std::string OnlineManualAddress();
[[nodiscard]] std::string UpdateSearchAddress(std::string_view systemVersion);

// Open the pages in the browser, maximised, through ShellOpen with opener.
void SearchForUpdate(const ShellOpener& opener);  // with SystemNameText()
// MakerSiteAddress followed by suffix, not lower-cased.
void OpenMakerSite(const ShellOpener& opener, std::string_view suffix = {});

}  // namespace tagfeger
