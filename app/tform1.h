#pragma once

// The main window. Every piece of the program's behaviour is a handler of this
// class, entered through the error guard: the query box's Enter runs the word
// check (the words library scans enable1.txt), the result list's Enter and
// double-click ask for a definition or open the word's web page, and the
// application-wide events put the focus back into the query box. Minimising
// hides the window to the system tray (hideapp); a click on the tray icon
// brings it back (showapp).

#include "settings.h"

#include <QWidget>

#include <optional>

class ApplicationEvents;
class DefinitionLabel;
class ListBox;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QWindowStateChangeEvent;
class TrayIcon;

class TForm1 final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm1)

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    QLineEdit *Edit1;
    ListBox *ListBox1;
    DefinitionLabel *Label1;
    TrayIcon *TrayIcon1;
    ApplicationEvents *ApplicationEvents1;
    QCheckBox *CheckBox1;
    QPushButton *Button1;

    void checkword(QObject *Sender, QChar &Key);
    void lookup(QObject *Sender);
    void lookupdef(QObject *Sender, QChar &Key);
    void showapp(QObject *Sender);
    void hideapp(QObject *Sender);
    void AppOnActivate(QObject *Sender);
    void ListBox1Click(QObject *Sender);
    void loadwordlist(QObject *Sender);
    void killist(QObject *Sender);
    void showmarkup(QObject *Sender);
    void minimizetotray(QWindowStateChangeEvent *Message);

    QString getdefinition(const QString &word);

    // Label1's first text, naming the site that a double-click opens.
    static QString usageText(const QString &webDictionaryHost);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void toTray(QObject *Sender);

    // The settings, read once: they stay the same while the program runs.
    // When they could not be read, throws that error, so that each handler
    // that needs them says why instead of going on without them.
    const Raveridizi::Settings &settings() const;

    std::optional<Raveridizi::Settings> m_settings;
    QString m_settingsError;

    // The markup window was open, modal, when the window went to the tray.
    bool m_markupInTray = false;
};

// Set once at start-up, valid until the program ends.
extern TForm1 *Form1;
