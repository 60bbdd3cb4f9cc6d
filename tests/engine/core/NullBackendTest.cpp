#include "engine/null/NullBackend.h"

#include "DrawFixture.h"
#include "engine/core/Label.h"

#include <optional>
#include <set>

namespace qe {
namespace {

using NullBackendTest = testing::DrawFixture;

TEST_F(NullBackendTest, LoadPictureSizesFromFakesOrPngHeader) {
    writePng("real.png", 30, 20);
    writePng("fakeToo.png", 30, 20);
    writeAsset("text.png", "not a picture at all, but long enough to have a header");
    // A PNG header holds the width in bytes 16 to 19 and the height in bytes 20 to 23, so a cut
    // after 20 bytes loses the height.
    writeAsset("short.png", testing::pngHeader(30, 20).substr(0, 20));
    // Complete, but a width of 0 makes it no picture.
    writeAsset("zero.png", testing::pngHeader(0, 20));
    device().setFakePicture("fake.png", {7, 9});
    device().setFakePicture("fakeToo.png", {5, 5});
    // The path of dir/fake.png ends in both this name and "fake.png". The longer one decides,
    // giving 11 x 13 and not 7 x 9.
    device().setFakePicture("dir/fake.png", {11, 13});

    struct Case {
        std::string name;
        std::optional<Size> size;
    };
    const Case cases[] = {
        {"real.png", Size{30, 20}},     {"fake.png", Size{7, 9}}, // a fake need not exist
        {"fakeToo.png", Size{5, 5}},                              // a fake beats the file
        {"dir/fake.png", Size{11, 13}},                           // the longest matching fake wins
        {"xfake.png", std::nullopt},                              // matches whole file names only
        {"text.png", std::nullopt},     {"short.png", std::nullopt},
        {"zero.png", std::nullopt},     {"absent.png", std::nullopt},
    };
    std::set<std::uint32_t> ids;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto picture = device().loadPicture(Assets::fullPath(c.name));
        ASSERT_EQ(picture.has_value(), c.size.has_value());
        if (!picture) continue;
        EXPECT_EQ(picture->size, *c.size);
        EXPECT_TRUE(ids.insert(picture->id).second) << "ids are unique";
    }
    // Four of the nine cases load: the real file and three fakes. The refused ones must not be
    // counted.
    EXPECT_EQ(device().livePictures(), 4);
    device().destroyPicture(*ids.begin());
    EXPECT_EQ(device().livePictures(), 3);

    const Picture placeholder = device().placeholderPicture();
    EXPECT_EQ(placeholder.size, Size(64, 64));
    // Asking again returns the same picture instead of making another.
    EXPECT_EQ(device().placeholderPicture().id, placeholder.id);
    EXPECT_FALSE(ids.contains(placeholder.id));
}

TEST_F(NullBackendTest, TextNeedsAnExistingOrFakeFont) {
    const std::string real = writeAsset("fonts/real.ttf", "font");
    device().setFakeFont("fonts/fake.ttf");
    EXPECT_NE(device().openFont(real, 10), 0u);
    const std::uint32_t fake = device().openFont(Assets::fullPath("fonts/fake.ttf"), 10);
    ASSERT_NE(fake, 0u);
    EXPECT_EQ(device().openFont(Assets::fullPath("fonts/fake.ttf"), 10), fake);
    std::vector<GlyphQuad> quads;
    EXPECT_EQ(device().layoutText(fake, "ab\nc", &quads), estimateTextSize("ab\nc", 10));
    ASSERT_EQ(quads.size(), 1u) << "one quad over the block";
    EXPECT_EQ(quads[0].dst, Rect(0, 0, 6 * 2, 12 * 2));
    EXPECT_EQ(device().openFont(Assets::fullPath("fonts/absent.ttf"), 10), 0u);
    EXPECT_EQ(device().livePictures(), 0) << "fonts are no loaded pictures";
}

TEST_F(NullBackendTest, FramesRecordDrawCalls) {
    NullRenderDevice& d = device();
    d.beginFrame();
    d.drawPicture(3, {1, 2, 3, 4}, Affine::identity(), {5, 6}, {1, 2, 3, 4}, BlendMode::Additive);
    d.fillRect(Affine::identity(), {7, 8}, {9, 9, 9, 9});
    EXPECT_TRUE(d.lastFrame().empty()) << "a frame shows once it has ended";
    d.endFrame();
    ASSERT_EQ(d.lastFrame().size(), 2u);
    EXPECT_EQ(d.lastFrame()[0].picture, 3u);
    EXPECT_EQ(d.lastFrame()[0].src, Rect(1, 2, 3, 4));
    EXPECT_EQ(d.lastFrame()[0].blend, BlendMode::Additive);
    // A plain fill is recorded with picture 0 in the same list as the pictures, in the order of
    // the calls.
    EXPECT_EQ(d.lastFrame()[1].picture, 0u);
    EXPECT_EQ(d.lastFrame()[1].size, Size(7, 8));

    // An empty frame replaces the record of the previous one; nothing accumulates from frame to
    // frame.
    d.beginFrame();
    d.endFrame();
    EXPECT_TRUE(d.lastFrame().empty());
}

TEST_F(NullBackendTest, ScreenshotIsUnsupportedAndSaysSo) {
    std::vector<LogPriority> logged;
    setLogSink([&](LogPriority p, std::string_view, std::string_view message) {
        // Keeps only the message looked for, so that other log output does not upset the
        // comparison.
        if (message.find("unsupported") != std::string_view::npos) logged.push_back(p);
    });
    EXPECT_FALSE(device().saveScreenshot("/tmp/never.png"));
    EXPECT_EQ(logged, std::vector<LogPriority>{LogPriority::Warn});
}

TEST_F(NullBackendTest, AudioAcceptsExistingFilesAndRecordsThem) {
    NullAudioDevice& audio = backend.nullAudio();
    const std::string song = writeAsset("song.wav", "x");
    const std::string beep = writeAsset("beep.mp3", "x");
    const std::string absent = Assets::fullPath("absent.mp3");

    EXPECT_FALSE(audio.playMusic(absent, true));
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_TRUE(audio.playMusic(song, true));
    EXPECT_EQ(audio.music, song);
    EXPECT_TRUE(audio.musicLoop);
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    // Rewinding starts the stopped song again, without a new playMusic().
    audio.rewindMusic();
    EXPECT_TRUE(audio.isMusicPlaying());

    EXPECT_TRUE(audio.preloadEffect(beep));
    EXPECT_FALSE(audio.preloadEffect(absent));
    const unsigned first = audio.playEffect(beep, false, 1, 0, 1);
    // An id of 0 means the effect was not played, so a real id must differ from it.
    EXPECT_EQ(audio.playEffect(absent, false, 1, 0, 1), 0u);
    // From here the check for an existing file is off, and the path refused just above plays.
    audio.setAcceptAll(true);
    const unsigned second = audio.playEffect(absent, false, 1, 0, 1);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    // Lists effects that were played: neither the preloads nor the refused attempt appear, so
    // absent is there once.
    EXPECT_EQ(audio.effectsPlayed, (std::vector<std::string>{beep, absent}));
}

TEST_F(NullBackendTest, ViewUrlsAndEvents) {
    // A backend of its own, because the view size is given at construction and createView()
    // returns it.
    NullBackend sized({320, 480});
    EXPECT_EQ(sized.createView("Quarvos", {}), Size(320, 480));
    EXPECT_EQ(sized.viewTitle, "Quarvos");
    EXPECT_TRUE(sized.openUrl("https://example.org/a"));
    EXPECT_EQ(sized.openedUrls, std::vector<std::string>{"https://example.org/a"});

    InputEvent e;
    EXPECT_FALSE(sized.pollEvent(e));
    // Events come out in the order they were pushed, and an empty queue makes pollEvent() return
    // false.
    sized.pushEvent({InputEvent::Type::TouchDown, {1, 2}, ""});
    sized.pushEvent({InputEvent::Type::KeyPress, {}, "escape"});
    ASSERT_TRUE(sized.pollEvent(e));
    EXPECT_EQ(e.type, InputEvent::Type::TouchDown);
    EXPECT_EQ(e.position, Vec2(1, 2));
    ASSERT_TRUE(sized.pollEvent(e));
    EXPECT_EQ(e.key, "escape");
    EXPECT_FALSE(sized.pollEvent(e));
}

} // namespace
} // namespace qe
