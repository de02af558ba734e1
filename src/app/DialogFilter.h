#pragma once
// The registry's file filters as file dialogs take them.
#include <QString>
#include <string>

namespace glyphary {

// "text|patterns|text|patterns" becomes "text (patterns);;text (patterns)". File names on Linux
// keep their case, so each pattern is offered in lower and upper case.
QString DialogFilter(const std::string& filter);

// A file type's name as the readers and writers give it (Chinese for the program's own types),
// in the interface's language.
QString FileTypeName(const std::string& name);

}  // namespace glyphary
