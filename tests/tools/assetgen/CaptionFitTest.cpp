// Every caption fits its picture in every language: each captioned picture is drawn at 1x in
// each language with the generator's own drawing, and the ink of every text it draws (outline
// and shadow included) is measured against the picture. A translation may be made smaller than
// the English to fit, but not so small that it reads worse than half the English size.
#include "Canvas.h"
#include "Captions.h"
#include "Draw.h"
#include "Pictures.h"
#include "app/Language.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kAssets = QUARVOS_ASSET_DIR;

class CaptionFitTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(assetgen::loadFont((kAssets / "fonts/font.ttf").string()));
        languages = new assetgen::CaptionLanguages;
        ASSERT_EQ(assetgen::loadCaptionLanguages(kAssets, *languages), "");
    }
    static void TearDownTestSuite() {
        assetgen::unloadFont();
        delete languages;
    }
    // The texts picture n of the row draws in the language, in drawing order.
    static std::vector<assetgen::InkBox> inkOf(const assetgen::PictureRow& row, int n,
                                               int language) {
        std::vector<assetgen::InkBox> log;
        assetgen::Canvas canvas(row.width, row.height, 1);
        assetgen::useCaptionLanguage(*languages, language);
        assetgen::recordInk(&log);
        row.draw(canvas, n);
        assetgen::recordInk(nullptr);
        assetgen::useCaptionLanguage(*languages, 0);
        return log;
    }
    static assetgen::CaptionLanguages* languages;
};

assetgen::CaptionLanguages* CaptionFitTest::languages = nullptr;

TEST_F(CaptionFitTest, EveryCaptionFitsItsPictureInEveryLanguage) {
    // Antialiasing may lay a faint pixel on the edge.
    constexpr double kSlack = 1;
    int measured = 0;
    std::map<std::string, double> smallest; // language: the smallest size kept, against English
    for (const assetgen::PictureRow& row : assetgen::pictureTable()) {
        if (!assetgen::isCaptioned(row)) continue;
        for (int n = row.first; n <= row.last; ++n) {
            const std::vector<assetgen::InkBox> english = inkOf(row, n, 0);
            for (int l = 0; l < static_cast<int>(kLanguageCodes.size()); ++l) {
                const std::string code(kLanguageCodes[static_cast<std::size_t>(l)]);
                const std::string name = assetgen::pictureName(row, n, l);
                const std::vector<assetgen::InkBox> ink = inkOf(row, n, l);
                for (const assetgen::InkBox& box : ink) {
                    ++measured;
                    EXPECT_GE(box.left, -kSlack) << name << ": " << box.text;
                    EXPECT_GE(box.top, -kSlack) << name << ": " << box.text;
                    EXPECT_LE(box.right, row.width + kSlack) << name << ": " << box.text;
                    EXPECT_LE(box.bottom, row.height + kSlack) << name << ": " << box.text;
                }
                // Texts that correspond one to one (a paragraph may wrap into other lines):
                // none drawn at less than half the height the English one has.
                if (ink.size() != english.size()) continue;
                for (std::size_t i = 0; i < ink.size(); ++i) {
                    const double height = ink[i].bottom - ink[i].top;
                    const double englishHeight = english[i].bottom - english[i].top;
                    const double kept =
                        height / englishHeight * std::min(1.0, ink[i].shrink / english[i].shrink);
                    auto [it, fresh] = smallest.emplace(code, kept);
                    if (!fresh) it->second = std::min(it->second, kept);
                    EXPECT_GE(kept, 0.5) << name << ": " << ink[i].text;
                }
            }
        }
    }
    EXPECT_GT(measured, 13 * 50);
    for (const auto& [code, kept] : smallest)
        std::printf("%s: smallest caption %.0f %% of the English\n", code.c_str(), 100 * kept);
}

} // namespace
