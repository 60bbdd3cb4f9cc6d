/*
 * Maps asset names to paths under one root folder and reads them, with the root and the set of
 * reported names shared by the whole process. A name is checked before it is joined to the root,
 * and a refused one becomes an empty path, which the file test then treats as absent. Reports go
 * through the set first, so a repeated name ends there.
 */
#include "engine/core/Assets.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

#include <fstream>
#include <iterator>
#include <set>
#include <string_view>
#include <sys/stat.h>

namespace qe {

namespace {

std::string& rootFolder() {
    static std::string root = "assets";
    return root;
}

// Names reported as unusable under the current root.
std::set<std::string>& reportedNames() {
    static std::set<std::string> reported;
    return reported;
}

// Asset names stay inside the root: no absolute names, no step up through "..".
bool isSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    std::size_t start = 0;
    // Compares whole components: "a/../b" is refused at its second part, while "a..b" passes.
    // After the last part start is size() + 1, which ends the loop.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// root + "/" + name, for a safe name.
std::string joined(const std::string& name) {
    const std::string& root = rootFolder();
    if (root.empty()) return name;
    return root.back() == '/' ? root + name : root + "/" + name;
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

void Assets::setRoot(const std::string& folder) {
    rootFolder() = folder;
    reportedNames().clear();
}

const std::string& Assets::root() {
    return rootFolder();
}

std::string Assets::fullPath(const std::string& name) {
    if (!isSafeName(name)) {
        log(LogPriority::Warn, "assets", "refused file name: \"%s\"", name.c_str());
        return {};
    }
    return joined(name);
}

bool Assets::exists(const std::string& name) {
    return isRegularFile(fullPath(name));
}

std::optional<std::string> Assets::readText(const std::string& name) {
    // Tested before opening because on some platforms a directory opens as a stream without an
    // error.
    if (!exists(name)) return std::nullopt;
    std::ifstream in(fullPath(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return text;
}

void Assets::reportUnusable(const std::string& name) {
    if (!reportedNames().insert(name).second) return;
    // Uses joined() rather than fullPath(), which would log a second warning for a refused name.
    const bool there = isSafeName(name) && isRegularFile(joined(name));
    log(LogPriority::Warn, "assets", "%s file: %s", there ? "damaged" : "missing", name.c_str());
    trace("missing", name);
}

} // namespace qe
