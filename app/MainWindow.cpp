/*
 * Builds the main window's description as plain data. MainWindowDescription appends the controls
 * to one list in a fixed order: the year and month boxes, the 31-day grid, the class samples, the
 * option panel and the bottom row. It then sets the stacking and tab orders, which are lists of
 * control names. Those lists refer to controls only by name. DayFontName, DayBaseName, kSamples
 * and kRadios both create the controls and list them, which keeps the two in step. The description
 * fixes each control's place, look, visibility and enabled state, and binds no behaviour.
 */
#include "app/MainWindow.h"

#include <vector>

#include "html/choices.h"
#include "model/day_colours.h"

namespace {

using K = ControlKind;

// Size-16 black text is used for the year and month captions and the panels; size 19 is used for
// the day numbers in the grid.
constexpr FontDesc kBlack16{16, clBlack};
constexpr FontDesc kBlack19{19, clBlack};

// The colour buttons have no caption: screen readers and tooltips say what
// each one colours ("1日の文字色", "土曜の背景色").
std::string FontColourWords(const std::string& what) { return what + "の文字色"; }
std::string BaseColourWords(const std::string& what) { return what + "の背景色"; }

// Day d sits in column (d - 1) mod 16 of row (d - 1) div 16.
int DayLeft(int d) { return 56 + 24 * ((d - 1) % 16); }
// There are sixteen days to a row, 24 pixels apart, and rows are 80 pixels apart. Day 16 sits at
// left 56 + 24 × 15 = 416 in the first row. Day 17 wraps to left 56 at top + 80, so the label row
// at 72 becomes 152 for days 17 to 31.
int DayRowTop(int d, int top) { return top + 80 * ((d - 1) / 16); }

// Digit-only edit boxes for the year and month, each followed by its unit label. The two display
// labels repeat the boxes' starting text at nearly the same place and are created hidden.
void AddYearAndMonth(std::vector<ControlDesc>& c) {
    c.push_back({.kind = K::Edit, .name = "nen", .left = 40, .top = 24, .width = 49, .height = 20,
                 .caption = "2000", .accessibleName = "年", .digitEntry = true});
    c.push_back({.kind = K::Label, .name = "Label1", .left = 96, .top = 24, .caption = "年",
                 .font = kBlack16, .autoSize = true});
    c.push_back({.kind = K::Edit, .name = "tuki", .left = 136, .top = 24, .width = 49,
                 .height = 20, .caption = "1", .accessibleName = "月", .digitEntry = true});
    c.push_back({.kind = K::Label, .name = "Label2", .left = 192, .top = 24, .caption = "月",
                 .font = kBlack16, .autoSize = true});
    c.push_back({.kind = K::Label, .name = "nen_dsp", .left = 48, .top = 24, .caption = "2000",
                 .font = kBlack16, .autoSize = true, .visible = false});
    c.push_back({.kind = K::Label, .name = "tuki_dsp", .left = 168, .top = 24, .caption = "1",
                 .font = kBlack16, .autoSize = true, .visible = false});
}

void AddDayGrid(std::vector<ControlDesc>& c) {
    // Every day up to 31 gets three controls, whatever the month, so 93 in all. These are a number
    // label at the row's top, a text-colour button 24 pixels lower and a background button 48
    // pixels lower.
    for (int d = 1; d <= 31; ++d) {
        // Single-digit numbers are centred in the 20-pixel label; two-digit numbers are
        // left-justified.
        c.push_back({.kind = K::Label, .name = DayLabelName(d), .left = DayLeft(d),
                     .top = DayRowTop(d, 72), .width = 20, .height = 19,
                     .caption = std::to_string(d), .font = kBlack19, .color = clWhite,
                     .opaque = true, .alignment = d <= 9 ? TAlignment::taCenter : TAlignment::taLeftJustify});
        const std::string day = std::to_string(d) + "日";
        // Only the first colour button is a tab stop: the arrow keys move on
        // from there.
        c.push_back({.kind = K::Button, .name = DayFontName(d), .left = DayLeft(d),
                     .top = DayRowTop(d, 96), .width = 20, .height = 17, .tabStop = d == 1,
                     .accessibleName = FontColourWords(day), .hint = FontColourWords(day)});
        c.push_back({.kind = K::Button, .name = DayBaseName(d), .left = DayLeft(d),
                     .top = DayRowTop(d, 120), .width = 20, .height = 17, .tabStop = false,
                     .accessibleName = BaseColourWords(day), .hint = BaseColourWords(day)});
    }
    // Unnamed captions for the text-colour rows of both grid rows (tops 96 and 176); the
    // background rows at 120 and 200 get the named labels below.
    for (int top : {96, 176})
        c.push_back({.kind = K::Label, .left = 16, .top = top, .caption = "文字色", .autoSize = true});
    c.push_back({.kind = K::Label, .name = "Label4", .left = 16, .top = 120, .caption = "背景色",
                 .autoSize = true});
    c.push_back({.kind = K::Label, .name = "Label3", .left = 16, .top = 200, .caption = "背景色",
                 .autoSize = true});
}

// The class samples with their colour buttons under them: the weekday,
// Saturday and Sunday classes and the memo column in a row right of the day
// grid, and the holiday class above the Sunday sample, shown only when
// holidays are coloured.
struct SampleDesc {
    const char* name;
    const char* caption;
    const char* what;  // what its buttons colour, for screen readers
    model::ColourPair start;
    int left, top;
    // The memo sample's buttons are 16 pixels high; the others are 17.
    int buttonHeight;
};

// The first three entries must stay weekday, Saturday, Sunday. StackingOrder and TabOrder take
// them by index 0 to 2 and then add the memo and holiday buttons by literal name. The order also
// matches kSampleNames in the header.
constexpr SampleDesc kSamples[] = {
    {"heizitu", "平", "平日", model::kStartClassColours.weekday, 456, 152, 17},
    {"doyou", "土", "土曜", model::kStartClassColours.saturday, 480, 152, 17},
    {"nichiyou", "日", "日曜", model::kStartClassColours.sunday, 504, 152, 17},
    {"memo", "記", "記", model::kStartClassColours.memo, 528, 152, 16},
    {"syukuzitu", "祝", "祝日", model::kStartClassColours.holiday, 504, 72, 17},
};

// Each sample is a label drawn in its class's starting colours, with its text-colour button 24
// pixels below it and its background button 48 below. The weekday sample at top 152 gets buttons
// at 176 and 200, level with the second grid row's buttons. The holiday sample at 72 gets 96 and
// 120, level with the first row's.
void AddClassSamples(std::vector<ControlDesc>& c) {
    for (const SampleDesc& k : kSamples) {
        const std::string name = k.name;
        c.push_back({.kind = K::Label, .name = name, .left = k.left, .top = k.top, .width = 20,
                     .height = 16, .caption = k.caption, .font = {16, k.start.font},
                     .color = k.start.base, .opaque = true, .alignment = TAlignment::taCenter});
        c.push_back({.kind = K::Button, .name = name + "font", .left = k.left, .top = k.top + 24,
                     .width = 20, .height = k.buttonHeight, .tabStop = false,
                     .accessibleName = FontColourWords(k.what), .hint = FontColourWords(k.what)});
        c.push_back({.kind = K::Button, .name = name + "base", .left = k.left, .top = k.top + 48,
                     .width = 20, .height = k.buttonHeight, .tabStop = false,
                     .accessibleName = BaseColourWords(k.what), .hint = BaseColourWords(k.what)});
    }
}

// A radio button inside one of the option panel's group boxes; `group` is both its parent and the
// key that TabOrder groups it by.
struct RadioDesc {
    const char* name;
    const char* group;
    int left, top, width;
    std::string_view caption;
};

// The layout and label buttons are captioned from the page's tables, in
// their order: a button's place in its group is its option code.
constexpr RadioDesc kRadios[] = {
    {"type0", "GroupBox1", 16, 24, 113, html::kLayouts[0].caption},
    {"type1", "GroupBox1", 16, 48, 113, html::kLayouts[1].caption},
    {"type2", "GroupBox1", 16, 72, 113, html::kLayouts[2].caption},
    {"type3", "GroupBox1", 16, 96, 113, html::kLayouts[3].caption},
    {"youbi0", "GroupBox2", 16, 24, 105, html::kLabelStyles[0].caption},
    {"youbi1", "GroupBox2", 16, 48, 113, html::kLabelStyles[1].caption},
    {"youbi2", "GroupBox2", 16, 72, 113, html::kLabelStyles[2].caption},
    {"youbi3", "GroupBox2", 16, 96, 113, html::kLabelStyles[3].caption},
    {"memoran0", "GroupBox3", 8, 24, 57, "無"},
    {"memoran1", "GroupBox3", 8, 48, 57, "有"},
};

// Panel1 starts at top 72, where the day grid's label row also starts. Its three group boxes are
// its children, each radio button is a child of its group box, and every radio is created
// disabled.
void AddOptionPanel(std::vector<ControlDesc>& c) {
    c.push_back({.kind = K::Panel, .name = "Panel1", .left = 16, .top = 72, .width = 540,
                 .height = 153, .font = kBlack16});
    c.push_back({.kind = K::GroupBox, .name = "GroupBox1", .parent = "Panel1", .left = 48,
                 .top = 24, .width = 145, .height = 129, .caption = "カレンダー形式"});
    c.push_back({.kind = K::GroupBox, .name = "GroupBox2", .parent = "Panel1", .left = 200,
                 .top = 24, .width = 145, .height = 129, .caption = "曜日形式"});
    c.push_back({.kind = K::GroupBox, .name = "GroupBox3", .parent = "Panel1", .left = 352,
                 .top = 24, .width = 81, .height = 81, .caption = "メモ欄"});
    for (const RadioDesc& r : kRadios)
        c.push_back({.kind = K::RadioButton, .name = r.name, .parent = r.group, .left = r.left,
                     .top = r.top, .width = r.width, .height = 17,
                     .caption = std::string(r.caption),
                     .enabled = false});
    // Under the memo group, where the panel has room; usable from step 2 on,
    // in the years whose holidays are known.
    c.push_back({.kind = K::CheckBox, .name = "CheckBox1", .parent = "Panel1", .left = 352,
                 .top = 112, .width = 185, .height = 17, .caption = "祝日に色を付ける",
                 .enabled = false});
}

// The three next buttons share one spot at 344, 256, and only tugi0 is created visible. Panel3
// lies hidden over the middle of the window. Memo1 is a hidden box that is not a tab stop and
// holds the text "<html>".
void AddBottomRow(std::vector<ControlDesc>& c) {
    c.push_back({.kind = K::Panel, .name = "Panel2", .left = 40, .top = 248, .width = 225,
                 .height = 41, .caption = "年月を入力してください", .font = kBlack16});
    c.push_back({.kind = K::Button, .name = "tugi0", .left = 344, .top = 256, .width = 75,
                 .height = 25, .caption = "次へ >"});
    c.push_back({.kind = K::Button, .name = "tugi1", .left = 344, .top = 256, .width = 75,
                 .height = 25, .caption = "次へ>", .visible = false});
    c.push_back({.kind = K::Button, .name = "tugi2", .left = 344, .top = 256, .width = 75,
                 .height = 25, .caption = "次へ>", .visible = false});
    c.push_back({.kind = K::CloseButton, .name = "owari", .left = 440, .top = 256, .width = 75,
                 .height = 25, .caption = "閉じる"});
    c.push_back({.kind = K::Panel, .name = "Panel3", .left = 0, .top = 72, .width = 569,
                 .height = 177, .visible = false});
    c.push_back({.kind = K::Memo, .name = "Memo1", .left = 440, .top = 32, .width = 185,
                 .height = 89, .caption = "<html>", .font = {12, clBlack}, .visible = false,
                 .tabStop = false});
}

// Adds the grid's 62 colour-button names day by day, each text-colour button before its background
// button.
void AddDayButtons(std::vector<std::string>& names) {
    for (int d = 1; d <= 31; ++d) {
        names.push_back(DayFontName(d));
        names.push_back(DayBaseName(d));
    }
}

// Each string here must match a control's name exactly as created above. The day number labels and
// the plain caption labels are not listed.
std::vector<std::string> StackingOrder() {
    std::vector<std::string> s = {"tugi2", "Memo1", "tugi1", "nen", "tuki"};
    AddDayButtons(s);
    // Yields heizitufont, doyoufont and nichiyoufont, then the three base buttons, so all three
    // text-colour buttons come before the background buttons.
    for (const char* part : {"font", "base"})
        for (int k = 0; k < 3; ++k) s.push_back(kSamples[k].name + std::string(part));
    s.insert(s.end(), {"memofont", "memobase", "syukuzitufont", "syukuzitubase", "Panel1",
                       "Panel2", "tugi0", "owari", "Panel3"});
    return s;
}

// The close button comes first, then the date boxes and the grid's buttons. Each group box is
// followed by its radios in kRadios order, so moving a radio within kRadios also moves it in the
// tab order.
std::vector<std::string> TabOrder() {
    std::vector<std::string> t = {"owari", "nen", "tuki", "tugi0", "tugi1"};
    AddDayButtons(t);
    t.push_back("Panel1");
    for (const char* group : {"GroupBox1", "GroupBox2", "GroupBox3"}) {
        t.push_back(group);
        for (const RadioDesc& r : kRadios)
            if (r.group == std::string(group)) t.push_back(r.name);
    }
    t.push_back("CheckBox1");
    for (const char* part : {"font", "base"})
        for (int k = 0; k < 3; ++k) t.push_back(kSamples[k].name + std::string(part));
    t.insert(t.end(), {"memofont", "memobase", "syukuzitufont", "syukuzitubase", "Memo1",
                       "Panel2", "tugi2", "Panel3"});
    return t;
}

}  // namespace

// Creation and both order lists all go through these three functions, so a name changed here
// changes everywhere at once.
std::string DayLabelName(int d) { return "day" + std::to_string(d); }
std::string DayFontName(int d) { return DayLabelName(d) + "font"; }
std::string DayBaseName(int d) { return DayLabelName(d) + (d == 15 ? "bbase" : "base"); }

// Controls are stored in form.controls in the order of the Add calls. The stacking and tab orders
// are separate name lists set afterwards.
FormDesc MainWindowDescription() {
    FormDesc form{.caption = "hibimaker",
                  .clientWidth = 574,
                  .clientHeight = 311,
                  .font = {12, clWindowText},
                  .color = clBtnFace};
    AddYearAndMonth(form.controls);
    AddDayGrid(form.controls);
    AddClassSamples(form.controls);
    AddOptionPanel(form.controls);
    AddBottomRow(form.controls);
    form.stacking = StackingOrder();
    form.tabOrder = TabOrder();
    return form;
}
