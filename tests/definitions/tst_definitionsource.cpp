#include "definitionsource.h"
#include "error.h"
#include "testsettings.h"

#include <QTest>

using namespace Raveridizi;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(Raveridizi::DefinitionSource)

namespace {

Settings settingsWith(const QString &source, const QString &key)
{
    Settings settings = settingsFor(u"127.0.0.1:9"_s);
    settings.definitionServiceKey = key;
    if (!source.isNull())
        settings.definitionSource = source;
    return settings;
}

} // namespace

class TestDefinitionSource : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choice_data();
    void choice();
    void noSourceSentence();
    void noDefinitionSentence_data();
    void noDefinitionSentence();
};

void TestDefinitionSource::choice_data()
{
    QTest::addColumn<QString>("setting"); // null: not in the file
    QTest::addColumn<bool>("keySet");
    QTest::addColumn<bool>("wordNetInstalled");
    QTest::addColumn<bool>("gcideInstalled");
    QTest::addColumn<QList<DefinitionSource>>("sources");
    QTest::addColumn<bool>("fails");

    using S = DefinitionSource;
    using L = QList<DefinitionSource>;
    QTest::newRow("default, key: service") << QString() << true << true << true << L{ S::Service } << false;
    QTest::newRow("default, no key: WordNet then GCIDE")
        << QString() << false << true << true << L{ S::WordNet, S::Gcide } << false;
    QTest::newRow("default, no key, WordNet alone") << QString() << false << true << false << L{ S::WordNet } << false;
    QTest::newRow("default, no key, GCIDE alone") << QString() << false << false << true << L{ S::Gcide } << false;
    QTest::newRow("default, nothing: none") << QString() << false << false << false << L{} << false;
    QTest::newRow("auto, key, no dictionaries: service") << u"auto"_s << true << false << false << L{ S::Service } << false;
    QTest::newRow("auto in capitals") << u"AUTO"_s << false << true << true << L{ S::WordNet, S::Gcide } << false;
    // Chosen outright, whatever else there is: each source raises its own
    // error when it is missing (the service's when no key is set).
    QTest::newRow("service without key") << u"service"_s << false << true << true << L{ S::Service } << false;
    QTest::newRow("wordnet with key") << u"wordnet"_s << true << true << true << L{ S::WordNet } << false;
    QTest::newRow("wordnet, not installed") << u"WordNet"_s << false << false << false << L{ S::WordNet } << false;
    QTest::newRow("gcide with key") << u"gcide"_s << true << true << true << L{ S::Gcide } << false;
    QTest::newRow("gcide, not installed") << u"GCIDE"_s << false << false << false << L{ S::Gcide } << false;
    QTest::newRow("unknown value") << u"dictionary"_s << true << true << true << L{} << true;
    QTest::newRow("empty value") << u""_s << false << true << true << L{} << true;
}

void TestDefinitionSource::choice()
{
    QFETCH(QString, setting);
    QFETCH(bool, keySet);
    QFETCH(bool, wordNetInstalled);
    QFETCH(bool, gcideInstalled);
    QFETCH(QList<DefinitionSource>, sources);
    QFETCH(bool, fails);

    const Settings settings = settingsWith(setting, keySet ? testKey : QString());
    try {
        QCOMPARE(chooseDefinitionSources(settings, { wordNetInstalled, gcideInstalled }), sources);
        QVERIFY(!fails);
    } catch (const Error &error) {
        QVERIFY2(fails, qPrintable(error.message()));
        QCOMPARE(error.message(), u"DefinitionSource in %1 is \"%2\": it must be auto, service, wordnet or gcide"_s.arg(
                                      settings.fileName, setting));
    }
}

// No source: one sentence in place of the definition, naming the ways out
// and where the key goes, and no request and no error.
void TestDefinitionSource::noSourceSentence()
{
    const Settings settings = settingsWith(QString(), QString());
    bool markupShown = false;
    const DefinitionLookup lookup = lookUpDefinition({}, u"moss"_s, settings, [&](const QString &) { markupShown = true; });
    QCOMPARE(lookup.text, u"For definitions, install the WordNet database (the wordnet-base package) or GCIDE (the "
                          "dict-gcide package), or add DefinitionServiceKey to /home/u/.config/Raveridizi/raveridizi.conf."_s);
    QVERIFY(!lookup.found);
    QVERIFY(!markupShown);
}

void TestDefinitionSource::noDefinitionSentence_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QList<DefinitionSource>>("asked");
    QTest::addColumn<QString>("sentence");

    using S = DefinitionSource;
    QTest::newRow("both") << u"za"_s << QList{ S::WordNet, S::Gcide } << u"No definition of ZA in WordNet or GCIDE."_s;
    QTest::newRow("one") << u"Xu"_s << QList{ S::Gcide } << u"No definition of XU in GCIDE."_s;
    QTest::newRow("three") << u"qi"_s << QList{ S::Service, S::WordNet, S::Gcide }
                           << u"No definition of QI in the dictionary service, WordNet or GCIDE."_s;
}

void TestDefinitionSource::noDefinitionSentence()
{
    QFETCH(QString, word);
    QFETCH(QList<DefinitionSource>, asked);
    QFETCH(QString, sentence);
    QCOMPARE(noDefinitionText(word, asked), sentence);
}

QTEST_GUILESS_MAIN(TestDefinitionSource)
#include "tst_definitionsource.moc"
