#pragma once
// The files of the team notes: the free-text note file of each game in the
// data folder's "GameNotes" folder, the mail body and the send log, and
// reading a text file that may be UTF-8 or an older 8-bit code page.
#include <QString>

namespace corvane {

// The data folder; throws CvError naming it when it does not exist.
QString RequireDataFolder();

// The note file of a game: <data folder>/GameNotes/Team<team>Game<game>.txt.
QString GameNoteFile(const QString& dataFolder, qint16 teamNo, qint16 gameNo);
// The same, with the "GameNotes" folder made when it is missing (one level:
// a missing data folder is an error).
QString PrepareGameNoteFile(qint16 teamNo, qint16 gameNo);

// The body of the note being sent and the log of the send, in the data folder.
QString TeamEmailFile(const QString& dataFolder);
QString SendLogFile(const QString& dataFolder);
// The addresses a note already reached in a send that stopped part way,
// in the data folder (see sendnote.h).
QString DeliveredFile(const QString& dataFolder);
// The result e-mail's body, in the user's home folder.
QString ResultsFile();

enum class TextEncoding { Utf8, Windows1252 };
// A text file's content: UTF-8 when it is valid UTF-8 (a byte-order mark is
// dropped), else the Western Windows code page that older note files were
// written in. Throws CvError when the file cannot be read.
QString ReadTextFile(const QString& path, TextEncoding* found = nullptr);
QString DecodeText(const QByteArray& bytes, TextEncoding* found = nullptr);

}  // namespace corvane
