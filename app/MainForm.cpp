/*
 * Drives the main window. The constructor builds the controls from MainWindowDescription, looks
 * them up by name, and wires handlers and shortcuts. tugi0Click checks the year and month and sets
 * up the day table. tugi1Click waits until each option group is answered, writes the page head
 * into Memo1 and colours the days. tugi2Click adds the body and saves. Day colours are held twice,
 * on the labels as chosen and in dayTbl as plain RGB; changes go through ChooseColour so history_
 * can undo them.
 */
#include "app/MainForm.h"

#include "app/MainWindow.h"
#include "app/save_document.h"
#include "model/holidays.h"
#include "rtl/SysUtils.h"

TForm1* Form1 = nullptr;

namespace {

constexpr const char* kPromptStart = "年月を入力してください";
constexpr const char* kPromptAccepted = "年は1900以降、月は1～12で\n入力してください";
constexpr const char* kPromptOptions = "各項目をチェックしてください";
constexpr const char* kPromptColours = "各日の色を指定してください";
constexpr const char* kPromptSaved = "処理を終了しました";
constexpr const char* kPromptNotSaved = "保存しませんでした。\n「次へ>」で保存できます";
constexpr const char* kHolidaysOutOfRange = "祝日に色を付けられるのは 1948 年から 2150 年までです";

// The form dayTbl and the page keep colours in; PlainRgb is given GetSysColor to resolve c with.
TColor Plain(TColor c) { return PlainRgb(c, GetSysColor); }

}  // namespace

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {
    // Both dialogs are owned by the form.
    iro = new TColorDialog(this);
    iro->SetName("iro");
    SaveDialog1 = new TSaveDialog(this);
    SaveDialog1->SetName("SaveDialog1");
    SaveDialog1->SetDefaultExt("htm");
    SaveDialog1->SetFilter(html::SaveFilter());
    // Must run before BindControls, which finds each control by its name in what Load built;
    // handlers and keys need the bound pointers.
    Load(MainWindowDescription());
    BindControls();
    BindHandlers();
    BindKeys();
}

void TForm1::BindControls() {
    nen = Control<TEdit>("nen");
    tuki = Control<TEdit>("tuki");
    Label1 = Control<TLabel>("Label1");
    Label2 = Control<TLabel>("Label2");
    nen_dsp = Control<TLabel>("nen_dsp");
    tuki_dsp = Control<TLabel>("tuki_dsp");
    // Index 0 of the day arrays stays null; days are indexed 1 to 31.
    for (int d = 1; d <= 31; ++d) {
        day[d] = Control<TLabel>(DayLabelName(d));
        dayfont[d] = Control<TButton>(DayFontName(d));
        daybase[d] = Control<TButton>(DayBaseName(d));
    }
    Label3 = Control<TLabel>("Label3");
    Label4 = Control<TLabel>("Label4");
    heizitu = Control<TLabel>("heizitu");
    doyou = Control<TLabel>("doyou");
    nichiyou = Control<TLabel>("nichiyou");
    memo = Control<TLabel>("memo");
    syukuzitu = Control<TLabel>("syukuzitu");
    heizitufont = Control<TButton>("heizitufont");
    heizitubase = Control<TButton>("heizitubase");
    doyoufont = Control<TButton>("doyoufont");
    doyoubase = Control<TButton>("doyoubase");
    nichiyoufont = Control<TButton>("nichiyoufont");
    nichiyoubase = Control<TButton>("nichiyoubase");
    memofont = Control<TButton>("memofont");
    memobase = Control<TButton>("memobase");
    syukuzitufont = Control<TButton>("syukuzitufont");
    syukuzitubase = Control<TButton>("syukuzitubase");
    Panel1 = Control<TPanel>("Panel1");
    GroupBox1 = Control<TGroupBox>("GroupBox1");
    GroupBox2 = Control<TGroupBox>("GroupBox2");
    GroupBox3 = Control<TGroupBox>("GroupBox3");
    for (int n = 0; n < 4; ++n) {
        type[n] = Control<TRadioButton>("type" + std::to_string(n));
        youbi[n] = Control<TRadioButton>("youbi" + std::to_string(n));
    }
    for (int n = 0; n < 2; ++n) memoran[n] = Control<TRadioButton>("memoran" + std::to_string(n));
    CheckBox1 = Control<TCheckBox>("CheckBox1");
    Panel2 = Control<TPanel>("Panel2");
    Panel3 = Control<TPanel>("Panel3");
    tugi0 = Control<TButton>("tugi0");
    tugi1 = Control<TButton>("tugi1");
    tugi2 = Control<TButton>("tugi2");
    owari = Control<TBitBtn>("owari");
    Memo1 = Control<TMemo>("Memo1");
}

void TForm1::BindHandlers() {
    tugi0->OnClick = Bind(&TForm1::tugi0Click);
    tugi1->OnClick = Bind(&TForm1::tugi1Click);
    tugi2->OnClick = Bind(&TForm1::tugi2Click);
    // Each option button stores its code and marks its group as answered.
    for (int n = 0; n < 4; ++n) {
        // The flags are 1, 2 and 4, so their sum is 7 only when each group has had a click since
        // step 1 reset them; repeated clicks in a group set the same value again.
        type[n]->OnClick = [this, n](TObject*) { typeNo = n; typeFlag = 1; };
        youbi[n]->OnClick = [this, n](TObject*) {
            youbiNo = n;
            youbiFlag = 2;
        };
    }
    for (int n = 0; n < 2; ++n)
        memoran[n]->OnClick = [this, n](TObject*) {
            memoranNo = n;
            memoFlag = 4;
        };
    // Both edits share one handler, which only clears a refusal message.
    nen->OnChange = tuki->OnChange = [this](TObject*) { EntryChanged(); };
    BindColourHandlers();
}

void TForm1::BindColourHandlers() {
    for (int d = 1; d <= 31; ++d) {
        dayfont[d]->OnClick = [this, d](TObject*) {
            ChooseColour([this, d](TColor c) {
                // The label keeps the colour as chosen, and dayTbl keeps its plain form for the
                // page.
                day[d]->SetFontColor(c);
                dayTbl[d].font = Plain(c);
            });
        };
        daybase[d]->OnClick = [this, d](TObject*) {
            ChooseColour([this, d](TColor c) {
                day[d]->SetColor(c);
                dayTbl[d].base = Plain(c);
            });
        };
    }
    // A class sample recolours every day of the classes; the memo sample none.
    for (const Sample& s : Samples()) {
        // The Sample is captured by value; it holds only pointers to controls that live as long as
        // the form.
        s.font->OnClick = [this, s](TObject*) {
            ChooseColour([this, s](TColor c) {
                s.label->SetFontColor(c);
                // RecolourDays overwrites every day, including colours set with a day's own
                // buttons.
                if (s.recolours) RecolourDays();
            });
        };
        s.base->OnClick = [this, s](TObject*) {
            ChooseColour([this, s](TColor c) {
                s.label->SetColor(c);
                if (s.recolours) RecolourDays();
            });
        };
    }
}

std::array<TForm1::Sample, 5> TForm1::Samples() const {
    using C = model::ClassColours;
    // Each member pointer picks the field of ClassColours that the sample reads and writes; memo
    // is the one sample that does not recolour the days.
    return {{{heizitu, heizitufont, heizitubase, &C::weekday, true},
             {doyou, doyoufont, doyoubase, &C::saturday, true},
             {nichiyou, nichiyoufont, nichiyoubase, &C::sunday, true},
             {memo, memofont, memobase, &C::memo, false},
             {syukuzitu, syukuzitufont, syukuzitubase, &C::holiday, true}}};
}

void TForm1::BindKeys() {
    AddShortcut("Ctrl+Z", [this](TObject*) { Undo(); });
    AddShortcut("Ctrl+Shift+Z", [this](TObject*) { Redo(); });
    AddShortcut("Ctrl+Y", [this](TObject*) { Redo(); });
    // The colour buttons, reached through the first one's tab stop.
    std::vector<TWinControl*> buttons;
    // The arrow order is day 1 font, day 1 base, through day 31, then the five samples in Samples
    // order.
    for (int d = 1; d <= 31; ++d) buttons.insert(buttons.end(), {dayfont[d], daybase[d]});
    for (const Sample& s : Samples()) buttons.insert(buttons.end(), {s.font, s.base});
    MoveFocusWithArrows(buttons);
}

void TForm1::ChooseColour(const std::function<void(TColor)>& apply) {
    // A cancelled dialog records nothing and changes nothing.
    if (!iro->Execute()) return;
    // Recorded before the change, so Undo returns to the colours from just before it.
    history_.Record(CurrentColours());
    apply(iro->Color());
}

// tugi2 is shown from the end of step 2 until a save succeeds, so undo stops working once a page
// is saved.
bool TForm1::Colouring() const { return tugi2->Visible(); }

void TForm1::Undo() {
    if (!Colouring()) return;
    // The current colours are handed over so that Redo can come back to them.
    if (auto before = history_.Undo(CurrentColours())) ShowColours(*before);
}

void TForm1::Redo() {
    if (!Colouring()) return;
    if (auto again = history_.Redo(CurrentColours())) ShowColours(*again);
}

TForm1::Colours TForm1::CurrentColours() const {
    Colours colours{.samples = SampleColours()};
    // The labels' raw colours are kept; ShowColours derives dayTbl from them again with Plain.
    for (int d = 1; d <= 31; ++d) colours.labels[d] = {day[d]->FontColor(), day[d]->Color()};
    return colours;
}

void TForm1::ShowColours(const Colours& colours) {
    ShowSampleColours(colours.samples);
    for (int d = 1; d <= 31; ++d) {
        day[d]->SetFontColor(colours.labels[d].font);
        day[d]->SetColor(colours.labels[d].base);
        dayTbl[d].font = Plain(colours.labels[d].font);
        dayTbl[d].base = Plain(colours.labels[d].base);
    }
}

model::ClassColours TForm1::SampleColours() const {
    model::ClassColours colours;
    for (const Sample& s : Samples())
        colours.*s.colours = {s.label->FontColor(), s.label->Color()};
    return colours;
}

void TForm1::ShowSampleColours(const model::ClassColours& colours) {
    for (const Sample& s : Samples()) {
        s.label->SetFontColor((colours.*s.colours).font);
        s.label->SetColor((colours.*s.colours).base);
    }
}

void TForm1::RecolourDays() {
    model::ClassColours plain = SampleColours();
    // Only these four pairs are made plain; memo keeps its label value.
    for (model::ColourPair* p : {&plain.sunday, &plain.saturday, &plain.weekday, &plain.holiday})
        *p = {Plain(p->font), Plain(p->base)};
    // youbi_zero from SetUpMonth and the holiday set decide each day's class.
    const model::DayColours days = model::ColoursByClass(youbi_zero, plain, holidays);
    // Days past the month's end are recoloured too, though hidden.
    for (int d = 1; d <= 31; ++d) {
        dayTbl[d].font = days[d].font;
        dayTbl[d].base = days[d].base;
        day[d]->SetFontColor(dayTbl[d].font);
        day[d]->SetColor(dayTbl[d].base);
    }
}

html::PageDescription TForm1::Description() const {
    html::PageDescription page{.yearText = nen->Text(),
                               .monthText = tuki->Text(),
                               .year = nen_val,
                               .month = tuki_val,
                               .layout = html::LayoutOfCode(typeNo).value(),
                               .labels = html::LabelStyleOfCode(youbiNo).value(),
                               .memo = memoranNo == 1,
                               .classes = SampleColours()};
    // Day colours come from dayTbl in plain form, while classes come from the labels as chosen.
    for (int d = 1; d <= 31; ++d) page.days[d] = {dayTbl[d].font, dayTbl[d].base};
    return page;
}

void TForm1::NameHolidays() {
    for (const model::Holiday& h : model::HolidaysOfMonth(nen_val, tuki_val)) {
        // Day 3 gives "3日 " followed by the holiday's descriptive name, used as both hint and
        // accessible text.
        const std::string words = IntToStr(h.day) + "日 " + std::string(model::DescriptiveName(h));
        day[h.day]->SetHint(words);
        day[h.day]->SetAccessibleDescription(words);
    }
}

void TForm1::ExplainRefusal() { Panel2->SetCaption(kPromptAccepted); }

void TForm1::EntryChanged() {
    // Only the refusal is cleared; any other prompt stays.
    if (Panel2->Caption() == kPromptAccepted) Panel2->SetCaption(kPromptStart);
}

void TForm1::tugi0Click(TObject*) {
    nen_val = StrToInt(nen->Text());
    tuki_val = StrToInt(tuki->Text());
    // On refusal nothing else changes, so the user can correct the entry and press again.
    if (!model::IsValidMonth(nen_val, tuki_val)) {
        ExplainRefusal();
        return;
    }

    Panel2->SetCaption(kPromptOptions);
    for (TWinControl* c : std::initializer_list<TWinControl*>{
             GroupBox1, type[0], type[1], type[2], type[3], GroupBox2, youbi[0], youbi[1],
             youbi[2], youbi[3], GroupBox3, memoran[0], memoran[1]})
        c->SetEnabled(true);
    // Holidays are known for the years of the law, up to where the equinoxes
    // are computed.
    const bool holidaysKnown = model::HolidaysKnown(nen_val);
    // Outside the known years the box stays disabled and explains why through its hint.
    CheckBox1->SetEnabled(holidaysKnown);
    if (!holidaysKnown) {
        CheckBox1->SetHint(kHolidaysOutOfRange);
        CheckBox1->SetAccessibleDescription(kHolidaysOutOfRange);
    }
    tuki->Hide();
    nen->Hide();
    tuki_dsp->SetCaption(IntToStr(tuki_val));
    tuki_dsp->Show();
    nen_dsp->SetCaption(IntToStr(nen_val));
    nen_dsp->Show();

    // Fills youbi_zero, tuki_days and dayTbl for the month.
    model::SetUpMonth(nen_val, tuki_val, youbi_zero, tuki_days, dayTbl);
    // For a 28-day February, days 29 to 31 and their buttons are hidden.
    for (int d = tuki_days + 1; d <= 31; ++d) {
        day[d]->Hide();
        dayfont[d]->Hide();
        daybase[d]->Hide();
    }
    // Step 2 needs fresh answers in all three groups.
    typeFlag = youbiFlag = memoFlag = 0;
    tugi0->Hide();
    tugi1->Show();
    tugi1->SetFocus();
}

void TForm1::tugi1Click(TObject*) {
    // Does nothing until each group is answered.
    if (typeFlag + youbiFlag + memoFlag != 7) return;
    // The head is written from the window's state at this moment, before the days are recoloured.
    html::WriteHead(Memo1->Lines, Description());
    // A box ticked but disabled counts as not ticked.
    const bool colourHolidays = CheckBox1->Enabled() && CheckBox1->Checked();
    holidays = colourHolidays ? model::HolidayDays(nen_val, tuki_val) : model::DaySet{};
    // Runs after holidays is set, so holidays take the holiday class.
    RecolourDays();
    Panel1->Hide();
    Panel2->SetCaption(kPromptColours);
    if (memoranNo == 0) {
        memo->Hide();
        memofont->Hide();
        memobase->Hide();
    }
    if (colourHolidays) {
        NameHolidays();
    } else {
        syukuzitu->Hide();
        syukuzitufont->Hide();
        syukuzitubase->Hide();
    }
    tugi1->Hide();
    tugi2->Show();
    tugi2->SetFocus();
}

void TForm1::tugi2Click(TObject*) {
    // The head written at step 2, then the body and the tail from the colours
    // as they are now. The document keeps only the head until a page is
    // saved, so that a save after a cancel or a failure writes one page afresh.
    html::Lines page = Memo1->Lines;
    html::WriteBodyAndTail(page, Description());
    // A failed save raises here: the step stays open for another try.
    if (!html::SaveDocument(*SaveDialog1, page)) {
        // Cancelling keeps the colours and the step: the page can be saved later.
        Panel2->SetCaption(kPromptNotSaved);
        return;
    }
    // Only a saved page replaces the head in Memo1.
    Memo1->Lines = std::move(page);
    Panel2->SetCaption(kPromptSaved);
    Panel3->Show();
    tugi2->Hide();
}
