/*
 * Picks, normalises and creates the program's home folder. FromEnvironment chooses the folder from
 * environment variables, the constructor trims it, and Create makes it on disk.
 */
#include "ProgramHome.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/EngineText.h"

namespace glyphary {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one both give "", so either falls through to the next choice
    // in FromEnvironment.
    return value ? value : "";
}

}  // namespace

TProgramHome::TProgramHome(std::string folder) : folder_(std::move(folder)) {
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

TProgramHome TProgramHome::FromEnvironment() {
    if (std::string home = environment("GLYPHARY_HOME"); !home.empty()) return TProgramHome(home);
    // Relative values are invalid by the XDG rules and ignored.
    if (std::string data = environment("XDG_DATA_HOME"); data.starts_with("/")) return TProgramHome(data + "/glyphary");
    return TProgramHome(environment("HOME") + "/.local/share/glyphary");
}

bool TProgramHome::Create(std::string& error) const {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // create_directories reports no error for a folder that already exists, so Create succeeds
    // then too.
    if (ec) error = FillText(EngineText("engine", "创建目录 %1 失败: %2"), {folder_, ec.message()});
    return !ec;
}

}  // namespace glyphary
