#pragma once
// The trace file: "<game time, 3 decimals> <kind> <details>" a line (docs: automation.md).

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace desktop {

class TraceWriter {
public:
    // Null with a one-line reason if the file cannot be created. lineByLine: each line reaches
    // the file as it is written, so that a windowed run can be followed while it plays (a
    // headless run writes in blocks).
    static std::unique_ptr<TraceWriter> open(const std::string& path, std::string& error,
                                             bool lineByLine = false);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    void write(double time, std::string_view kind, std::string_view detail);
    // False if any write failed (a full disk, say).
    bool close();

private:
    explicit TraceWriter(std::FILE* file) : m_file(file) {}
    std::FILE* m_file;
    bool m_ok = true;
};

// One trace line without its newline.
std::string traceLine(double time, std::string_view kind, std::string_view detail);

} // namespace desktop
