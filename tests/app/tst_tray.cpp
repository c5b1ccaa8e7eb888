#include "applicationevents.h"
#include "applicationtitle.h"
#include "listbox.h"
#include "tform1.h"
#include "tform2.h"
#include "trayicon.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using Raveridizi::ApplicationEvents;
using Raveridizi::TrayIcon;

// The offscreen desktop has no system tray, so nothing here is ever shown in
// one; what the program does with its windows and its icon is the same, and
// the real tray is driven end to end under tests/e2e.
class TestTray : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void icon();
    void toolTipIsCut();
    void hideAndShow();
    void secondHideChangesNothing();
    void clicks_data();
    void clicks();
    void clickFiresOnRelease_data();
    void clickFiresOnRelease();
    void doubleClickRestoresOnce();
    void wholeClickWithButtonLeftDown();
    void minimisingWithoutTray();
    void applicationMinimised();
    void markupGoesAlong();

private:
    void showActive();
};

// Delivers what is queued: a click, once reported, arrives from the queue.
static void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void TestTray::init()
{
    Form1 = new TForm1;
    Form2 = new TForm2(Form1);
    showActive();
}

void TestTray::cleanup()
{
    delete Form2;
    delete Form1;
    Form2 = nullptr;
    Form1 = nullptr;
}

void TestTray::showActive()
{
    Form1->show();
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void TestTray::icon()
{
    QSystemTrayIcon *icon = Form1->TrayIcon1;
    QVERIFY(!icon->isVisible());
    QVERIFY(!icon->icon().isNull());
    QCOMPARE(icon->toolTip(), Raveridizi::applicationTitle());
    QCOMPARE(icon->toolTip(), u"tst_tray"_s);
    QVERIFY(!icon->contextMenu());
}

void TestTray::toolTipIsCut()
{
    const QString title = QString(127, u'a') + u"bc"_s;
    const TrayIcon icon(title);
    QCOMPARE(icon.toolTip(), title.left(127));
    QCOMPARE(TrayIcon(u"Tool"_s).toolTip(), u"Tool"_s);
}

// Shown, then in the tray (hidden, minimised, icon shown), then shown again
// where it was, not minimised, active, with the query box focused and its
// whole text selected.
void TestTray::hideAndShow()
{
    Form1->move(123, 45);
    const QRect where = Form1->geometry();
    Form1->ListBox1->setFocus();

    Form1->hideapp(nullptr);
    QVERIFY(Form1->isHidden());
    QVERIFY(Form1->isMinimized());
    QVERIFY(Form1->TrayIcon1->isVisible());

    // Meanwhile the user works elsewhere (the offscreen platform would keep
    // the hidden window active otherwise).
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));

    Form1->showapp(Form1->TrayIcon1);
    QVERIFY(Form1->isVisible());
    QVERIFY(!Form1->isMinimized());
    QVERIFY(!Form1->TrayIcon1->isVisible());
    QCOMPARE(Form1->geometry(), where);
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QTRY_COMPARE(QApplication::focusWidget(), Form1->Edit1);
    QCOMPARE(Form1->Edit1->selectedText(), u"Enter your word here"_s);
}

void TestTray::secondHideChangesNothing()
{
    Form1->hideapp(nullptr);
    QSignalSpy states(Form1->windowHandle(), &QWindow::windowStateChanged);
    QSignalSpy visibility(Form1->windowHandle(), &QWindow::visibleChanged);
    Form1->hideapp(nullptr);
    QVERIFY(Form1->isHidden());
    QVERIFY(Form1->isMinimized());
    QVERIFY(Form1->TrayIcon1->isVisible());
    QCOMPARE(states.count(), 0);
    QCOMPARE(visibility.count(), 0);
}

void TestTray::clicks_data()
{
    QTest::addColumn<QSystemTrayIcon::ActivationReason>("reason");
    QTest::addColumn<bool>("restores");

    QTest::newRow("left click") << QSystemTrayIcon::Trigger << true;
    QTest::newRow("double click") << QSystemTrayIcon::DoubleClick << true;
    QTest::newRow("right click") << QSystemTrayIcon::Context << false;
    QTest::newRow("middle click") << QSystemTrayIcon::MiddleClick << false;
    QTest::newRow("unknown") << QSystemTrayIcon::Unknown << false;
}

// What the icon reports with no button held (Windows, the D-Bus tray): only
// the left button restores, and no menu opens.
void TestTray::clicks()
{
    QFETCH(QSystemTrayIcon::ActivationReason, reason);
    QFETCH(bool, restores);

    Form1->hideapp(nullptr);
    Q_EMIT Form1->TrayIcon1->activated(reason);
    if (restores) {
        QTRY_VERIFY(Form1->isVisible());
        QVERIFY(!Form1->TrayIcon1->isVisible());
    } else {
        settle();
        QVERIFY(Form1->isHidden());
        QVERIFY(Form1->TrayIcon1->isVisible());
        QVERIFY(!QApplication::activePopupWidget());
    }
}

void TestTray::clickFiresOnRelease_data()
{
    QTest::addColumn<QSystemTrayIcon::ActivationReason>("reason");

    QTest::newRow("press") << QSystemTrayIcon::Trigger;
    // Soon after a click on the icon shown before, at the same spot.
    QTest::newRow("press taken for a double click") << QSystemTrayIcon::DoubleClick;
}

// X11 reports the left button as it goes down: the release restores.
void TestTray::clickFiresOnRelease()
{
    QFETCH(QSystemTrayIcon::ActivationReason, reason);

    QWidget pad; // stands in for the icon's window, which Qt keeps to itself
    pad.resize(24, 24);
    pad.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pad));
    Form1->hideapp(nullptr);

    QTest::mousePress(&pad, Qt::LeftButton);
    Q_EMIT Form1->TrayIcon1->activated(reason);
    settle();
    QVERIFY(Form1->isHidden());

    QTest::mouseRelease(&pad, Qt::LeftButton);
    QTRY_VERIFY(Form1->isVisible());
    QVERIFY(!Form1->TrayIcon1->isVisible());
}

// A double click is a press and a release, then a second press that comes as
// a double click and its release, all in before the first click is handled:
// one click, one restore.
void TestTray::doubleClickRestoresOnce()
{
    QWidget pad;
    pad.resize(24, 24);
    pad.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pad));
    QSignalSpy clicks(Form1->TrayIcon1, &TrayIcon::clicked);
    Form1->hideapp(nullptr);

    QTest::mousePress(&pad, Qt::LeftButton);
    Q_EMIT Form1->TrayIcon1->activated(QSystemTrayIcon::Trigger);
    QTest::mouseRelease(&pad, Qt::LeftButton);
    QTest::mousePress(&pad, Qt::LeftButton);
    Q_EMIT Form1->TrayIcon1->activated(QSystemTrayIcon::DoubleClick);
    QTest::mouseRelease(&pad, Qt::LeftButton);
    QTRY_VERIFY(Form1->isVisible());
    settle();
    QCOMPARE(clicks.count(), 1);
}

// The window went to the tray while the left button was held down in it, and
// its release never reached the program, which still counts the button as
// down. A click that comes whole (the D-Bus tray) restores all the same: it
// does not wait for that release.
void TestTray::wholeClickWithButtonLeftDown()
{
    QWidget pad;
    pad.resize(24, 24);
    pad.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pad));
    QTest::mousePress(&pad, Qt::LeftButton);
    Form1->hideapp(nullptr);
    settle();
    QVERIFY(QGuiApplication::mouseButtons() & Qt::LeftButton);

    Q_EMIT Form1->TrayIcon1->activated(QSystemTrayIcon::Trigger);
    QTRY_VERIFY(Form1->isVisible());
    QVERIFY(!Form1->TrayIcon1->isVisible());
    QTest::mouseRelease(&pad, Qt::LeftButton);
}

// The offscreen desktop has no tray: minimised, the window stays on the
// taskbar rather than going where no icon could bring it back.
void TestTray::minimisingWithoutTray()
{
    QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
    Form1->showMinimized();
    settle();
    QVERIFY(Form1->isVisible());
    QVERIFY(Form1->isMinimized());
    QVERIFY(!Form1->TrayIcon1->isVisible());
}

// Minimised as a whole: every window of the program on screen is minimised;
// the markup window alone does not count.
void TestTray::applicationMinimised()
{
    QSignalSpy minimized(Form1->ApplicationEvents1, &ApplicationEvents::minimized);
    Form2->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    Form2->setWindowState(Qt::WindowMinimized);
    settle();
    QCOMPARE(minimized.count(), 0);

    Form1->setWindowState(Qt::WindowMinimized);
    QTRY_COMPARE(minimized.count(), 1);
    Form2->hide();
}

// Minimised while the markup window is open: both go to the tray, the modal
// showing ends, and the icon brings both back, the markup window modal again,
// as it was.
void TestTray::markupGoesAlong()
{
    Form2->Memo1->setPlainText(u"<entry_list/>"_s);
    bool wentToTray = false;
    QTimer::singleShot(0, Form2, [&] {
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
        Form1->hideapp(nullptr);
        wentToTray = true;
    });
    Form1->Button1->show();
    QTest::mouseClick(Form1->Button1, Qt::LeftButton); // returns once the showing has ended
    QVERIFY(wentToTray);
    QVERIFY(Form1->isHidden());
    QVERIFY(Form2->isHidden());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(Form1->TrayIcon1->isVisible());

    Form1->showapp(Form1->TrayIcon1);
    QVERIFY(Form1->isVisible());
    QVERIFY(Form2->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), Form2);
    QCOMPARE(Form2->Memo1->toPlainText(), u"<entry_list/>"_s);
    QVERIFY(QTest::qWaitForWindowActive(Form2));

    Form2->close();
    QVERIFY(Form2->isHidden());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(Form1->isVisible());
}

QTEST_MAIN(TestTray)
#include "tst_tray.moc"
