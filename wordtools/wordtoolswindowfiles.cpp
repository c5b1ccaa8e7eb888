// The window's files: the word list it reads and remembers, and the results
// it copies and saves.

#include "wordtoolswindow.h"

#include "errors.h"
#include "resultmodel.h"
#include "resulttable.h"
#include "settingsupdate.h"
#include "studysearch.h"
#include "wordlistlabel.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStatusBar>

using namespace Qt::StringLiterals;

namespace Raveridizi {

void WordToolsWindow::openWordList(const QString &fileName)
{
    m_wordListStatus->open(fileName);
}

void WordToolsWindow::copySelection()
{
    QGuiApplication::clipboard()->setText(m_results->selectedWords());
}

// Throws Error on failure, and chooseSaveFile lets it pass on to its own caller.
void WordToolsWindow::saveResults(const QString &fileName)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves an existing file intact.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(u"%1 cannot be written: %2"_s.arg(fileName, file.errorString()));
    // Every word ends in a newline, the last one too: "ab" and "cd" give the six bytes "ab\ncd\n",
    // and no rows give an empty file.
    QByteArray text;
    for (int row = 0; row < m_model->rowCount(); ++row)
        text += m_model->word(row).toUtf8() + '\n';
    // A short or failed write skips commit, and the throw then destroys the file object, which
    // discards the temporary file.
    if (file.write(text) != text.size() || !file.commit())
        throw Error(u"%1 cannot be written: %2"_s.arg(fileName, file.errorString()));
    statusBar()->showMessage(wordCount(m_model->rowCount()) + u" saved to "_s + fileName, 5000);
}

void WordToolsWindow::chooseWordList()
{
    const QString fileName = QFileDialog::getOpenFileName(this, u"Open Word List"_s, QString(),
                                                          u"Word lists (*.txt);;All files (*)"_s);
    // The name is empty when the user cancels.
    if (!fileName.isEmpty())
        useWordList(fileName);
}

void WordToolsWindow::useWordList(const QString &fileName)
{
    // Opening comes first, so an exception from it leaves the remembered list unchanged.
    openWordList(fileName);
    // With a settings error on record, the list is opened but not remembered.
    if (!m_settingsError.isEmpty())
        return;
    // Not through QSettings, which would write the whole file anew without
    // the user's comments.
    try {
        updateSetting(m_settings.fileName, wordListKey, fileName);
    } catch (const Error &) {
        showMessage(u"The word list cannot be remembered in "_s + m_settings.fileName + u'.');
    }
}

void WordToolsWindow::chooseSaveFile()
{
    const QString fileName = QFileDialog::getSaveFileName(this, u"Save Results"_s, u"words.txt"_s,
                                                          u"Text files (*.txt);;All files (*)"_s);
    if (!fileName.isEmpty())
        saveResults(fileName);
}

} // namespace Raveridizi
