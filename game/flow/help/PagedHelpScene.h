#pragma once
// A tutorial of several pages side by side that the player swipes through (a swipe of more than
// a third of the screen goes one page on or back) or picks by tapping its dot; a marker sits on
// the dot of the page shown.

#include "flow/help/HelpScene.h"

#include <string>

namespace qe {
class Layer;
class Menu;
class Ref;
class Sprite;
struct Touch;
} // namespace qe

class PagedHelpScene : public HelpScene {
public:
    // A page dot: shows the page of its tag.
    void onClickButton(qe::Ref* item);
    // Puts pageMark on the dot of `page` and slides pageLayer to that page in 0.25 s.
    void showCircle();

    // Holds the pages, page p at kPagePitch * W * p.
    qe::Layer* pageLayer = nullptr;
    int page = 0;
    qe::Sprite* pageMark = nullptr;
    // Where the swipe began (real x) and where pageLayer stood then.
    float touchStartX = 0;
    float layerStartX = 0;

protected:
    // Dots at design columns firstDot + spacing * p.
    PagedHelpScene(int pages, float firstDot, float spacing);
    // The swipe listener (one touch at a time, swallowed).
    void addSwipeListener();
    // pageLayer at (0, 0), added at z 0.
    void addPageLayer();
    // The dot of page p (tag p) in the back button's menu, at real height y.
    void addDot(qe::Menu* menu, const std::string& stem, int p, float y);
    // pageMark on the first dot.
    void addPageMark(const std::string& stem, float y);

private:
    template <class Screen> friend void listenToTouches(Screen*);
    bool onTouchBegan(const qe::Touch& touch);
    void onTouchMoved(const qe::Touch& touch);
    void onTouchEnded(const qe::Touch& touch);

    int pageCount;
    float firstDotX; // design columns
    float dotSpacing;
};
