#include "definitionlabel.h"
#include "definitionsource.h"
#include "errorboxcatcher.h"
#include "listbox.h"
#include "settings.h"
#include "testfiles.h"
#include "testsettings.h"
#include "tform1.h"
#include "tform2.h"

#include <QDir>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// A new user's window, with no settings file, on the installed WordNet and
// GCIDE: a check shows the offline definition, a word no dictionary has gets
// one sentence naming those asked, and an entry longer than the panel shows
// its whole senses that fit and a line on how to read them all.
class TestOfflineDefinitions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void check_data();
    void check();
    void longEntry();
    void meShowsThePronounFirst();

private:
    void checkWord(const QString &word);

    QTemporaryDir m_config;
    QTemporaryDir m_words;
    QString m_oldDir;
};

void TestOfflineDefinitions::initTestCase()
{
    useTemporaryConfig(m_config);
    QVERIFY(writeFile(m_words.filePath(u"enable1.txt"_s), "if\r\nme\r\nrun\r\nzyzzyva\r\n"));
    m_oldDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_words.path()));
    Form1 = new TForm1;
    Form2 = new TForm2(Form1);
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

void TestOfflineDefinitions::cleanupTestCase()
{
    delete Form2;
    delete Form1;
    Form2 = nullptr;
    Form1 = nullptr;
    QDir::setCurrent(m_oldDir);
}

void TestOfflineDefinitions::checkWord(const QString &word)
{
    Form1->Edit1->setText(word);
    QTest::keyClick(Form1->Edit1, Qt::Key_Return);
}

void TestOfflineDefinitions::check_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("label");

    // WordNet has no IF: GCIDE's entry, whole (it fits).
    QTest::newRow("GCIDE's definition")
        << u"if"_s
        << u"IF\r\n\r\n1. (conjunction) In case that; granting, allowing, or supposing that; -- introducing a "
           "condition or supposition.\r\n\r\n2. (conjunction) Whether; -- in dependent questions.\r\n\r\n"_s;
    QTest::newRow("no dictionary has it") << u"Zyzzyva"_s << u"No definition of ZYZZYVA in WordNet or GCIDE."_s;
}

void TestOfflineDefinitions::check()
{
    QFETCH(QString, word);
    QFETCH(QString, label);

    Form2->Memo1->setPlainText(u"old markup"_s);
    Form1->Button1->show();
    ErrorBoxCatcher catcher;
    checkWord(word);
    QVERIFY(!catcher.box().shown);
    QCOMPARE(Form1->Label1->text(), label);
    QVERIFY(Form2->Memo1->toPlainText().isEmpty());
    QVERIFY(!Form1->Button1->isVisible());
}

// RUN has over 50 senses in WordNet: the panel holds the headword and the
// first whole senses, as many as fit with the closing line, and nothing cut.
void TestOfflineDefinitions::longEntry()
{
    ErrorBoxCatcher catcher;
    checkWord(u"run"_s);
    QVERIFY(!catcher.box().shown);
    const QString shown = Form1->Label1->text();
    QStringList paragraphs = shown.split(u"\r\n\r\n"_s);
    QVERIFY2(paragraphs.size() >= 4, qPrintable(shown));
    const QString closing = paragraphs.takeLast();
    QCOMPARE(paragraphs.first(), u"RUN"_s);
    for (qsizetype i = 1; i < paragraphs.size(); ++i)
        QVERIFY2(paragraphs[i].startsWith(QString::number(i) + u". ("_s), qPrintable(paragraphs[i]));
    const qsizetype left = 57 - (paragraphs.size() - 1); // WordNet 3.0 gives RUN 57 senses
    QCOMPARE(closing, u"%1 more senses: raveridizi-cli define run"_s.arg(left));

    const Raveridizi::DefinitionLabel *label = Form1->Label1;
    const QRect box = label->contentsRect();
    const auto height = [&](const QString &text) {
        return label->fontMetrics()
            .boundingRect(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic,
                          QString(text).replace(u"\r\n"_s, u"\n"_s))
            .height();
    };
    QVERIFY(height(shown) <= box.height());
    // The shown senses are the entry's first, and its next would not have fitted.
    const Raveridizi::Settings settings = Raveridizi::Settings::load();
    const QStringList whole = Raveridizi::lookUpDefinition(Raveridizi::chooseDefinitionSources(settings), u"run"_s,
                                                           settings, [](const QString &) {})
                                  .text.split(u"\r\n\r\n"_s);
    QCOMPARE(whole.mid(0, paragraphs.size()), paragraphs);
    const QString withOneMore = (paragraphs + QStringList{ whole[paragraphs.size()] }).join(u"\r\n\r\n"_s)
        + u"\r\n\r\n%1 more senses: raveridizi-cli define run"_s.arg(left - 1);
    QVERIFY(height(withOneMore) > box.height());
}

// ME is first of all the pronoun: GCIDE's sense of it comes before WordNet's
// state of Maine and GCIDE's obsolete "one". The part of speech before it is
// left open.
void TestOfflineDefinitions::meShowsThePronounFirst()
{
    ErrorBoxCatcher catcher;
    checkWord(u"me"_s);
    QVERIFY(!catcher.box().shown);
    const QStringList paragraphs = Form1->Label1->shownText().split(u"\n\n"_s);
    QCOMPARE(paragraphs.first(), u"ME"_s);
    const QString first = paragraphs.value(1);
    QVERIFY2(first.startsWith(u"1. (pronoun) The person speaking, regarded as an object; myself"_s),
             qPrintable(first));
}

QTEST_MAIN(TestOfflineDefinitions)
#include "tst_offlinedefinitions.moc"
