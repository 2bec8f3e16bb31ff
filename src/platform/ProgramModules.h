#pragma once

#include <QString>

// The program's private modules: the parts that bring large libraries of
// their own (the voices with espeak-ng and MeCab, the zip reader of GTFS
// feeds) are shared modules loaded when they are first used, so a program
// that never speaks or opens a zip file never loads those libraries. They
// live in <libdir>/karuteo beside the program's folder, in the build tree
// as in the install.
namespace ProgramModules {

// The modules' folder for the program running now.
QString Folder();

// Loads module `name` from Folder() (once; it stays loaded) and returns its
// function `symbol`; null with the reason in `error` when the module or the
// function cannot be had.
using Function = void (*)();
Function Resolve(const QString& name, const char* symbol, QString* error = nullptr);

}  // namespace ProgramModules
