// tests/extra/cli/ScreenshotCheck.cpp -- checks a screenshot the program wrote: a readable PNG of
// the expected size that shows a picture, not one flat colour (a blank or a lost frame).
//
//   screenshot_check FILE.png [WIDTHxHEIGHT] [MIN_COLOURS]
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

// Decodes the file to plain RGB, compares its size if one was given, then counts how often each
// colour occurs to judge whether there is a picture. The exit status is 2 for bad arguments, 1 for
// a file that fails a check and 0 for a pass.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: screenshot_check FILE.png [WIDTHxHEIGHT] [MIN_COLOURS]\n");
        return 2;
    }
    int wantWidth = 0, wantHeight = 0;
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &wantWidth, &wantHeight) != 2) {
        std::fprintf(stderr, "screenshot_check: bad size %s\n", argv[2]);
        return 2;
    }
    const long minColours = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 64;

    png_image image{};
    // libpng's simplified API wants the version set in a zeroed structure before the first call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, argv[1])) {
        std::fprintf(stderr, "screenshot_check: %s is not a readable PNG: %s\n", argv[1], image.message);
        return 1;
    }
    // The format must be chosen between the two read calls: PNG_IMAGE_SIZE uses it to work out the
    // buffer, here three bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        std::fprintf(stderr, "screenshot_check: cannot decode %s: %s\n", argv[1], image.message);
        return 1;
    }
    const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
    if (wantWidth > 0 && (width != wantWidth || height != wantHeight)) {
        std::fprintf(stderr, "screenshot_check: %s is %dx%d, expected %dx%d\n", argv[1], width, height, wantWidth,
                     wantHeight);
        return 1;
    }

    // Distinct colours, and how much of the picture the commonest one covers.
    std::unordered_map<unsigned, long> counts;
    // Packs each pixel into one key: red 1, green 2, blue 3 becomes 0x010203.
    for (std::size_t i = 0; i + 2 < pixels.size(); i += 3)
        ++counts[(unsigned(pixels[i]) << 16) | (unsigned(pixels[i + 1]) << 8) | pixels[i + 2]];
    long commonest = 0;
    for (const auto& entry : counts)
        if (entry.second > commonest) commonest = entry.second;
    const double share = static_cast<double>(commonest) / (static_cast<double>(width) * height);
    std::printf("%s: %dx%d, %zu colours, the commonest covers %.1f%%\n", argv[1], width, height, counts.size(),
                share * 100.0);
    // Either sign is enough: too few colours, or one colour on more than 90% of the pixels, such
    // as 950 of 1000.
    if (static_cast<long>(counts.size()) < minColours || share > 0.9) {
        std::fprintf(stderr, "screenshot_check: %s is (nearly) one flat colour\n", argv[1]);
        return 1;
    }
    return 0;
}
