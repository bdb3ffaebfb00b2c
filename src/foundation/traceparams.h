#pragma once
// The parameters of a traced call, kept as given and turned into text only
// when an error is reported (or a test asks): most calls end without one.
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <vector>

namespace corvane {

// One traced argument: its name and value. Values of arguments whose name
// speaks of a password are written as "*****", so no secret reaches the log.
struct TraceArg {
    QString name;
    QVariant value;
    bool output = false;  // an output parameter: " Returning: " and its name
};

class TraceParamText {
public:
    TraceParamText() = default;
    // Text already made (or none).
    explicit TraceParamText(const QString& text) : text_(text) {}
    explicit TraceParamText(std::initializer_list<TraceArg> args)
        : args_(args.size() ? std::make_shared<const std::vector<TraceArg>>(args) : nullptr) {}

    // "TableName:= Teams ;lcTeamNo:= 5"
    QString text() const;
    // Where text is wanted, the text (formatted there and then).
    operator QString() const { return text(); }  // NOLINT(google-explicit-constructor)
    bool isEmpty() const { return args_ ? args_->empty() : text_.isEmpty(); }
    bool operator==(const QString& other) const { return text() == other; }

private:
    QString text_;
    std::shared_ptr<const std::vector<TraceArg>> args_;
};

inline QString operator+(const QString& a, const TraceParamText& b) {
    return a + b.text();
}
inline QString operator+(const TraceParamText& a, const QString& b) {
    return a.text() + b;
}
inline QString operator+(const TraceParamText& a, const char* b) {
    return a.text() + QString::fromUtf8(b);
}

}  // namespace corvane
