/*
 * Maps each quiz kind to a stored name and a display title, and a stored name back to its kind.
 */
#include "quizkind.h"

using namespace Qt::StringLiterals;

namespace Raveridizi {

QString quizKindName(QuizKind kind)
{
    switch (kind) {
    case QuizKind::Anagrams:
        return u"anagrams"_s;
    case QuizKind::Hooks:
        return u"hooks"_s;
    case QuizKind::ValidOrNot:
        break;
    }
    return u"valid"_s;
}

QString quizKindTitle(QuizKind kind)
{
    switch (kind) {
    case QuizKind::Anagrams:
        return u"Anagrams"_s;
    case QuizKind::Hooks:
        return u"Hooks"_s;
    case QuizKind::ValidOrNot:
        break;
    }
    return u"Valid or not"_s;
}

std::optional<QuizKind> quizKindFromName(QStringView name)
{
    // Compares with quizKindName() itself, so the two directions cannot drift apart; the match is
    // exact, and "Hooks" gives none.
    for (QuizKind kind : quizKinds) {
        if (name == quizKindName(kind))
            return kind;
    }
    return std::nullopt;
}

} // namespace Raveridizi
