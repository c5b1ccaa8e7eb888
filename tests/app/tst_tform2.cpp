/*
 * Checks the markup window, Form2, by opening it as a user does: through Button1 on the main
 * window, Form1. That window is modal, so the click does not return until it closes; checks that
 * need it open are passed to whileShown(), which queues them before the click. init() and
 * cleanup() give each test, and each data row, a new pair of windows in the globals Form1 and
 * Form2. The rules for cutting a long answer are checked directly on TForm2::shownPart(), then
 * once through a window holding a huge answer.
 */
#include "tform1.h"
#include "tform2.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

class TestTForm2 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void settings();
    void memoFollowsTheWindow_data();
    void memoFollowsTheWindow();
    void keys();
    void showmarkupIsModalAndKeepsState();
    void firstShowingAtDefaultPosition();
    void keysPressTheButton_data();
    void keysPressTheButton();
    void closingActivatesTheWindowActiveBefore();
    void minimisingTakesTheMainWindowAlong();
    void shownPart_data();
    void shownPart();
    void hugeOneLineAnswer();

private:
    // Runs `whileOpen` once the markup window is up, then closes it.
    void whileShown(const std::function<void()> &whileOpen);
};

// Form1 has to exist first, because it is passed to Form2 as its parent. Form2 is left hidden for
// the tests to open.
void TestTForm2::init()
{
    Form1 = new TForm1;
    Form2 = new TForm2(Form1);
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

// Form2 goes first: it is a child of Form1, whose destructor would delete it too and leave the
// second delete with a dangling pointer.
void TestTForm2::cleanup()
{
    delete Form2;
    delete Form1;
    Form1 = nullptr;
    Form2 = nullptr;
}

void TestTForm2::whileShown(const std::function<void()> &whileOpen)
{
    // Tells a run that reached the end of the callback from one where the window never came up. A
    // failed QVERIFY inside a lambda returns from that lambda only, so the outer function needs
    // its own check.
    bool ran = false;
    // Queued before the click, since the click blocks in the modal window's event loop; that loop
    // is what fires this timer.
    QTimer::singleShot(0, Form2, [&] {
        // Closed however this ends, so that a failure ends the modal showing.
        const auto close = qScopeGuard([] { Form2->close(); });
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
        whileOpen();
        ran = true;
    });
    // The button starts hidden and has to be shown before it can be clicked.
    Form1->Button1->show();
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QVERIFY(ran);
    QVERIFY(Form2->isHidden());
}

void TestTForm2::settings()
{
    QVERIFY(Form2->isHidden());
    QCOMPARE(Form2->windowTitle(), u"Markup"_s);
    QCOMPARE(Form2->size(), QSize(643, 393));
    const Qt::WindowFlags flags = Form2->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    QCOMPARE(Form2->parentWidget(), Form1); // owned: no taskbar button of its own
    QVERIFY(!Form2->Memo1->isReadOnly());
    QVERIFY(Form2->Memo1->toPlainText().isEmpty());
    QCOMPARE(Form2->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(Form2->Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(Form2->Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

void TestTForm2::memoFollowsTheWindow_data()
{
    QTest::addColumn<QSize>("window");

    QTest::newRow("first showing") << QSize(643, 393);
    QTest::newRow("larger") << QSize(900, 700);
    QTest::newRow("smaller") << QSize(300, 120);
}

void TestTForm2::memoFollowsTheWindow()
{
    QFETCH(QSize, window);
    whileShown([&] {
        Form2->resize(window);
        // Retried because the resize may take effect only after further events. The memo keeps a
        // margin of 8 pixels on every side: a 643 x 393 window gives it 627 x 377 at (8, 8).
        QTRY_COMPARE(Form2->Memo1->geometry(), QRect(QPoint(8, 8), window - QSize(16, 16)));
    });
}

void TestTForm2::keys()
{
    whileShown([&] {
        auto *memo = Form2->Memo1;
        memo->setFocus();
        QTest::keyClicks(memo, u"ab"_s);
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, u"c"_s);
        QCOMPARE(memo->toPlainText(), u"ab\nc"_s);

        QTest::keyClick(memo, Qt::Key_Escape);
        QVERIFY(Form2->isVisible()); // no cancel button

        QTest::keyClick(memo, Qt::Key_Tab);
        QCOMPARE(memo->toPlainText(), u"ab\nc"_s); // Tab is not inserted
    });
}

void TestTForm2::showmarkupIsModalAndKeepsState()
{
    Form2->Memo1->setPlainText(u"<entry_list/>"_s);
    QPoint placed;
    whileShown([&] {
        QCOMPARE(QApplication::activeModalWidget(), Form2);
        QCOMPARE(Form2->Memo1->toPlainText(), u"<entry_list/>"_s);
        Form2->resize(700, 500);
        Form2->move(Form2->pos() + QPoint(30, 20));
        // Read back after the move, so the second showing is compared with the position the window
        // really reported.
        placed = Form2->pos();
        Form2->Memo1->appendPlainText(u"typed"_s);
    });
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    // Opened a second time without touching Form2 in between: size, position and typed text must
    // all have survived the close.
    whileShown([&] {
        QCOMPARE(Form2->size(), QSize(700, 500));
        QCOMPARE(Form2->pos(), placed);
        QCOMPARE(Form2->Memo1->toPlainText(), u"<entry_list/>\ntyped"_s);
    });
}

void TestTForm2::firstShowingAtDefaultPosition()
{
    // Where the platform puts any new window of that size...
    QWidget plain;
    // Same size as Form2, as the platform's placing may depend on it.
    plain.resize(Form2->size());
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    const QPoint platformDefault = plain.pos();
    plain.hide();

    // ...which is not the main window's centre.
    Form1->move(Form1->pos() + QPoint(97, 61));
    // The main window is moved first so that its centre differs from the default place; were the
    // two equal, the final check could not tell them apart.
    const QPoint centredOnForm1 = Form1->geometry().center() - QPoint(Form2->width() / 2, Form2->height() / 2);
    QVERIFY(platformDefault != centredOnForm1);
    whileShown([&] { QCOMPARE(Form2->pos(), platformDefault); });
}

void TestTForm2::keysPressTheButton_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers();
}

// Does not use whileShown(), which opens the window with the mouse; here the button must have the
// focus in an active window for the key to reach it.
void TestTForm2::keysPressTheButton()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    bool opened = false;
    QTimer::singleShot(0, Form2, [&] {
        opened = Form2->isVisible();
        Form2->close();
    });
    Form1->Button1->show();
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    Form1->Button1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Form1->Button1, Qt::Key(key), modifiers);
    QVERIFY(opened);
}

// Another window was active meanwhile: closing the markup window activates
// the main window, which was active when it opened, and not that one.
void TestTForm2::closingActivatesTheWindowActiveBefore()
{
    QWidget other;
    other.setWindowTitle(u"Another program"_s);
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    // The order of activation is Form1, Form2, other, Form2. Going back to the window active most
    // recently before the close would therefore pick `other`, not Form1.
    whileShown([&] {
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        Form2->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form2));
    });
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QCOMPARE(QApplication::focusWidget(), Form1->Button1);
}

// The offscreen desktop has no tray (the tray is driven end to end): the
// main window goes to the taskbar with the markup window, and coming back
// from there brings the markup window back, in front and still modal.
void TestTForm2::minimisingTakesTheMainWindowAlong()
{
    whileShown([&] {
        Form2->setWindowState(Form2->windowState() | Qt::WindowMinimized);
        QTRY_VERIFY(Form1->isMinimized());
        // A minimised window still counts as visible in Qt. Hiding it instead would end the modal
        // showing.
        QVERIFY(Form2->isVisible());

        // Only the main window is restored here; the markup window has to follow by itself.
        Form1->setWindowState(Form1->windowState() & ~Qt::WindowMinimized);
        QTRY_VERIFY(!Form2->isMinimized());
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        QCOMPARE(QApplication::activeModalWidget(), Form2);
    });
}

void TestTForm2::shownPart_data()
{
    using T = TForm2;
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("shown");

    // Exactly at the limit, so "longest line" must come through whole, its line break not counted.
    // With "bc\nd" added, the cut falls after the last allowed character and drops the rest of the
    // answer, not just of that line: b, c, the line break and d make the 4 in the note.
    const QString line(T::maxShownLineLength, u'a');
    QTest::newRow("small") << u"<entry_list>\n</entry_list>"_s << u"<entry_list>\n</entry_list>"_s;
    QTest::newRow("longest line") << line + u"\nb"_s << line + u"\nb"_s;
    QTest::newRow("line too long") << line + u"bc\nd"_s
                                   << line + u"\n\n[4 more characters of the answer are not shown]"_s;
    // The clef takes two UTF-16 units, the first of them at the last allowed place. Cutting at the
    // limit would split the pair, so the cut comes one unit earlier and 2 + 1 = 3 units are left
    // out.
    QTest::newRow("cut before a surrogate pair")
        << line.first(T::maxShownLineLength - 1) + u"\U0001D11E"_s + u"z"_s
        << line.first(T::maxShownLineLength - 1) + u"\n\n[3 more characters of the answer are not shown]"_s;
    // Blocks of 999 letters and a line break, short enough that the limit on the total acts and
    // not the one on a line. The loop reaches at least maxShownCharacters, as first() requires.
    QString lines;
    while (lines.size() < T::maxShownCharacters)
        lines += line.first(999) + u'\n';
    QTest::newRow("most characters") << lines.first(T::maxShownCharacters) << lines.first(T::maxShownCharacters);
    QTest::newRow("too many characters")
        << lines.first(T::maxShownCharacters) + u"xyz"_s
        << lines.first(T::maxShownCharacters) + u"\n\n[3 more characters of the answer are not shown]"_s;
}

void TestTForm2::shownPart()
{
    QFETCH(QString, answer);
    QFETCH(QString, shown);
    QCOMPARE(TForm2::shownPart(answer), shown);
}

// Qt would lay out the whole line as the window opens, for minutes, and then
// overflow its layout. The window opens, shows the beginning, and closes.
void TestTForm2::hugeOneLineAnswer()
{
    const QString answer = u"<entry_list>"_s + QString(32 * 1024 * 1024, u'x') + u"</entry_list>"_s;
    // Set before the window opens, so that the opening itself has to cope with the answer.
    Form2->setAnswer(answer);
    whileShown([&] {
        QVERIFY(Form2->Memo1->toPlainText().startsWith(u"<entry_list>xxx"_s));
        QVERIFY(Form2->Memo1->toPlainText().endsWith(u"not shown]"_s));
        // Moving to the end makes the memo lay out the text down to its last line, the note
        // included.
        Form2->Memo1->moveCursor(QTextCursor::End);
    });
}

// The tests need widgets, for which QTEST_MAIN creates a QApplication. The moc file is included
// because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestTForm2)
#include "tst_tform2.moc"
