#pragma once
#include <QString>
#include <exception>

namespace corvane {

// Error numbers the program raises itself. Database failures carry the driver's
// own number when it gives one, else DatabaseError.
namespace Err {
inline constexpr int Overflow = 6;
inline constexpr int TypeMismatch = 13;
inline constexpr int FileNotFound = 53;
inline constexpr int FileAlreadyExists = 58;
inline constexpr int PathNotFound = 76;
inline constexpr int InvalidName = 3265;  // a table or column that the schema does not have
inline constexpr int DatabaseError = 3146;
inline constexpr int ReadOnlyDatabase = 3027;  // a write to a database opened read-only
inline constexpr int FieldTooSmall = 3163;     // a text longer than its column
// A write to a database file that was moved or deleted after it was opened.
inline constexpr int DatabaseGone = 3024;
// A write to a database file that another file was copied over after it was opened.
inline constexpr int DatabaseReplaced = 3343;
// A write that the disk has no room for; nothing of it is kept.
inline constexpr int DiskFull = 61;
inline constexpr int OperationFailed = 5;  // also "Invalid procedure call or argument"
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int PathFileAccessError = 75;  // a file that could not be written
inline constexpr int NoObject = 91;             // "Object variable not set"
inline constexpr int InvalidUseOfNull = 94;     // a value that was never given
inline constexpr int InvalidRow = 30009;        // a grid row that is not there
inline constexpr int IndexOutOfBounds = 35600;
inline constexpr int ElementNotFound = 35601;  // a tree key that is not there
inline constexpr int KeyNotUnique = 35602;     // a tree key given twice
}  // namespace Err

// The one error type of the program: a number, a description and, where the
// thrower knows it, the line of the failing statement.
class CvError : public std::exception {
public:
    CvError(int number, QString description, int line = 0)
        : number_(number),
          description_(std::move(description)),
          line_(line),
          what_(description_.toUtf8()) {}
    int number() const { return number_; }
    const QString& description() const { return description_; }
    int line() const { return line_; }
    const char* what() const noexcept override { return what_.constData(); }

private:
    int number_;
    QString description_;
    int line_;
    QByteArray what_;
};

// Throws a CvError stamped with the line it was raised on.
#define CV_RAISE(number, description) throw ::corvane::CvError((number), (description), __LINE__)

}  // namespace corvane
