#pragma once

// The word-tools window: a query, a mode, the conditions that narrow and
// order the search, and the result list, with the definition of the
// selected word beside it.
//
// Each edit of the query, change of mode or of a condition asks the query
// runner for a new search (it runs off this thread; a newer one cancels the
// older); its result replaces the list. In Judge mode (see JudgeMode) only a
// submitted play is judged, and the definition panel is hidden. In Study
// mode (see StudyMode) the query gives way to quizzes on the last search. A
// query that cannot be read leaves the list as it was, greyed, and says why
// under the query; what is said about the word list itself stays there
// otherwise. The selected row's word goes to the definition panel. Every
// handler is entered through guard(), which shows any error in the window and
// lets the program go on.

#include "queryrunner.h"
#include "settings.h"

#include <QMainWindow>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;

namespace Raveridizi {

class ConditionsRow;
class DefinitionPanel;
class JudgeMode;
class StudyMode;
class ResultModel;
class ResultTable;
class WordListLabel;

class WordToolsWindow final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WordToolsWindow)

public:
    // Reads the settings; once shown, reads the word list: the one named by
    // the WordList setting, else the one raveridizi-cli would read.
    explicit WordToolsWindow(QWidget *parent = nullptr);
    ~WordToolsWindow() override;

    QueryRunner *runner() const { return m_runner; }
    ResultModel *model() const { return m_model; }

    void openWordList(const QString &fileName);
    // Opens `fileName` and keeps it in the settings for the next start.
    void useWordList(const QString &fileName);
    // The selected rows' words, one a line, to the clipboard.
    void copySelection();
    // Every row's word, one a line, to `fileName`.
    void saveResults(const QString &fileName);
    // Opens in `mode` (when given) with `query`, as if it had been typed
    // there; in Judge mode the play is submitted.
    void startWith(std::optional<QueryMode> mode, const QString &query);

Q_SIGNALS:
    // The window shows the result of the newest query.
    void resultShown();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The setting that names the word list the window reads.
    static constexpr QLatin1StringView wordListKey{ "WordList" };

    template <typename Handler>
    void guard(Handler &&handler) noexcept;
    void buildQueryRow();
    void buildResults();
    void buildStudy();
    void buildLayout();
    void buildMenus();
    void connectSignals();
    void showMessage(const QString &message);
    void setMode(QueryMode mode);
    void startQuery();
    void showModeConditions();
    void showResult(const QueryResult &result);
    void showRows(const QueryResult &result);
    void showCount(qsizetype count);
    void showSelectedDefinition();
    void openSelectedPage();
    void chooseWordList();
    void chooseSaveFile();
    bool judging() const;
    void setJudging(bool judging);
    bool studying() const;
    void setStudying(bool studying);

    // Why the settings could not be read; the defaults stand in for them.
    QString m_settingsError;
    Settings m_settings;
    QueryRunner *m_runner;
    ResultModel *m_model;
    QLineEdit *m_query;
    QComboBox *m_mode;
    ConditionsRow *m_conditions;
    QLabel *m_message;
    QLabel *m_count;
    QStackedWidget *m_pages;
    ResultTable *m_results;
    JudgeMode *m_judge;
    StudyMode *m_study;
    DefinitionPanel *m_definition;
    QScrollArea *m_definitionArea;
    // Why the judge screen's clear delay in the settings cannot be used.
    QString m_clearDelayError;
    // Why the study timer in the settings cannot be used.
    QString m_studyTimerError;
    WordListLabel *m_wordListStatus;
    QTimer *m_typing;
    bool m_painted = false;
};

} // namespace Raveridizi
