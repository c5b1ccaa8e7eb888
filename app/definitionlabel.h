#pragma once

#include <QLabel>

namespace Raveridizi {

// The definition panel: text from the top left, wrapped at word boundaries,
// cut off below the box. "&" marks the next character as underlined and "&&"
// draws one "&", as in a Windows static text. The dictionary service's text is
// set as it comes, marks and all (through boundedText(), which cuts only an
// answer far longer than any real entry); text with no marks (the offline
// dictionaries', the program's own sentences) goes through literalText().
class DefinitionLabel final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DefinitionLabel)

public:
    explicit DefinitionLabel(QWidget *parent = nullptr);

    // The label text that shows `plain` as it is: each "&" doubled.
    static QString literalText(const QString &plain);

    // The text as it reads on screen: one line break for each CR LF, and the
    // ampersands that mark an underlined letter left out ("&&" reads "&").
    QString shownText() const;

    // `text`, a definition text as label text (literalText() of an offline
    // one), when it fits the box; otherwise its whole paragraphs that fit,
    // then one line saying how many senses are left out and the command that
    // prints them all ("raveridizi-cli define run"). It lays out no more than
    // fits the box, however long the text.
    QString sensesThatFit(const QString &text, const QString &word) const;

    // `text`, the dictionary service's text, as it is when it is no longer
    // than textLimit; else its start, then the line that sensesThatFit()
    // ends with. Laying out more would hold the window for minutes.
    static QString boundedText(const QString &text, const QString &word);

    // Far more than the box ever shows in any font (it holds some 1,500
    // characters in the window's font), little enough to lay out at once.
    static constexpr qsizetype textLimit = 16 * 1024;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace Raveridizi
