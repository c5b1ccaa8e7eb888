#include "definitionlabel.h"
#include "errorboxcatcher.h"
#include "listbox.h"
#include "testfiles.h"
#include "testsettings.h"
#include "tform1.h"
#include "tform2.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// A fresh user's window where the WordNet database is missing too (the test
// points the library at an empty folder): each check lists as always and the
// panel says how to get definitions, with no error box. The settings file's
// folder has an "&" in its name, which the sentence shows as it is.
class TestNoDefinitionSource : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checkSaysHowToGetDefinitions();
};

void TestNoDefinitionSource::checkSaysHowToGetDefinitions()
{
    QTemporaryDir config(QDir::tempPath() + u"/R&D-XXXXXX"_s);
    QTemporaryDir words;
    QTemporaryDir noDatabase;
    qputenv("WNSEARCHDIR", QFile::encodeName(noDatabase.path()));
    useTemporaryConfig(config);
    QVERIFY(writeFile(words.filePath(u"enable1.txt"_s), "moss\r\nzymurgy\r\n"));
    QVERIFY(writeSettings("[General]\nDictionaryFolder=" + QFile::encodeName(noDatabase.path()) + '\n'));
    const QString oldDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(words.path()));

    Form1 = new TForm1;
    Form2 = new TForm2(Form1);
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    const QString sentence = u"For definitions, install the WordNet database (the wordnet-base package) or GCIDE "
                             "(the dict-gcide package), or add DefinitionServiceKey to %1."_s.arg(Raveridizi::Settings::defaultFileName());
    ErrorBoxCatcher catcher;
    for (const QString &word : { u"zymurgy"_s, u"moss"_s }) {
        Form2->Memo1->setPlainText(u"old markup"_s);
        Form1->Button1->show();
        Form1->Edit1->setText(word);
        QTest::keyClick(Form1->Edit1, Qt::Key_Return);
        QCOMPARE(Form1->ListBox1->items(), QStringList{ word.toUpper() });
        QCOMPARE(Form1->Label1->shownText(), sentence);
        QVERIFY(Form2->Memo1->toPlainText().isEmpty());
        QVERIFY(!Form1->Button1->isVisible());
    }
    QVERIFY(!catcher.box().shown);

    delete Form2;
    delete Form1;
    Form2 = nullptr;
    Form1 = nullptr;
    QDir::setCurrent(oldDir);
}

QTEST_MAIN(TestNoDefinitionSource)
#include "tst_nodefinitionsource.moc"
