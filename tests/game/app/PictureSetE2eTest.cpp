// The picture sets end to end: on a visible size twice the design the program draws the 2x
// pictures and 2x text, in the places and sizes of the 1x ones (an install without the 2x set
// shows what 1x pictures blown up look like).

#include "tests/e2e/E2e.h"

#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Shot {
    int width = 0, height = 0;
    std::vector<Uint8> rgb;
    const Uint8* at(int x, int y) const {
        return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    }
};

Shot readShot(const std::string& file) {
    Shot shot;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    EXPECT_TRUE(loaded) << file << ": " << IMG_GetError();
    if (!loaded) return shot;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    shot.width = s->w;
    shot.height = s->h;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        shot.rgb.insert(shot.rgb.end(), row, row + s->w * 3);
    }
    SDL_FreeSurface(s);
    return shot;
}

// Mean absolute difference per channel (0..255) between two shots of one size: small when
// everything sits in the same place and differs only in fine detail.
double meanDifference(const Shot& a, const Shot& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.rgb.size() && i < b.rgb.size(); ++i)
        sum += std::abs(a.rgb[i] - b.rgb[i]);
    return sum / static_cast<double>(a.rgb.size());
}

// The share of 2 x 2 pixel blocks that are not one flat colour: a 1x picture drawn at twice its
// size repeats each pixel over a block, a 2x picture has detail inside it.
double detailedBlocks(const Shot& shot) {
    long detailed = 0, blocks = 0;
    for (int y = 0; y + 1 < shot.height; y += 2)
        for (int x = 0; x + 1 < shot.width; x += 2, ++blocks) {
            const Uint8* p = shot.at(x, y);
            for (const Uint8* q : {shot.at(x + 1, y), shot.at(x, y + 1), shot.at(x + 1, y + 1)})
                if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 6) {
                    ++detailed;
                    break;
                }
        }
    return static_cast<double>(detailed) / blocks;
}

// The generated asset folder without its 2x and 3x sets, as an install that leaves them out.
fs::path onlyThe1xSet(const fs::path& into) {
    const fs::path assets = QUARVOS_ASSET_DIR;
    const fs::path folder = into / "assets-1x";
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(assets))
        if (entry.path().filename() != "2x" && entry.path().filename() != "3x")
            fs::create_symlink(entry.path(), folder / entry.path().filename());
    return folder;
}

TEST(PictureSetE2eTest, TwiceTheDesignSizeDrawsThe2xSetInThe1xPlaces) {
    const e2e::DumpDir f;
    // The title screen, then a tap on its play button, which stands 80 real units below the
    // centre: design row 608 at this size.
    auto runAs = [&f](const std::string& name, std::vector<std::string> args) {
        const std::string script = "wait 2.5\nscreenshot " + f.file(name + ".png") +
                                   "\ntap 320 608\nwait 1\n" + f.dump(name);
        args.insert(args.begin(), {"--size", "1280x2272"});
        const e2e::E2eRun r = e2e::run(script, std::move(args));
        EXPECT_EQ(r.exitCode, 0) << name << ": " << r.stderrText;
        e2e::expectNothingMissing(r);
        // The mode selection: the button's hit area is where the 1x set puts it.
        EXPECT_EQ(f.read(name)["scene"], "MainScene") << name;
        return readShot(f.file(name + ".png"));
    };
    const Shot sharp = runAs("sharp", {});
    const Shot blown = runAs("blown", {"--assets", onlyThe1xSet(f.path).string()});
    ASSERT_EQ(sharp.width, 1280);
    ASSERT_EQ(blown.width, 1280);
    EXPECT_LT(meanDifference(sharp, blown), 2.0) << "everything where the 1x set puts it";
    const double sharpDetail = detailedBlocks(sharp), blownDetail = detailedBlocks(blown);
    EXPECT_GT(sharpDetail, 2 * blownDetail) << "2x pictures, not 1x ones blown up: " << sharpDetail
                                            << " of the blocks against " << blownDetail;
}

} // namespace
