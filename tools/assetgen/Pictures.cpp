#include "Pictures.h"

#include "Boards.h"
#include "Cells.h"
#include "Effects.h"
#include "Palette.h"
#include "Scenery.h"
#include "Tutorials.h"
#include "Widgets.h"

namespace assetgen {

namespace {

// Button colours by role.
constexpr Rgba kPlay = hex(0xff8c1a);
constexpr Rgba kGo = hex(0x2eae4f);
// Continue goes on with a game: the go colour of the pause popup's resume, beside Start's play.
constexpr Rgba kContinue = kGo;
constexpr Rgba kMenu = hex(0x1e88e5);
constexpr Rgba kReview = hex(0x8e5bd6);
constexpr Rgba kSwitch = hex(0x1a9bc9);
constexpr Rgba kNav = hex(0x2e9b4f);
constexpr Rgba kChoice = hex(0x13a89e);
constexpr Rgba kControl = hex(0x1e88e5);
constexpr Rgba kDragMode = hex(0x2eae4f);
constexpr Rgba kDropMode = hex(0x1e88e5);
constexpr Rgba kTouchMode = hex(0xc2449a);
constexpr Rgba kHexMode = hex(0xf08a24);
constexpr Rgba kAlarm = hex(0xe8413c);
constexpr Rgba kGold = hex(0xf5b21b);

// The visible part of the Classic and Drop control buttons inside their 159 x 160 pictures:
// small enough that the Drop screen's two buttons 110 units apart do not overlap.
constexpr double kControlSide = 106;

void blank(Canvas&, int) {}

std::string digits(int n) {
    return std::to_string(n);
}

} // namespace

const std::vector<PictureRow>& pictureTable() {
    // name, first, last, width, height, drawing
    static const std::vector<PictureRow> table = {
        // Title screen
        {"Main_BG.png", 0, 0, 640, 1136, [](Canvas& c, int) { drawTitleBackground(c); }},
        {"logo.png", 0, 0, 520, 240, [](Canvas& c, int) { drawLogo(c); }},
        {"Main_Jaguar.png", 0, 0, 180, 230, [](Canvas& c, int) { drawJaguar(c); }},
        {"Main_Fox.png", 0, 0, 180, 230, [](Canvas& c, int) { drawFox(c); }},
        {"Upper-Leaves.png", 0, 0, 640, 134, [](Canvas& c, int) { drawUpperLeaves(c); }},
        {"Lower-Leaves.png", 0, 0, 640, 294, [](Canvas& c, int) { drawLowerLeaves(c); }},
        {"Main_Rate0.png", 0, 0, 92, 92,
         [](Canvas& c, int) { drawRoundButton(c, Icon::Star, "RATE", kPlay); }},
        {"Main_Sound off0.png", 0, 0, 92, 92,
         [](Canvas& c, int) { drawRoundButton(c, Icon::SoundOff, "SOUND", kSwitch, true); }},
        {"Main_Sound On0.png", 0, 0, 92, 92,
         [](Canvas& c, int) { drawRoundButton(c, Icon::SoundOn, "SOUND", kSwitch); }},
        {"Main_More Apps0.png", 0, 0, 92, 92,
         [](Canvas& c, int) { drawRoundButton(c, Icon::Apps, "MORE", kReview); }},
        {"Main_Play0.png", 0, 0, 320, 130,
         [](Canvas& c, int) { drawPill(c, "PLAY", kPlay, false, Icon::Play); }},
        {"ads.png", 0, 0, 640, 100, [](Canvas& c, int) { drawAdPlaceholder(c); }},

        // Mode selection
        {"bg.png", 0, 0, 640, 1136, [](Canvas& c, int) { drawGameBackground(c); }},
        {"btnDragMode0.png", 0, 0, 440, 130,
         [](Canvas& c, int) { drawPill(c, "DRAG", kDragMode, false, Icon::None, 1); }},
        {"btnDropMode0.png", 0, 0, 440, 130,
         [](Canvas& c, int) { drawPill(c, "DROP", kDropMode, false, Icon::None, 2); }},
        {"btnTouchClearMode0.png", 0, 0, 440, 130,
         [](Canvas& c, int) { drawPill(c, "TOUCH CLEAR", kTouchMode, false, Icon::None, 3); }},
        {"btnHexagonMode0.png", 0, 0, 440, 130,
         [](Canvas& c, int) { drawPill(c, "HEXAGON", kHexMode, false, Icon::None, 4); }},
        {"btnMain_Home0.png", 0, 0, 92, 92,
         [](Canvas& c, int) { drawRoundButton(c, Icon::Home, "HOME", kNav); }},

        // Start screen
        {"title%d0.png", 1, 4, 500, 140,
         [](Canvas& c, int mode) {
             static const char* const names[] = {"", "DRAG", "DROP", "TOUCH CLEAR", "HEXAGON"};
             drawSign(c, names[mode]);
         }},
        {"btnStartEffects%d.png", 0, kStartEffectFrames - 1, 380, 210, drawStartEffect},
        {"btnStart.png", 0, 0, 300, 130,
         [](Canvas& c, int) { drawPill(c, "START", kPlay, false, Icon::Play); }},
        {"btnStart_hi.png", 0, 0, 300, 130,
         [](Canvas& c, int) { drawPill(c, "START", kPlay, true, Icon::Play); }},
        {"btnContinue.png", 0, 0, 300, 100,
         [](Canvas& c, int) { drawPill(c, "CONTINUE", kContinue, false, Icon::Play); }},
        {"btnContinue_hi.png", 0, 0, 300, 100,
         [](Canvas& c, int) { drawPill(c, "CONTINUE", kContinue, true, Icon::Play); }},
        {"btnMusicOn.png", 0, 0, 100, 100,
         [](Canvas& c, int) { drawRoundButton(c, Icon::MusicOn, "MUSIC", kSwitch); }},
        {"btnMusicOff.png", 0, 0, 100, 100,
         [](Canvas& c, int) { drawRoundButton(c, Icon::MusicOff, "MUSIC", kSwitch, true); }},
        {"btnSoundOn.png", 0, 0, 100, 100,
         [](Canvas& c, int) { drawRoundButton(c, Icon::SoundOn, "SOUND", kSwitch); }},
        {"btnSoundOff.png", 0, 0, 100, 100,
         [](Canvas& c, int) { drawRoundButton(c, Icon::SoundOff, "SOUND", kSwitch, true); }},
        {"btnHelp.png", 0, 0, 100, 100,
         [](Canvas& c, int) { drawRoundButton(c, Icon::Help, "HELP", kNav); }},
        {"btnHome.png", 0, 0, 100, 100,
         [](Canvas& c, int) { drawRoundButton(c, Icon::Home, "HOME", kNav); }},
        {"btnSettings.png", 0, 0, 100, 100,
         [](Canvas& c, int) { drawRoundButton(c, Icon::Settings, "OPTIONS", kNav); }},
        {"classic_speed0.png", 0, 0, 360, 90, [](Canvas& c, int) { drawSign(c, "SPEED"); }},
        {"boardSpeedEffects%d.png", 0, kSpeedBoardFrames - 1, 140, 140, drawSpeedBoardEffect},
        // numberSpeed0 stands for speed 1, numberSpeed9 for speed 10.
        {"numberSpeed%d.png", 0, 9, 100, 100,
         [](Canvas& c, int i) { drawWord(c, digits(i + 1), kWhite, kSun); }},

        // In-game header
        {"btnPause.png", 0, 0, 80, 80,
         [](Canvas& c, int) { drawRoundButton(c, Icon::Pause, "PAUSE", kPlay); }},
        {"scoreBg.png", 0, 0, 260, 64, [](Canvas& c, int) { drawScoreBox(c); }},

        // Pause popup
        {"pauseBg.png", 0, 0, 540, 620, [](Canvas& c, int) { drawPausePanel(c); }},
        {"pauseBoard.png", 0, 0, 540, 780, [](Canvas& c, int) { drawClassicPausePanel(c); }},
        {"btnGoOn0.png", 0, 0, 380, 110,
         [](Canvas& c, int) { drawPill(c, "RESUME", kGo, false, Icon::Play); }},
        {"btnRestart0.png", 0, 0, 380, 110,
         [](Canvas& c, int) { drawPill(c, "RESTART", kPlay, false, Icon::RotateRight); }},
        {"btnMenu0.png", 0, 0, 380, 110,
         [](Canvas& c, int) { drawPill(c, "MENU", kMenu, false, Icon::Apps); }},
        {"btnButton0.png", 0, 0, 240, 104,
         [](Canvas& c, int) { drawPill(c, "BUTTONS", kChoice, false, Icon::Buttons); }},
        {"btnButton0_hi.png", 0, 0, 240, 104,
         [](Canvas& c, int) { drawPill(c, "BUTTONS", kChoice, true, Icon::Buttons); }},
        {"btnTouch0.png", 0, 0, 240, 104,
         [](Canvas& c, int) { drawPill(c, "TOUCH", kChoice, false, Icon::Hand); }},
        {"btnTouch0_hi.png", 0, 0, 240, 104,
         [](Canvas& c, int) { drawPill(c, "TOUCH", kChoice, true, Icon::Hand); }},

        // Result screen
        {"resultBg.png", 0, 0, 460, 200, [](Canvas& c, int) { drawResultBox(c); }},
        {"newRecord.png", 0, 0, 320, 80,
         [](Canvas& c, int) { drawRibbon(c, "NEW RECORD!", kGold); }},
        {"btnWriteReview0.png", 0, 0, 380, 110,
         [](Canvas& c, int) { drawPill(c, "RATE US", kReview, false, Icon::Star); }},

        // The keyboard focus marker, one corner
        {"focusCorner.png", 0, 0, 36, 36, [](Canvas& c, int) { drawFocusCorner(c); }},

        // Tutorials
        {"help_btnBack.png", 0, 0, 72, 72,
         [](Canvas& c, int) { drawRoundButton(c, Icon::Back, "BACK", kNav); }},
        {"tutorial0.png", 0, 0, 400, 90, [](Canvas& c, int) { drawSign(c, "HOW TO PLAY"); }},
        {"help_mask.png", 0, 0, 640, 1136, [](Canvas& c, int) { drawHelpMask(c); }},
        {"help_drag_mode_bg0.png", 0, 0, 560, 260, [](Canvas& c, int) { drawDragHelp(c); }},
        {"help_drop_mode_bg0.png", 0, 0, 560, 260, [](Canvas& c, int) { drawDropHelp(c); }},
        {"help_hexagon_mode_bg0.png", 0, 0, 560, 260, [](Canvas& c, int) { drawHexagonHelp(c); }},
        {"help_classic_mode_bg%d0.png", 0, 3, 560, 640, drawClassicHelpPage},
        {"help_classic_mode_circle.png", 0, 0, 36, 36,
         [](Canvas& c, int) { drawPageDot(c, false); }},
        {"help_classic_mode_circle_sel.png", 0, 0, 36, 36,
         [](Canvas& c, int) { drawPageDot(c, true); }},
        {"help_touch_clear_mode_board0.png", 0, 0, kDragBoardSide, kDragBoardSide,
         [](Canvas& c, int) { drawTouchClearHelpBoard(c); }},
        {"help_touch_clear_mode_bg%d0.png", 0, 1, 560, 250, drawTouchClearHelp},
        {"help_touch_clear_mode_circle.png", 0, 0, 36, 36,
         [](Canvas& c, int) { drawPageDot(c, false); }},
        {"help_touch_clear_mode_circle_sel.png", 0, 0, 36, 36,
         [](Canvas& c, int) { drawPageDot(c, true); }},

        // Classic mode
        {"bgClassicMode.png", 0, 0, kClassicWidth, kClassicHeight,
         [](Canvas& c, int) { drawClassicWell(c); }},
        {"cellClassicMode%d.png", 0, 9, kClassicCell, kClassicCell, drawClassicCell},
        // The pieces' own node picture, under their cells: nothing to see.
        {"cellQuarvos.png", 0, 0, 4, 4, blank},
        {"classic_orbit.png", 0, 0, kClassicCell, kClassicHeight - 2 * kClassicBorder,
         [](Canvas& c, int) { drawClassicOrbit(c); }},
        {"classic_effect%d.png", 0, kClassicEffectFrames - 1, kClassicWidth, 80,
         drawClassicRowEffect},
        {"classic_speed_board.png", 0, 0, 84, 320,
         [](Canvas& c, int) { drawClassicSpeedBoard(c); }},
        {"classic_speed_bar.png", 0, 0, 60, 296, [](Canvas& c, int) { drawClassicSpeedBar(c); }},
        {"classic_next.png", 0, 0, 142, 460, [](Canvas& c, int) { drawClassicNext(c); }},
        {"btnLeft.png", 0, 0, 159, 160,
         [](Canvas& c, int) { drawSquareButton(c, Icon::Left, kControl, kControlSide); }},
        {"btnRight.png", 0, 0, 159, 160,
         [](Canvas& c, int) { drawSquareButton(c, Icon::Right, kControl, kControlSide); }},
        {"btnDown.png", 0, 0, 159, 160,
         [](Canvas& c, int) { drawSquareButton(c, Icon::Down, kControl, kControlSide); }},
        {"btnRotate.png", 0, 0, 159, 160,
         [](Canvas& c, int) { drawSquareButton(c, Icon::RotateRight, kPlay, kControlSide); }},
        {"classic_option_board0.png", 0, 0, 560, 720,
         [](Canvas& c, int) { drawClassicOptionBoard(c); }},
        {"classic_option_btnBack.png", 0, 0, 72, 72,
         [](Canvas& c, int) { drawRoundButton(c, Icon::Back, "BACK", kNav); }},
        {"classic_option_btnLeft0.png", 0, 0, 240, 104,
         [](Canvas& c, int) { drawPill(c, "LEFT", kChoice, false, Icon::RotateLeft); }},
        {"classic_option_btnLeft0_hi.png", 0, 0, 240, 104,
         [](Canvas& c, int) { drawPill(c, "LEFT", kChoice, true, Icon::RotateLeft); }},
        {"classic_option_btnRight0.png", 0, 0, 240, 104,
         [](Canvas& c, int) { drawPill(c, "RIGHT", kChoice, false, Icon::RotateRight); }},
        {"classic_option_btnRight0_hi.png", 0, 0, 240, 104,
         [](Canvas& c, int) { drawPill(c, "RIGHT", kChoice, true, Icon::RotateRight); }},
        {"option0.png", 0, 0, 360, 90, [](Canvas& c, int) { drawSign(c, "OPTIONS"); }},

        // Drag mode (its board, frame and cells also serve Touch-clear; the cells serve Drop)
        {"bgDragMode.png", 0, 0, kDragBoardSide, kDragBoardSide,
         [](Canvas& c, int) { drawDragBoard(c); }},
        {"DragModeFrame.png", 0, 0, kDragBoardSide, kDragBoardSide,
         [](Canvas& c, int) { drawDragFrame(c); }},
        {"cellDragMode%d.png", 0, 7, 60, 60, drawDragCell},
        {"cellDragMode%d.png", 11, 17, 60, 60, drawDragCell},
        {"cellDragMode%d.png", 20, 24, 60, 60, drawDragCell},
        {"cellDragMode.png", 0, 0, 60, 60, drawClearFlash},
        {"cursorTouchClear.png", 0, 0, 76, 76, drawCellCursor},
        {"noSpace0.png", 0, 0, 520, 120,
         [](Canvas& c, int) { drawRibbon(c, "NO MORE SPACE!", kAlarm); }},

        // Hexagon mode
        {"bgHexagonMode.png", 0, 0, kHexBoardWidth, kHexBoardHeight,
         [](Canvas& c, int) { drawHexagonBoard(c); }},
        {"HexagonModeFrame.png", 0, 0, kHexBoardWidth, kHexBoardHeight,
         [](Canvas& c, int) { drawHexagonFrame(c); }},
        {"cellHexagonMode%d.png", 0, 7, kHexCellW, kHexCellH, drawHexagonCell},
        {"cellHexagonMode%d.png", 12, 17, kHexCellW, kHexCellH, drawHexagonCell},
        {"cellHexagonMode%d.png", 20, 24, kHexCellW, kHexCellH, drawHexagonCell},
        {"cellHexagonMode.png", 0, 0, kHexCellW, kHexCellH, drawClearFlash},

        // Drop mode
        {"bgDropMode.png", 0, 0, kDropBoardWidth, kDropBoardHeight,
         [](Canvas& c, int) { drawDropBoard(c); }},
        {"DropModeFrame.png", 0, 0, kDropBoardWidth, kDropBoardHeight,
         [](Canvas& c, int) { drawDropFrame(c); }},

        // Touch-clear level intro and clear effect
        {"level0.png", 0, 0, 200, 90,
         [](Canvas& c, int) { drawWord(c, "LEVEL", kWhite, kTextCyan); }},
        {"goal0.png", 0, 0, 150, 60, [](Canvas& c, int) { drawWord(c, "GOAL", kWhite, kSun); }},
        {"level_%d.png", 0, 9, 80, 100,
         [](Canvas& c, int d) { drawWord(c, digits(d), kWhite, kTextCyan); }},
        {"score_%d.png", 0, 9, 40, 56,
         [](Canvas& c, int d) { drawWord(c, digits(d), hex(0xfff27a), kTextGold); }},
        {"clear0.png", 0, 0, 300, 120,
         [](Canvas& c, int) { drawWord(c, "CLEAR!", hex(0xfff27a), kOrange); }},
        {"clear_light.png", 0, 0, 400, 400, [](Canvas& c, int) { drawClearLight(c); }},

        // Particle textures (named by the particle files)
        {"particle_dot.png", 0, 0, 32, 32, [](Canvas& c, int) { drawParticleDot(c); }},
        {"particle_star.png", 0, 0, 48, 48, [](Canvas& c, int) { drawParticleStar(c); }},
    };
    return table;
}

std::string pictureName(const PictureRow& row, int n) {
    std::string name = row.name;
    const auto at = name.find("%d");
    if (at != std::string::npos) name.replace(at, 2, std::to_string(n));
    return name;
}

} // namespace assetgen
