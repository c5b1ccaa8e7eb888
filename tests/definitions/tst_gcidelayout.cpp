#include "gcidelayout.h"

#include <QTest>

using namespace Raveridizi;
using namespace Qt::StringLiterals;

// Entries as dict-gcide writes them (shortened), and the text each gives.
class TestGcideLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layout_data();
    void layout();
};

void TestGcideLayout::layout_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("text");

    const QString batClub = u"Bat \\Bat\\ (b[a^]t), n. [OE. batte, botte, AS. batt; perhaps fr.\n"
                            "   the Celtic; cf. Ir. bat, bata, stick, staff.]\n"
                            "   [1913 Webster]\n"
                            "   1. A large stick; a club. --Kirwan.\n"
                            "      [1913 Webster]\n\n"
                            "   2. In badminton, tennis, and similar games, a racket.\n"
                            "      [Webster 1913 Suppl.]\n\n"
                            "            Silent bats in drowsy clusters cling.    --Goldsmith.\n"
                            "   [1913 Webster]\n\n"
                            "   {Bat bolt} (Machinery), a bolt barbed or jagged at its butt.\n"
                            "      [1913 Webster]\n"_s;
    const QString batStrike = u"Bat \\Bat\\, v. t. [imp. & p. p. {Batted} (b[a^]t\"t[e^]d); p. pr.\n"
                              "   & vb. n. {Batting}.]\n"
                              "   To strike or hit with a bat or a pole; to cudgel; to beat.\n"
                              "   --Holland.\n"
                              "   [1913 Webster]\n"_s;
    const QString condition = u"Condition \\Con*di\"tion\\, n. [F., fr. L. conditio.]\n"
                              "   1. Mode or state of being.\n"
                              "      [1913 Webster]\n\n"
                              "   {On condition} (that), used for {if} in\n"
                              "      introducing conditional sentences.\n"_s;

    QTest::newRow("numbered senses, no pronunciation, etymology, quotation, phrase or tag")
        << u"bat"_s << QStringList{ batClub }
        << u"BAT\r\n\r\n1. (noun) A large stick; a club.\r\n\r\n"
           "2. (noun) In badminton, tennis, and similar games, a racket.\r\n\r\n"_s;
    QTest::newRow("several entries number on")
        << u"bat"_s << QStringList{ batStrike, batClub }
        << u"BAT\r\n\r\n1. (verb) To strike or hit with a bat or a pole; to cudgel; to beat.\r\n\r\n"
           "2. (noun) A large stick; a club.\r\n\r\n"
           "3. (noun) In badminton, tennis, and similar games, a racket.\r\n\r\n"_s;
    QTest::newRow("an inflection's entry under its own headword")
        << u"batted"_s << QStringList{ batStrike }
        << u"BAT\r\n\r\n1. (verb) To strike or hit with a bat or a pole; to cudgel; to beat.\r\n\r\n"_s;
    QTest::newRow("an entry that only mentions the word gives way")
        << u"if"_s
        << QStringList{ u"If \\If\\, conj. [OE. if, gif.]\n   1. In case that.\n      [1913 Webster]\n"_s, condition }
        << u"IF\r\n\r\n1. (conjunction) In case that.\r\n\r\n"_s;
    QTest::newRow("one that only mentions it, alone") << u"if"_s << QStringList{ condition }
                                                     << u"CONDITION\r\n\r\n1. (noun) Mode or state of being.\r\n\r\n"_s;
    QTest::newRow("cross-references and accent codes")
        << u"bat"_s << QStringList{ u"Bat \\Bat\\, n. [Siamese.]\n   Same as {Tical}, n., 1; [ae]ther [e^]tude.\n"
                                    "   [Webster 1913 Suppl.] Batable\n"_s }
        << u"BAT\r\n\r\n1. (noun) Same as Tical, n., 1; \u00e6ther etude.\r\n\r\n"_s;
    QTest::newRow("text before the numbers is a sense")
        << u"of"_s
        << QStringList{ u"Of \\Of\\ ([o^]v), prep. [AS. of.]\n   In a general sense, from.\n   [1913 Webster]\n\n"
                        "   1. Denoting that from which anything proceeds.\n"_s }
        << u"OF\r\n\r\n1. (preposition) In a general sense, from.\r\n\r\n"
           "2. (preposition) Denoting that from which anything proceeds.\r\n\r\n"_s;
    QTest::newRow("etymology on a line of its own")
        << u"to"_s << QStringList{ u"To \\To\\ (?, emphatic), prep.\n   [AS. t[=o]; akin to G. zu.]\n   1. Toward.\n"_s }
        << u"TO\r\n\r\n1. (preposition) Toward.\r\n\r\n"_s;
    QTest::newRow("etymology after the first words")
        << u"we"_s
        << QStringList{ u"We \\We\\, pron.; pl. of I. [Poss. Our (our) or Ours (ourz); obj. Us (us). See {I}.]\n"
                        "   [1913 Webster]\n"_s }
        << u"WE\r\n\r\n1. (pronoun) pl. of I.\r\n\r\n"_s;
    QTest::newRow("no part of speech") << u"en route"_s
                                       << QStringList{ u"En route \\En` route\"\\ [F.] On the way or road.\n"_s }
                                       << u"EN ROUTE\r\n\r\n1. On the way or road.\r\n\r\n"_s;
    QTest::newRow("two spellings") << u"color"_s
                                   << QStringList{ u"Color \\Col\"or\\, Colour \\Col\"our\\, n. [OF. color.]\n"
                                                   "   1. A property of light.\n"_s }
                                   << u"COLOR\r\n\r\n1. (noun) A property of light.\r\n\r\n"_s;
    QTest::newRow("no header") << u"zap"_s << QStringList{ u"zap\n   To strike suddenly.\n"_s }
                               << u"ZAP\r\n\r\n1. To strike suddenly.\r\n\r\n"_s;
    QTest::newRow("empty first line") << u"bat"_s << QStringList{ u"\n   To strike.\n"_s }
                                      << u"BAT\r\n\r\n1. To strike.\r\n\r\n"_s;
    QTest::newRow("first line a source tag") << u"bat"_s
                                             << QStringList{ u"[1913 Webster] Batable, a long line\n   To strike.\n"_s }
                                             << u"BAT\r\n\r\n1. To strike.\r\n\r\n"_s;
    QTest::newRow("marks in a damaged entry") << u"bat"_s
                                              << QStringList{ u"B\x01" "at\x02, n., 1.\n   [Webster 1913 Suppl.]\n"_s }
                                              << u"BAT\r\n\r\n1. n., 1.\r\n\r\n"_s;
    QTest::newRow("first line a sense number") << u"bat"_s << QStringList{ u"2. Bat\n   To strike.\n"_s }
                                               << u"BAT\r\n\r\n1. To strike.\r\n\r\n"_s;
    QTest::newRow("only phrases: nothing") << u"bat"_s
                                           << QStringList{ u"Bat \\Bat\\, n.\n\n   {Bat bolt}, a bolt.\n"_s }
                                           << QString();
    QTest::newRow("no entry") << u"bat"_s << QStringList{} << QString();
    QTest::newRow("unclosed etymology") << u"bat"_s << QStringList{ u"Bat \\Bat\\, n. [OE. batte\n"_s } << QString();
}

void TestGcideLayout::layout()
{
    QFETCH(QString, word);
    QFETCH(QStringList, entries);
    QFETCH(QString, text);
    QCOMPARE(gcideDefinitionText(word, entries), text);
}

QTEST_GUILESS_MAIN(TestGcideLayout)
#include "tst_gcidelayout.moc"
