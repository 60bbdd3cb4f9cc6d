#pragma once
// Where the game's files live, and the one place that reports a file that could not be used.

#include <optional>
#include <string>

namespace qe {

class Assets {
public:
    // The folder that asset names are relative to. Setting it starts a new set of reports.
    static void setRoot(const std::string& folder);
    static const std::string& root();
    // root + "/" + name; names with ".." components or absolute names are refused (empty).
    static std::string fullPath(const std::string& name);
    static bool exists(const std::string& name);
    static std::optional<std::string> readText(const std::string& name);
    // A file that could not be loaded: logs a warning, "missing file: <name>" if there is no
    // such file under the root, else "damaged file: <name>" (it is there but does not load), and
    // traces "missing <name>" for both, once per name until the root is set again.
    static void reportUnusable(const std::string& name);
};

} // namespace qe
