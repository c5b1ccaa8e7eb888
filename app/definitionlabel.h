#pragma once

#include <QLabel>

// The definition panel: text from the top left, wrapped at word boundaries,
// cut off below the box. "&" marks the next character as underlined and "&&"
// draws one "&", as in a Windows static text.
class DefinitionLabel final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DefinitionLabel)

public:
    explicit DefinitionLabel(QWidget *parent = nullptr);

    // The text as it reads on screen: one line break for each CR LF, and the
    // ampersands that mark an underlined letter left out ("&&" reads "&").
    QString shownText() const;

    // `text`, a definition text, when it fits the box; otherwise its whole
    // paragraphs that fit, then one line saying how many senses are left out
    // and the command that prints them all ("raveridizi-cli define run").
    QString sensesThatFit(const QString &text, const QString &word) const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
