// The render cases of saved effect stacks, for a renderer run outside this program (the browser
// test): `write DIR` writes each case's SVG as DIR/NAME.svg and prints the names; `check DIR
// [NAME ...]` reads DIR/NAME.png for each, and for the cases named whose drawings were made
// elsewhere, and says what is wrong with it. Exit status 1 when anything is.

#include "FilterRenderCases.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

using velor::svg::render::CheckRendering;
using velor::svg::render::Image;
using velor::svg::render::RenderCases;

namespace {

bool ReadPng(const std::filesystem::path& file, Image& image, std::string& error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str())) {
        error = png.message;
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        error = png.message;
        png_image_free(&png);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const bool write = argc == 3 && std::string(argv[1]) == "write";
    if (!write && (argc < 3 || std::string(argv[1]) != "check")) {
        std::cerr << "usage: svg_filter_cases write DIR | check DIR [NAME ...]\n";
        return 2;
    }
    const std::filesystem::path dir = argv[2];
    bool failed = false;
    auto cases = RenderCases();
    for (int i = 3; i < argc; ++i)
        cases.push_back({argv[i], {}});
    for (const auto& c : cases) {
        if (write) {
            std::ofstream(dir / (c.name + ".svg")) << c.svg;
            std::cout << c.name << "\n";
            continue;
        }
        Image image;
        std::string error;
        if (!ReadPng(dir / (c.name + ".png"), image, error)) {
            std::cout << c.name << ": cannot read the rendering: " << error << "\n";
            failed = true;
            continue;
        }
        const auto problems = CheckRendering(c.name, image);
        for (const std::string& p : problems)
            std::cout << c.name << ": " << p << "\n";
        if (problems.empty())
            std::cout << c.name << ": as its rows say\n";
        failed = failed || !problems.empty();
    }
    return failed ? 1 : 0;
}
