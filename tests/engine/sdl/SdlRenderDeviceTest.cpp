#include "SdlFixture.h"

#include <cstdlib>
#include <fstream>

namespace qe::sdl::testing {
namespace {

// Colour channels after blending may be off by rounding.
void expectNear(Color4B actual, Color4B expected) {
    EXPECT_NEAR(actual.r, expected.r, 2) << "red";
    EXPECT_NEAR(actual.g, expected.g, 2) << "green";
    EXPECT_NEAR(actual.b, expected.b, 2) << "blue";
}

class SdlRenderDeviceTest : public SdlFixture {
protected:
    Picture quadrants() {
        auto p = device().loadPicture(quadrantPicture());
        EXPECT_TRUE(p.has_value());
        return p.value_or(Picture{});
    }
};

constexpr Rect kWhole{0, 0, 20, 20};
constexpr Color4B kUntinted{255, 255, 255, 255};

struct Sample {
    int x, y; // screen, y down
    Color4B colour;
};

struct PlacementCase {
    const char* name;
    Affine world;
    std::vector<Sample> samples;
};

// The 20 x 20 picture near world (100..120, 200..220), i.e. screen rows 80..100.
const PlacementCase kPlacements[] = {
    {"upright",
     {1, 0, 0, 1, 100, 200},
     {{105, 85, kRed}, {115, 85, kGreen}, {105, 95, kBlue}, {115, 95, kWhite}, {50, 50, kBlack}}},
    // A quarter turn clockwise about the centre (110, 210): red goes to the top-right.
    {"quarter turn",
     {0, -1, 1, 0, 100, 220},
     {{115, 85, kRed}, {115, 95, kGreen}, {105, 85, kBlue}, {105, 95, kWhite}}},
    {"mirrored in x",
     {-1, 0, 0, 1, 120, 200},
     {{115, 85, kRed}, {105, 85, kGreen}, {115, 95, kBlue}, {105, 95, kWhite}}},
    // Scaled 3x and cut by the screen's edges (the device cuts such copies itself): only the
    // quadrants on the screen show, each where it belongs.
    {"scaled over the left edge",
     {3, 0, 0, 3, -40, 100},
     {{0, 150, kGreen}, {15, 145, kGreen}, {15, 195, kWhite}, {25, 150, kBlack}}},
    {"scaled over the bottom right corner",
     {3, 0, 0, 3, 170, -20},
     {{185, 270, kRed},
      {199, 270, kRed},
      {185, 295, kBlue},
      {199, 299, kBlue},
      {165, 270, kBlack}}},
    // Sheared (drawn as triangles): the top row slides right by half the height.
    {"sheared",
     {1, 0, 0.5f, 1, 100, 200},
     {{112, 85, kRed}, {122, 85, kGreen}, {104, 95, kBlue}, {117, 95, kWhite}}},
};

TEST_F(SdlRenderDeviceTest, PlacesPicturesByTheirTransform) {
    const Picture p = quadrants();
    for (const PlacementCase& c : kPlacements) {
        SCOPED_TRACE(c.name);
        frame([&](SdlRenderDevice& d) {
            d.drawPicture(p.id, kWhole, c.world, {20, 20}, kUntinted, BlendMode::Alpha);
        });
        for (const Sample& s : c.samples) {
            SCOPED_TRACE(::testing::Message() << "at " << s.x << "," << s.y);
            expectNear(pixel(s.x, s.y), s.colour);
        }
    }
}

TEST_F(SdlRenderDeviceTest, DrawsThePartOfThePictureAskedFor) {
    const Picture p = quadrants();
    // Source rectangles count from the picture's bottom-left.
    frame([&](SdlRenderDevice& d) {
        d.drawPicture(p.id, {10, 0, 10, 10}, {1, 0, 0, 1, 50, 50}, {10, 10}, kUntinted,
                      BlendMode::Alpha);
        d.drawPicture(p.id, {0, 10, 10, 10}, {4, 0, 0, 4, 100, 50}, {10, 10}, kUntinted,
                      BlendMode::Alpha);
    });
    expectNear(pixel(52, 248), kWhite);
    expectNear(pixel(58, 242), kWhite);
    expectNear(pixel(102, 248), kRed); // scaled 4x: screen rows 210..250
    expectNear(pixel(138, 212), kRed);
}

TEST_F(SdlRenderDeviceTest, TintsBlendsAndFills) {
    const Picture p = quadrants();
    frame([&](SdlRenderDevice& d) {
        // Tinted red: white turns red, green turns black.
        d.drawPicture(p.id, kWhole, {1, 0, 0, 1, 0, 0}, {20, 20}, {255, 0, 0, 255},
                      BlendMode::Alpha);
        // Half opacity over black.
        d.drawPicture(p.id, kWhole, {1, 0, 0, 1, 50, 0}, {20, 20}, {255, 255, 255, 128},
                      BlendMode::Alpha);
        // Additive red over an opaque blue fill.
        d.fillRect({1, 0, 0, 1, 100, 0}, {20, 20}, kBlue);
        d.drawPicture(p.id, kWhole, {1, 0, 0, 1, 100, 0}, {20, 20}, {255, 0, 0, 255},
                      BlendMode::Additive);
        // A half-transparent white fill, upright and turned by 45 degrees.
        d.fillRect({1, 0, 0, 1, 150, 0}, {20, 20}, {255, 255, 255, 128});
        d.fillRect({0.7071f, -0.7071f, 0.7071f, 0.7071f, 150, 100}, {20, 20}, kWhite);
    });
    expectNear(pixel(15, 295), kRed);
    expectNear(pixel(15, 285), kBlack);
    expectNear(pixel(65, 295), {128, 128, 128, 255});
    expectNear(pixel(115, 295), {255, 0, 255, 255});
    expectNear(pixel(160, 290), {128, 128, 128, 255});
    // The turned square's centre is at world (164, 100); its unturned corner area is empty.
    expectNear(pixel(164, 200), kWhite);
    expectNear(pixel(168, 182), kBlack);
}

TEST_F(SdlRenderDeviceTest, SkipsFramesThatDidNotChange) {
    const Picture p = quadrants();
    auto draw = [&](float x) {
        device().beginFrame();
        device().drawPicture(p.id, kWhole, {1, 0, 0, 1, x, 0}, {20, 20}, kUntinted,
                             BlendMode::Alpha);
        device().endFrame();
    };
    draw(0);
    const unsigned long drawn = device().framesDrawn();
    draw(0);
    EXPECT_EQ(device().framesDrawn(), drawn);
    draw(1);
    EXPECT_EQ(device().framesDrawn(), drawn + 1);
    device().invalidate();
    draw(1);
    EXPECT_EQ(device().framesDrawn(), drawn + 2);
    // A picture freed and another made under the same id: the same calls, other pixels.
    device().destroyPicture(p.id);
    const Picture again = quadrants();
    ASSERT_EQ(again.id, p.id);
    draw(1);
    EXPECT_EQ(device().framesDrawn(), drawn + 3);
}

TEST_F(SdlRenderDeviceTest, RefusesFilesThatAreNoPictures) {
    const std::string text = (dir / "notes.png").string();
    std::ofstream(text) << "not a picture";
    EXPECT_FALSE(device().loadPicture(text));
    EXPECT_FALSE(device().loadPicture((dir / "absent.png").string()));
}

TEST_F(SdlRenderDeviceTest, PlaceholderIsOneMagentaChecker) {
    const Picture first = device().placeholderPicture();
    EXPECT_EQ(device().placeholderPicture().id, first.id);
    EXPECT_EQ(first.size, Size(64, 64));
    device().destroyPicture(first.id); // shared: never destroyed
    frame([&](SdlRenderDevice& d) {
        d.drawPicture(first.id, {0, 0, 64, 64}, {1, 0, 0, 1, 0, 0}, {64, 64}, kUntinted,
                      BlendMode::Alpha);
    });
    // The picture's top-left cell (screen rows 236..300) is magenta, its neighbours black.
    expectNear(pixel(2, 238), {255, 0, 255, 255});
    expectNear(pixel(10, 238), kBlack);
    expectNear(pixel(2, 246), kBlack);
}

TEST_F(SdlRenderDeviceTest, RendersTextLineByLine) {
    const auto one = device().renderText(QUARVOS_TEST_FONT, 20, "Hi");
    const auto two = device().renderText(QUARVOS_TEST_FONT, 20, "Hi\nHi there");
    const auto empty = device().renderText(QUARVOS_TEST_FONT, 20, "");
    ASSERT_TRUE(one && two && empty);
    EXPECT_GT(one->size.width, 0);
    EXPECT_GT(two->size.width, one->size.width);
    EXPECT_NEAR(two->size.height, 2 * one->size.height, 2);
    EXPECT_EQ(empty->size.width, 0);
    EXPECT_EQ(empty->size.height, one->size.height);
    EXPECT_FALSE(device().renderText((dir / "absent.ttf").string(), 20, "Hi"));

    // The text is white where its glyphs are: the brightest pixel of "Hi" is white.
    frame([&](SdlRenderDevice& d) {
        d.drawPicture(one->id, {0, 0, one->size.width, one->size.height}, {1, 0, 0, 1, 0, 0},
                      one->size, kUntinted, BlendMode::Alpha);
    });
    int brightest = 0;
    for (int y = 300 - static_cast<int>(one->size.height); y < 300; ++y)
        for (int x = 0; x < static_cast<int>(one->size.width); ++x) {
            const Color4B c = pixel(x, y);
            EXPECT_TRUE(c.r == c.g && c.g == c.b) << "grey only";
            brightest = std::max(brightest, static_cast<int>(c.r));
        }
    EXPECT_EQ(brightest, 255);
}

TEST_F(SdlRenderDeviceTest, TextMadeAgainAfterItsPictureWentIsTheSameText) {
    // Kept textures are handed out by font, size and text: none may stand in for another.
    const auto drawn = [&](const std::optional<Picture>& p) {
        std::vector<Color4B> pixels;
        frame([&](SdlRenderDevice& d) {
            d.drawPicture(p->id, {0, 0, p->size.width, p->size.height}, {1, 0, 0, 1, 0, 0}, p->size,
                          kUntinted, BlendMode::Alpha);
        });
        for (int y = 300 - static_cast<int>(p->size.height); y < 300; ++y)
            for (int x = 0; x < static_cast<int>(p->size.width); ++x)
                pixels.push_back(pixel(x, y));
        return pixels;
    };
    const struct {
        float size;
        const char* text;
    } kTexts[] = {{20, "12"}, {20, "21"}, {30, "12"}, {20, ""}};
    std::vector<std::vector<Color4B>> first;
    std::vector<Size> sizes;
    for (const auto& t : kTexts) {
        const auto p = device().renderText(QUARVOS_TEST_FONT, t.size, t.text);
        ASSERT_TRUE(p);
        first.push_back(drawn(p));
        sizes.push_back(p->size);
        device().destroyPicture(p->id);
    }
    for (std::size_t i = 0; i < std::size(kTexts); ++i) {
        SCOPED_TRACE(kTexts[i].text);
        const auto again = device().renderText(QUARVOS_TEST_FONT, kTexts[i].size, kTexts[i].text);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->size, sizes[i]);
        EXPECT_EQ(drawn(again), first[i]);
        // Two live pictures of one text are two pictures: destroying one keeps the other.
        const auto twin = device().renderText(QUARVOS_TEST_FONT, kTexts[i].size, kTexts[i].text);
        ASSERT_TRUE(twin);
        EXPECT_NE(twin->id, again->id);
        device().destroyPicture(twin->id);
        EXPECT_EQ(drawn(again), first[i]);
    }
}

} // namespace
} // namespace qe::sdl::testing
