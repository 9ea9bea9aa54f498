// The German texts of the run's report, used exactly as written.
#pragma once

#include <string_view>

namespace tagfeger::messages {

// The totals line: before + changed + middle parts + elapsed + ".".
inline constexpr std::string_view kReportBefore = "Bericht: ";
inline constexpr std::string_view kReportDryBefore = "Bericht des Probelaufs: ";
inline constexpr std::string_view kReportChanged = " Dateien verändert, ";
inline constexpr std::string_view kReportWouldChange = " Dateien würden verändert, ";
inline constexpr std::string_view kReportReplacements = " Ersetzungen, ";
inline constexpr std::string_view kReportUnchanged = " unverändert, ";
inline constexpr std::string_view kReportFailed = " fehlgeschlagen, ";
inline constexpr std::string_view kReportSkipped = " übergangen; Dauer ";
// With a list of pairs, one line per pair: before + its number + middle + its replacements.
inline constexpr std::string_view kReportPairBefore = "Paar ";
inline constexpr std::string_view kReportPairMiddle = ": Ersetzungen ";
// One line per reason: group + " (" + reason + "): " + count.
inline constexpr std::string_view kReportFailedGroup = "Fehlgeschlagen";
inline constexpr std::string_view kReportSkippedGroup = "Übergangen";
inline constexpr std::string_view kReportNotReached = "Nicht mehr bearbeitet (Lauf beendet): ";
inline constexpr std::string_view kReportFlushFailed =
    "Fehler beim Schreiben auf den Datenträger: ";

// The reasons.
inline constexpr std::string_view kReasonNotWritable = "nicht beschreibbar";
inline constexpr std::string_view kReasonChangedMeanwhile = "inzwischen geändert";
inline constexpr std::string_view kReasonNotRepresentable =
    "Text in der Kodierung nicht darstellbar";
inline constexpr std::string_view kReasonNotFound = "nicht mehr vorhanden";
inline constexpr std::string_view kReasonNotRegularFile = "keine gewöhnliche Datei";
inline constexpr std::string_view kReasonUnreadable = "nicht lesbar";
inline constexpr std::string_view kReasonDiskFull = "Datenträger voll";
inline constexpr std::string_view kReasonOtherFailure = "anderer Fehler";
inline constexpr std::string_view kReasonAlias = "schon unter anderem Namen ersetzt";
inline constexpr std::string_view kReasonBinary = "Binärdatei";
inline constexpr std::string_view kReasonUtf16 = "UTF-16-Datei";
inline constexpr std::string_view kReasonPatternLimit = "Suchmuster zu aufwendig";

// A run ended by the window's stop: before + count + kRunFinishedAfter.
inline constexpr std::string_view kRunHaltedBefore = "Ersetzen gestoppt: ";
inline constexpr std::string_view kDryRunHaltedBefore = "Probelauf gestoppt: ";

}  // namespace tagfeger::messages
