#pragma once
// The languages the captions are drawn in: each one's catalog, read from the asset folder's
// locale/<code>.mo, and, for a script the game font lacks, its own font fonts/font-<code>.otf;
// both made by the build (po/CMakeLists.txt) before the pictures.

#include "engine/core/MessageCatalog.h"

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct CaptionLanguages {
    std::vector<qe::MessageCatalog> catalogs; // by language number; English's is empty
    std::vector<int> fonts;                   // loadCaptionFont numbers, -1 for the game font
    std::vector<std::string> files;           // the catalogs and fonts read, asset names
};

// Reads every language's catalog and font from the asset folder, after loadFont. Returns an
// empty text, or what could not be read.
std::string loadCaptionLanguages(const std::filesystem::path& assets, CaptionLanguages& out);
// Makes the calling thread draw its captions in that language (0: English).
void useCaptionLanguage(const CaptionLanguages& languages, int language);

} // namespace assetgen
