// The About dialog: product, version, tagline and the links to the maker.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <string>
#include <string_view>

#include "ui/shell_open.h"

namespace tagfeger {

// The About text: product name, short version, en dash, tagline, an empty line and the
// welcome sentence naming MakerSiteName. Lines break with a single carriage return.
[[nodiscard]] std::string AboutText();

// The support e-mail address with its subject, neither lower-cased nor percent-encoded:
// "mailto:<SupportMailAddress>?subject=Ihre Software Tagfeger (V4.5a) unter <system>", where
// <system> is systemName as SystemNameText() gives it: "Linux 6.18 (Debian 12)".
[[nodiscard]] std::string SupportMailAddressWithSubject(std::string_view systemName);

// Where the dialog opens: the top-left corner of a screen area at most 640 pixels wide or
// 480 high, otherwise centred in it.
[[nodiscard]] QPoint AboutDialogTopLeft(const QRect& screenArea, const QSize& frame);

// A modeless dialog without owner, of fixed size, destroyed when closed. Its controls carry the
// objectNames Image1, Label0, Frame1, Line1, Btn0 (newer version), Btn1 (e-mail), Btn2 (OK),
// Label10 and Label11. Its links go to the desktop through opener.
class InfoFormFreeware : public QDialog {
  Q_OBJECT

 public:
  explicit InfoFormFreeware(ShellOpener opener);

 private:
  void BuildControls();
  void Load();
  void Btn_Click(int index);

  ShellOpener opener_;
};

// Shows the About dialog: when none is open, creates it with opener, places it, builds its text
// and shows it; when one is open, brings that one to the front unchanged, with the opener it
// was made with.
void ShowAboutDialog(const ShellOpener& opener);

// The About dialog that is open now, or nullptr.
[[nodiscard]] InfoFormFreeware* OpenAboutDialog();

}  // namespace tagfeger
