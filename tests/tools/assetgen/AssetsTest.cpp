// Checks the asset folder the build generated: it holds exactly the files the game asks for,
// each decodes and has the size the game's layout relies on, and the generator writes the same
// bytes every time.
#include "PngPixels.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <lame/lame.h>
#include <map>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The folder under test. The tests only read it; the run that repeats the generator writes to a
// scratch folder.
const fs::path kAssets = QUARVOS_ASSET_DIR;

// One file the game asks for, with its size in pixels at 1x. Names expanded from one pattern share
// the line number, which serves only to point failure messages at the request list.
struct Requested {
    std::string name;
    int width = -1;  // -1: any
    int height = -1; // -1: any
    int line = 0;
};

// Strips spaces and tabs only. A string with nothing else in it gives an empty string, which
// readRequestList uses to spot blank lines.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    const auto e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// "cellDragMode{11..17}.png" -> cellDragMode11.png .. cellDragMode17.png.
std::vector<std::string> expand(const std::string& pattern) {
    // In "cellDragMode{11..17}.png" the brace opens at 12, the dots start at 15 and the brace
    // closes at 19. The numbers are then the two characters from 13 and the two from 17, which
    // makes seven names.
    const auto open = pattern.find('{'), dots = pattern.find("..", open),
               close = pattern.find('}', open);
    // A name without a complete range stands for itself. When there is no opening brace, the other
    // two searches start past the end and find nothing either.
    if (open == std::string::npos || dots == std::string::npos || close == std::string::npos)
        return {pattern};
    const int first = std::stoi(pattern.substr(open + 1, dots - open - 1));
    const int last = std::stoi(pattern.substr(dots + 2, close - dots - 2));
    std::vector<std::string> names;
    // Both ends are included. The numbers are written without leading zeros, and a range that runs
    // backwards gives no names.
    for (int n = first; n <= last; ++n)
        names.push_back(pattern.substr(0, open) + std::to_string(n) + pattern.substr(close + 1));
    return names;
}

bool isIdentifierChar(char c) {
    // The cast matters for bytes above 127: where char is signed they are negative, and isalnum is
    // undefined for such values.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// A string literal that reads like an asset file name: "bg.png", "fonts/font.ttf".
bool looksLikeAssetName(const std::string& s) {
    if (s.empty() || !isIdentifierChar(s[0])) return false;
    for (char c : s) {
        // A percent sign is not accepted, so format strings such as "title%d.png" are passed over
        // here and left to the request list.
        if (!isIdentifierChar(c) && c != ' ' && c != '.' && c != '/' && c != '-') return false;
    }
    for (const char* ext : {".png", ".plist", ".mp3", ".wav", ".ttf"}) {
        const std::string e = ext;
        // The length is compared first because the subtraction is unsigned and would wrap for a
        // string shorter than the extension.
        if (s.size() > e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0) return true;
    }
    return false;
}

// Every string literal of the text (no escapes in asset names, so none are handled).
std::vector<std::string> stringLiterals(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t at = text.find('"'); at != std::string::npos;) {
        // The search stops at a line end as well as at a quote. A lone quote, as in a character
        // constant, can therefore upset the pairing only for the rest of its own line.
        const std::size_t end = text.find_first_of("\"\n", at + 1);
        if (end == std::string::npos) break;
        if (text[end] == '"') out.push_back(text.substr(at + 1, end - at - 1));
        at = text.find('"', end + 1);
    }
    return out;
}

// The first `count` arguments of each call of `function` that are all string literals.
std::vector<std::vector<std::string>> literalCalls(const std::string& text,
                                                   const std::string& function, int count) {
    // For newToggleButton("a", "b") and a count of 2 this gives the pair a, b. Further arguments
    // are not looked at.
    std::vector<std::vector<std::string>> calls;
    const std::string opening = function + "(";
    for (std::size_t at = text.find(opening); at != std::string::npos;
         at = text.find(opening, at + 1)) {
        // Skips a longer identifier that merely ends in the function's name. Longer names that
        // begin with it are ruled out by the bracket in the search text: "newButton(" does not
        // match newButtonH(.
        if (at > 0 && isIdentifierChar(text[at - 1])) continue;
        std::size_t p = at + opening.size();
        std::vector<std::string> args;
        for (int i = 0; i < count; ++i) {
            // Commas are skipped only after the first argument, since none can come before it.
            while (p < text.size() &&
                   (std::isspace(static_cast<unsigned char>(text[p])) || (i > 0 && text[p] == ',')))
                ++p;
            // A variable or an expression in place of a literal ends the scan. The list then stays
            // shorter than count and the call is dropped below.
            if (p >= text.size() || text[p] != '"') break;
            const std::size_t end = text.find('"', p + 1);
            if (end == std::string::npos) break;
            args.push_back(text.substr(p + 1, end - p - 1));
            p = end + 1;
        }
        if (static_cast<int>(args.size()) == count) calls.push_back(args);
    }
    return calls;
}

std::vector<Requested> readRequestList() {
    std::vector<Requested> list;
    std::ifstream in(QUARVOS_ASSET_LIST);
    std::string text;
    // The counter also advances over blank lines and comments, so it stays the true line number in
    // the list.
    for (int line = 1; std::getline(in, text); ++line) {
        if (trim(text).empty() || trim(text)[0] == '#') continue;
        std::stringstream fields(text);
        std::string name, size;
        std::getline(fields, name, '|');
        std::getline(fields, size, '|');
        size = trim(size);
        // A size of "-" leaves both dimensions free, and "64x-" fixes the width at 64 and leaves
        // the height free. Fields after the second bar are not read.
        int w = -1, h = -1;
        if (size != "-") {
            const auto x = size.find('x');
            w = std::stoi(size.substr(0, x));
            const std::string hs = size.substr(x + 1);
            h = hs == "-" ? -1 : std::stoi(hs);
        }
        for (const std::string& n : expand(trim(name)))
            list.push_back({n, w, h, line});
    }
    return list;
}

// A file that cannot be opened gives an empty vector and no error, so the sound and music tests
// check the size before they index into it.
std::vector<unsigned char> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// The manifest and the request list are loaded once for the whole suite and shared by the tests,
// which treat them as read-only. They are held by pointer so that the suite's set-up and tear-down
// decide how long they live.
class AssetsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::ifstream in(kAssets / "manifest.json");
        ASSERT_TRUE(in) << "no manifest.json in " << kAssets;
        manifest = new nlohmann::json(nlohmann::json::parse(in));
        requested = new std::vector<Requested>(readRequestList());
    }
    static void TearDownTestSuite() {
        delete manifest;
        delete requested;
    }
    // Gives copies of the matching manifest entries, or an empty list if there are none. The
    // particle, sound and music tests assert the count first, so that their loops cannot pass by
    // running over nothing.
    static std::vector<nlohmann::json> ofKind(const std::string& kind) {
        std::vector<nlohmann::json> out;
        for (const auto& a : manifest->at("assets"))
            if (a.at("kind") == kind) out.push_back(a);
        return out;
    }
    // Holds only the top-level name of each asset. The 2x and 3x files and the copies in other
    // languages are not in it; pictureFiles supplies those.
    static std::set<std::string> manifestNames() {
        std::set<std::string> names;
        for (const auto& a : manifest->at("assets"))
            names.insert(a.at("name").get<std::string>());
        return names;
    }
    // Every picture file of every set and language: the 1x set at the top, the 2x and 3x sets
    // in their folders under the same names; a captioned picture's copies in the other languages
    // beside it under their own names.
    struct PictureFile {
        std::string name;         // as the game asks for it
        fs::path path;            // relative to the asset folder
        int scale, width, height; // width and height in pixels
    };
    // Multiplies each picture by its language copies and its scales. A picture 100 wide with one
    // further language and scales 1, 2 and 3 gives six entries, and those in the folder "2x" are
    // 200 wide.
    static std::vector<PictureFile> pictureFiles() {
        std::vector<PictureFile> files;
        for (const auto& a : ofKind("picture")) {
            const std::string name = a.at("name");
            std::vector<std::string> copies = {name};

            // The entry is optional, and its values are file names, not language codes: each
            // becomes a path below.
            if (a.contains("languages"))
                for (const auto& local : a.at("languages"))
                    copies.push_back(local.get<std::string>());

            for (const std::string& copy : copies) {
                for (int scale : a.at("scales").get<std::vector<int>>()) {
                    const fs::path folder =
                        scale == 1 ? fs::path() : fs::path(std::to_string(scale) + "x");
                    // The first field stays the name the game asks for even when the file is a
                    // language copy, so the size test can find the request for it.
                    files.push_back({name, folder / copy, scale, a.at("width").get<int>() * scale,
                                     a.at("height").get<int>() * scale});
                }
            }
        }
        return files;
    }
    static nlohmann::json* manifest;
    static std::vector<Requested>* requested;
};

nlohmann::json* AssetsTest::manifest = nullptr;
std::vector<Requested>* AssetsTest::requested = nullptr;

TEST_F(AssetsTest, ManifestListsExactlyTheRequestedFiles) {
    // Guards against a list that was not found or not understood, which would otherwise be
    // reported as hundreds of unrequested files.
    ASSERT_GT(requested->size(), 150u) << "the request list did not parse";
    std::set<std::string> wanted;
    // The insertion fails for a name already present, so this also catches two ranges that overlap
    // after expansion.
    for (const Requested& r : *requested)
        EXPECT_TRUE(wanted.insert(r.name).second) << "listed twice: " << r.name;
    // Comparing in both directions is what makes the lists equal: a request nobody fulfils and a
    // file nobody requested are reported apart.
    const std::set<std::string> made = manifestNames();
    for (const std::string& n : wanted)
        EXPECT_TRUE(made.count(n)) << "not generated: " << n;
    for (const std::string& n : made)
        EXPECT_TRUE(wanted.count(n)) << "generated but never asked for: " << n;
    for (const std::string& n : made)
        EXPECT_TRUE(fs::is_regular_file(kAssets / n)) << "missing file: " << n;
}

// Every picture comes at 1x, 2x and 3x but the particle textures, which come once.
TEST_F(AssetsTest, PicturesComeInEverySetButParticleTextures) {
    // The textures are taken from the particle entries, not guessed from picture names. The eight
    // emitters share two of them, so the set ends with two names.
    std::set<std::string> particleTextures;
    for (const auto& a : ofKind("particles"))
        particleTextures.insert(a.at("texture").get<std::string>());
    ASSERT_EQ(particleTextures.size(), 2u);
    for (const auto& a : ofKind("picture")) {
        const std::string name = a.at("name");
        const std::vector<int> expected =
            particleTextures.count(name) ? std::vector<int>{1} : std::vector<int>{1, 2, 3};
        EXPECT_EQ(a.at("scales").get<std::vector<int>>(), expected) << name;
    }
    for (const PictureFile& f : pictureFiles())
        EXPECT_TRUE(fs::is_regular_file(kAssets / f.path)) << "missing file: " << f.path;
}

TEST_F(AssetsTest, PicturesDecodeWithTheirSizes) {
    std::map<std::string, Requested> bySize;
    for (const Requested& r : *requested)
        bySize[r.name] = r;
    for (const PictureFile& f : pictureFiles()) {
        const PngPixels p = readPng(kAssets / f.path);
        // A width of 0 is how a picture that failed to decode shows up, so the comparisons below
        // would mean nothing.
        ASSERT_GT(p.width, 0) << f.path << " does not decode";
        EXPECT_EQ(p.width, f.width) << f.path;
        EXPECT_EQ(p.height, f.height) << f.path;
        // The file has just been held against the manifest; now it is held against the request. A
        // requested width of 64 must be 192 in the 3x set. A name without a request gets a default
        // entry of -1 here and is not checked for size.
        const Requested& r = bySize[f.name];
        if (r.width >= 0) {
            EXPECT_EQ(p.width, r.width * f.scale)
                << f.path << " (assets.txt line " << r.line << ")";
        }
        if (r.height >= 0) {
            EXPECT_EQ(p.height, r.height * f.scale)
                << f.path << " (assets.txt line " << r.line << ")";
        }
    }
}

// Sprites are drawn scaled with filtering, which mixes in the colour of transparent pixels: they
// must carry the colour of the picture at their edge, never black.
TEST_F(AssetsTest, TransparentEdgesCarryThePicturesColour) {
    for (const PictureFile& f : pictureFiles()) {
        const PngPixels p = readPng(kAssets / f.path);
        ASSERT_GT(p.width, 0) << f.path;
        int blackEdges = 0;
        for (int y = 0; y < p.height; ++y) {
            // Stopping one pixel early keeps the right-hand neighbour inside the row. Only
            // horizontal pairs are compared.
            for (int x = 0; x + 1 < p.width; ++x) {
                // A pixel is four bytes, red, green, blue and alpha, so the neighbour is four
                // bytes on and index 3 is the alpha.
                const unsigned char* q = p.at(x, y);
                const unsigned char* n = q + 4;
                // A transparent pixel beside a visible, bright one.
                const bool edge = (q[3] == 0 && n[3] > 64) || (n[3] == 0 && q[3] > 64);
                // Meaningful only when edge is true: exactly one of the two pixels is then fully
                // transparent, and whichever side it is on becomes clear.
                const unsigned char* clear = q[3] == 0 ? q : n;
                const unsigned char* seen = q[3] == 0 ? n : q;
                // The sums run from 0 to 765. Beside a seen pixel of (200, 40, 40), sum 280, a
                // transparent (0, 0, 0) counts as a black edge and a transparent (200, 40, 40)
                // does not. Dark pictures are left out, as black is close to their own colour.
                if (edge && seen[0] + seen[1] + seen[2] > 120 &&
                    clear[0] + clear[1] + clear[2] < 30)
                    ++blackEdges;
            }
        }
        EXPECT_EQ(blackEdges, 0) << f.path;
    }
}

TEST_F(AssetsTest, ParticleFilesAreGravityEmittersWithTheirTexture) {
    static const char* const keys[] = {"maxParticles",
                                       "duration",
                                       "emitterType",
                                       "angle",
                                       "angleVariance",
                                       "speed",
                                       "speedVariance",
                                       "gravityx",
                                       "gravityy",
                                       "radialAcceleration",
                                       "tangentialAcceleration",
                                       "particleLifespan",
                                       "particleLifespanVariance",
                                       "startParticleSize",
                                       "startParticleSizeVariance",
                                       "finishParticleSize",
                                       "finishParticleSizeVariance",
                                       "startColorRed",
                                       "startColorGreen",
                                       "startColorBlue",
                                       "startColorAlpha",
                                       "startColorVarianceRed",
                                       "finishColorRed",
                                       "finishColorAlpha",
                                       "sourcePositionVariancex",
                                       "sourcePositionVariancey",
                                       "rotationStart",
                                       "rotationEnd",
                                       "blendFuncSource",
                                       "blendFuncDestination",
                                       "textureFileName"};
    const std::set<std::string> made = manifestNames();
    const auto files = ofKind("particles");
    ASSERT_EQ(files.size(), 8u);
    std::set<std::string> startColours;
    for (const auto& a : files) {
        const std::string name = a.at("name");
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((kAssets / name).string().c_str())) << name;
        const pugi::xml_node dict = doc.child("plist").child("dict");
        ASSERT_TRUE(dict) << name;
        std::map<std::string, std::string> values;
        // In a property list the dictionary is a flat run of keys, each followed by its value, so
        // the next sibling of a key is its value. pugixml drops whitespace between elements by
        // default, which keeps that sibling from being a line break.
        for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
            values[k.text().get()] = k.next_sibling().text().get();
        for (const char* key : keys)
            EXPECT_TRUE(values.count(key)) << name << " lacks " << key;
        EXPECT_EQ(values["emitterType"], "0") << name;
        const double duration = std::stod(values["duration"]);
        EXPECT_GT(duration, 0) << name << ": a burst, not an endless emitter";
        EXPECT_LE(duration, 0.5) << name;
        EXPECT_GT(std::stoi(values["maxParticles"]), 10) << name;
        for (const char* c :
             {"startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha"}) {
            const double v = std::stod(values[c]);
            EXPECT_TRUE(v >= 0 && v <= 1) << name << " " << c << " = " << v;
        }
        EXPECT_EQ(values["blendFuncSource"], "770") << name;
        EXPECT_TRUE(values["blendFuncDestination"] == "1" ||
                    values["blendFuncDestination"] == "771");
        const std::string texture = values["textureFileName"];
        EXPECT_TRUE(made.count(texture) && fs::is_regular_file(kAssets / texture))
            << name << " names a texture that is not there: " << texture;
        // The three channel texts joined together serve as the colour's key. Two emitters with the
        // same start colour would leave seven entries for eight files and fail the count below.
        startColours.insert(values["startColorRed"] + values["startColorGreen"] +
                            values["startColorBlue"]);
    }
    EXPECT_EQ(startColours.size(), files.size()) << "each burst should have its own colour";
}

TEST_F(AssetsTest, EffectsAreMp3sThatStartOnTime) {
    const auto sounds = ofKind("sound");
    ASSERT_EQ(sounds.size(), 8u);
    for (const auto& a : sounds) {
        const std::string name = a.at("name");
        std::vector<unsigned char> mp3 = readBytes(kAssets / name);
        // Also makes sure that the 200 bytes taken for the header search exist.
        ASSERT_GT(mp3.size(), 400u) << name;
        // The first bytes are a frame whose body is the Info tag written by LAME.
        EXPECT_EQ(mp3[0], 0xff) << name;
        // An MPEG audio frame starts with eleven set bits: the whole first byte and the top three
        // bits of the second.
        EXPECT_EQ(mp3[1] & 0xe0, 0xe0) << name;
        const std::string head(mp3.begin(), mp3.begin() + 200);
        EXPECT_TRUE(head.find("Info") != std::string::npos ||
                    head.find("Xing") != std::string::npos)
            << name;
        EXPECT_NE(head.find("LAME"), std::string::npos) << name;

        hip_t hip = hip_decode_init();
        // A frame holds at most 1152 samples per channel, so the buffers have room to spare. Only
        // the left channel is collected.
        std::vector<short> left(1152 * 4), right(1152 * 4), decoded;
        mp3data_struct info{};
        // Both stay at -1 unless the decoder finds them in the tag, which the assertions after the
        // loop rely on.
        int delay = -1, padding = -1;
        unsigned char* data = mp3.data();
        std::size_t length = mp3.size();
        // One frame a call; the first calls only read the headers. Everything is handed over
        // at once, then the decoder is drained until it has nothing more to give.
        for (int idle = 0; idle < 3;) {
            // The first call passes in the whole file. Later calls pass a length of 0 and only
            // fetch what the decoder still holds.
            const int n = hip_decode1_headersB(hip, data, length, left.data(), right.data(), &info,
                                               &delay, &padding);
            ASSERT_GE(n, 0) << name << ": decoding error";
            decoded.insert(decoded.end(), left.begin(), left.begin() + n);
            // An empty result does not yet mean the end, because header calls give no samples
            // either. Only three empty calls in a row stop the loop, and any output resets the
            // count.
            idle = n > 0 ? 0 : idle + 1;
            length = 0;
        }
        hip_decode_exit(hip);
        const long samples = a.at("samples").get<long>();
        ASSERT_GT(delay, 0) << name << ": no encoder delay in the tag";
        ASSERT_GE(padding, 0) << name;
        EXPECT_EQ(info.samplerate, a.at("rate").get<int>()) << name;
        // Frames hold delay + the sound + padding: a player that trims by the tag gets the sound
        // exactly, starting at its first sample.
        EXPECT_EQ(static_cast<long>(info.totalframes) * 1152 - delay - padding, samples) << name;
        // Past the encoder's and the decoder's delay (528 + 1), the sound is there at once.
        const std::size_t start = static_cast<std::size_t>(delay + 529);
        ASSERT_GT(decoded.size(), start + 441) << name;
        // Averages the absolute values of 441 samples, which is 10 ms at 44100 Hz. Absolute values
        // are needed because the positive and negative halves of a wave would cancel out.
        double energy = 0;
        for (std::size_t i = start; i < start + 441; ++i)
            energy += std::abs(decoded[i]);
        EXPECT_GT(energy / 441, 300) << name << " is silent in its first 10 ms";
    }
}

TEST_F(AssetsTest, MusicLoopsAreLongAndSeamless) {
    const auto music = ofKind("music");
    ASSERT_EQ(music.size(), 2u);
    for (const auto& a : music) {
        const std::string name = a.at("name");
        const std::vector<unsigned char> wav = readBytes(kAssets / name);
        // The fixed offsets below all lie within a header of 44 bytes, so the file must be longer
        // than that.
        ASSERT_GT(wav.size(), 44u) << name;
        // WAV numbers are stored low byte first: the bytes 0x44 0xAC read as 0xAC44, which is
        // 44100.
        auto u16 = [&](std::size_t at) { return wav[at] | wav[at + 1] << 8; };
        auto u32 = [&](std::size_t at) {
            return static_cast<std::uint32_t>(u16(at) | u16(at + 2) << 16);
        };
        ASSERT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF") << name;
        ASSERT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ") << name;
        EXPECT_EQ(u16(20), 1) << name << ": PCM";
        const int channels = u16(22), bits = u16(34);
        const std::uint32_t rate = u32(24);
        EXPECT_EQ(bits, 16) << name;
        // The data chunk may start elsewhere in a WAV with extra chunks. The length at 40 and the
        // samples from 44 are only right when it is here.
        ASSERT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data") << name;
        const std::uint32_t bytes = u32(40);
        // Once this holds, the sample reads below stay inside the file.
        ASSERT_EQ(bytes + 44, wav.size()) << name;
        // A frame is one 16-bit sample for each channel, so four bytes in stereo.
        const std::size_t frames = bytes / (2 * channels);
        EXPECT_GE(static_cast<double>(frames) / rate, 20.0) << name;
        EXPECT_EQ(static_cast<long>(frames), a.at("samples").get<long>()) << name;
        // The step from the last sample back to the first is no larger than the music's own
        // steps between neighbouring samples: no click at the loop point.
        auto sample = [&](std::size_t i) { return static_cast<short>(u16(44 + i * 2 * channels)); };
        std::vector<int> steps;
        for (std::size_t i = 0; i + 1 < frames; ++i)
            steps.push_back(std::abs(sample(i + 1) - sample(i)));
        // Puts the 99th percentile in its sorted place without sorting the rest. Of 1000 steps,
        // index 990 is read, so a few rare jumps cannot raise the limit for the loop point as the
        // maximum would.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        const int typical = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::abs(sample(0) - sample(frames - 1)), typical) << name;
        // Without this, a nearly silent file would pass the seam test with ease.
        EXPECT_GT(typical, 50) << name << " is nearly silent";
    }
}

TEST_F(AssetsTest, GeneratorWritesTheSameBytesEveryRun) {
    std::string folder = (fs::temp_directory_path() / "assetgen-again-XXXXXX").string();
    // The call replaces the six X characters in the string itself, so the folder's real name can
    // be read from it only afterwards.
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const fs::path again = folder;
    // What the build puts there before the generator runs: the catalogs and the CJK cuts.
    fs::create_directories(again / "fonts");
    fs::copy(kAssets / "locale", again / "locale");
    for (const std::string& n : manifestNames())
        if (n.rfind("fonts/font-", 0) == 0 || n == "fonts/LICENSE-noto-cjk.txt")
            fs::copy_file(kAssets / n, again / n);
    // The paths are quoted so that spaces in them survive the shell. Only standard output is
    // discarded; error messages still appear.
    const std::string command = std::string("\"") + ASSETGEN_PROGRAM + "\" --out \"" +
                                again.string() + "\" --font \"" + QUARVOS_FONT_SOURCE +
                                "\" --font-licence \"" + QUARVOS_FONT_LICENCE + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // The manifest does not list itself, so it is added by hand.
    std::vector<std::string> names = {"manifest.json"};
    for (const std::string& n : manifestNames())
        names.push_back(n);
    // Adds the files that manifestNames leaves out, the larger sets and the language copies. A 1x
    // picture under its own name is already in the list.
    for (const PictureFile& f : pictureFiles())
        if (f.scale > 1 || f.path != f.name) names.push_back(f.path.string());
    for (const std::string& n : names)
        EXPECT_TRUE(readBytes(kAssets / n) == readBytes(again / n)) << n << " differs between runs";
    fs::remove_all(again);
}

// Every file name the game's own code spells out, directly or as the stem of a picture factory,
// is generated. Names built at run time ("title%d", "pub%d.plist") are covered by assets.txt.
TEST_F(AssetsTest, GameSourcesAskOnlyForGeneratedFiles) {
    const fs::path sources = QUARVOS_GAME_SOURCES;
    std::vector<fs::path> files;
    if (fs::is_directory(sources)) {
        for (const auto& e : fs::recursive_directory_iterator(sources)) {
            const std::string ext = e.path().extension().string();
            if (e.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(e.path());
        }
    }
    // The test reports itself as skipped, not passed, when there is nothing to scan.
    if (files.empty()) GTEST_SKIP() << "no game sources under " << sources;

    const std::set<std::string> made = manifestNames();
    // factory -> the names it loads from a stem, per the node factory's patterns.
    struct Factory {
        const char* function;
        // The number of leading string arguments that are stems. Each stem is joined to every
        // suffix: newButtonH("ok") asks for ok.png and ok_hi.png, and newToggleButton takes two
        // stems with one suffix each.
        int stems;
        std::vector<std::string> suffixes;
    };
    const Factory factories[] = {
        {"newSprite", 1, {".png"}},
        {"newButton", 1, {".png"}},
        {"newButtonH", 1, {".png", "_hi.png"}},
        {"newSpriteLanguage", 1, {"0.png"}},
        {"newButtonLanguage", 1, {"0.png"}},
        {"newButtonHLanguage", 1, {"0.png", "0_hi.png"}},
        {"newToggleButton", 2, {".png"}},
        {"languagePicture", 1, {"0.png"}},
    };
    int checked = 0;
    for (const fs::path& file : files) {
        std::ifstream in(file);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        // Complete file names are looked for first, anywhere in the source. Stems have no
        // extension and would not be recognised there, so the factory calls are searched
        // separately.
        for (const std::string& s : stringLiterals(text)) {
            if (!looksLikeAssetName(s)) continue;
            ++checked;
            EXPECT_TRUE(made.count(s)) << file.filename() << " asks for " << s;
        }
        for (const Factory& f : factories) {
            for (const auto& stems : literalCalls(text, f.function, f.stems)) {
                for (const std::string& stem : stems) {
                    // A stem with a percent sign is a format completed at run time, so no file has
                    // that literal name.
                    if (stem.find('%') != std::string::npos) continue;
                    for (const std::string& suffix : f.suffixes) {
                        ++checked;
                        EXPECT_TRUE(made.count(stem + suffix))
                            << file.filename() << " asks for " << stem + suffix;
                    }
                }
            }
        }
    }
    // Goes into the test report as a property and decides nothing; it shows how many names the
    // scan really found.
    RecordProperty("names_checked", checked);
}

} // namespace
