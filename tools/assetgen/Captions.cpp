/*
 * Loads the catalog and optional font of each caption language, then switches between them by
 * language number. The loading comes first, as switching looks up both in the filled tables.
 */
#include "Captions.h"

#include "Draw.h"
#include "app/Language.h"

#include <fstream>
#include <iterator>

namespace assetgen {

namespace fs = std::filesystem;

std::string loadCaptionLanguages(const fs::path& assets, CaptionLanguages& out) {
    out = {};
    out.catalogs.resize(kLanguageCodes.size());
    out.fonts.assign(kLanguageCodes.size(), -1);
    // Number 0 is English, whose texts are in the code, so it keeps an empty catalog and font -1.
    // An error returns at once and leaves the later languages unloaded.
    for (std::size_t l = 1; l < kLanguageCodes.size(); ++l) {
        const std::string code(kLanguageCodes[l]);
        const std::string catalogFile = "locale/" + code + ".mo";
        std::ifstream in(assets / catalogFile, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        auto catalog = qe::MessageCatalog::parse(bytes);
        if (!catalog) return "cannot read the catalog " + catalogFile;
        out.catalogs[l] = std::move(*catalog);
        out.files.push_back(catalogFile);
        const std::string fontFile = "fonts/font-" + code + ".otf";
        // A missing font file is no error: the language keeps -1, the game font.
        if (!fs::exists(assets / fontFile)) continue;
        out.fonts[l] = loadCaptionFont((assets / fontFile).string());
        if (out.fonts[l] < 0) return "cannot load the font " + fontFile;
        out.files.push_back(fontFile);
    }
    return {};
}

void useCaptionLanguage(const CaptionLanguages& languages, int language) {
    const auto l = static_cast<std::size_t>(language);
    setCaptionLanguage(l ? &languages.catalogs[l] : nullptr, l ? languages.fonts[l] : -1);
}

} // namespace assetgen
