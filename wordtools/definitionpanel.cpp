#include "definitionpanel.h"

#include "casemapping.h"
#include "definitionsource.h"
#include "net/httpfetch.h"
#include "paneltext.h"

using namespace Qt::StringLiterals;

namespace Raveridizi {

namespace {

// On the lookup thread: the answer as the panel shows it.
QString lookUp(const QString &word, const Settings &settings, const std::atomic_bool &cancelled)
{
    FetchOptions options;
    options.cancelled = &cancelled;
    QString text = lookUpDefinition(chooseDefinitionSources(settings), word, settings, [](const QString &) {}, options)
                       .text;
    text.replace(u"\r\n"_s, u"\n"_s);
    if (text.trimmed().isEmpty())
        return u"No definition of "_s + word + u" was found."_s;
    return DefinitionPanel::panelText(text, word);
}

} // namespace

DefinitionPanel::DefinitionPanel(Settings settings, QWidget *parent)
    : QLabel(parent)
    , m_settings(std::move(settings))
{
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setMargin(6);
}

QString DefinitionPanel::panelText(const QString &text, const QString &word)
{
    return boundedPanelText(text, u"\n\n"_s, textLimit, u"raveridizi-cli define "_s + lowerCased(word));
}

void DefinitionPanel::showDefinition(const QString &word)
{
    m_word = word;
    if (word.isEmpty()) {
        m_lookups.cancel();
        clear();
        Q_EMIT shown();
        return;
    }
    setText(u"Looking up "_s + word + u"\u2026"_s);
    m_lookups.start([word, settings = m_settings](const std::atomic_bool &cancelled) {
        return lookUp(word, settings, cancelled);
    }, this, [this](const QString &text) { showAnswer(text); }, [this](const QString &message) { showAnswer(message); });
}

void DefinitionPanel::showAnswer(const QString &text)
{
    setText(text.trimmed());
    Q_EMIT shown();
}

} // namespace Raveridizi
