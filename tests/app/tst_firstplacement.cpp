#include "firstplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

using namespace Raveridizi;
using namespace Qt::StringLiterals;

class TestFirstPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void centredAtFirstShowingOnly();
};

void TestFirstPlacement::centredAtFirstShowingOnly()
{
    QWidget window;
    window.resize(301, 201);
    window.move(3, 5); // a place of its own is overruled
    new FirstPlacement(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(window.frameGeometry().topLeft(),
             QPoint(screen.width() / 2 - window.frameGeometry().width() / 2,
                    screen.height() / 2 - window.frameGeometry().height() / 2));

    // Moved, hidden and shown again: it stays where it was left.
    window.move(window.pos() + QPoint(40, 30));
    const QPoint left = window.pos();
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.pos(), left);
}

QTEST_MAIN(TestFirstPlacement)
#include "tst_firstplacement.moc"
