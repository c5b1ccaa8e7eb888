#include "wordforms.h"

#include "casemapping.h"

#include <array>

namespace Raveridizi {

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype minimumStem = 2;

const QString noun = u"noun"_s;
const QString verb = u"verb"_s;
const QString adjective = u"adjective"_s;
const QString adverb = u"adverb"_s;

bool isVowel(QChar c)
{
    return QStringView(u"aeiou").contains(c);
}

class Readings
{
public:
    explicit Readings(const QString &word)
        : m_word(word)
    {
    }

    void add(const QString &base, const QString &relation, const QString &partOfSpeech)
    {
        const Inflection reading{ base, relation, partOfSpeech };
        if (base.size() >= minimumStem && base != m_word && !m_found.contains(reading))
            m_found.append(reading);
    }

    // For -ed, -ing, -er and -est: the stem as it stands, without a doubled
    // last consonant ("batt" -> "bat"), and with the e the ending dropped
    // ("bak" -> "bake").
    void addStems(const QString &stem, const QString &relation, const QString &partOfSpeech)
    {
        if (stem.size() < minimumStem)
            return;
        add(stem, relation, partOfSpeech);
        const qsizetype n = stem.size();
        if (n >= 3 && stem[n - 1] == stem[n - 2] && !isVowel(stem[n - 1]))
            add(stem.first(n - 1), relation, partOfSpeech);
        add(stem + u'e', relation, partOfSpeech);
    }

    QList<Inflection> found() const { return m_found; }

private:
    QString m_word;
    QList<Inflection> m_found;
};

} // namespace

QList<Inflection> inflections(const QString &word)
{
    Readings readings(word);
    const auto endsWith = [&word](QStringView suffix) { return word.endsWith(suffix); };
    const auto yStem = [&word](qsizetype suffixLength) { return word.chopped(suffixLength) + u'y'; };
    const QString plural = u"plural"_s;
    const QString thirdPerson = u"third person singular"_s;
    const QString past = u"past tense and past participle"_s;
    const QString participle = u"present participle"_s;
    const QString comparative = u"comparative"_s;
    const QString superlative = u"superlative"_s;

    if (endsWith(u"ies") && word.size() > 4) {
        readings.add(yStem(3), plural, noun);
        readings.add(yStem(3), thirdPerson, verb);
    }
    if (endsWith(u"ied") && word.size() > 4)
        readings.add(yStem(3), past, verb);
    if (endsWith(u"ier") && word.size() > 4)
        readings.add(yStem(3), comparative, adjective);
    if (endsWith(u"iest") && word.size() > 5)
        readings.add(yStem(4), superlative, adjective);
    if (endsWith(u"ying")) // dying, lying: die, lie
        readings.add(word.chopped(4) + u"ie"_s, participle, verb);
    if (endsWith(u"es")) {
        readings.add(word.chopped(2), plural, noun);
        readings.add(word.chopped(2), thirdPerson, verb);
    }
    if (endsWith(u"s") && !endsWith(u"ss")) {
        readings.add(word.chopped(1), plural, noun);
        readings.add(word.chopped(1), thirdPerson, verb);
    }
    if (endsWith(u"ed"))
        readings.addStems(word.chopped(2), past, verb);
    if (endsWith(u"ing"))
        readings.addStems(word.chopped(3), participle, verb);
    if (endsWith(u"est"))
        readings.addStems(word.chopped(3), superlative, adjective);
    if (endsWith(u"er"))
        readings.addStems(word.chopped(2), comparative, adjective);
    return readings.found();
}

QStringList inflectionBaseForms(const QString &word)
{
    QStringList bases;
    for (const Inflection &reading : inflections(word)) {
        if (!bases.contains(reading.base))
            bases.append(reading.base);
    }
    return bases;
}

QList<Derivation> derivations(const QString &word)
{
    struct Affix
    {
        QStringView text;
        QStringList attachesTo;
        QStringList makes; // suffixes only: a prefix keeps the base's
        bool dropsE = false;
        bool doublesConsonant = false;
    };
    static const std::array prefixes{
        Affix{ u"re", { verb }, {} },
        Affix{ u"un", { adjective, verb, adverb }, {} },
        Affix{ u"out", { verb }, {} },
        Affix{ u"over", { verb, adjective, noun }, {} },
        Affix{ u"under", { verb, adjective, noun }, {} },
        Affix{ u"non", { noun, adjective }, {} },
        Affix{ u"mis", { verb, noun }, {} },
        Affix{ u"pre", { verb, noun, adjective }, {} },
        Affix{ u"dis", { verb, adjective, noun }, {} },
        Affix{ u"anti", { noun, adjective }, {} },
        Affix{ u"co", { noun, verb }, {} },
        Affix{ u"semi", { adjective, noun }, {} },
        Affix{ u"sub", { noun, adjective, verb }, {} },
        Affix{ u"super", { noun, adjective }, {} },
        Affix{ u"inter", { adjective, verb, noun }, {} },
        Affix{ u"multi", { adjective, noun }, {} },
        Affix{ u"counter", { noun, verb }, {} },
    };
    static const std::array suffixes{
        Affix{ u"ness", { adjective }, { noun } },
        Affix{ u"ly", { adjective }, { adverb } },
        Affix{ u"less", { noun }, { adjective } },
        Affix{ u"able", { verb }, { adjective }, true, true },
        Affix{ u"ist", { noun, adjective }, { noun }, true },
        Affix{ u"ism", { noun, adjective }, { noun }, true },
        Affix{ u"ity", { adjective }, { noun }, true },
        Affix{ u"ment", { verb }, { noun } },
        Affix{ u"ful", { noun }, { adjective, noun } },
        Affix{ u"like", { noun }, { adjective } },
        Affix{ u"ship", { noun }, { noun } },
        Affix{ u"hood", { noun }, { noun } },
        Affix{ u"er", { verb }, { noun }, true, true },
    };
    static constexpr qsizetype minimumBase = 3;
    QList<Derivation> found;
    const QString shown = upperCased(word);
    for (const Affix &prefix : prefixes) {
        if (word.startsWith(prefix.text) && word.size() - prefix.text.size() >= minimumBase) {
            const QString base = word.sliced(prefix.text.size());
            found.append({ base,
                           shown + u" = "_s + upperCased(prefix.text.toString()) + u"- + "_s + upperCased(base),
                           prefix.attachesTo, {}, {} });
        }
    }
    for (const Affix &suffix : suffixes) {
        if (!word.endsWith(suffix.text) || word.size() - suffix.text.size() < minimumBase)
            continue;
        const QString stem = word.chopped(suffix.text.size());
        QStringList bases{ stem };
        if (stem.endsWith(u'i'))
            bases.prepend(stem.chopped(1) + u'y');
        const qsizetype n = stem.size();
        if (suffix.doublesConsonant && stem[n - 1] == stem[n - 2] && !isVowel(stem[n - 1]))
            bases.append(stem.chopped(1));
        else if (suffix.dropsE && !stem.endsWith(u'e'))
            bases.append(stem + u'e');
        for (const QString &base : bases) {
            const QString rival = suffix.text == u"ly" ? word.chopped(1) + u'e' : QString();
            found.append({ base,
                           shown + u" = "_s + upperCased(base) + u" + -"_s + upperCased(suffix.text.toString()),
                           suffix.attachesTo, suffix.makes, rival });
        }
    }
    return found;
}

} // namespace Raveridizi
