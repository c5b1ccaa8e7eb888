#pragma once

// What a command reads from a file or standard input, in bounded memory:
// a saved answer, read whole up to a cap, or the words of a play, read as
// they come.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace Raveridizi {

class Error;
class InOutError;
struct Outcome;

// Answers a command's WORD operand, or, when it is "-", each word of standard
// input in turn, one a line (white space separates them), as they come; a
// word there may have up to `longestWord` units. Each word's answer is its
// own outcome: their outputs follow one another with an empty line between
// two, and the status is the worst of theirs. No word at all is a usage
// error.
void answerEachWord(const QString &operand, qsizetype longestWord, Outcome &outcome,
                    const std::function<void(const QString &word, Outcome &answer)> &answer);

// A file that cannot be read, as command-line programs name it: "FILE:
// reason", the reason as the C library gives it, but "Is a folder" for a
// folder.
Error fileError(const QString &fileName, const InOutError &error);

// Every byte left to read from `fd`, which stays open, when there are at
// most `maxBytes`; nothing past that is read. Returns nothing (std::nullopt)
// when there are more; a failure to read throws the word file's InOutError,
// with its messages.
std::optional<QByteArray> readAll(int fd, qsizetype maxBytes);

// The words of UTF-8 text read from a file descriptor a piece at a time,
// split at white space: memory for one piece and one word, however long the
// text.
class WordReader final
{
public:
    // `fd` stays open; a word longer than `longestWord` UTF-16 units is an
    // error.
    WordReader(int fd, qsizetype longestWord);

    // The next word into `word`; false at the end of the text. Throws
    // InOutError when reading fails, Error for a word that is too long.
    bool next(QString &word);

private:
    bool fill();

    int m_fd;
    qsizetype m_longestWord;
    QString m_piece;    // decoded text not yet split
    qsizetype m_pos = 0;
    QByteArray m_carry; // the bytes of a character split between reads
    bool m_endOfText = false;
};

} // namespace Raveridizi
