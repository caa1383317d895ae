#include "vcl/Graphics.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QPalette>
#include <QStringList>
#include <array>
#include <cstdio>
#include <string_view>

namespace {

struct SystemColourRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The platform's system colour indices 0 to 30, each read from the palette
// role that plays the same part.
constexpr std::array<SystemColourRole, 31> kSystemColourRoles = {{
    {QPalette::Active, QPalette::Mid},              // 0 scroll bar
    {QPalette::Active, QPalette::Dark},             // 1 desktop
    {QPalette::Active, QPalette::Highlight},        // 2 active caption
    {QPalette::Inactive, QPalette::Highlight},      // 3 inactive caption
    {QPalette::Active, QPalette::Window},           // 4 menu
    {QPalette::Active, QPalette::Base},             // 5 window
    {QPalette::Active, QPalette::Shadow},           // 6 window frame
    {QPalette::Active, QPalette::WindowText},       // 7 menu text
    {QPalette::Active, QPalette::Text},             // 8 window text
    {QPalette::Active, QPalette::HighlightedText},  // 9 caption text
    {QPalette::Active, QPalette::Window},           // 10 active border
    {QPalette::Inactive, QPalette::Window},         // 11 inactive border
    {QPalette::Active, QPalette::Dark},             // 12 application workspace
    {QPalette::Active, QPalette::Highlight},        // 13 highlight
    {QPalette::Active, QPalette::HighlightedText},  // 14 highlighted text
    {QPalette::Active, QPalette::Button},           // 15 button face
    {QPalette::Active, QPalette::Mid},              // 16 button shadow
    {QPalette::Disabled, QPalette::Text},           // 17 grey text
    {QPalette::Active, QPalette::ButtonText},       // 18 button text
    {QPalette::Inactive, QPalette::HighlightedText},// 19 inactive caption text
    {QPalette::Active, QPalette::Light},            // 20 button highlight
    {QPalette::Active, QPalette::Shadow},           // 21 3-D dark shadow
    {QPalette::Active, QPalette::Midlight},         // 22 3-D light
    {QPalette::Active, QPalette::ToolTipText},      // 23 tooltip text
    {QPalette::Active, QPalette::ToolTipBase},      // 24 tooltip background
    {QPalette::Active, QPalette::Window},           // 25 unused
    {QPalette::Active, QPalette::Link},             // 26 hot-tracked item
    {QPalette::Active, QPalette::Highlight},        // 27 active caption gradient
    {QPalette::Inactive, QPalette::Highlight},      // 28 inactive caption gradient
    {QPalette::Active, QPalette::Highlight},        // 29 menu highlight
    {QPalette::Active, QPalette::Window},           // 30 menu bar
}};

// The pixels of a simple XPM: one character a pixel, each colour "#RRGGBB"
// or "None". Empty when the array is anything else.
QImage ReadSimpleXpm(const char* const* xpm) {
    int width = 0, height = 0, colours = 0, perPixel = 0;
    if (std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colours, &perPixel) != 4 ||
        perPixel != 1 || width <= 0 || height <= 0 || colours <= 0 || colours > 256)
        return {};
    std::array<QRgb, 256> table{};
    std::array<bool, 256> known{};
    for (int i = 1; i <= colours; ++i) {
        const std::string_view line = xpm[i];
        if (line.size() < 5 || line.substr(1, 3) != " c ") return {};
        const std::string_view value = line.substr(4);
        const auto key = static_cast<unsigned char>(line[0]);
        unsigned rgb = 0;
        if (value == "None") {
            table[key] = 0;
        } else if (value.size() == 7 && value[0] == '#' &&
                   std::sscanf(value.data() + 1, "%6x", &rgb) == 1) {
            table[key] = 0xFF000000u | rgb;
        } else {
            return {};
        }
        known[key] = true;
    }
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        const std::string_view row = xpm[1 + colours + y];
        if (static_cast<int>(row.size()) != width) return {};
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const auto key = static_cast<unsigned char>(row[x]);
            if (!known[key]) return {};
            pixels[x] = table[key];
        }
    }
    return image;
}

// The face the window is designed with, before the fallbacks that stand in for
// it on Linux (IPA P Gothic has the same metrics).
constexpr const char* kDesignFontName = "ＭＳ Ｐゴシック";

// The installed family that draws the design face: the face itself, or the
// first installed of the faces that stand in for it. Found once, so that no
// font lookup has to fall back from a face that is not there.
const QString& DesignFamily() {
    static const QString family = [] {
        // The design face is not installed on Linux as a rule: the first of
        // these, most alike first, that is installed stands in for it. The
        // installed families are listed once and looked up by name, without
        // asking the font configuration to resolve each name as an alias.
        const QStringList installed = QFontDatabase::families();
        for (const char* name : {kDesignFontName, "IPAPGothic", "IPA Pゴシック", "VL PGothic",
                                 "Noto Sans CJK JP", "IPAGothic", "TakaoPGothic"})
            if (installed.contains(QString::fromUtf8(name), Qt::CaseInsensitive))
                return QString::fromUtf8(name);
        return QString::fromUtf8(kDesignFontName);  // Qt's own fallback then
    }();
    return family;
}

}  // namespace

QPixmap PixmapFromXpm(const char* const* xpm) {
    const QImage image = ReadSimpleXpm(xpm);
    return image.isNull() ? QPixmap(xpm) : QPixmap::fromImage(image);
}

TColor GetSysColor(int index) {
    if (index < 0 || index >= static_cast<int>(kSystemColourRoles.size())) return clBlack;
    const auto [group, role] = kSystemColourRoles[index];
    return FromQColor(QApplication::palette().color(group, role));
}

QColor ToQColor(TColor c) {
    const TColor rgb = PlainRgb(c, GetSysColor);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

TColor FromQColor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

QFont DesignFont(int height) {
    QFont font(DesignFamily());
    font.setPixelSize(height);
    return font;
}
