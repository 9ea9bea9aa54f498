// The German texts of the window's stop command and run report, used exactly as written.
#pragma once

#include <cstddef>
#include <string_view>

namespace tagfeger::messages {

// "Er&setzen" reads so while a run or an intake goes on; a click (or Escape) stops it.
inline constexpr std::string_view kStopCaption = "Sto&pp";

inline constexpr std::string_view kReportTitle = "Bericht";
inline constexpr std::string_view kReportCloseCaption = "S&chließen";
// Below the paths listed for one reason when there are more: before + count + after.
inline constexpr std::string_view kReportMoreBefore = "und ";
inline constexpr std::string_view kReportMoreAfter = " weitere";
inline constexpr std::string_view kReportNoProblems =
    "Keine Datei ist fehlgeschlagen oder übergangen.";

// How many paths the report lists per reason.
inline constexpr std::size_t kReportPathsPerReason = 20;

}  // namespace tagfeger::messages
