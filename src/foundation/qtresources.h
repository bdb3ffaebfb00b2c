#pragma once

namespace corvane {

// Makes the program's pictures and help pages (resources/corvane.qrc)
// available; the library that holds them is static, so a window that uses
// them calls this first. Safe to call any number of times.
void InitProgramResources();

}  // namespace corvane
