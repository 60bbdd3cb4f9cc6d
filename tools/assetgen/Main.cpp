// assetgen: draws, synthesises and writes every picture, sound, particle file and the font the
// game loads, and a manifest of them, into one folder. Same input, same bytes.
//
//   assetgen --out DIR --font FILE.ttf --font-licence FILE
#include "AudioFiles.h"
#include "Canvas.h"
#include "Captions.h"
#include "Draw.h"
#include "Particles.h"
#include "Pictures.h"
#include "Sounds.h"
#include "app/Language.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

constexpr const char* kFontFile = "fonts/font.ttf";
constexpr int kLanguageCount = static_cast<int>(kLanguageCodes.size());
constexpr const char* kFontLicenceFile = "fonts/LICENSE.txt";
// Beside the fonts cut from Noto Sans CJK (po/CMakeLists.txt).
constexpr const char* kCjkLicenceFile = "fonts/LICENSE-noto-cjk.txt";

bool fail(const std::string& what) {
    std::fprintf(stderr, "assetgen: %s\n", what.c_str());
    return false;
}

// The picture sets: the 1x set at the top of the asset folder, each larger one in its own folder
// ("2x", "3x") under the same names, drawn from the same vectors at that many pixels per unit.
constexpr int kScales[] = {1, 2, 3};

fs::path setFolder(const fs::path& out, int scale) {
    return scale == 1 ? out : out / (std::to_string(scale) + "x");
}

// The particle textures are drawn once: particles are small and short-lived, and the engine
// draws them from the 1x set at any size.
bool isParticleTexture(const std::string& name) {
    for (const assetgen::ParticleFile& file : assetgen::particleTable())
        if (file.emitter.texture == name) return true;
    return false;
}

struct PictureJob {
    const assetgen::PictureRow* row;
    int n;
    int scale;
    std::string name;
    int language;
};

assetgen::CaptionLanguages g_languages;

// Draws every job on a few threads (each picture has its own canvas; cairo and the shared font
// face are thread-safe that way). Returns the names that could not be written, in job order.
std::vector<std::string> drawAll(const fs::path& out, const std::vector<PictureJob>& jobs) {
    std::vector<char> failed(jobs.size(), 0);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            const PictureJob& job = jobs[i];
            assetgen::Canvas canvas(job.row->width, job.row->height, job.scale);
            assetgen::useCaptionLanguage(g_languages, job.language);
            job.row->draw(canvas, job.n);
            failed[i] = !canvas.writeGamePicture((setFolder(out, job.scale) / job.name).string());
        }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& t : pool)
        t.join();
    std::vector<std::string> names;
    for (std::size_t i = 0; i < jobs.size(); ++i)
        if (failed[i]) names.push_back((setFolder("", jobs[i].scale) / jobs[i].name).string());
    return names;
}

bool writePictures(const fs::path& out, Json& manifest) {
    for (int scale : kScales) {
        std::error_code error;
        fs::create_directories(setFolder(out, scale), error);
        if (error) return fail("cannot create " + setFolder(out, scale).string());
    }
    std::vector<PictureJob> jobs;
    for (const assetgen::PictureRow& row : assetgen::pictureTable()) {
        for (int n = row.first; n <= row.last; ++n) {
            const std::string name = assetgen::pictureName(row, n);
            Json scales = Json::array(), languages = Json::object();
            const int lastLanguage = assetgen::isCaptioned(row) ? kLanguageCount - 1 : 0;
            for (int language = 0; language <= lastLanguage; ++language) {
                const std::string local = assetgen::pictureName(row, n, language);
                if (language > 0)
                    languages[std::string(kLanguageCodes[std::size_t(language)])] = local;
                for (int scale : kScales) {
                    if (scale > 1 && isParticleTexture(name)) continue;
                    jobs.push_back({&row, n, scale, local, language});
                    if (language == 0) scales.push_back(scale);
                }
            }
            Json entry = {{"name", name},
                          {"kind", "picture"},
                          {"width", row.width},
                          {"height", row.height},
                          {"scales", scales}};
            // The copies in the other languages by code, in the same sets.
            if (!languages.empty()) entry["languages"] = languages;
            manifest.push_back(entry);
        }
    }
    const std::vector<std::string> failed = drawAll(out, jobs);
    if (!failed.empty()) return fail("cannot write " + failed.front());
    return true;
}

bool writeParticles(const fs::path& out, Json& manifest) {
    for (const assetgen::ParticleFile& file : assetgen::particleTable()) {
        std::ofstream plist(out / file.name, std::ios::binary);
        plist << assetgen::plistText(file.emitter);
        if (!plist) return fail("cannot write " + file.name);
        manifest.push_back(
            {{"name", file.name}, {"kind", "particles"}, {"texture", file.emitter.texture}});
    }
    return true;
}

bool writeSounds(const fs::path& out, Json& manifest) {
    for (const assetgen::SoundRow& row : assetgen::effectTable()) {
        const assetgen::Track track = row.make();
        if (!assetgen::writeMp3((out / row.name).string(), track))
            return fail(std::string("cannot encode ") + row.name);
        manifest.push_back({{"name", row.name},
                            {"kind", "sound"},
                            {"rate", track.rate},
                            {"samples", track.samples.size()}});
    }
    for (const assetgen::SoundRow& row : assetgen::musicTable()) {
        const assetgen::Track track = row.make();
        if (!assetgen::writeWav((out / row.name).string(), track))
            return fail(std::string("cannot write ") + row.name);
        manifest.push_back({{"name", row.name},
                            {"kind", "music"},
                            {"rate", track.rate},
                            {"samples", track.samples.size()}});
    }
    return true;
}

bool run(const fs::path& out, const fs::path& fontSource, const fs::path& licenceSource) {
    std::error_code error;
    fs::create_directories(out / "fonts", error);
    if (error) return fail("cannot create " + (out / "fonts").string());
    fs::copy_file(fontSource, out / kFontFile, fs::copy_options::overwrite_existing, error);
    if (error) return fail("cannot copy the font " + fontSource.string());
    // The font's licence asks for its notice to travel with every copy.
    fs::copy_file(licenceSource, out / kFontLicenceFile, fs::copy_options::overwrite_existing,
                  error);
    if (error) return fail("cannot copy the font licence " + licenceSource.string());
    // Text in the pictures uses the very file the game ships.
    if (!assetgen::loadFont((out / kFontFile).string())) return fail("cannot load the font");
    // So do the captions of the other languages: the catalogs the build compiled into the
    // asset folder and, for a script the game font lacks, the font cut for that language.
    if (const std::string missing = assetgen::loadCaptionLanguages(out, g_languages);
        !missing.empty())
        return fail(missing);
    Json assets = Json::array();
    for (const std::string& file : g_languages.files) {
        if (file.rfind("locale/", 0) == 0)
            assets.push_back({{"name", file}, {"kind", "catalog"}});
        else
            assets.push_back({{"name", file}, {"kind", "font"}, {"family", "Noto Sans CJK Bold"}});
    }
    // Shipped beside the fonts cut from Noto Sans CJK (po/CMakeLists.txt).
    if (fs::exists(out / kCjkLicenceFile))
        assets.push_back({{"name", kCjkLicenceFile}, {"kind", "licence"}});

    assets.push_back({{"name", kFontFile}, {"kind", "font"}, {"family", "DejaVu Sans Bold"}});
    assets.push_back({{"name", kFontLicenceFile}, {"kind", "licence"}});
    const bool ok =
        writePictures(out, assets) && writeParticles(out, assets) && writeSounds(out, assets);
    assetgen::unloadFont();
    if (!ok) return false;

    std::ofstream manifest(out / "manifest.json", std::ios::binary);
    manifest << Json{{"assets", assets}}.dump(1) << '\n';
    if (!manifest) return fail("cannot write manifest.json");
    std::printf("assetgen: %zu files into %s\n", assets.size(), out.string().c_str());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    fs::path out, font, licence;
    bool understood = argc == 7;
    for (int i = 1; understood && i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--out")
            out = argv[i + 1];
        else if (option == "--font")
            font = argv[i + 1];
        else if (option == "--font-licence")
            licence = argv[i + 1];
        else
            understood = false;
    }
    if (!understood || out.empty() || font.empty() || licence.empty()) {
        std::fprintf(stderr, "usage: assetgen --out DIR --font FILE.ttf --font-licence FILE\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    if (!run(out, font, licence)) return 1;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("assetgen: done in %.2f s\n", took.count());
    return 0;
}
