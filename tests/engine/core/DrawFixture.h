#pragma once
// A fixture for tests of the drawing nodes: a null backend, an asset folder of its own in a
// temporary folder, and the "missing" reports captured from the trace.
//
// Missing files are reported once per name per process, so each case uses names of its own.

#include "engine/core/Assets.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Backend.h"
#include "engine/core/Log.h"
#include "engine/core/Texture.h"
#include "engine/core/Trace.h"
#include "engine/null/NullBackend.h"
#include "tests/engine/core/EngineReset.h"
#include "tests/engine/core/ServiceTestSupport.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qe::testing {

// The first 24 bytes of a PNG (signature and IHDR size), all the null backend reads.
inline std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>(v >> shift & 0xff);
    return bytes;
}

class DrawFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousRoot = Assets::root();
        Assets::setRoot(m_folder.path());
        setBackend(&backend);
        setTraceSink([this](std::string_view kind, std::string_view detail) {
            if (kind == "missing") missing.emplace_back(detail);
        });
        // Missing-file warnings are expected here; keep them out of the test output.
        setLogSink([](LogPriority, std::string_view, std::string_view) {});
    }

    void TearDown() override {
        test::resetEngine();
        Assets::setRoot(m_previousRoot);
    }

    // Writes an asset (creating folders) and returns its full path.
    std::string writeAsset(const std::string& name, const std::string& content) {
        const auto path = std::filesystem::path(m_folder.path()) / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }
    std::string writePng(const std::string& name, std::uint32_t width, std::uint32_t height) {
        return writeAsset(name, pngHeader(width, height));
    }

    NullRenderDevice& device() { return backend.nullRender(); }

    NullBackend backend;
    std::vector<std::string> missing;

private:
    test::TempFolder m_folder;
    std::string m_previousRoot;
};

} // namespace qe::testing
