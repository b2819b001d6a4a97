#include <cstdio>
int main() { std::fprintf(stderr, "miravel-convert: not built yet\n"); return 2; }
