/*
 * Formats timed events as text lines and writes them to a C stream it owns. Failures gather in
 * m_ok instead of being reported by each write, so close() gives the result for the whole run.
 */
#include "desktop/TraceWriter.h"

#include <cerrno>
#include <cstring>

namespace desktop {

std::string traceLine(double time, std::string_view kind, std::string_view detail) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.3f ", time);
    std::string line = stamp;
    line += kind;
    // Time 1.5, kind "a" and no detail give "1.500 a", without a trailing space.
    if (!detail.empty()) {
        line += ' ';
        line += detail;
    }
    return line;
}

std::unique_ptr<TraceWriter> TraceWriter::open(const std::string& path, std::string& error,
                                               bool lineByLine) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        error = "quarvos: cannot write the trace " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    // The buffering mode has to be set before anything is written to the stream.
    if (lineByLine) std::setvbuf(file, nullptr, _IOLBF, BUFSIZ);
    return std::unique_ptr<TraceWriter>(new TraceWriter(file));
}

TraceWriter::~TraceWriter() {
    close();
}

void TraceWriter::write(double time, std::string_view kind, std::string_view detail) {
    if (!m_file) return;
    std::string line = traceLine(time, kind, detail);
    line += '\n';
    if (std::fwrite(line.data(), 1, line.size(), m_file) != line.size()) m_ok = false;
}

bool TraceWriter::close() {
    if (m_file) {
        // fclose() flushes what is still buffered, so a full disk may show only here.
        if (std::fclose(m_file) != 0) m_ok = false;
        m_file = nullptr;
    }
    return m_ok;
}

} // namespace desktop
