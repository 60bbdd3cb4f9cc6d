#pragma once
// What the service tests share: a fresh folder per test and the log and trace lines it caused.

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qe::test {

// A new empty folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string name =
            (std::filesystem::temp_directory_path() / "quarvos-test-XXXXXX").string();
        if (!::mkdtemp(name.data())) std::abort();
        m_path = name;
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// Log lines as "W/tag: message" and trace lines as "kind detail", for as long as it lives.
class Captured {
public:
    Captured() {
        setLogSink([this](LogPriority priority, std::string_view tag, std::string_view message) {
            logs.push_back(std::string(1, "??VDIWE"[static_cast<int>(priority)]) + "/" +
                           std::string(tag) + ": " + std::string(message));
        });
        setTraceSink([this](std::string_view kind, std::string_view detail) {
            traces.push_back(std::string(kind) + " " + std::string(detail));
        });
    }
    ~Captured() {
        setLogSink({});
        setTraceSink({});
    }
    Captured(const Captured&) = delete;
    Captured& operator=(const Captured&) = delete;

    long warnings() const {
        return std::count_if(logs.begin(), logs.end(),
                             [](const std::string& line) { return line.starts_with("W/"); });
    }
    void clear() {
        logs.clear();
        traces.clear();
    }
    std::vector<std::string> logs, traces;
};

// A name not used before in this process: missing files are reported once per process, and a
// test may run more than once (--gtest_repeat).
inline std::string freshName(const std::string& stem, const std::string& extension) {
    static int counter = 0;
    return stem + "-" + std::to_string(++counter) + extension;
}

// The bytes of a regular file; empty for anything else.
inline std::string readFile(const std::string& path) {
    std::error_code error; // a loop of links is not a regular file either
    if (!std::filesystem::is_regular_file(path, error)) return {};
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

} // namespace qe::test
