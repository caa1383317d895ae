// Writes where every named control of the main window lies, in window
// coordinates, for the scripts that click on the window and photograph it and
// for the start-up yardsticks that copy its first step. It reads the window's
// description and nothing else: it needs no display and shows nothing.
//   window_geometry TSV HEADER
// TSV: a heading row, then "name kind parent left top width height" for the
// form itself (called "form", parent "-", its client size) and for each
// control, tab-separated. HEADER: the same rectangles as C++ constants,
// window_places::NAME.
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>

#include "app/MainWindow.h"
#include "vcl/FormPlaces.h"

namespace {

constexpr const char* kFormName = "form";

std::string Tsv(const FormDesc& form, const std::vector<PlacedControl>& controls) {
    std::ostringstream out;
    out << "name\tkind\tparent\tleft\ttop\twidth\theight\n";
    out << kFormName << "\tForm\t-\t0\t0\t" << form.clientWidth << '\t' << form.clientHeight
        << '\n';
    for (const PlacedControl& c : controls)
        out << c.name << '\t' << ControlKindName(c.kind) << '\t'
            << (c.parent.empty() ? kFormName : c.parent) << '\t' << c.left << '\t' << c.top
            << '\t' << c.width << '\t' << c.height << '\n';
    return out.str();
}

std::string Header(const FormDesc& form, const std::vector<PlacedControl>& controls) {
    std::ostringstream out;
    out << "// The main window's controls in window coordinates, written by window_geometry\n"
           "// from the window's description (app/MainWindow.cpp) at build time.\n"
           "#pragma once\n\n"
           "struct WindowPlace {\n    int left, top, width, height;\n};\n\n"
           "namespace window_places {\n";
    const auto place = [&](const std::string& name, int left, int top, int width, int height) {
        out << "inline constexpr WindowPlace " << name << "{" << left << ", " << top << ", "
            << width << ", " << height << "};\n";
    };
    place(kFormName, 0, 0, form.clientWidth, form.clientHeight);
    for (const PlacedControl& c : controls) place(c.name, c.left, c.top, c.width, c.height);
    out << "}  // namespace window_places\n";
    return out.str();
}

bool Write(const char* path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (file) return true;
    std::fprintf(stderr, "window_geometry: cannot write %s\n", path);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_geometry TSV HEADER\n");
        return 2;
    }
    try {
        const FormDesc form = MainWindowDescription();
        const std::vector<PlacedControl> controls = PlacesInWindow(form);
        return Write(argv[1], Tsv(form, controls)) && Write(argv[2], Header(form, controls)) ? 0
                                                                                              : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "window_geometry: %s\n", error.what());
        return 1;
    }
}
