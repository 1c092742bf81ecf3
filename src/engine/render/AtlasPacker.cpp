#include "engine/render/AtlasPacker.h"

namespace engine {

bool AtlasPacker::Add(int width, int height, Place& place) {
    const int w = width + 2 * padding;
    const int h = height + 2 * padding;
    if (width <= 0 || height <= 0 || w > pageSize || h > pageSize) return false;
    if (pages == 0) pages = 1;
    // A picture goes on the first shelf that is tall enough without wasting more than half of it.
    for (Shelf& shelf : shelves) {
        if (h <= shelf.height && h * 2 >= shelf.height && shelf.usedWidth + w <= pageSize) {
            place = {pages - 1, shelf.usedWidth + padding, shelf.y + padding};
            shelf.usedWidth += w;
            return true;
        }
    }
    const int top = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
    if (top + h > pageSize) {
        ++pages;
        shelves.clear();
        return Add(width, height, place);
    }
    shelves.push_back({top, h, w});
    place = {pages - 1, padding, top + padding};
    return true;
}

}  // namespace engine
