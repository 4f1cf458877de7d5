// Checks that a PNG is a picture, not a blank: exits 1 when it cannot be read or holds one colour.

#include <cstdio>
#include <cstring>
#include <set>

#include <stb_image.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: image_check FILE.png\n");
        return 2;
    }
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(argv[1], &w, &h, &n, 4);
    if (!px) {
        std::fprintf(stderr, "image_check: cannot read %s\n", argv[1]);
        return 1;
    }
    std::set<unsigned> colours;
    for (long i = 0; i < static_cast<long>(w) * h && colours.size() < 1000; ++i) {
        unsigned c;
        std::memcpy(&c, px + i * 4, 4);
        colours.insert(c);
    }
    stbi_image_free(px);
    std::printf("%s: %dx%d, %s%zu colours\n", argv[1], w, h,
                colours.size() >= 1000 ? "at least " : "", colours.size());
    return colours.size() > 1 ? 0 : 1;
}
