// The window's real message box: title rule, German buttons, default and escape buttons, text
// shown exactly. Each box is answered from inside its own event loop.
#include "ui/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace tagfeger {
namespace {

// Runs act on the message box once it is up, then answers with the result of ShowQtMessageBox.
ButtonPressed ShowAndAct(const MessageBoxRequest& request,
                         const std::function<void(QMessageBox&)>& act) {
  // A zero-delay singleShot queues the lambda on the event loop. It runs only after
  // ShowQtMessageBox has entered the box's modal loop, so the box is the active modal widget by
  // then.
  QTimer::singleShot(0, [act] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Stops the whole run instead of waiting forever in a modal loop that nothing will answer.
    if (box == nullptr) qFatal("no message box is up");
    act(*box);
  });
  // Returns only once act has closed the box by a click or a key, giving the answer mapped from
  // that button.
  return ShowQtMessageBox(nullptr, request);
}

QStringList Captions(const QMessageBox& box) {
  QStringList captions;
  for (QAbstractButton* button : box.buttons()) captions << button->text();
  // Sorting makes the comparison independent of the order in which the style lays out the buttons.
  captions.sort();
  return captions;
}

}  // namespace

class MessageBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void BoxShowsTextTitleAndButtonsAsAsked_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("defaultAnswer");
    QTest::addColumn<int>("escapeAnswer");
    // With OK alone, both Enter and Escape answer OK. The other sets fall back to Cancel or No on
    // Escape.
    QTest::newRow("OK") << static_cast<int>(ButtonSet::Ok) << QStringList{"OK"}
                        << static_cast<int>(ButtonPressed::Ok)
                        << static_cast<int>(ButtonPressed::Ok);
    QTest::newRow("OK and Cancel")
        << static_cast<int>(ButtonSet::OkCancel) << QStringList{"Abbrechen", "OK"}
        << static_cast<int>(ButtonPressed::Ok) << static_cast<int>(ButtonPressed::Cancel);
    // The Yes and No captions carry '&' mnemonic markers, so they are compared with the ampersand.
    QTest::newRow("Yes and No") << static_cast<int>(ButtonSet::YesNo) << QStringList{"&Ja", "&Nein"}
                                << static_cast<int>(ButtonPressed::Yes)
                                << static_cast<int>(ButtonPressed::No);
  }

  void BoxShowsTextTitleAndButtonsAsAsked() {
    QFETCH(int, buttons);
    QFETCH(QStringList, captions);
    QFETCH(int, defaultAnswer);
    QFETCH(int, escapeAnswer);
    // The text mixes a carriage return, markup and an ampersand. The box must show it as plain
    // text, with \r turned into \n and nothing else interpreted. The second member, the title, is
    // left empty here.
    const MessageBoxRequest request{"Zeile 1\rZeile <b>2</b> & ''3''",
                                    {},
                                    static_cast<ButtonSet>(buttons),
                                    MessageIcon::Question};
    QString title;
    QString text;
    QStringList shownCaptions;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    const ButtonPressed viaEnter = ShowAndAct(request, [&](QMessageBox& box) {
      title = box.windowTitle();
      text = box.text();
      shownCaptions = Captions(box);
      format = box.textFormat();
      icon = box.icon();
      // Clicking the default button answers as Enter would.
      box.defaultButton()->click();
    });
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(icon, QMessageBox::Question);
    QCOMPARE(title, QStringLiteral("Tagfeger"));
    QCOMPARE(text, QStringLiteral("Zeile 1\nZeile <b>2</b> & ''3''"));
    QCOMPARE(shownCaptions, captions);
    QCOMPARE(static_cast<int>(viaEnter), defaultAnswer);
    const ButtonPressed viaEscape =
        ShowAndAct(request, [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    QCOMPARE(static_cast<int>(viaEscape), escapeAnswer);
  }

  // A title given in the request is shown instead of the application's own.
  void GivenTitleIsKept() {
    QString title;
    (void)ShowAndAct({"x", "Eigener Titel", ButtonSet::Ok, MessageIcon::None},
                     [&](QMessageBox& box) {
                       title = box.windowTitle();
                       box.defaultButton()->click();
                     });
    QCOMPARE(title, QStringLiteral("Eigener Titel"));
  }
};

}  // namespace tagfeger

QTEST_MAIN(tagfeger::MessageBoxTest)
#include "message_box_test.moc"
