#pragma once
// Places rectangles on square pages shelf by shelf: rows as tall as their tallest picture, filled
// left to right, a new row below when a picture no longer fits, a new page when no row does. Pictures
// keep `padding` pixels of space on every side, so filtering never blends a neighbour in.
#include <vector>

namespace engine {

class AtlasPacker {
public:
    struct Place {
        int page = 0;
        int x = 0;  // pixels from the page's left
        int y = 0;  // pixels from the page's top
    };

    AtlasPacker(int pageSize, int padding) : pageSize(pageSize), padding(padding) {}

    // A place for width x height pixels; false for a picture larger than a page.
    bool Add(int width, int height, Place& place);
    int PageCount() const { return pages; }
    int PageSize() const { return pageSize; }

private:
    struct Shelf {
        int y;
        int height;
        int usedWidth;
    };

    int pageSize;
    int padding;
    int pages = 0;
    std::vector<Shelf> shelves;  // of the last page; earlier pages are full
};

}  // namespace engine
