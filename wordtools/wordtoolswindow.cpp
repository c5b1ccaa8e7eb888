#include "wordtoolswindow.h"

#include "browserlookup.h"
#include "cardbox.h"
#include "conditionsrow.h"
#include "definitionpanel.h"
#include "errors.h"
#include "judgemode.h"
#include "judgepanel.h"
#include "resultmodel.h"
#include "resulttable.h"
#include "settingsupdate.h"
#include "studymode.h"
#include "studysearch.h"
#include "wordlistlabel.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSaveFile>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Raveridizi {

namespace {

// The query modes in QueryMode's order, then Study.
const QStringList modeNames = [] {
    QStringList names;
    for (const QueryMode mode : queryModes)
        names << queryModeName(mode);
    return names << u"Study"_s;
}();
constexpr int studyIndex = int(std::size(queryModes));

} // namespace

template <typename Handler>
void WordToolsWindow::guard(Handler &&handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception &error) {
        showMessage(innermostMessage(error));
    } catch (...) {
        showMessage(u"Unknown error."_s);
    }
}

WordToolsWindow::WordToolsWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_settings(loadSettingsOrDefaults(m_settingsError))
    , m_runner(new QueryRunner(this))
    , m_model(new ResultModel(this))
    , m_query(new QLineEdit)
    , m_mode(new QComboBox)
    , m_conditions(new ConditionsRow)
    , m_message(new QLabel)
    , m_count(new QLabel)
    , m_pages(new QStackedWidget)
    , m_results(new ResultTable(m_model))
    , m_judge(new JudgeMode(m_runner, this))
    , m_study(new StudyMode(m_runner))
    , m_definition(new DefinitionPanel(m_settings))
    , m_definitionArea(new QScrollArea)
    , m_wordListStatus(new WordListLabel(m_runner))
    , m_typing(new QTimer(this))
{
    setWindowTitle(u"Raveridizi Word Tools"_s);
    setObjectName(u"wordTools"_s);
    buildQueryRow();
    buildResults();
    buildStudy();
    buildLayout();
    buildMenus();
    resize(860, 540);
    setTabOrder(m_query, m_mode);
    QWidget *previous = m_mode;
    for (QWidget *field : m_conditions->fields())
        setTabOrder(std::exchange(previous, field), field);
    setTabOrder(previous, m_results);
    m_query->setFocus();
    showMessage(m_settingsError);
    connectSignals();
    showModeConditions();
}

void WordToolsWindow::buildQueryRow()
{
    m_query->setObjectName(u"query"_s);
    m_query->setAccessibleName(u"Query"_s);
    m_query->setPlaceholderText(u"Letters, a pattern such as ??a?e or c*t[sz], or words to judge"_s);
    m_query->setClearButtonEnabled(true);
    m_query->installEventFilter(this);
    m_mode->setObjectName(u"mode"_s);
    m_mode->setAccessibleName(u"Mode"_s);
    m_mode->addItems(modeNames);
    m_conditions->setObjectName(u"conditions"_s);
    m_message->setObjectName(u"message"_s);
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);
    QPalette errorPalette = m_message->palette();
    errorPalette.setColor(QPalette::WindowText, QColor(0xb0, 0x1c, 0x1c));
    m_message->setPalette(errorPalette);
    showMessage({});
    m_count->setObjectName(u"count"_s);
}

void WordToolsWindow::buildResults()
{
    m_results->setObjectName(u"results"_s);
    m_results->setAccessibleName(u"Results"_s);
    m_results->installEventFilter(this);
    m_judge->panel()->setObjectName(u"judge"_s);
    m_pages->addWidget(m_results);
    m_pages->addWidget(m_judge->panel());
    m_pages->addWidget(m_study);
    m_definition->setObjectName(u"definition"_s);
    m_definition->setAccessibleName(u"Definition"_s);
}

void WordToolsWindow::buildStudy()
{
    m_study->setObjectName(u"study"_s);
    m_studyTimerError = m_study->useSettings(m_settings);
    connect(m_study, &StudyMode::notice, this, &WordToolsWindow::showMessage);
    connect(m_study, &StudyMode::definitionAsked, m_definition, &DefinitionPanel::showDefinition);
    // A definition of the last answer, or of the search's word, would answer the next question.
    connect(m_study, &StudyMode::questionShown, m_definition, [this] { m_definition->showDefinition({}); });
    connect(m_runner, &QueryRunner::wordListLoaded, m_study, &StudyMode::setWordList);
}

void WordToolsWindow::buildLayout()
{
    m_definitionArea->setWidget(m_definition);
    m_definitionArea->setWidgetResizable(true);
    m_definitionArea->setMinimumWidth(220);

    auto *queryRow = new QHBoxLayout;
    queryRow->addWidget(m_query, 1);
    queryRow->addWidget(m_mode);
    auto *left = new QWidget;
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addLayout(queryRow);
    leftLayout->addWidget(m_conditions);
    leftLayout->addWidget(m_message);
    leftLayout->addWidget(m_count);
    leftLayout->addWidget(m_pages, 1);
    auto *splitter = new QSplitter;
    splitter->addWidget(left);
    splitter->addWidget(m_definitionArea);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    auto *central = new QWidget;
    auto *centralLayout = new QVBoxLayout(central);
    centralLayout->addWidget(splitter);
    setCentralWidget(central);

    m_wordListStatus->setObjectName(u"wordListStatus"_s);
    statusBar()->addWidget(m_wordListStatus, 1);
}

void WordToolsWindow::connectSignals()
{
    // Coalesces the edits already queued (a paste, fast typing) into one
    // query, and adds no wait of its own.
    m_typing->setSingleShot(true);
    m_typing->setInterval(0);
    connect(m_typing, &QTimer::timeout, this, [this] { guard([this] { startQuery(); }); });
    connect(m_query, &QLineEdit::textChanged, m_typing, qOverload<>(&QTimer::start));
    m_judge->attachQuery(m_query);
    connect(m_mode, &QComboBox::currentIndexChanged, this, [this] {
        setJudging(judging());
        setStudying(studying());
        m_typing->start();
    });
    connect(m_mode, &QComboBox::currentIndexChanged, this, &WordToolsWindow::showModeConditions);
    connect(m_conditions, &ConditionsRow::changed, m_typing, qOverload<>(&QTimer::start));
    connect(m_runner, &QueryRunner::finished, this, [this](const QueryResult &result) {
        guard([&] { showResult(result); });
    });
    connect(m_wordListStatus, &WordListLabel::noticeChanged, this, &WordToolsWindow::showMessage);
    connect(m_runner, &QueryRunner::wordListLoaded, m_judge, &JudgeMode::setWordList);
    connect(m_results->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { guard([this] { showSelectedDefinition(); }); });
    connect(m_results, &QTableView::doubleClicked, this, [this] { guard([this] { openSelectedPage(); }); });
    connect(m_judge, &JudgeMode::verdictShown, this, [this](qsizetype words) {
        m_count->setText(wordCount(words) + u" judged"_s);
        m_count->setAccessibleName(m_count->text());
        Q_EMIT resultShown();
    });
    connect(m_judge, &JudgeMode::cleared, m_count, &QLabel::clear);
    m_clearDelayError = m_judge->useSettings(m_settings);
    if (m_settingsError.isEmpty())
        showMessage(QStringList{ m_clearDelayError, m_studyTimerError }.join(u'\n').trimmed());
}

// The list is read once the window has painted itself: on a busy machine the
// thread that reads it would otherwise hold up the window's first showing.
bool WordToolsWindow::event(QEvent *event)
{
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::UpdateRequest && !std::exchange(m_painted, true)) {
        QString given;
        if (m_settingsError.isEmpty())
            given = QSettings(m_settings.fileName, QSettings::IniFormat).value(wordListKey).toString();
        m_wordListStatus->openRemembered(given);
    }
    return handled;
}

WordToolsWindow::~WordToolsWindow() = default;

// A screen reader reads a label by its name: the name is the message itself.
void WordToolsWindow::showMessage(const QString &message)
{
    m_message->setText(message);
    m_message->setAccessibleName(message.isEmpty() ? u"No query message"_s : message);
}

void WordToolsWindow::buildMenus()
{
    QMenu *fileMenu = menuBar()->addMenu(u"&File"_s);
    fileMenu->addAction(u"&Open Word List…"_s, QKeySequence::Open, this,
                        [this] { guard([this] { chooseWordList(); }); });
    fileMenu->addAction(u"&Save Results…"_s, QKeySequence::Save, this,
                        [this] { guard([this] { chooseSaveFile(); }); });
    fileMenu->addSeparator();
    fileMenu->addAction(u"E&xport Cardbox…"_s, this, [this] { guard([this] { m_study->chooseExportFile(); }); });
    fileMenu->addAction(u"&Import Cardbox…"_s, this, [this] { guard([this] { m_study->chooseImportFile(); }); });
    fileMenu->addSeparator();
    fileMenu->addAction(u"&Quit"_s, QKeySequence::Quit, this, &QWidget::close);

    QMenu *editMenu = menuBar()->addMenu(u"&Edit"_s);
    QAction *copy = editMenu->addAction(u"&Copy Words"_s, this, [this] { guard([this] { copySelection(); }); });
    copy->setShortcut(QKeySequence::Copy);
    // Only the list's own copy: in the query, Ctrl+C copies the query's text.
    copy->setShortcutContext(Qt::WidgetShortcut);
    m_results->addAction(copy);

    QMenu *modeMenu = menuBar()->addMenu(u"&Mode"_s);
    auto *modes = new QActionGroup(this);
    for (int i = 0; i < modeNames.size(); ++i) {
        QAction *action = modeMenu->addAction(modeNames[i]);
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i)));
        action->setCheckable(true);
        action->setChecked(i == 0);
        modes->addAction(action);
        connect(action, &QAction::triggered, m_mode, [this, i] { m_mode->setCurrentIndex(i); });
    }
    connect(m_mode, &QComboBox::currentIndexChanged, modes, [modes](int i) { modes->actions().value(i)->setChecked(true); });
    modeMenu->addSeparator();
    // F11 opens the judge screen from the window and leaves it from the screen.
    QAction *screen = modeMenu->addAction(u"Judge &Screen"_s, QKeySequence(Qt::Key_F11), this, [this] {
        setMode(QueryMode::Judge);
        m_judge->toggleScreen();
    });
    screen->setShortcutContext(Qt::ApplicationShortcut);

    QMenu *viewMenu = menuBar()->addMenu(u"&View"_s);
    QAction *innerHooks = viewMenu->addAction(u"&Inner Hooks"_s);
    innerHooks->setObjectName(u"innerHooks"_s);
    innerHooks->setCheckable(true);
    innerHooks->setChecked(m_model->innerHooksShown());
    innerHooks->setToolTip(u"A dot before a word that stays a word without its first letter, after one without its last"_s);
    connect(innerHooks, &QAction::toggled, m_model, &ResultModel::setInnerHooksShown);
}

void WordToolsWindow::setMode(QueryMode mode)
{
    m_mode->setCurrentIndex(int(mode));
}

void WordToolsWindow::startWith(std::optional<QueryMode> mode, const QString &query)
{
    if (mode)
        setMode(*mode);
    m_query->setText(query);
    if (judging() && !query.isEmpty())
        m_judge->submit(query);
}

bool WordToolsWindow::judging() const
{
    return m_mode->currentIndex() == int(QueryMode::Judge);
}

bool WordToolsWindow::studying() const
{
    return m_mode->currentIndex() == studyIndex;
}

// A quiz has no query: the query and its conditions make way for the study
// panel, and the definitions beside it stay for the answers.
// The focus stays on the mode combo, where the arrow keys go on through the
// modes; from anywhere else it goes to what the new mode shows.
void WordToolsWindow::setStudying(bool studying)
{
    const bool wasStudying = m_study->isActive();
    // Read before the query is hidden, which sends its focus on.
    const bool onMode = m_mode->hasFocus();
    m_query->setVisible(!studying);
    m_count->setVisible(!studying);
    m_study->setActive(studying);
    if (!studying) {
        if (wasStudying && !onMode)
            m_query->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_pages->setCurrentWidget(m_study);
    if (!onMode)
        m_study->focusFirst();
    showMessage(m_studyTimerError);
    guard([this] { m_study->openCardbox(Cardbox::defaultFileName()); });
}

// A judge gives no definitions: the panel beside the list is emptied and
// hidden while judging, and comes back with the next search's selection.
void WordToolsWindow::setJudging(bool judging)
{
    m_judge->setActive(judging);
    m_definitionArea->setVisible(!judging);
    m_pages->setCurrentWidget(judging ? m_judge->panel() : static_cast<QWidget *>(m_results));
    if (judging) {
        m_model->clear();
        m_definition->showDefinition({});
        showMessage(m_clearDelayError);
    }
}

void WordToolsWindow::startQuery()
{
    if (judging() || studying())
        return;
    m_runner->start(m_conditions->request(QueryMode(m_mode->currentIndex()), m_query->text()));
}

// The conditions narrow the searches that list words; Hooks and Judge take
// one word or a play as it is. A judge shows nothing of searching at all.
void WordToolsWindow::showModeConditions()
{
    if (studying()) {
        m_conditions->hide();
        return;
    }
    const auto mode = QueryMode(m_mode->currentIndex());
    m_conditions->setEnabled(mode == QueryMode::Anagram || mode == QueryMode::Subanagram || mode == QueryMode::Pattern);
    m_conditions->setVisible(mode != QueryMode::Judge);
    if (m_query->text().trimmed().isEmpty())
        m_results->setPlaceholder(ResultTable::prompt(mode));
}

void WordToolsWindow::showResult(const QueryResult &result)
{
    if (!result.error.isEmpty()) {
        showMessage(result.error);
        // The rows answer a query that is no longer the one asked.
        m_model->setStale(true);
        m_count->setEnabled(false);
        return;
    }
    // A result of the mode left while it ran is not shown.
    if (result.request.mode != QueryMode(m_mode->currentIndex()) || studying())
        return;
    if (result.request.mode == QueryMode::Judge) {
        m_judge->showResult(result);
        return;
    }
    showMessage(m_wordListStatus->notice());
    m_count->setEnabled(true);
    showRows(result);
    m_count->setAccessibleName(m_count->text());
    if (!result.request.text.trimmed().isEmpty())
        m_study->setLastSearch(StudySearch(result));
    Q_EMIT resultShown();
}

void WordToolsWindow::showRows(const QueryResult &result)
{
    m_pages->setCurrentWidget(m_results);
    m_model->setResult(result);
    m_results->fitColumns();
    const bool asked = !result.request.text.trimmed().isEmpty();
    if (m_model->isNotInList())
        m_count->setText(notInListMessage(result.hookedWord));
    else
        m_count->setText(asked ? wordCount(m_model->rowCount()) : QString());
    if (!asked)
        m_results->setPlaceholder(ResultTable::prompt(result.request.mode));
    else
        m_results->setPlaceholder(result.emptyReason.isEmpty() ? u"No word found."_s : result.emptyReason);
    // A reset model has no current row, and says nothing of it.
    if (m_model->rowCount() > 0)
        m_results->setCurrentIndex(m_model->index(0, ResultModel::Word));
    else
        showSelectedDefinition();
}

void WordToolsWindow::showSelectedDefinition()
{
    const QModelIndex current = m_results->currentIndex();
    // A word the list does not hold has no definition here to mislead.
    if (m_model->isNotInList()) {
        m_definition->showDefinition({});
        m_definition->setText(m_count->text());
        return;
    }
    m_definition->showDefinition(current.isValid() ? m_model->word(current.row()) : QString());
}

// As the main window opens a word's page: the address is built encoded and
// checked, and the desktop opens it in its own time.
void WordToolsWindow::openSelectedPage()
{
    const QModelIndex current = m_results->currentIndex();
    if (!current.isValid())
        return;
    const QUrl url = pageAddress(m_settings, m_model->word(current.row()));
    if (!QDesktopServices::openUrl(url))
        showMessage(u"No web browser could be opened for %1."_s.arg(url.toDisplayString()));
}

bool WordToolsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (watched == m_query && key->key() == Qt::Key_Down && m_pages->currentWidget() == m_results
        && m_model->rowCount() > 0) {
        m_results->setFocus(Qt::TabFocusReason);
        if (!m_results->currentIndex().isValid())
            m_results->setCurrentIndex(m_model->index(0, ResultModel::Word));
        return true;
    }
    if (watched == m_results && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && key->modifiers().testFlag(Qt::ControlModifier)) {
        guard([this] { openSelectedPage(); });
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace Raveridizi
