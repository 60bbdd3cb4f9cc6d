/*
 * Holds one row for each picture or numbered run of pictures: a name pattern, an index range, a
 * size in units and the function that draws it. The generator walks the rows from first to last,
 * both included, asks isCaptioned whether a row needs a copy per language, and lets pictureName
 * turn the pattern into each file's name. The drawing functions run later, on several threads,
 * each with its own canvas. Captions are looked up with tr while drawing, so the caption language
 * has to be set on that thread before a row's function is called.
 */
#include "Pictures.h"

#include "Boards.h"
#include "Cells.h"
#include "Draw.h"
#include "Effects.h"
#include "Palette.h"
#include "Scenery.h"
#include "Tutorials.h"
#include "Widgets.h"
#include "app/Language.h"

namespace assetgen {

namespace {

// Button colours by role.
constexpr Rgba kPlay = hex(0xff8c1a);
// Has to stand above kContinue, which copies it: a new value here recolours both the resume and
// the continue pill. hex splits it into channels of 0..1 at compile time, so 0x2e, 0xae, 0x4f
// become about 0.18, 0.68, 0.31.
constexpr Rgba kGo = hex(0x2eae4f);
// Continue goes on with a game: the go colour of the pause popup's resume, beside Start's play.
constexpr Rgba kContinue = kGo;
// The same blue as kControl and kDropMode, but written out for each role, so a change to one
// leaves the other two as they are.
constexpr Rgba kMenu = hex(0x1e88e5);
// Shared by the result screen's RATE US pill and the title screen's MORE button; the title's own
// RATE button takes kPlay instead.
constexpr Rgba kReview = hex(0x8e5bd6);
// Both states of the sound and music buttons use this colour. The off pictures differ by their
// icon and by the extra true passed to drawRoundButton, so the two states of a pair stay in step
// when it changes.
constexpr Rgba kSwitch = hex(0x1a9bc9);
// Equal to the palette's kLeaf by value only; a change of the leaves does not reach the home,
// help, options and back buttons.
constexpr Rgba kNav = hex(0x2e9b4f);
// For pills that come in pairs of alternatives, BUTTONS or TOUCH and LEFT or RIGHT. The plain and
// the "_hi" picture of each take this same colour and differ only in the flag given to drawPill.
constexpr Rgba kChoice = hex(0x13a89e);
// Covers left, right and down. The rotate button takes kPlay, so it stands apart from the three
// that move a piece.
constexpr Rgba kControl = hex(0x1e88e5);
// The first of four mode colours, used by the mode selection pills. It matches kGo but is not tied
// to it, unlike kContinue.
constexpr Rgba kDragMode = hex(0x2eae4f);
constexpr Rgba kDropMode = hex(0x1e88e5);
constexpr Rgba kTouchMode = hex(0xc2449a);
constexpr Rgba kHexMode = hex(0xf08a24);
// Used by the NO MORE SPACE! ribbon, while the NEW RECORD! ribbon, drawn by the same function,
// takes kGold.
constexpr Rgba kAlarm = hex(0xe8413c);
constexpr Rgba kGold = hex(0xf5b21b);

// The visible part of the Classic and Drop control buttons inside their 159 x 160 pictures:
// small enough that the Drop screen's two buttons 110 units apart do not overlap.
constexpr double kControlSide = 106;

// Leaves the canvas as it was created. The workers call a row's drawing function without checking
// it, so a picture with nothing on it still needs something to call.
void blank(Canvas&, int) {}

// Plain decimal text without padding, so the width varies: numberSpeed9 passes 9 + 1 and gets the
// two characters "10", while the level and score digits pass 0..9 and get one.
std::string digits(int n) {
    return std::to_string(n);
}

} // namespace

// Built once, on the first call, and never changed after that, so the picture jobs can keep
// pointers to its rows while the threads run. Two jobs may call the same function at once, for
// example for two scales, so a drawing function must not write to shared state. No two rows may
// yield the same file name, or two threads could write one file. A pattern may be repeated to
// leave gaps: cellDragMode has 0..7, 11..17 and 20..24, so no picture exists for 8 to 10. Row
// order is also the order of the manifest's picture entries.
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
        {"Main_Rate%l.png", 0, 0, 92, 92,
         [](Canvas& c, int) { drawRoundButton(c, Icon::Star, tr("RATE"), kPlay); }},
        {"Main_Sound off%l.png", 0, 0, 92, 92,
         [](Canvas& c, int) { drawRoundButton(c, Icon::SoundOff, tr("SOUND"), kSwitch, true); }},
        {"Main_Sound On%l.png", 0, 0, 92, 92,
         [](Canvas& c, int) { drawRoundButton(c, Icon::SoundOn, tr("SOUND"), kSwitch); }},
        {"Main_More Apps%l.png", 0, 0, 92, 92,
         [](Canvas& c, int) { drawRoundButton(c, Icon::Apps, tr("MORE"), kReview); }},
        {"Main_Play%l.png", 0, 0, 320, 130,
         [](Canvas& c, int) { drawPill(c, tr("PLAY"), kPlay, false, Icon::Play); }},
        {"ads.png", 0, 0, 640, 100, [](Canvas& c, int) { drawAdPlaceholder(c); }},

        // Mode selection
        {"bg.png", 0, 0, 640, 1136, [](Canvas& c, int) { drawGameBackground(c); }},
        {"btnDragMode%l.png", 0, 0, 440, 130,
         [](Canvas& c, int) { drawPill(c, tr("DRAG"), kDragMode, false, Icon::None, 1); }},
        {"btnDropMode%l.png", 0, 0, 440, 130,
         [](Canvas& c, int) { drawPill(c, tr("DROP"), kDropMode, false, Icon::None, 2); }},
        {"btnTouchClearMode%l.png", 0, 0, 440, 130,
         [](Canvas& c, int) { drawPill(c, tr("TOUCH CLEAR"), kTouchMode, false, Icon::None, 3); }},
        {"btnHexagonMode%l.png", 0, 0, 440, 130,
         [](Canvas& c, int) { drawPill(c, tr("HEXAGON"), kHexMode, false, Icon::None, 4); }},
        {"btnMain_Home%l.png", 0, 0, 92, 92,
         [](Canvas& c, int) { drawRoundButton(c, Icon::Home, tr("HOME"), kNav); }},

        // Start screen
        {"title%d%l.png", 1, 4, 500, 140,
         [](Canvas& c, int mode) {
             // Indexed by the mode number from the file name, which starts at 1, so entry 0 is a
             // filler: title2 reads names[2], "DROP". A wider range in this row needs more names
             // here, as the index is not checked. The array is static and filled once, so it holds
             // the untranslated texts, only marked by N_.
             static const char* const names[] = {"", N_("DRAG"), N_("DROP"), N_("TOUCH CLEAR"),
                                                 N_("HEXAGON")};
             // Translation has to wait until here: this runs once per picture, language and scale,
             // whereas a text translated in the array would stay in the language of the first
             // call.
             drawSign(c, tr(names[mode]));
         }},
        {"btnStartEffects%d.png", 0, kStartEffectFrames - 1, 380, 210, drawStartEffect},
        {"btnStart%L.png", 0, 0, 300, 130,
         [](Canvas& c, int) { drawPill(c, tr("START"), kPlay, false, Icon::Play); }},
        {"btnStart%L_hi.png", 0, 0, 300, 130,
         [](Canvas& c, int) { drawPill(c, tr("START"), kPlay, true, Icon::Play); }},
        {"btnContinue%L.png", 0, 0, 300, 100,
         [](Canvas& c, int) { drawPill(c, tr("CONTINUE"), kContinue, false, Icon::Play); }},
        {"btnContinue%L_hi.png", 0, 0, 300, 100,
         [](Canvas& c, int) { drawPill(c, tr("CONTINUE"), kContinue, true, Icon::Play); }},
        {"btnMusicOn%L.png", 0, 0, 100, 100,
         [](Canvas& c, int) { drawRoundButton(c, Icon::MusicOn, tr("MUSIC"), kSwitch); }},
        {"btnMusicOff%L.png", 0, 0, 100, 100,
         [](Canvas& c, int) { drawRoundButton(c, Icon::MusicOff, tr("MUSIC"), kSwitch, true); }},
        {"btnSoundOn%L.png", 0, 0, 100, 100,
         [](Canvas& c, int) { drawRoundButton(c, Icon::SoundOn, tr("SOUND"), kSwitch); }},
        {"btnSoundOff%L.png", 0, 0, 100, 100,
         [](Canvas& c, int) { drawRoundButton(c, Icon::SoundOff, tr("SOUND"), kSwitch, true); }},
        {"btnHelp%L.png", 0, 0, 100, 100,
         [](Canvas& c, int) { drawRoundButton(c, Icon::Help, tr("HELP"), kNav); }},
        {"btnHome%L.png", 0, 0, 100, 100,
         [](Canvas& c, int) { drawRoundButton(c, Icon::Home, tr("HOME"), kNav); }},
        {"btnSettings%L.png", 0, 0, 100, 100,
         [](Canvas& c, int) { drawRoundButton(c, Icon::Settings, tr("OPTIONS"), kNav); }},
        {"classic_speed%l.png", 0, 0, 360, 90, [](Canvas& c, int) { drawSign(c, tr("SPEED")); }},
        {"boardSpeedEffects%d.png", 0, kSpeedBoardFrames - 1, 140, 140, drawSpeedBoardEffect},
        // numberSpeed0 stands for speed 1, numberSpeed9 for speed 10.
        {"numberSpeed%d.png", 0, 9, 100, 100,
         [](Canvas& c, int i) { drawWord(c, digits(i + 1), kWhite, kSun); }},

        // In-game header
        {"btnPause%L.png", 0, 0, 80, 80,
         [](Canvas& c, int) { drawRoundButton(c, Icon::Pause, tr("PAUSE"), kPlay); }},
        {"scoreBg.png", 0, 0, 260, 64, [](Canvas& c, int) { drawScoreBox(c); }},

        // Pause popup
        {"pauseBg%L.png", 0, 0, 540, 620, [](Canvas& c, int) { drawPausePanel(c); }},
        {"pauseBoard%L.png", 0, 0, 540, 780, [](Canvas& c, int) { drawClassicPausePanel(c); }},
        {"btnGoOn%l.png", 0, 0, 380, 110,
         [](Canvas& c, int) { drawPill(c, tr("RESUME"), kGo, false, Icon::Play); }},
        {"btnRestart%l.png", 0, 0, 380, 110,
         [](Canvas& c, int) { drawPill(c, tr("RESTART"), kPlay, false, Icon::RotateRight); }},
        {"btnMenu%l.png", 0, 0, 380, 110,
         [](Canvas& c, int) { drawPill(c, tr("MENU"), kMenu, false, Icon::Apps); }},
        {"btnButton%l.png", 0, 0, 240, 104,
         [](Canvas& c, int) { drawPill(c, tr("BUTTONS"), kChoice, false, Icon::Buttons); }},
        {"btnButton%l_hi.png", 0, 0, 240, 104,
         [](Canvas& c, int) { drawPill(c, tr("BUTTONS"), kChoice, true, Icon::Buttons); }},
        {"btnTouch%l.png", 0, 0, 240, 104,
         [](Canvas& c, int) { drawPill(c, tr("TOUCH"), kChoice, false, Icon::Hand); }},
        {"btnTouch%l_hi.png", 0, 0, 240, 104,
         [](Canvas& c, int) { drawPill(c, tr("TOUCH"), kChoice, true, Icon::Hand); }},

        // Result screen
        {"resultBg.png", 0, 0, 460, 200, [](Canvas& c, int) { drawResultBox(c); }},
        {"newRecord%L.png", 0, 0, 320, 80,
         [](Canvas& c, int) { drawRibbon(c, tr("NEW RECORD!"), kGold); }},
        {"btnWriteReview%l.png", 0, 0, 380, 110,
         [](Canvas& c, int) { drawPill(c, tr("RATE US"), kReview, false, Icon::Star); }},

        // The keyboard focus marker, one corner
        {"focusCorner.png", 0, 0, 36, 36, [](Canvas& c, int) { drawFocusCorner(c); }},

        // Tutorials
        {"help_btnBack%L.png", 0, 0, 72, 72,
         [](Canvas& c, int) { drawRoundButton(c, Icon::Back, tr("BACK"), kNav); }},
        {"tutorial%l.png", 0, 0, 400, 90, [](Canvas& c, int) { drawSign(c, tr("HOW TO PLAY")); }},
        {"help_mask.png", 0, 0, 640, 1136, [](Canvas& c, int) { drawHelpMask(c); }},
        {"help_drag_mode_bg%l.png", 0, 0, 560, 260, [](Canvas& c, int) { drawDragHelp(c); }},
        {"help_drop_mode_bg%l.png", 0, 0, 560, 260, [](Canvas& c, int) { drawDropHelp(c); }},
        {"help_hexagon_mode_bg%l.png", 0, 0, 560, 260, [](Canvas& c, int) { drawHexagonHelp(c); }},
        {"help_classic_mode_bg%d%l.png", 0, 3, 560, 640, drawClassicHelpPage},
        {"help_classic_mode_circle.png", 0, 0, 36, 36,
         [](Canvas& c, int) { drawPageDot(c, false); }},
        {"help_classic_mode_circle_sel.png", 0, 0, 36, 36,
         [](Canvas& c, int) { drawPageDot(c, true); }},
        {"help_touch_clear_mode_board0.png", 0, 0, kDragBoardSide, kDragBoardSide,
         [](Canvas& c, int) { drawTouchClearHelpBoard(c); }},
        {"help_touch_clear_mode_bg%d%l.png", 0, 1, 560, 250, drawTouchClearHelp},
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
        {"classic_next%L.png", 0, 0, 142, 460, [](Canvas& c, int) { drawClassicNext(c); }},
        {"btnLeft.png", 0, 0, 159, 160,
         [](Canvas& c, int) { drawSquareButton(c, Icon::Left, kControl, kControlSide); }},
        {"btnRight.png", 0, 0, 159, 160,
         [](Canvas& c, int) { drawSquareButton(c, Icon::Right, kControl, kControlSide); }},
        {"btnDown.png", 0, 0, 159, 160,
         [](Canvas& c, int) { drawSquareButton(c, Icon::Down, kControl, kControlSide); }},
        {"btnRotate.png", 0, 0, 159, 160,
         [](Canvas& c, int) { drawSquareButton(c, Icon::RotateRight, kPlay, kControlSide); }},
        {"classic_option_board%l.png", 0, 0, 560, 720,
         [](Canvas& c, int) { drawClassicOptionBoard(c); }},
        {"classic_option_btnBack%L.png", 0, 0, 72, 72,
         [](Canvas& c, int) { drawRoundButton(c, Icon::Back, tr("BACK"), kNav); }},
        {"classic_option_btnLeft%l.png", 0, 0, 240, 104,
         [](Canvas& c, int) { drawPill(c, tr("LEFT"), kChoice, false, Icon::RotateLeft); }},
        {"classic_option_btnLeft%l_hi.png", 0, 0, 240, 104,
         [](Canvas& c, int) { drawPill(c, tr("LEFT"), kChoice, true, Icon::RotateLeft); }},
        {"classic_option_btnRight%l.png", 0, 0, 240, 104,
         [](Canvas& c, int) { drawPill(c, tr("RIGHT"), kChoice, false, Icon::RotateRight); }},
        {"classic_option_btnRight%l_hi.png", 0, 0, 240, 104,
         [](Canvas& c, int) { drawPill(c, tr("RIGHT"), kChoice, true, Icon::RotateRight); }},
        {"option%l.png", 0, 0, 360, 90, [](Canvas& c, int) { drawSign(c, tr("OPTIONS")); }},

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
        {"noSpace%l.png", 0, 0, 520, 120,
         [](Canvas& c, int) { drawRibbon(c, tr("NO MORE SPACE!"), kAlarm); }},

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
        {"level%l.png", 0, 0, 200, 90,
         [](Canvas& c, int) { drawWord(c, tr("LEVEL"), kWhite, kTextCyan); }},
        {"goal%l.png", 0, 0, 150, 60,
         [](Canvas& c, int) { drawWord(c, tr("GOAL"), kWhite, kSun); }},
        {"level_%d.png", 0, 9, 80, 100,
         [](Canvas& c, int d) { drawWord(c, digits(d), kWhite, kTextCyan); }},
        {"score_%d.png", 0, 9, 40, 56,
         [](Canvas& c, int d) { drawWord(c, digits(d), hex(0xfff27a), kTextGold); }},
        {"clear%l.png", 0, 0, 300, 120,
         [](Canvas& c, int) { drawWord(c, tr("CLEAR!"), hex(0xfff27a), kOrange); }},
        {"clear_light.png", 0, 0, 400, 400, [](Canvas& c, int) { drawClearLight(c); }},

        // Particle textures (named by the particle files)
        {"particle_dot.png", 0, 0, 32, 32, [](Canvas& c, int) { drawParticleDot(c); }},
        {"particle_star.png", 0, 0, 48, 48, [](Canvas& c, int) { drawParticleStar(c); }},
    };
    return table;
}

// Looks at the pattern, not at a finished name, where the marks are already gone. "%d" does not
// count, so "numberSpeed%d.png" is drawn for language 0 alone. A row whose drawing calls tr
// therefore needs one of the two marks, or its caption exists in the first language only.
bool isCaptioned(const PictureRow& row) {
    const std::string name = row.name;
    return name.find("%l") != std::string::npos || name.find("%L") != std::string::npos;
}

// Fills in the marks of a row's pattern. With n = 3 and language 1, "title%d%l.png" gives
// "title31.png". The two numbers stand side by side with nothing between them, so such a row has
// to keep n to one digit: n = 1 with language 11 and n = 11 with language 1 would both give
// "title111.png".
std::string pictureName(const PictureRow& row, int n, int language) {
    // A copy, because the row belongs to the shared table and its pattern is needed again for the
    // next number and language.
    std::string name = row.name;
    // Replaces the first occurrence only and does nothing when the mark is absent, so every row
    // can go through all three calls below. The 2 is the length of a mark; a longer one would
    // leave its tail in the name.
    auto put = [&name](const char* mark, const std::string& text) {
        const auto at = name.find(mark);
        if (at != std::string::npos) name.replace(at, 2, text);
    };
    put("%d", std::to_string(n));
    // This form writes a number for the first language too: "Main_Play%l.png" becomes
    // "Main_Play0.png".
    put("%l", std::to_string(language));
    // This form leaves no trace for language 0 and otherwise adds a dot and the code, in the
    // middle of the name if the mark is there: "btnStart%L_hi.png" gives "btnStart_hi.png", then
    // "btnStart.xx_hi.png" for a code xx. The text is built even when the pattern has no "%L", so
    // language has to be a valid index into kLanguageCodes for every row; the lookup is not
    // checked.
    put("%L",
        language == 0 ? "" : "." + std::string(kLanguageCodes[static_cast<std::size_t>(language)]));
    return name;
}

} // namespace assetgen
