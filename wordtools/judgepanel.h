#pragma once

// The verdict of the Judge mode: one large VALID or INVALID for the whole
// play, as a tournament judge gives it. Which words are invalid stays hidden
// until the player asks for it with the check box.

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QLabel;

namespace Raveridizi {

class JudgePanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(JudgePanel)

public:
    explicit JudgePanel(QWidget *parent = nullptr);

    // No verdict (no words to judge), or the verdict and the invalid words.
    void clear();
    void setVerdict(bool valid, const QStringList &invalidWords);

private:
    void showInvalidWords();

    QLabel *m_verdict;
    QCheckBox *m_showInvalid;
    QLabel *m_invalidWords;
    QStringList m_invalid;
};

} // namespace Raveridizi
