#include "accessibility.h"
#include "definitionlabel.h"
#include "dictdindex.h"
#include "errorboxcatcher.h"
#include "testfiles.h"
#include "testsettings.h"
#include "tform1.h"
#include "tform2.h"

#include <QAccessible>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A sense far longer than the panel holds, whatever the font.
QByteArray longSense(int number)
{
    QByteArray sense = "   " + QByteArray::number(number) + ". A sense that goes on";
    for (int line = 0; line < 100; ++line)
        sense += "\n      and on, longer than any panel could show;";
    return sense + " the end.\n      [1913 Webster]\n\n";
}

// GCIDE as dict-gcide installs it (uncompressed), with entries in its form:
// an "&" in a sense, a short sense before one long one, and before three.
// The index is in dictd's order (letters only, case folded).
bool writeGcide(const QString &folder)
{
    QByteArray text;
    QByteArray index;
    const auto add = [&](const QByteArray &headword, const QByteArray &entry) {
        index += headword + '\t' + dictdNumber(quint64(text.size())) + '\t' + dictdNumber(quint64(entry.size())) + '\n';
        text += entry;
    };
    add("Kittle", "Kittle \\Kit\"tle\\, v. t. [Cf. AS. citelian.]\n"
                  "   To tickle; to please & amuse. [Prov. Eng.]\n"
                  "   --Halliwell. --Jamieson.\n"
                  "   [1913 Webster]\n");
    add("Ran", "Ran \\Ran\\, v. i.\n"
               "   1. Moved swiftly.\n"
               "      [1913 Webster]\n\n"
               + longSense(2));
    add("Run", "Run \\Run\\, v. i.\n"
               "   1. To move swiftly.\n"
               "      [1913 Webster]\n\n"
               + longSense(2) + longSense(3) + longSense(4));
    // Megabytes of one sense (the reader takes up to 4 MiB an entry): the panel
    // shows its start and the line, as quickly as for a real entry.
    QByteArray huge = "   2. A sense of megabytes:";
    while (huge.size() < 3 * 1024 * 1024)
        huge += " and on";
    add("Zax", "Zax \\Zax\\, n.\n"
               "   1. A tool for cutting slates.\n"
               "      [1913 Webster]\n\n"
               + huge + "\n      [1913 Webster]\n\n" + longSense(3));
    return writeFile(QDir(folder).filePath(u"gcide.index"_s), index)
        && writeFile(QDir(folder).filePath(u"gcide.dict"_s), text);
}

} // namespace

// The panel with offline text, from a small GCIDE: an "&" in it shows as
// itself (the service's text alone marks underlined letters), and an entry
// longer than the panel ends with a line that names the word to look up.
class TestOfflinePanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void ampersandShows_data();
    void ampersandShows();
    void moreSensesLine_data();
    void moreSensesLine();
    void dictionaryRewrittenInPlace(); // last: it changes the dictionary

private:
    void checkWord(const QString &word);

    QTemporaryDir m_config;
    QTemporaryDir m_words;
    QTemporaryDir m_gcide;
    QString m_oldDir;
};

void TestOfflinePanel::initTestCase()
{
    Raveridizi::installAccessibleInterfaces();
    useTemporaryConfig(m_config);
    QVERIFY(writeGcide(m_gcide.path()));
    QVERIFY(writeSettings("[General]\nDefinitionSource=gcide\nDictionaryFolder=" + QFile::encodeName(m_gcide.path())
                          + '\n'));
    QVERIFY(writeFile(m_words.filePath(u"enable1.txt"_s), "kittle\r\nr&d\r\nran\r\nrun\r\nzax\r\n"));
    m_oldDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_words.path()));
    Form1 = new TForm1;
    Form2 = new TForm2(Form1);
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

void TestOfflinePanel::cleanupTestCase()
{
    delete Form2;
    delete Form1;
    Form2 = nullptr;
    Form1 = nullptr;
    QDir::setCurrent(m_oldDir);
}

void TestOfflinePanel::checkWord(const QString &word)
{
    Form1->Edit1->setText(word);
    QTest::keyClick(Form1->Edit1, Qt::Key_Return);
}

void TestOfflinePanel::ampersandShows_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("shown");

    QTest::newRow("an \"&\" in GCIDE's text") << u"kittle"_s
                                        << u"KITTLE\n\n1. (verb) To tickle; to please & amuse. (provincial English)\n\n"_s;
    QTest::newRow("word no dictionary has") << u"r&d"_s << u"No definition of R&D in GCIDE."_s;
}

// As read (shownText(), a screen reader) and as drawn: the panel against the
// same text drawn with no "&" handling at all.
void TestOfflinePanel::ampersandShows()
{
    QFETCH(QString, word);
    QFETCH(QString, shown);

    ErrorBoxCatcher catcher;
    checkWord(word);
    QVERIFY(!catcher.box().shown);
    Raveridizi::DefinitionLabel *label = Form1->Label1;
    QCOMPARE(label->shownText(), shown);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(label);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Value), shown);

    const QImage drawn = label->grab().toImage();
    label->clear();
    QImage plain = label->grab().toImage(); // the panel's own background
    {
        QPainter painter(&plain);
        painter.setFont(label->font());
        painter.setPen(label->palette().color(QPalette::WindowText));
        painter.drawText(label->contentsRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, shown);
    }
    QCOMPARE(drawn, plain);
}

void TestOfflinePanel::moreSensesLine_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("firstSense");
    QTest::addColumn<QString>("lastLine");

    QTest::newRow("one sense left out") << u"RAN"_s << u"1. (verb) Moved swiftly."_s
                                        << u"1 more sense: raveridizi-cli define ran"_s;
    QTest::newRow("several senses left out") << u"Run"_s << u"1. (verb) To move swiftly."_s
                                             << u"3 more senses: raveridizi-cli define run"_s;
    QTest::newRow("a sense of megabytes left out") << u"zax"_s << u"1. (noun) A tool for cutting slates."_s
                                                   << u"2 more senses: raveridizi-cli define zax"_s;
}

// The short first sense fits, the long ones after it cannot.
void TestOfflinePanel::moreSensesLine()
{
    QFETCH(QString, word);
    QFETCH(QString, firstSense);
    QFETCH(QString, lastLine);

    ErrorBoxCatcher catcher;
    checkWord(word);
    QVERIFY2(!catcher.box().shown, qPrintable(catcher.box().text));
    QCOMPARE(Form1->Label1->shownText(), word.toUpper() + u"\n\n"_s + firstSense + u"\n\n"_s + lastLine);
}

// A package upgrade rewrites the dictionary in place, shorter, while the
// window runs: the next lookup reads the new files.
void TestOfflinePanel::dictionaryRewrittenInPlace()
{
    checkWord(u"kittle"_s);
    QVERIFY(Form1->Label1->shownText().startsWith(u"KITTLE\n\n1. (verb) To tickle; to please"_s));

    const QByteArray entry = "Kittle \\Kit\"tle\\, a.\n   Ticklish.\n";
    QVERIFY(writeFile(m_gcide.filePath(u"gcide.dict"_s), entry));
    QVERIFY(writeFile(m_gcide.filePath(u"gcide.index"_s), "Kittle\tA\t" + dictdNumber(quint64(entry.size())) + '\n'));

    ErrorBoxCatcher catcher;
    checkWord(u"kittle"_s);
    QVERIFY(!catcher.box().shown);
    QCOMPARE(Form1->Label1->shownText(), u"KITTLE\n\n1. (adjective) Ticklish.\n\n"_s);
    checkWord(u"zax"_s);
    QVERIFY(!catcher.box().shown);
    QCOMPARE(Form1->Label1->shownText(), u"No definition of ZAX in GCIDE."_s);
}

QTEST_MAIN(TestOfflinePanel)
#include "tst_offlinepanel.moc"
