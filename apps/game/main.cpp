#include <cstdio>
int main() { std::puts("game: launcher not built yet"); return 0; }
