// `cmake --install` into a scratch prefix: the files land where the freedesktop layout wants
// them, each passes its validator, and the installed program runs from the prefix with every
// file it loads.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string quoted(const fs::path& p) {
    std::string out = "'";
    for (char c : p.string())
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class InstallTest : public testing::Test {
protected:
    // One install for every case: it takes a few seconds.
    static void SetUpTestSuite() {
        std::string pattern = (fs::temp_directory_path() / "quarvos-install-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        scratch = new fs::path(pattern);
        const fs::path log = *scratch / "install.log";
        installStatus = run(std::string(QUARVOS_CMAKE) + " --install " + quoted(QUARVOS_BUILD_DIR) +
                                " --prefix " + quoted(prefix()),
                            log);
        installLog = new std::string(readFile(log));
    }
    static void TearDownTestSuite() {
        if (!std::getenv("QUARVOS_E2E_KEEP")) fs::remove_all(*scratch);
        delete scratch;
        delete installLog;
    }
    void SetUp() override { ASSERT_EQ(installStatus, 0) << *installLog; }

    static fs::path prefix() { return *scratch / "prefix"; }
    static fs::path data() { return prefix() / QUARVOS_DATADIR; }
    // Runs a command through the shell with its output (both streams) into the file; the exit
    // status, -1 if it did not exit.
    static int run(const std::string& command, const fs::path& output) {
        const int status = std::system((command + " > " + quoted(output) + " 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Runs a validator or the program on a file; its output for the failure message.
    static std::pair<int, std::string> check(const std::string& command) {
        const fs::path out = *scratch / "check.txt";
        const int status = run(command, out);
        return {status, readFile(out)};
    }

    static fs::path* scratch;
    static int installStatus;
    static std::string* installLog;
};

fs::path* InstallTest::scratch = nullptr;
int InstallTest::installStatus = -1;
std::string* InstallTest::installLog = nullptr;

TEST_F(InstallTest, FilesLandInTheFreedesktopLayout) {
    const std::string id = QUARVOS_APP_ID;
    std::vector<fs::path> expected{
        prefix() / QUARVOS_BINDIR / "quarvos",
        data() / "applications" / (id + ".desktop"),
        data() / "metainfo" / (id + ".metainfo.xml"),
        data() / "icons/hicolor/scalable/apps" / (id + ".svg"),
        prefix() / QUARVOS_MANDIR / "man6/quarvos.6",
        prefix() / QUARVOS_DOCDIR / "LICENSE",
        data() / "quarvos/assets/fonts/font.ttf",
        data() / "quarvos/assets/fonts/LICENSE.txt",
        data() / "quarvos/assets/icon.png",
    };
    for (int size : {16, 32, 48, 64, 128, 256, 512}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        expected.push_back(data() / "icons/hicolor" / folder / "apps" / (id + ".png"));
    }
    for (const fs::path& file : expected)
        EXPECT_TRUE(fs::is_regular_file(file)) << "not installed: " << file;
    // The SVG is a drawing, not an embedded picture.
    const std::string svg = readFile(data() / "icons/hicolor/scalable/apps" / (id + ".svg"));
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_EQ(svg.find("<image"), std::string::npos);
}

TEST_F(InstallTest, EachFilePassesItsValidator) {
    const std::string id = QUARVOS_APP_ID;
    const struct {
        const char* tool;
        std::string command;
    } checks[] = {
        {DESKTOP_FILE_VALIDATE, std::string(DESKTOP_FILE_VALIDATE) + " " +
                                    quoted(data() / "applications" / (id + ".desktop"))},
        {APPSTREAMCLI, std::string(APPSTREAMCLI) + " validate --no-net " +
                           quoted(data() / "metainfo" / (id + ".metainfo.xml"))},
        // Warnings of every kind are errors here: a typo in a request shows up as one.
        {GROFF, std::string(GROFF) + " -man -ww -z -rCHECKSTYLE=3 " +
                    quoted(prefix() / QUARVOS_MANDIR / "man6/quarvos.6")},
    };
    for (const auto& c : checks) {
        ASSERT_NE(std::string(c.tool), "") << "a validator is not installed (scripts/setup)";
        const auto [status, output] = check(c.command);
        EXPECT_EQ(status, 0) << c.command << "\n" << output;
        // groff says nothing when the page is clean.
        if (std::string(c.tool) == GROFF) {
            EXPECT_EQ(output, "") << c.command;
        }
    }
}

TEST_F(InstallTest, TheInstalledProgramRunsFromThePrefixWithEveryFile) {
    const fs::path program = prefix() / QUARVOS_BINDIR / "quarvos";
    const auto [versionStatus, version] = check(quoted(program) + " --version");
    EXPECT_EQ(versionStatus, 0);
    EXPECT_EQ(version, std::string("quarvos ") + QUARVOS_VERSION + "\n");

    // Title, mode selection, the Drag start screen and a Drag game: the files of every kind.
    const fs::path script = *scratch / "script.txt", trace = *scratch / "trace.txt";
    std::ofstream(script) << "wait 2.5\ntap 320 648\nwait 0.5\ntap 320 440\nwait 0.5\n"
                             "tap 325 775\nwait 1.5\n";
    const auto [status, output] =
        check(quoted(program) + " --headless --script " + quoted(script) + " --trace " +
              quoted(trace) + " --data-dir " + quoted(*scratch / "data"));
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(output, "") << "nothing on standard error or output";
    const std::string lines = readFile(trace);
    EXPECT_NE(lines.find(" scene DragModeScene\n"), std::string::npos) << lines;
    EXPECT_EQ(lines.find(" missing "), std::string::npos) << lines;
}

} // namespace
