#pragma once
// A script file read as a stream, twice: check() reads it through for the first bad line, so a
// bad script still stops the program before the game starts; then next() hands out its commands
// one by one while the game runs. One line at a time is held in memory, whatever the script's
// length. Standard input, pipes and anything else that cannot be read twice are copied to an
// unnamed temporary file on the first pass.

#include "desktop/Script.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace desktop {

class ScriptFile {
public:
    // "-" is standard input. Null, with one line "quarvos: cannot read the script PATH: why" in
    // error, if it cannot be opened.
    static std::unique_ptr<ScriptFile> open(const std::string& path, std::string& error);
    ~ScriptFile();
    ScriptFile(const ScriptFile&) = delete;
    ScriptFile& operator=(const ScriptFile&) = delete;

    // The first pass, once: false with one line in error for the first bad line
    // ("script:LINE: message") or a failed read; then next() starts from the first line.
    bool check(std::string& error);
    // The next command of the second pass, nullopt at the end. Should the file change under the
    // run and a line no longer parse or read, the script ends there, with a warning.
    std::optional<Command> next();

private:
    ScriptFile(std::string path, std::FILE* file, bool owned);
    enum class Line { Read, End, Failed };
    // One line into m_line, without its newline; past kMaxScriptLine bytes the rest of the line
    // is skipped, so that the line reads as too long.
    Line readLine(std::FILE* from);

    std::string m_path;
    std::FILE* m_file;           // the script as opened
    bool m_owned;                // m_file is ours to close (not standard input)
    std::FILE* m_copy = nullptr; // the copy of a script that cannot be read twice
    bool m_running = false;      // check() passed and the script has not ended early
    std::string m_line;
    int m_number = 0;
};

} // namespace desktop
