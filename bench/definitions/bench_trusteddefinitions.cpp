// How far a new user can trust the offline definitions (no settings: WordNet,
// then GCIDE, then derived words), graded against tables that a reviewer
// wrote from the dictionaries' own text, before seeing what the program
// shows (grades/*.tsv, each with a header saying how it was made):
//   - short words: every two-letter word of the bundled list and three-letter
//     words whose first WordNet sense is an abbreviation, a symbol or a name.
//     The first numbered sense shown must match the graded pattern (the
//     word's sense in word games); words no dictionary holds in that sense
//     are left out of the share;
//   - splits: words shown as prefix or suffix + base ("X = RE- + Y"); a
//     split graded false must not be shown;
//   - inflections: the line "GEESE: plural of GOOSE" must name the graded
//     base, with the right relation ("a form of GOOSE" counted apart);
//   - GCIDE's residue: words only GCIDE defines, their text searched for what
//     its markup leaves behind (stress marks, etymologies, labels...).
// The coverage of the list is bench_offlinedefinitions'.
//
// With --candidates the program prints instead the words the split and
// residue tables were drawn from (fixed seeds), to draw them again.

#include "bundledwords.h"
#include "definitionsource.h"
#include "gcidedictionary.h"
#include "settings.h"
#include "wordnetdictionary.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

using namespace Raveridizi;
using namespace Qt::StringLiterals;

namespace {

constexpr unsigned splitSeed = 4127;
constexpr unsigned residueSeed = 9173;
constexpr qsizetype splitSampleSize = 100;
constexpr qsizetype residueSampleSize = 400;
constexpr qsizetype listedResidue = 20;

Settings newUserSettings()
{
    Settings settings;
    settings.fileName = u"(none)"_s;
    return settings;
}

// The rows of a grades table: tab-separated fields, without the header (its
// first line that is not a comment) and the '#' comment lines.
QList<QStringList> gradedRows(const QString &name)
{
    QFile file(QStringLiteral(RAVERIDIZI_GRADES) + u'/' + name);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
    QList<QStringList> rows;
    bool header = true;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (std::exchange(header, false))
            continue;
        rows.append(line.split(u'\t'));
    }
    return rows;
}

QString field(const QStringList &row, qsizetype index)
{
    return index < row.size() ? row[index].trimmed() : QString();
}

QString percentOf(qsizetype part, qsizetype whole)
{
    return whole == 0 ? u"-"_s : QString::number(100.0 * double(part) / double(whole), 'f', 1) + u'%';
}

void printWords(const char *what, const QStringList &words)
{
    if (!words.isEmpty())
        std::printf("  %s (%d): %s\n", what, int(words.size()), qPrintable(words.join(u", "_s)));
}

class Lookup final
{
public:
    Lookup() : m_settings(newUserSettings()), m_sources(chooseDefinitionSources(m_settings)) {}

    QString text(const QString &word) const
    {
        const DefinitionLookup lookup = lookUpDefinition(m_sources, word, m_settings, [](const QString &) {});
        return lookup.found ? lookup.text : QString();
    }

    const Settings &settings() const { return m_settings; }

private:
    Settings m_settings;
    QList<DefinitionSource> m_sources;
};

QStringList lines(const QString &text)
{
    return text.split(u"\r\n"_s, Qt::SkipEmptyParts);
}

QString firstSense(const QString &text)
{
    static const QRegularExpression numbered(u"^\\d+\\. "_s);
    for (const QString &line : lines(text)) {
        if (numbered.match(line).hasMatch())
            return line;
    }
    return {};
}

// Short words: the first sense shown against the graded pattern.
void gradeShortWords(const Lookup &lookup)
{
    qsizetype graded = 0;
    QStringList failures;
    for (const QStringList &row : gradedRows(u"shortwords.tsv"_s)) {
        const QString word = field(row, 0).toUpper();
        const QString pattern = field(row, 1);
        if (pattern == u"-"_s)
            continue;
        ++graded;
        const QRegularExpression gameSense(pattern, QRegularExpression::CaseInsensitiveOption);
        const QString first = firstSense(lookup.text(word));
        if (!gameSense.match(first).hasMatch())
            failures.append(word);
    }
    std::printf("A. short words: the first sense is the game sense for %d of %d graded words: %s (goal 95%%)\n",
                int(graded - failures.size()), int(graded), qPrintable(percentOf(graded - failures.size(), graded)));
    printWords("first sense elsewhere", failures);
}

// Splits: the graded analysis line, shown or not.
void gradeSplits(const Lookup &lookup)
{
    qsizetype falseSplits = 0;
    qsizetype trueSplits = 0;
    qsizetype trueKept = 0;
    QStringList falseShown;
    QStringList ungradedShown;
    for (const QStringList &row : gradedRows(u"splits.tsv"_s)) {
        const QString word = field(row, 0).toUpper();
        const QString split = field(row, 1);
        const bool right = field(row, 2) == u"true"_s;
        const QStringList shown = lines(lookup.text(word));
        const bool shownSplit = shown.contains(split);
        if (right) {
            ++trueSplits;
            trueKept += shownSplit ? 1 : 0;
        } else {
            ++falseSplits;
            if (shownSplit)
                falseShown.append(split);
        }
        for (const QString &line : shown) {
            if (line.contains(u" = "_s) && line != split)
                ungradedShown.append(line);
        }
    }
    std::printf("B. splits: %d of %d false splits shown (goal 0); %d of %d true splits kept\n",
                int(falseShown.size()), int(falseSplits), int(trueKept), int(trueSplits));
    printWords("false splits shown", falseShown);
    if (!ungradedShown.isEmpty())
        printWords("splits shown that the table does not grade", ungradedShown);
}

// Inflections: the line naming the graded base, and its relation.
void gradeInflections(const Lookup &lookup)
{
    qsizetype rows = 0;
    qsizetype right = 0;
    qsizetype vague = 0;
    QStringList wrong;
    QStringList missing;
    for (const QStringList &row : gradedRows(u"inflections.tsv"_s)) {
        ++rows;
        const QString word = field(row, 0).toUpper();
        const QString base = field(row, 1).toUpper();
        const QStringList relations = field(row, 2).split(u'|');
        const QString relation = relations.join(u" or "_s);
        const QString suffix = u" of "_s + base;
        QString shownRelation;
        for (const QString &line : lines(lookup.text(word))) {
            if (line.startsWith(word + u": "_s) && line.endsWith(suffix)) {
                shownRelation = line.mid(word.size() + 2, line.size() - word.size() - 2 - suffix.size());
                break;
            }
        }
        if (shownRelation.isEmpty())
            missing.append(word + u" ("_s + relation + u" of "_s + base + u')');
        else if (relations.contains(shownRelation))
            ++right;
        else if (shownRelation == u"a form"_s)
            ++vague;
        else
            wrong.append(word + u": "_s + shownRelation + u", not "_s + relation + u" of "_s + base);
    }
    std::printf("C. inflections: %d of %d right, %d only \"a form of\", %d wrong, %d without the line\n", int(right),
                int(rows), int(vague), int(wrong.size()), int(missing.size()));
    printWords("wrong relation", wrong);
    printWords("no line naming the base", missing);
}

struct ResidueRule
{
    const char *name;
    QRegularExpression pattern;
};

const QList<ResidueRule> &residueRules()
{
    static const QString languages = u"(?:AS|OE|ME|L|LL|NL|ML|F|OF|LG|It|Gr|G|OHG|D|Sp|Pg|Ar|Heb|Skr|Icel|Dan|Sw|Per|Turk)"_s;
    static const QList<ResidueRule> rules{
        { "stress mark", QRegularExpression(u"[A-Za-z][\"*`][A-Za-z]"_s) },
        { "lone ?", QRegularExpression(u"(?:^|[\\s(\\[])\\?(?:$|[\\s)\\].,;:])"_s) },
        { "pl. sense", QRegularExpression(u"^\\d+\\. (?:\\([^)]*\\) )?pl\\."_s) },
        { "language tag", QRegularExpression(u"^\\d+\\. (?:\\([^)]*\\) )?"_s + languages + u"\\.? [A-Za-z]"_s) },
        { "label", QRegularExpression(u"\\[(?:[^\\]]*[ &])?R\\.(?:[ &][^\\]]*)?\\]"_s) },
        { "stray capital", QRegularExpression(u"(?:^|[\\s(;])R(?:$|[\\s),;:])"_s) },
        { "etymology", QRegularExpression(u"\\["_s + languages + u"\\.|\\bfr\\. "_s + languages + u"\\."_s) },
        { "unclosed bracket", QRegularExpression(u"\\[[^\\]]*$"_s) },
        { "unopened bracket", QRegularExpression(u"^[^\\[]*\\]"_s) },
        { "run-on", QRegularExpression(u"-- ?[A-Z][^,;]{0,40}, (?:a|adv|n|v\\. ?[ti]|p\\. ?[pa]|pl|prep|interj)\\."_s) },
        { "backslash", QRegularExpression(u"\\\\"_s) },
    };
    return rules;
}

// GCIDE's residue: the rules that each shown line breaks.
void findResidue(const Lookup &lookup)
{
    qsizetype words = 0;
    QStringList flagged;
    for (const QStringList &row : gradedRows(u"gcideonly.tsv"_s)) {
        ++words;
        const QString word = field(row, 0).toUpper();
        QStringList broken;
        for (const QString &line : lines(lookup.text(word))) {
            for (const ResidueRule &rule : residueRules()) {
                const QRegularExpressionMatch match = rule.pattern.match(line);
                if (match.hasMatch())
                    broken.append(QString::fromLatin1(rule.name) + u" \""_s + match.captured().trimmed() + u'"');
            }
        }
        broken.removeDuplicates();
        if (!broken.isEmpty())
            flagged.append(word + u": "_s + broken.join(u"; "_s));
    }
    std::printf("D. GCIDE's residue: %d of %d words only GCIDE defines show some: %s (goal at most 1%%)\n",
                int(flagged.size()), int(words), qPrintable(percentOf(flagged.size(), words)));
    for (const QString &line : flagged.mid(0, listedResidue))
        std::printf("  %s\n", qPrintable(line));
}

QStringList shuffled(QStringList words, unsigned seed)
{
    std::mt19937 random(seed);
    std::shuffle(words.begin(), words.end(), random);
    return words;
}

// The words the split and residue tables were drawn from.
int printCandidates(const Lookup &lookup)
{
    const QStringList all = bundledWordsInCapitals();
    if (all.isEmpty()) {
        std::fprintf(stderr, "cannot read the word list\n");
        return 1;
    }
    QStringList splits;
    for (const QString &word : shuffled(all, splitSeed)) {
        const QString first = lines(lookup.text(word)).value(0);
        if (first.contains(u" = "_s))
            splits.append(first);
        if (splits.size() == splitSampleSize)
            break;
    }
    std::printf("splits (seed %u):\n%s\n", splitSeed, qPrintable(splits.join(u'\n')));
    QStringList gcideOnly;
    for (const QString &word : shuffled(all, residueSeed)) {
        if (WordNetDictionary::definition(word).isEmpty()
            && !GcideDictionary::definition(word, lookup.settings().dictionaryFolder).isEmpty())
            gcideOnly.append(word.toLower());
        if (gcideOnly.size() == residueSampleSize)
            break;
    }
    std::printf("defined only by GCIDE (seed %u):\n%s\n", residueSeed, qPrintable(gcideOnly.join(u'\n')));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const Lookup lookup;
    if (argc > 1 && QByteArray(argv[1]) == "--candidates")
        return printCandidates(lookup);
    gradeShortWords(lookup);
    gradeSplits(lookup);
    gradeInflections(lookup);
    findResidue(lookup);
    return 0;
}
