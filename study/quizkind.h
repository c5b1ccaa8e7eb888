#pragma once

// The kinds of study question, and the names they are stored and exported
// under.

#include <QString>
#include <QStringView>

#include <optional>

namespace Raveridizi {

enum class QuizKind {
    Anagrams,   // an alphagram is shown; every word it makes is typed
    Hooks,      // a word is shown; its front and back hooks are typed
    ValidOrNot, // a word or a near miss is shown; V or I is answered
};

inline constexpr QuizKind quizKinds[] = { QuizKind::Anagrams, QuizKind::Hooks, QuizKind::ValidOrNot };

// "anagrams", "hooks", "valid": the name in the study file and its export.
QString quizKindName(QuizKind kind);
// "Anagrams", "Hooks", "Valid or not": as the window and the CLI show it.
QString quizKindTitle(QuizKind kind);
std::optional<QuizKind> quizKindFromName(QStringView name);

} // namespace Raveridizi
