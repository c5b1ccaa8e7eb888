/*
 * Checks small parts of the application against fixed expectations: the title taken from a program
 * path, the full stop put after error messages, the box that guarded() opens for an escaped
 * exception, how the definition label draws and reads its text, and the first placing of a window.
 * The table tests call one function per row. The guard test needs ErrorBoxCatcher running
 * beforehand to close the modal box, and the drawing test compares grabbed images pixel by pixel.
 */
#include "accessibility.h"
#include "applicationtitle.h"
#include "definitionlabel.h"
#include "errorboxcatcher.h"
#include "errordisplay.h"
#include "error.h"
#include "firstplacement.h"

#include <QAccessible>
#include <QPainter>
#include <QScreen>
#include <QTest>

using namespace Raveridizi;
using namespace Qt::StringLiterals;

class TestAppBits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void title_data();
    void title();
    void fullStop_data();
    void fullStop();
    void guardShowsWhatEscapes_data();
    void guardShowsWhatEscapes();
    void labelDrawsAmpersandsAsMnemonics();
    void labelReadsAsShown_data();
    void labelReadsAsShown();
    void centredAtFirstShowingOnly();
};

// The rows fix the order of the steps: the folder goes first, then the name is cut at its first
// dot, then what follows the first character is lowered. "/x/Word.Check.bin" becomes
// "Word.Check.bin", then "Word".
void TestAppBits::title_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");

    QTest::newRow("plain") << u"/usr/bin/raveridizi"_s << u"raveridizi"_s;
    QTest::newRow("first kept, rest lowered") << u"/opt/RaVeRiDiZi"_s << u"Raveridizi"_s;
    QTest::newRow("cut at first dot") << u"/x/Raveridizi.exe"_s << u"Raveridizi"_s;
    QTest::newRow("several dots") << u"/x/Word.Check.bin"_s << u"Word"_s;
    QTest::newRow("dot in folder ignored") << u"/home/a.b/Tool"_s << u"Tool"_s;
    QTest::newRow("lower first stays lower") << u"/x/aBC"_s << u"abc"_s;
    QTest::newRow("non-ascii per unit") << u"/x/\u00c9T\u00c9"_s << u"\u00c9t\u00e9"_s;
    // Nothing stands before the first dot, so the title is empty rather than "hidden".
    QTest::newRow("leading dot gives nothing") << u"/x/.hidden"_s << QString();
    QTest::newRow("no folder") << u"Raver"_s << u"Raver"_s;
}

void TestAppBits::title()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(applicationTitleFor(path), title);
}

// The rule compares the last character with the full stop by code: a higher one gets a stop added,
// an equal or lower one does not. So "?" (0x3F) and "/" (0x2F) are followed by a stop, while ")"
// (0x29), "!" (0x21), "," (0x2C) and "-" (0x2D) end the message unchanged.
void TestAppBits::fullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    QTest::newRow("letter") << u"File access denied"_s << u"File access denied."_s;
    QTest::newRow("digit") << u"I/O error 32"_s << u"I/O error 32."_s;
    QTest::newRow("question mark") << u"Really?"_s << u"Really?."_s;
    QTest::newRow("closing parenthesis") << u"List index out of bounds (-1)"_s
                                         << u"List index out of bounds (-1)"_s;
    QTest::newRow("full stop") << u"Done."_s << u"Done."_s;
    QTest::newRow("exclamation") << u"Stop!"_s << u"Stop!"_s;
    QTest::newRow("comma") << u"a,"_s << u"a,"_s;
    QTest::newRow("slash is above the stop") << u"a/"_s << u"a/."_s;
    QTest::newRow("hyphen is below the stop") << u"a-"_s << u"a-"_s;
    QTest::newRow("non-ascii letter") << u"caf\u00e9"_s << u"caf\u00e9."_s;
    // With no last character to compare, an empty message stays empty and does not become a lone
    // stop.
    QTest::newRow("empty") << QString() << QString();
}

void TestAppBits::fullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(errorBoxText(message), shown);
}

void TestAppBits::guardShowsWhatEscapes_data()
{
    QTest::addColumn<bool>("nested");
    QTest::addColumn<QString>("shown");

    QTest::newRow("plain error") << false << u"Unable to insert a line."_s;
    QTest::newRow("innermost of nested") << true << u"The specified file was not found."_s;
}

void TestAppBits::guardShowsWhatEscapes()
{
    QFETCH(bool, nested);
    QFETCH(QString, shown);

    // The catcher has to exist before the throw: the box is modal, and its OK button is pressed
    // from the catcher's timer while the box runs its own event loop. Without it the test would
    // wait for a click.
    ErrorBoxCatcher catcher;
    guarded([&] {
        if (!nested)
            throw Error(u"Unable to insert a line"_s);
        try {
            throw Error(u"The specified file was not found"_s);
        } catch (...) {
            // The outer error carries the inner one with it. The box must show the inner text, the
            // actual cause, and "Load failed" must not appear.
            std::throw_with_nested(Error(u"Load failed"_s));
        }
    });

    QVERIFY(catcher.box().shown);
    QCOMPARE(catcher.box().text, shown);
    QCOMPARE(catcher.box().caption, u"tst_appbits"_s);
    QCOMPARE(catcher.box().icon, QMessageBox::Critical);
    QCOMPARE(catcher.box().buttonCount, 1);
}

// What the definition panel draws, against plain text drawn without any
// ampersand handling.
void TestAppBits::labelDrawsAmpersandsAsMnemonics()
{
    DefinitionLabel label;
    label.resize(200, 40);
    // Both helpers set the label's text and return an image of their own, so a later call does not
    // alter an earlier result.
    const auto drawn = [&](const QString &text) {
        label.setText(text);
        return label.grab().toImage();
    };
    // Starts from a grab of the empty label and draws with its font, colour, rectangle and
    // wrapping, so the text is the one thing that can differ between the images.
    const auto plain = [&](const QString &text) {
        QImage image = drawn(QString()); // the label's own background
        QPainter painter(&image);
        painter.setFont(label.font());
        painter.setPen(label.palette().color(QPalette::WindowText));
        painter.drawText(label.contentsRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        return image;
    };

    QCOMPARE(drawn(u"x&&y"_s), plain(u"x&y"_s)); // "&&" draws one "&"
    // Kept as an image because each plain() call below empties the label again.
    const QImage marked = drawn(u"&xy"_s);
    QVERIFY(marked != plain(u"&xy"_s)); // a single "&" is not drawn...
    QVERIFY(marked != plain(u"xy"_s));  // ...and the next letter is underlined
    QCOMPARE(drawn(u"one\r\ntwo"_s), plain(u"one\ntwo"_s)); // CR LF is one line break
    QCOMPARE(drawn(u"ab&"_s), plain(u"ab"_s)); // a last "&" is not drawn
}

// The text on the left is what the label is given. CR LF is read as a single line feed, and
// ampersands are read as they are drawn: a pair gives one, a single one vanishes.
void TestAppBits::labelReadsAsShown_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("read");

    QTest::newRow("definition") << u"ZYZZYVA\r\n\r\n1. a weevil\r\n\r\n"_s << u"ZYZZYVA\n\n1. a weevil\n\n"_s;
    QTest::newRow("double ampersand") << u"R&&D"_s << u"R&D"_s;
    QTest::newRow("underlined letter") << u"a &b"_s << u"a b"_s;
    QTest::newRow("last ampersand") << u"ab&"_s << u"ab"_s;
    QTest::newRow("empty") << QString() << QString();
}

// A screen reader reads the definition panel by its name, and its text as the
// panel shows it, as its value and through its text.
void TestAppBits::labelReadsAsShown()
{
    QFETCH(QString, text);
    QFETCH(QString, read);

    installAccessibleInterfaces();
    DefinitionLabel label;
    label.setAccessibleName(u"Definition"_s);
    label.setText(text);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&label);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::StaticText);
    QCOMPARE(accessible->text(QAccessible::Name), u"Definition"_s);
    QCOMPARE(accessible->text(QAccessible::Value), read);
    QAccessibleTextInterface *readable = accessible->textInterface();
    QVERIFY(readable);
    QCOMPARE(readable->characterCount(), read.size());
    QCOMPARE(readable->text(0, readable->characterCount()), read);
}

void TestAppBits::centredAtFirstShowingOnly()
{
    QWidget window;
    window.resize(301, 201);
    window.move(3, 5); // a place of its own is overruled
    // Attached before the first show, the one showing at which it moves the window.
    new FirstPlacement(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Each half is rounded down by itself. With a screen 800 wide and a frame 301 wide, the left
    // edge is 400 - 150 = 250, whereas (800 - 301) / 2 would give 249.
    QCOMPARE(window.frameGeometry().topLeft(),
             QPoint(screen.width() / 2 - window.frameGeometry().width() / 2,
                    screen.height() / 2 - window.frameGeometry().height() / 2));

    // Moved, hidden and shown again: it stays where it was left.
    window.move(window.pos() + QPoint(40, 30));
    // Read back rather than calculated, as the window system may settle on a slightly different
    // place than the one asked for.
    const QPoint left = window.pos();
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.pos(), left);
}

QTEST_MAIN(TestAppBits)
#include "tst_appbits.moc"
