// Build step: renders the side-bar pictures at the common display scales and writes them as grey
// levels into a C++ header, so that the program shows them at start-up without painting them
// (the first text drawn loads the fonts, which costs more than the rest of the window).
// Usage: side_bar_render OUTPUT   (run with the offscreen platform)
#include <cstdio>
#include <fstream>
#include <sstream>

#include <QGuiApplication>

#include "side_bar_drawing.h"

namespace {

constexpr double kRatios[] = {1, 1.25, 1.5, 2, 3};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: side_bar_render OUTPUT\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    std::ostringstream out;
    out << "// Written by side_bar_render at build time from side_bar_drawing.cpp.\n"
           "#pragma once\n\n"
           "namespace prerendered {\n\n"
           "struct Picture {\n"
           "    double ratio;\n"
           "    int which;\n"
           "    int pixels;                // each way\n"
           "    const unsigned char* grey;  // pixels * pixels grey levels, row by row\n"
           "};\n\n";
    std::ostringstream table;
    int count = 0;
    for (const double ratio : kRatios) {
        for (int which = 0; which < kSideBarPictureCount; ++which) {
            const QImage picture = PaintSideBarPicture(which, ratio);
            out << "inline constexpr unsigned char kGrey" << count << "[] = {";
            for (int y = 0; y < picture.height(); ++y) {
                out << "\n   ";
                for (int x = 0; x < picture.width(); ++x) {
                    const QRgb pixel = picture.pixel(x, y);
                    // The pictures are black on white with grey edges; a colour would be lost.
                    if (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel)) {
                        std::fprintf(stderr, "side_bar_render: picture %d has colour at %d,%d\n",
                                     which, x, y);
                        return 1;
                    }
                    out << ' ' << qRed(pixel) << ',';
                }
            }
            out << "\n};\n";
            table << "    {" << ratio << ", " << which << ", " << picture.width() << ", kGrey"
                  << count << "},\n";
            ++count;
        }
    }
    out << "\ninline constexpr Picture kPictures[] = {\n"
        << table.str() << "};\n\n}  // namespace prerendered\n";
    std::ofstream file(argv[1], std::ios::binary);
    file << out.str();
    file.close();
    if (!file) {
        std::fprintf(stderr, "side_bar_render: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
