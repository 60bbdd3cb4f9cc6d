/*
 * Reads a script twice: check() parses it to the end before the run, and next() parses it again
 * line by line as commands are wanted, so the parsed script is never held in memory as a whole.
 * Input that is not a regular file, such as a pipe, cannot be rewound, so check() copies it to a
 * temporary file for next() to read. Until check() has succeeded, next() returns nothing.
 */
#include "desktop/ScriptFile.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace desktop {

namespace {

std::string cannotRead(const std::string& path, const std::string& why) {
    return "quarvos: cannot read the script " + path + ": " + why;
}

} // namespace

ScriptFile::ScriptFile(std::string path, std::FILE* file, bool owned)
    : m_path(std::move(path)), m_file(file), m_owned(owned) {}

ScriptFile::~ScriptFile() {
    if (m_copy) std::fclose(m_copy);
    // Standard input is not owned and stays open.
    if (m_owned) std::fclose(m_file);
}

std::unique_ptr<ScriptFile> ScriptFile::open(const std::string& path, std::string& error) {
    if (path == "-") return std::unique_ptr<ScriptFile>(new ScriptFile(path, stdin, false));
    std::FILE* file = std::fopen(path.c_str(), "rbe");
    if (!file) {
        error = cannotRead(path, std::strerror(errno));
        return nullptr;
    }
    struct stat info {};
    // On Linux, opening a folder for reading succeeds and only the reads fail, so it is recognized
    // here to give a clear reason.
    if (::fstat(::fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
        std::fclose(file);
        error = cannotRead(path, "it is a folder");
        return nullptr;
    }
    return std::unique_ptr<ScriptFile>(new ScriptFile(path, file, true));
}

ScriptFile::Line ScriptFile::readLine(std::FILE* from) {
    m_line.clear();
    int c;
    while ((c = getc_unlocked(from)) != EOF && c != '\n') {
        // Keeps one byte more than the limit, so that parseScriptLine still sees the line as too
        // long, and drops the rest. Memory stays bounded even for input without newlines.
        if (m_line.size() <= kMaxScriptLine) m_line.push_back(static_cast<char>(c));
    }
    // EOF stands for an error as well as the end, so the error is tested first. A last line
    // without a newline counts as read, and the call after it reports the end.
    if (std::ferror(from)) return Line::Failed;
    return c == EOF && m_line.empty() ? Line::End : Line::Read;
}

bool ScriptFile::check(std::string& error) {
    struct stat info {};
    if (::fstat(::fileno(m_file), &info) != 0 || !S_ISREG(info.st_mode)) {
        if (!(m_copy = std::tmpfile())) {
            error = cannotRead(m_path, std::string("no temporary file to hold it: ") +
                                           std::strerror(errno));
            return false;
        }
    }
    for (int number = 1;; ++number) {
        const Line line = readLine(m_file);
        if (line == Line::End) break;
        if (line == Line::Failed) {
            error = cannotRead(m_path, std::strerror(errno));
            return false;
        }
        // A blank line leaves error untouched, so error must be empty when check() is called or
        // that line would count as bad.
        if (!parseScriptLine(m_line, number, error) && !error.empty()) return false;
        // Skipped lines are copied too, which keeps the line numbers in next() the same as here.
        if (m_copy && (std::fwrite(m_line.data(), 1, m_line.size(), m_copy) != m_line.size() ||
                       std::fputc('\n', m_copy) == EOF)) {
            error = cannotRead(m_path, std::string("cannot copy it: ") + std::strerror(errno));
            return false;
        }
    }
    // Seeking also writes out what the copy still buffers.
    if (std::fseek(m_copy ? m_copy : m_file, 0, SEEK_SET) != 0) {
        error = cannotRead(m_path, std::string("cannot read it again: ") + std::strerror(errno));
        return false;
    }
    m_running = true;
    return true;
}

std::optional<Command> ScriptFile::next() {
    while (m_running) {
        const Line line = readLine(m_copy ? m_copy : m_file);
        if (line == Line::End) break;
        std::string error = line == Line::Failed ? std::strerror(errno) : "";
        if (line == Line::Read) {
            if (auto command = parseScriptLine(m_line, ++m_number, error)) return command;
        }
        // A blank or comment line leaves error empty and the loop goes on to the next line.
        if (!error.empty()) {
            qe::log(qe::LogPriority::Warn, "desktop",
                    "the script %s changed while it ran (%s); it ends here", m_path.c_str(),
                    error.c_str());
            break;
        }
    }
    // Makes the end final: later calls return nothing without reading again, even if the file has
    // grown.
    m_running = false;
    return std::nullopt;
}

} // namespace desktop
