/*
 * Checks what a screen reader is told about a DefinitionLabel: its role, name, value and text
 * interface. Each data row pairs the text given to the label with the text that should be read
 * back. Both the value and the text interface must return that second string, so the two ways of
 * reading cannot drift apart.
 */
#include "accessibility.h"
#include "definitionlabel.h"

#include <QAccessible>
#include <QTest>

using namespace Raveridizi;
using namespace Qt::StringLiterals;

class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void labelReadsAsShown_data();
    void labelReadsAsShown();
};

void TestAccessibility::labelReadsAsShown_data()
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
void TestAccessibility::labelReadsAsShown()
{
    QFETCH(QString, text);
    QFETCH(QString, read);

    // This comes before the query, since Qt keeps the interface it first makes for an object.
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
    // The count is of the shown text, not the text set: "R&&D" has four characters but must report
    // three.
    QCOMPARE(readable->characterCount(), read.size());
    QCOMPARE(readable->text(0, readable->characterCount()), read);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
