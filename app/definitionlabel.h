#pragma once

#include <QLabel>

namespace Raveridizi {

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

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace Raveridizi
