#pragma once

// The definition of the selected word, beside the result list. The lookup
// (the dictionary service or WordNet, chosen by the settings as in the main
// window) runs on a thread of its own, so a slow service never freezes the
// window; only the newest word's answer is shown, and an error is shown in
// the panel in place of the definition. The panel's end cancels a lookup
// under way and waits for its thread.

#include "settings.h"

#include <QLabel>

#include <atomic>
#include <memory>
#include <thread>

namespace Raveridizi {

class DefinitionPanel final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DefinitionPanel)

public:
    explicit DefinitionPanel(Settings settings, QWidget *parent = nullptr);
    ~DefinitionPanel() override;

    // Looks `word` up; an empty word empties the panel.
    void showDefinition(const QString &word);
    const QString &word() const { return m_word; }

Q_SIGNALS:
    // The panel shows the answer (or the error) for word().
    void shown();

private:
    struct Mailbox;

    Settings m_settings;
    QString m_word;
    std::unique_ptr<Mailbox> m_mailbox;
    std::atomic_bool m_cancelled = false; // ends a fetch under way when the panel goes
    std::thread m_worker;
};

} // namespace Raveridizi
