// The per-user settings store: application "Orvane Software", section "Tagfeger".
#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string_view>

namespace tagfeger {

inline constexpr std::string_view kSettingsApplication = "Orvane Software";

// Opens a settings store; the window opens one per use and keeps none open.
using SettingsOpener = std::function<std::unique_ptr<QSettings>()>;

// The user's own store, a file under ~/.config.
[[nodiscard]] std::unique_ptr<QSettings> OpenUserSettings();

// Stores value under key in section "Tagfeger", replacing what was there. Failures of the
// store (not writable) are ignored: the program remembers nothing more than placement and
// the warning, and losing them is no reason to bother the user.
void SaveAppSetting(QSettings& settings, std::string_view key, const QString& value);
// A number as its ordinary text: whole numbers as plain digits with "-" when negative,
// others with the user's decimal separator.
void SaveAppSetting(QSettings& settings, std::string_view key, double value);

// The stored text of key in section "Tagfeger", or defaultValue when the key is absent.
[[nodiscard]] QString GetAppSetting(QSettings& settings, std::string_view key,
                                    const QString& defaultValue = {});

// The stored number of key, or defaultValue when the key is absent or its text is not a
// number (read by the same rules as written).
[[nodiscard]] double GetAppSettingNumber(QSettings& settings, std::string_view key,
                                         double defaultValue);

// A list of texts under key in section "Tagfeger", replacing what was there (failures ignored
// as above), and reading it back: empty when the key is absent; a single text stored by hand
// reads as a list of one.
void SaveAppSettingList(QSettings& settings, std::string_view key, const QStringList& values);
[[nodiscard]] QStringList GetAppSettingList(QSettings& settings, std::string_view key);

// The text form of numbers in the store, and its reading (nullopt-like: ok false).
[[nodiscard]] QString SettingNumberText(double value);
[[nodiscard]] double SettingNumberValue(const QString& text, bool* ok);

}  // namespace tagfeger
