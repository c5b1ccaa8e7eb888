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
};

void TestDefinitionSource::choice_data()
{
    QTest::addColumn<QString>("setting"); // null: not in the file
    QTest::addColumn<bool>("keySet");
    QTest::addColumn<bool>("wordNetInstalled");
    QTest::addColumn<DefinitionSource>("source");
    QTest::addColumn<bool>("fails");

    using S = DefinitionSource;
    QTest::newRow("default, key: service") << QString() << true << true << S::Service << false;
    QTest::newRow("default, no key: WordNet") << QString() << false << true << S::WordNet << false;
    QTest::newRow("default, neither: none") << QString() << false << false << S::None << false;
    QTest::newRow("auto, key, no WordNet: service") << u"auto"_s << true << false << S::Service << false;
    QTest::newRow("auto in capitals") << u"AUTO"_s << false << true << S::WordNet << false;
    // Chosen outright, whatever else there is: the service raises its own
    // no-key error, WordNet its own when it is missing.
    QTest::newRow("service without key") << u"service"_s << false << true << S::Service << false;
    QTest::newRow("wordnet with key") << u"wordnet"_s << true << true << S::WordNet << false;
    QTest::newRow("wordnet, not installed") << u"WordNet"_s << false << false << S::WordNet << false;
    QTest::newRow("unknown value") << u"dictionary"_s << true << true << S::None << true;
    QTest::newRow("empty value") << u""_s << false << true << S::None << true;
}

void TestDefinitionSource::choice()
{
    QFETCH(QString, setting);
    QFETCH(bool, keySet);
    QFETCH(bool, wordNetInstalled);
    QFETCH(DefinitionSource, source);
    QFETCH(bool, fails);

    const Settings settings = settingsWith(setting, keySet ? testKey : QString());
    try {
        QCOMPARE(chooseDefinitionSource(settings, wordNetInstalled), source);
        QVERIFY(!fails);
    } catch (const Error &error) {
        QVERIFY2(fails, qPrintable(error.message()));
        QCOMPARE(error.message(),
                 u"DefinitionSource in %1 is \"%2\": it must be auto, service or wordnet"_s.arg(settings.fileName, setting));
    }
}

// No source: one sentence in place of the definition, naming both ways out
// and where the key goes, and no request and no error.
void TestDefinitionSource::noSourceSentence()
{
    const Settings settings = settingsWith(QString(), QString());
    bool markupShown = false;
    const QString text = lookUpDefinition(DefinitionSource::None, u"moss"_s, settings,
                                          [&](const QString &) { markupShown = true; });
    QCOMPARE(text, u"For definitions, install the WordNet database (the wordnet-base package) or add "
                   "DefinitionServiceKey to /home/u/.config/Raveridizi/raveridizi.conf."_s);
    QVERIFY(!markupShown);
}

QTEST_GUILESS_MAIN(TestDefinitionSource)
#include "tst_definitionsource.moc"
