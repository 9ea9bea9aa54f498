// Reading and writing the per-user settings.
#include "ui/app_settings.h"

#include <QLocale>
#include <cmath>

#include "filelist/messages.h"

namespace tagfeger {
namespace {

// The view is converted by its length, so it needs no terminating NUL.
QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Every key lives in the product's section.
class SectionScope {
 public:
  // The group is entered on construction and left on destruction, so each access stays inside the
  // product's section even on an early return. Copying is deleted because a copy would end the
  // group twice.
  explicit SectionScope(QSettings& settings) : settings_(settings) {
    settings_.beginGroup(Utf8(messages::kProductName));
  }
  ~SectionScope() { settings_.endGroup(); }
  SectionScope(const SectionScope&) = delete;
  SectionScope& operator=(const SectionScope&) = delete;

 private:
  QSettings& settings_;
};

}  // namespace

std::unique_ptr<QSettings> OpenUserSettings() {
  // The organization is kSettingsApplication and the application is the product name.
  return std::make_unique<QSettings>(Utf8(kSettingsApplication), Utf8(messages::kProductName));
}

void SaveAppSetting(QSettings& settings, std::string_view key, const QString& value) {
  const SectionScope section(settings);
  settings.setValue(Utf8(key), value);
}

void SaveAppSetting(QSettings& settings, std::string_view key, double value) {
  // Numbers are stored as the text of SettingNumberText, so GetAppSettingNumber reads them back by
  // the same rules.
  SaveAppSetting(settings, key, SettingNumberText(value));
}

QString GetAppSetting(QSettings& settings, std::string_view key, const QString& defaultValue) {
  const SectionScope section(settings);
  const QVariant value = settings.value(Utf8(key));
  // Only an absent key gives an invalid variant; a stored empty text is returned as empty, not as
  // defaultValue.
  return value.isValid() ? value.toString() : defaultValue;
}

void SaveAppSettingList(QSettings& settings, std::string_view key, const QStringList& values) {
  const SectionScope section(settings);
  settings.setValue(Utf8(key), values);
}

QStringList GetAppSettingList(QSettings& settings, std::string_view key) {
  const SectionScope section(settings);
  return settings.value(Utf8(key)).toStringList();
}

double GetAppSettingNumber(QSettings& settings, std::string_view key, double defaultValue) {
  bool ok = false;
  // An absent key reads as empty text, which fails to parse, so defaultValue is returned.
  const double value = SettingNumberValue(GetAppSetting(settings, key), &ok);
  return ok ? value : defaultValue;
}

QString SettingNumberText(double value) {
  // Whole values below 1e15 in magnitude fit a long long exactly and print as digits, so 120.0
  // gives "120". Fractions, larger values, NaN and infinities take the locale path with 7
  // significant digits.
  if (value == std::trunc(value) && std::fabs(value) < 1e15) {
    return QString::number(static_cast<long long>(value));
  }
  return QLocale::system().toString(value, 'g', 7);  // the precision of a single
}

double SettingNumberValue(const QString& text, bool* ok) {
  const QString trimmed = text.trimmed();
  double value = QLocale::system().toDouble(trimmed, ok);
  // The C locale is the fallback, so a '.' decimal point still reads when the user's locale
  // rejects it.
  if (!*ok) value = QLocale::c().toDouble(trimmed, ok);
  // "nan" and "inf" are no window coordinates.
  if (*ok && !std::isfinite(value)) *ok = false;
  // ok must not be null; on failure it is false and the value is 0.0.
  return *ok ? value : 0.0;
}

}  // namespace tagfeger
