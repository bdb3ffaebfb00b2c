#pragma once
#include <exception>

namespace corvane {

// A failure that was reported to the coach already (a print job dropped when
// its printer failed). A traced procedure that meets it ends at once and
// reports nothing more (ReportException passes it by), and so does every
// traced caller it reaches.
class ReportedError : public std::exception {
public:
    const char* what() const noexcept override { return "reported already"; }
};

}  // namespace corvane
