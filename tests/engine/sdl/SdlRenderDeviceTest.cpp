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
    // Draws a laid-out text with its bottom-left at screen (0, 300), untinted, on black.
    void drawText(const std::vector<GlyphQuad>& quads) {
        frame([&](SdlRenderDevice& d) {
            for (const GlyphQuad& q : quads)
                d.drawPicture(q.picture, q.src, {1, 0, 0, 1, q.dst.origin.x, q.dst.origin.y},
                              q.dst.size, {255, 255, 255, 255}, BlendMode::Alpha);
        });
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

TEST_F(SdlRenderDeviceTest, TextIsLaidOutLineByLine) {
    const std::uint32_t font = device().openFont(QUARVOS_TEST_FONT, 20);
    ASSERT_NE(font, 0u);
    EXPECT_EQ(device().openFont(QUARVOS_TEST_FONT, 20), font) << "one handle per file and size";
    EXPECT_NE(device().openFont(QUARVOS_TEST_FONT, 30), font);
    EXPECT_EQ(device().openFont((dir / "absent.ttf").string(), 20), 0u);

    std::vector<GlyphQuad> quads;
    const Size one = device().layoutText(font, "Hi", &quads);
    EXPECT_EQ(quads.size(), 2u);
    const Size two = device().layoutText(font, "Hi\nHi there", nullptr);
    const Size empty = device().layoutText(font, "", &quads);
    EXPECT_TRUE(quads.empty());
    EXPECT_GT(one.width, 0);
    EXPECT_GT(two.width, one.width);
    EXPECT_NEAR(two.height, 2 * one.height, 2);
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.height, one.height);
    EXPECT_EQ(device().layoutText(0, "Hi", nullptr), Size(0, 0));
}

TEST_F(SdlRenderDeviceTest, TextFromGlyphsIsTheTextSdlTtfRenders) {
    // The glyph pages must give back what SDL_ttf draws for the whole string: its size, and
    // its pixels but for rounding where two glyphs' edges overlap. Pairs a kerning table moves
    // ("AV", "To") and a glyph reaching left of its pen ("j") show whether the layout keeps
    // SDL_ttf's advances and kerning.
    const struct {
        int size;
        const char* text;
    } kTexts[] = {{20, "1234567890"},
                  {40, "Score 1290"},
                  {20, "AV To jaj"},
                  {30, "Best\n12 345"},
                  {20, "\xc3\xa9t\xc3\xa9"}};
    TTF_Font* reference = TTF_OpenFont(QUARVOS_TEST_FONT, 20);
    ASSERT_NE(reference, nullptr);
    for (const auto& t : kTexts) {
        SCOPED_TRACE(t.text);
        TTF_SetFontSize(reference, t.size);
        SDL_Surface* expected =
            TTF_RenderUTF8_Blended_Wrapped(reference, t.text, {255, 255, 255, 255}, 0);
        ASSERT_NE(expected, nullptr);
        std::vector<GlyphQuad> quads;
        const Size size = device().layoutText(
            device().openFont(QUARVOS_TEST_FONT, static_cast<float>(t.size)), t.text, &quads);
        EXPECT_EQ(size, Size(static_cast<float>(expected->w), static_cast<float>(expected->h)));
        drawText(quads);
        int off = 0, worst = 0;
        for (int y = 0; y < expected->h && y < 300; ++y)
            for (int x = 0; x < expected->w && x < 200; ++x) {
                const Uint32 p =
                    static_cast<const Uint32*>(expected->pixels)[y * expected->pitch / 4 + x];
                const int want = static_cast<int>(p >> 24); // white with this alpha, over black
                const int got = pixel(x, 300 - expected->h + y).r;
                worst = std::max(worst, std::abs(got - want));
                off += std::abs(got - want) > 2;
            }
        SDL_FreeSurface(expected);
        EXPECT_LE(off, 8) << "pixels off by more than rounding (the worst by " << worst << ")";
    }
    TTF_CloseFont(reference);
}

TEST_F(SdlRenderDeviceTest, NewTextUsesTheGlyphsAlreadyMade) {
    // After the digits have been seen once, a new number makes no picture and keeps the quads'
    // storage: the draw list is all it changes.
    const std::uint32_t font = device().openFont(QUARVOS_TEST_FONT, 20);
    std::vector<GlyphQuad> quads;
    device().layoutText(font, "0123456789", &quads);
    const std::uint32_t page = quads.front().picture;
    for (const GlyphQuad& q : quads)
        EXPECT_EQ(q.picture, page) << "every glyph on one page";
    const std::size_t capacity = quads.capacity();
    const GlyphQuad* storage = quads.data();
    device().layoutText(font, "9081", &quads);
    EXPECT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads.data(), storage);
    EXPECT_EQ(quads.capacity(), capacity);
    // The same glyph is the same part of the page wherever it stands.
    std::vector<GlyphQuad> again;
    device().layoutText(font, "1", &again);
    EXPECT_EQ(again.front().src, quads.back().src);
    // Its pixels are white where the glyph is.
    drawText(again);
    int brightest = 0;
    for (int y = 300 - static_cast<int>(again.front().dst.size.height); y < 300; ++y)
        for (int x = 0; x < static_cast<int>(again.front().dst.size.width); ++x) {
            const Color4B c = pixel(x, y);
            EXPECT_TRUE(c.r == c.g && c.g == c.b) << "grey only";
            brightest = std::max(brightest, static_cast<int>(c.r));
        }
    EXPECT_EQ(brightest, 255);
}

} // namespace
} // namespace qe::sdl::testing
