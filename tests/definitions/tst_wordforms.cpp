#include "wordforms.h"

#include <QTest>

using namespace Raveridizi;
using namespace Qt::StringLiterals;

class TestWordForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void inflections_data();
    void inflections();
    void derived_data();
    void derived();
};

void TestWordForms::inflections_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<Inflection>("reading");

    const auto row = [](const char *name, const QString &word, const QString &base, const QString &relation,
                        const QString &partOfSpeech) {
        QTest::newRow(name) << word << Inflection{ base, relation, partOfSpeech };
    };
    row("-s, plural", u"chews"_s, u"chew"_s, u"plural"_s, u"noun"_s);
    row("-s, third person", u"chews"_s, u"chew"_s, u"third person singular"_s, u"verb"_s);
    row("-es", u"boxes"_s, u"box"_s, u"plural"_s, u"noun"_s);
    row("-ies", u"chimblies"_s, u"chimbly"_s, u"plural"_s, u"noun"_s);
    row("-ied", u"carried"_s, u"carry"_s, u"past tense and past participle"_s, u"verb"_s);
    row("-ed", u"chewed"_s, u"chew"_s, u"past tense and past participle"_s, u"verb"_s);
    row("-ed, doubled consonant", u"batted"_s, u"bat"_s, u"past tense and past participle"_s, u"verb"_s);
    row("-ed, dropped e", u"baked"_s, u"bake"_s, u"past tense and past participle"_s, u"verb"_s);
    row("-ing, doubled consonant", u"batting"_s, u"bat"_s, u"present participle"_s, u"verb"_s);
    row("-ing, dropped e", u"hoping"_s, u"hope"_s, u"present participle"_s, u"verb"_s);
    row("-ying", u"dying"_s, u"die"_s, u"present participle"_s, u"verb"_s);
    row("-er, doubled consonant", u"redder"_s, u"red"_s, u"comparative"_s, u"adjective"_s);
    row("-ier", u"happier"_s, u"happy"_s, u"comparative"_s, u"adjective"_s);
    row("-est", u"biggest"_s, u"big"_s, u"superlative"_s, u"adjective"_s);
    row("-iest", u"happiest"_s, u"happy"_s, u"superlative"_s, u"adjective"_s);
}

void TestWordForms::inflections()
{
    QFETCH(QString, word);
    QFETCH(Inflection, reading);
    const QList<Inflection> readings = Raveridizi::inflections(word);
    QVERIFY(readings.contains(reading));
    QVERIFY(inflectionBaseForms(word).contains(reading.base));
    for (const Inflection &each : readings) {
        QVERIFY(each.base != word);
        QVERIFY(each.base.size() >= 2);
    }
}

void TestWordForms::derived_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("analyses");
    QTest::addColumn<QStringList>("attachesTo"); // of the first
    QTest::addColumn<QStringList>("makes");      // of the first

    QTest::newRow("prefix") << u"rechew"_s << QStringList{ u"RECHEW = RE- + CHEW"_s } << QStringList{ u"verb"_s }
                            << QStringList();
    QTest::newRow("suffix") << u"kindness"_s << QStringList{ u"KINDNESS = KIND + -NESS"_s }
                            << QStringList{ u"adjective"_s } << QStringList{ u"noun"_s };
    QTest::newRow("suffix after y") << u"happily"_s
                                    << QStringList{ u"HAPPILY = HAPPY + -LY"_s, u"HAPPILY = HAPPI + -LY"_s }
                                    << QStringList{ u"adjective"_s } << QStringList{ u"adverb"_s };
    QTest::newRow("prefix and suffix") << u"unkindly"_s
                                       << QStringList{ u"UNKINDLY = UN- + KINDLY"_s, u"UNKINDLY = UNKIND + -LY"_s }
                                       << QStringList{ u"adjective"_s, u"verb"_s, u"adverb"_s } << QStringList();
    QTest::newRow("-er after a dropped e") << u"baker"_s
                                           << QStringList{ u"BAKER = BAK + -ER"_s, u"BAKER = BAKE + -ER"_s }
                                           << QStringList{ u"verb"_s } << QStringList{ u"noun"_s };
    QTest::newRow("-er after a doubled consonant")
        << u"bidder"_s << QStringList{ u"BIDDER = BIDD + -ER"_s, u"BIDDER = BID + -ER"_s } << QStringList{ u"verb"_s }
        << QStringList{ u"noun"_s };
    // Only inflections and -er and -able double a consonant: "tennist" is no TEN.
    QTest::newRow("-ist never after a doubled consonant")
        << u"tennist"_s << QStringList{ u"TENNIST = TENN + -IST"_s, u"TENNIST = TENNE + -IST"_s }
        << QStringList{ u"noun"_s, u"adjective"_s } << QStringList{ u"noun"_s };
    QTest::newRow("-ness never after a dropped e")
        << u"ripeness"_s << QStringList{ u"RIPENESS = RIPE + -NESS"_s } << QStringList{ u"adjective"_s } << QStringList{ u"noun"_s };
    QTest::newRow("base too short") << u"rely"_s << QStringList{} << QStringList{} << QStringList();
    QTest::newRow("no affix") << u"chew"_s << QStringList{} << QStringList{} << QStringList();
}

void TestWordForms::derived()
{
    QFETCH(QString, word);
    QFETCH(QStringList, analyses);
    QFETCH(QStringList, attachesTo);
    QFETCH(QStringList, makes);
    const QList<Derivation> found = derivations(word);
    QStringList foundAnalyses;
    for (const Derivation &derivation : found) {
        foundAnalyses.append(derivation.analysis);
        QVERIFY(derivation.analysis.contains(derivation.base.toUpper()));
    }
    QCOMPARE(foundAnalyses, analyses);
    if (!found.isEmpty()) {
        QCOMPARE(found.first().basePartsOfSpeech, attachesTo);
        QCOMPARE(found.first().madePartsOfSpeech, makes);
    }
}

QTEST_GUILESS_MAIN(TestWordForms)
#include "tst_wordforms.moc"
