#pragma once
// A perfect maze on a square grid, carved by a random walk that backs up from dead ends, so every cell
// is reached by exactly one way: the walls the navigation and visibility benchmarks build their mazes
// of.
#include <vector>

namespace Bench {

struct GridMaze {
    int cells = 0;  // along each side
    // Whether the wall east of, and north of, cell z * cells + x stands.
    std::vector<bool> east, north;
};

// pick(n) gives a random index from 0 to n - 1.
template <class Pick>
GridMaze CarveGridMaze(int cells, Pick pick) {
    GridMaze maze{cells, std::vector<bool>(cells * cells, true), std::vector<bool>(cells * cells, true)};
    std::vector<bool> seen(cells * cells, false);
    std::vector<int> stack = {0};
    seen[0] = true;
    while (!stack.empty()) {
        const int c = stack.back(), x = c % cells, z = c / cells;
        int options[4], n = 0;
        if (x > 0 && !seen[c - 1]) options[n++] = c - 1;
        if (x + 1 < cells && !seen[c + 1]) options[n++] = c + 1;
        if (z > 0 && !seen[c - cells]) options[n++] = c - cells;
        if (z + 1 < cells && !seen[c + cells]) options[n++] = c + cells;
        if (n == 0) {
            stack.pop_back();
            continue;
        }
        const int next = options[pick(n)];
        if (next == c + 1) maze.east[c] = false;
        if (next == c - 1) maze.east[next] = false;
        if (next == c + cells) maze.north[c] = false;
        if (next == c - cells) maze.north[next] = false;
        seen[next] = true;
        stack.push_back(next);
    }
    return maze;
}

}  // namespace Bench
