/*
 * Runs the title screen and the mode selection against the fixture's backend and reads back what
 * they did. A test builds a screen with run, taps its menu items, lets time pass where a screen
 * change is due, then compares pictures, globals such as g_bSound, traced lines or opened pages.
 * Settings have to be in place before the screen is created, because its first pictures and
 * volumes already follow them.
 */
#include "app/Settings.h"
#include "engine/core/Sprite.h"
#include "flow/MainScene.h"
#include "flow/MainScreen.h"
#include "tests/game/app/GameFixture.h"

namespace gametest {
namespace {

using MainScreenTest = GameFixture;

// Reads the picture from the item itself, so a test compares what the button displays and not just
// the flag behind it.
std::string normalPicture(const qe::MenuItemSprite* item) {
    return item->normalImage()->texture()->name();
}

TEST_F(MainScreenTest, SoundButtonShowsAndSwitchesTheEffects) {
    MainScreen* screen = run<MainScreen>(MainScreen::createScene());
    EXPECT_EQ(normalPicture(screen->soundButton), "Main_Sound On0.png");
    // Pressed and disabled stay the tinted "off" picture.
    EXPECT_EQ(screen->soundButton->selectedImage()->texture()->name(), "Main_Sound off0.png");
    EXPECT_FLOAT_EQ(backend.nullAudio().effectsVolume(), 1);

    tap(screen->soundButton);
    EXPECT_FALSE(g_bSound);
    EXPECT_EQ(normalPicture(screen->soundButton), "Main_Sound off0.png");
    EXPECT_FLOAT_EQ(backend.nullAudio().effectsVolume(), 0);
    tap(screen->soundButton);
    EXPECT_TRUE(g_bSound);
    EXPECT_EQ(normalPicture(screen->soundButton), "Main_Sound On0.png");
    EXPECT_FLOAT_EQ(backend.nullAudio().effectsVolume(), 1);
}

TEST_F(MainScreenTest, StartingWithSoundOffShowsOff) {
    g_bSound = false;
    MainScreen* screen = run<MainScreen>(MainScreen::createScene());
    EXPECT_EQ(normalPicture(screen->soundButton), "Main_Sound off0.png");
    EXPECT_FLOAT_EQ(backend.nullAudio().effectsVolume(), 0);
}

TEST_F(MainScreenTest, LogoDropsInFromAboveTheTop) {
    MainScreen* screen = run<MainScreen>(MainScreen::createScene());
    qe::Sprite* logo = spritesShowing(screen, "logo.png").at(0);
    EXPECT_EQ(logo->anchorPoint(), qe::Vec2(0.5f, 0));
    // The anchor is the middle of the bottom edge, so a y above 1136 puts the whole logo over the
    // top.
    EXPECT_GT(logo->positionY(), 1136);
    seconds(2);
    EXPECT_FLOAT_EQ(logo->positionY(), getY(500));
    EXPECT_FLOAT_EQ(logo->positionX(), 320);
}

TEST_F(MainScreenTest, ButtonsOpenPagesAndPlayLeadsToModeSelection) {
    MainScreen* screen = run<MainScreen>(MainScreen::createScene());
    EXPECT_EQ(traced("effect"), std::vector<std::string>{"button.mp3"}); // played on creation
    EXPECT_EQ(traced("bridge"), std::vector<std::string>{"initListener"});
    tap(item(screen, 0));
    tap(item(screen, 2));
    EXPECT_EQ(backend.openedUrls, (std::vector<std::string>{kStorePageUrl, kDeveloperPageUrl}));
    EXPECT_EQ(runningLayer(), "MainScreen");
    qe::MenuItem* play = item(screen, 3);
    EXPECT_EQ(play->position(), qe::Vec2(320, 568 - 80));
    tap(play);
    seconds(0.3f);
    EXPECT_EQ(traced("scene"), (std::vector<std::string>{"MainScreen", "MainScene"}));
    // One effect from creation and one for each of the three taps make four; opening the mode
    // selection adds none.
    EXPECT_EQ(traced("effect").size(), 4u);
}

using MainSceneTest = GameFixture;

TEST_F(MainSceneTest, EachChoiceStoresItsModeAndReportsIt) {
    using Lines = std::vector<std::string>;
    // Button i stores mode i + 1 and sends kxUM i + 9: button 3 gives mode 4 and "kxUM 12".
    const struct {
        std::size_t button;
        int mode;
        const char* next;
        Lines bridge; // the title screen registers its ad listener as it is built
    } cases[] = {{0, 1, "StartScene", {"kxUM 9"}},
                 {1, 2, "StartScene", {"kxUM 10"}},
                 {2, 3, "StartScene", {"kxUM 11"}},
                 {3, 4, "StartScene", {"kxUM 12"}},
                 {4, 5, "MainScreen", {"initListener", "kxUM 13"}}};
    for (const auto& c : cases) {
        MainScene* screen = run<MainScene>(MainScene::createScene());
        // Drops what building the screen traced, so the lines compared below come from the tap and
        // what follows it.
        traces.clear();
        tap(item(screen, c.button));
        EXPECT_EQ(g_nEnterMode, c.mode);
        seconds(0.3f);
        EXPECT_EQ(runningLayer(), c.next);
        EXPECT_EQ(traced("bridge"), c.bridge);
        EXPECT_EQ(traced("effect").at(0), "button.mp3");
    }
}

} // namespace
} // namespace gametest
