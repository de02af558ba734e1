#pragma once
// Makes the desktop open our libraries and packages with this program.

namespace glyphary {

// Registers ".ilb", ".spl" and, with `includeIcl`, ".icl" for the user, and has the desktop's
// databases rebuilt in the background when anything changed. Whatever fails is skipped: the
// program works without it.
void RegisterFileTypes(bool includeIcl);

}  // namespace glyphary
