/*
 * Checks the window title that applicationTitleFor() derives from a program path, one path and its
 * expected title per row.
 */
#include "applicationtitle.h"

#include <QTest>

using namespace Raveridizi;
using namespace Qt::StringLiterals;

class TestApplicationTitle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void title_data();
    void title();
};

// The folder is dropped before the name is cut at its first dot, so the dot in "/home/a.b/Tool"
// does no harm and "Tool" remains. The first character keeps its case and the others are lowered:
// "RaVeRiDiZi" gives "Raveridizi", and "aBC" gives "abc".
void TestApplicationTitle::title_data()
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
    // The cut falls before the first character, which leaves an empty title.
    QTest::newRow("leading dot gives nothing") << u"/x/.hidden"_s << QString();
    QTest::newRow("no folder") << u"Raver"_s << u"Raver"_s;
}

void TestApplicationTitle::title()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(applicationTitleFor(path), title);
}

QTEST_MAIN(TestApplicationTitle)
#include "tst_applicationtitle.moc"
