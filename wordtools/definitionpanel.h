#pragma once

// The definition of the selected word, beside the result list. The lookup
// (the dictionary service or WordNet, chosen by the settings as in the main
// window) runs on a LatestWorker of one thread, so a slow service never
// freezes the window and words are looked up one at a time (WordNet's
// library is not made for threads). A newer word cancels the lookup under
// way (a fetch ends within about a second) and the words skipped meanwhile
// are never looked up; only the newest word's answer is shown, and an error
// is shown in the panel in place of the definition. The panel's end cancels
// a lookup under way and waits for its thread.

#include "latestworker.h"
#include "settings.h"

#include <QLabel>

namespace Raveridizi {

class DefinitionPanel final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DefinitionPanel)

public:
    explicit DefinitionPanel(Settings settings, QWidget *parent = nullptr);

    // Looks `word` up; an empty word empties the panel.
    void showDefinition(const QString &word);
    const QString &word() const { return m_word; }

    // `text`, a definition of `word` with LF line ends, as the panel shows it:
    // whole when it is no longer than textLimit, else the start of it
    // and a line with how many senses are left out and the command that
    // prints them all. The panel's lookup thread makes it, so that the window
    // lays out no more than that, however long the answer.
    static QString panelText(const QString &text, const QString &word);

    // The panel lays out all it holds, to scroll through (some 6 ms a
    // kilobyte): more than real entries, which are a few kilobytes, and
    // little enough to stay well under a tenth of a second.
    static constexpr qsizetype textLimit = 8 * 1024;

Q_SIGNALS:
    // The panel shows the answer (or the error) for word().
    void shown();

private:
    void showAnswer(const QString &text);

    Settings m_settings;
    QString m_word;
    LatestWorker m_lookups{ 1 };
};

} // namespace Raveridizi
