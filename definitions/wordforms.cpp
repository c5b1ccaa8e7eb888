#include "wordforms.h"

#include "casemapping.h"

#include <array>

namespace Raveridizi {

namespace {

constexpr qsizetype minimumStem = 2;

bool isVowel(QChar c)
{
    return QStringView(u"aeiou").contains(c);
}

void add(QStringList &forms, const QString &word, const QString &form)
{
    if (form.size() >= minimumStem && form != word && !forms.contains(form))
        forms.append(form);
}

// For -ed, -ing, -er and -est: the stem as it stands, without a doubled last
// consonant ("batt" -> "bat"), and with the e the ending dropped ("bak" -> "bake").
void addStems(QStringList &forms, const QString &word, const QString &stem)
{
    if (stem.size() < minimumStem)
        return;
    add(forms, word, stem);
    const qsizetype n = stem.size();
    if (n >= 3 && stem[n - 1] == stem[n - 2] && !isVowel(stem[n - 1]))
        add(forms, word, stem.first(n - 1));
    add(forms, word, stem + u'e');
}

// A suffix whose stem ends in i that stood for y: -ies, -ied, -ier, -iest.
void addYStem(QStringList &forms, const QString &word, qsizetype suffixLength)
{
    if (word.size() - suffixLength >= minimumStem)
        add(forms, word, word.first(word.size() - suffixLength) + u'y');
}

} // namespace

QStringList inflectionBaseForms(const QString &word)
{
    QStringList forms;
    const auto endsWith = [&word](const char16_t *suffix) { return word.endsWith(QStringView(suffix)); };
    if (endsWith(u"ies"))
        addYStem(forms, word, 3);
    if (endsWith(u"ied"))
        addYStem(forms, word, 3);
    if (endsWith(u"ier"))
        addYStem(forms, word, 3);
    if (endsWith(u"iest"))
        addYStem(forms, word, 4);
    if (endsWith(u"ying")) // dying, lying: die, lie
        add(forms, word, word.first(word.size() - 4) + QStringLiteral("ie"));
    if (endsWith(u"es"))
        add(forms, word, word.chopped(2));
    if (endsWith(u"s") && !endsWith(u"ss"))
        add(forms, word, word.chopped(1));
    if (endsWith(u"ed"))
        addStems(forms, word, word.chopped(2));
    if (endsWith(u"ing"))
        addStems(forms, word, word.chopped(3));
    if (endsWith(u"est"))
        addStems(forms, word, word.chopped(3));
    if (endsWith(u"er"))
        addStems(forms, word, word.chopped(2));
    return forms;
}

QList<Derivation> derivations(const QString &word)
{
    static constexpr std::array prefixes{ u"re",   u"un",  u"out",   u"over",  u"under", u"non",
                                          u"mis",  u"pre", u"dis",   u"anti",  u"co",    u"semi",
                                          u"sub",  u"super", u"inter", u"multi", u"counter" };
    static constexpr std::array suffixes{ u"ness", u"ly",   u"less", u"able", u"ist",  u"ism", u"ity",
                                          u"ment", u"ful",  u"like", u"ship", u"hood", u"er" };
    static constexpr qsizetype minimumBase = 3;
    QList<Derivation> found;
    const QString shown = upperCased(word);
    for (const char16_t *prefix : prefixes) {
        const QStringView affix(prefix);
        if (word.startsWith(affix) && word.size() - affix.size() >= minimumBase) {
            const QString base = word.sliced(affix.size());
            found.append({ base, shown + QStringLiteral(" = ") + upperCased(affix.toString()) + QStringLiteral("- + ")
                                     + upperCased(base) });
        }
    }
    for (const char16_t *suffix : suffixes) {
        const QStringView affix(suffix);
        if (!word.endsWith(affix) || word.size() - affix.size() < minimumBase)
            continue;
        const QString stem = word.chopped(affix.size());
        QStringList bases{ stem };
        if (stem.endsWith(u'i'))
            bases.prepend(stem.chopped(1) + u'y');
        // A suffix that starts with a vowel may have taken a final e or
        // doubled the last consonant: baker, bidder.
        if (isVowel(affix.front())) {
            const qsizetype n = stem.size();
            if (stem[n - 1] == stem[n - 2] && !isVowel(stem[n - 1]))
                bases.append(stem.chopped(1));
            else if (!stem.endsWith(u'e'))
                bases.append(stem + u'e');
        }
        for (const QString &base : bases) {
            found.append({ base, shown + QStringLiteral(" = ") + upperCased(base) + QStringLiteral(" + -")
                                     + upperCased(affix.toString()) });
        }
    }
    return found;
}

} // namespace Raveridizi
