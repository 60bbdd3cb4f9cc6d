// icongen: draws the game's icon theme, window icon and web page icons from the logo's art (see
// Icons.h).
//
//   icongen --out DIR --app-id ID --window-icon FILE.png --web DIR --font FILE.ttf

#include "Draw.h"
#include "Icons.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    std::string out, appId, windowIcon, web, font;
    bool understood = argc == 11;
    for (int i = 1; understood && i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        std::string* value = option == "--out"           ? &out
                             : option == "--app-id"      ? &appId
                             : option == "--window-icon" ? &windowIcon
                             : option == "--web"         ? &web
                             : option == "--font"        ? &font
                                                         : nullptr;
        if (value)
            *value = argv[i + 1];
        else
            understood = false;
    }
    if (!understood || out.empty() || appId.empty() || windowIcon.empty() || web.empty() ||
        font.empty()) {
        std::fprintf(stderr, "usage: icongen --out DIR --app-id ID --window-icon FILE.png --web "
                             "DIR --font FILE\n");
        return 2;
    }
    if (!assetgen::loadFont(font)) {
        std::fprintf(stderr, "icongen: cannot load the font %s\n", font.c_str());
        return 1;
    }
    const bool ok = assetgen::writeIcons(out, appId, windowIcon) && assetgen::writeWebIcons(web);
    assetgen::unloadFont();
    return ok ? 0 : 1;
}
