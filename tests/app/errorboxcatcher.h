#pragma once

// Answers the modal error box that a handler opens: records what it showed and
// presses its OK button, so a test can trigger an error and read the box.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

struct ErrorBox
{
    bool shown = false;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
    QWidget *owner = nullptr;
};

class ErrorBoxCatcher final : public QObject
{
public:
    explicit ErrorBoxCatcher(QObject *parent = nullptr)
        : QObject(parent)
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, &ErrorBoxCatcher::poll);
        m_timer.start();
    }

    const ErrorBox &box() const { return m_box; }

private:
    void poll()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box->objectName() != u"ErrorBox")
            return;
        m_box.shown = true;
        m_box.caption = box->windowTitle();
        m_box.text = box->text();
        m_box.icon = box->icon();
        m_box.buttonCount = int(box->buttons().size());
        m_box.owner = box->parentWidget();
        box->button(QMessageBox::Ok)->click();
    }

    QTimer m_timer;
    ErrorBox m_box;
};
