// The help command and the maker's web addresses.
#include "ui/web_links.h"

#include <QString>
#include <array>

#include "filelist/messages.h"
#include "ui/help_texts.h"
#include "ui/maker_site.h"
#include "ui/os_version.h"
#include "ui/shell_open.h"
#include "util/app_folder.h"
#include "util/file_exists.h"
#include "util/text_routines.h"

namespace tagfeger {
namespace {

// Unicode-aware, so that a product name with umlauts would come out right too.
std::string LowerCase(std::string_view text) {
  // The view is handed over with its size, so it need not end in a null character; the lowered
  // text comes back as UTF-8.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
      .toLower()
      .toStdString();
}

// Where an installed program's manual lies, from its bin folder.
constexpr std::string_view kInstalledManual = "../share/doc/tagfeger/hilfe/index.html";

}  // namespace

std::string ApplicationToken() { return GetToken(messages::kProductName, 1, {}, 0); }

std::string FindLocalHelpFile(std::string_view programFolder) {
  // The separator goes on here so that each candidate below is simply the program folder, this
  // folder part, a name and an ending.
  const std::string subFolder = std::string("hilfe") + kPathSeparator;
  // The first piece varies slowest, the last fastest.
  for (const std::string_view folder : {std::string_view{}, std::string_view{subFolder}}) {
    for (const std::string_view name : {"index", "hilfe"}) {
      // Appending "l" to ".htm" gives ".html", so every name is tried as .htm before .html.
      for (const std::string_view ending : {"", "l"}) {
        std::string candidate(programFolder);
        candidate.append(folder).append(name).append(".htm").append(ending);
        if (FileExists(candidate)) return candidate;
      }
    }
  }
  // Appended as written, so a found installed manual is returned with its "../" still in the path.
  std::string installed(programFolder);
  installed.append(kInstalledManual);
  if (FileExists(installed)) return installed;
  return {};
}

std::string FindLocalHelpFile() { return FindLocalHelpFile(AppFolder()); }

void ShowHelp(MainView& view, const ShellOpener& opener, std::string_view topic, bool announce,
              std::string_view programFolder) {
  std::string page(topic);
  // A topic is used only when it names an existing file; otherwise it falls back to the local
  // search.
  if (page.empty() || !FileExists(page)) page = FindLocalHelpFile(programFolder);
  if (page.empty()) {
    // The message names just two places, the folder's hilfe/index.html and the installed manual,
    // not every candidate searched.
    std::string text(messages::kNoManualBefore);
    text.append(programFolder)
        .append("hilfe/index.html")
        .append(messages::kNoManualBetween)
        .append(programFolder)
        .append(kInstalledManual)
        .append(messages::kNoManualAfter);
    (void)view.ShowMessageBox(text, {}, ButtonSet::Ok, MessageIcon::Information);
    // Nothing is opened, and no announcement follows.
    return;
  }
  ShellOpen(opener, page, ShowMode::Default);
  // The notice comes after the page has been handed to ShellOpen and only when announce is set.
  if (announce) {
    (void)view.ShowMessageBox(messages::kHelpSentToBrowser, {}, ButtonSet::Ok,
                              MessageIcon::Information);
  }
}

std::string OnlineManualAddress() {
  std::string address(MakerSiteAddress);
  address.append(messages::kOnlineManualPath).append(ApplicationToken());
  // The whole address is lowered, site and token included, so a token "Tagfeger" appears as
  // "tagfeger".
  return LowerCase(address);
}

std::string UpdateSearchAddress(std::string_view systemVersion) {
  std::string templateText(MakerSiteAddress);
  templateText.append(messages::kUpdateSearchPath);
  const std::string token = ApplicationToken();
  const std::string version = VersionText(1);
  // Lowering after FormatText also lowers the filled-in values, so a system version text with
  // capitals comes out in lower case.
  return LowerCase(FormatText(templateText, {token, version, systemVersion}));
}

void SearchForUpdate(const ShellOpener& opener) {
  // The system version part of the address comes from SystemNameText().
  ShellOpen(opener, UpdateSearchAddress(SystemNameText()), ShowMode::Maximized);
}

void OpenMakerSite(const ShellOpener& opener, std::string_view suffix) {
  std::string address(MakerSiteAddress);
  // Unlike the manual and update addresses, this one keeps its letter case.
  address.append(suffix);
  ShellOpen(opener, address, ShowMode::Maximized);
}

}  // namespace tagfeger
