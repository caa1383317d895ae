#include "app/MainForm.h"

#include "app/MainWindow.h"
#include "app/save_document.h"
#include "rtl/SysUtils.h"

TForm1* Form1 = nullptr;

namespace {

constexpr const char* kPromptOptions = "各項目をチェックしてください";
constexpr const char* kPromptColours = "各日の色を指定してください";
constexpr const char* kPromptSaved = "処理を終了しました";
constexpr const char* kPromptCancelled = "処理を中断しました";

TColor Plain(TColor c) { return PlainRgb(c, GetSysColor); }

}  // namespace

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {
    iro = new TColorDialog(this);
    iro->SetName("iro");
    SaveDialog1 = new TSaveDialog(this);
    SaveDialog1->SetName("SaveDialog1");
    SaveDialog1->SetDefaultExt("htm");
    SaveDialog1->SetFilter("htmlファイル|*.html;*.htm");
    Load(MainWindowDescription());
    BindControls();
    BindHandlers();
}

void TForm1::BindControls() {
    nen = Control<TEdit>("nen");
    tuki = Control<TEdit>("tuki");
    Label1 = Control<TLabel>("Label1");
    Label2 = Control<TLabel>("Label2");
    nen_dsp = Control<TLabel>("nen_dsp");
    tuki_dsp = Control<TLabel>("tuki_dsp");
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
    heizitufont = Control<TButton>("heizitufont");
    heizitubase = Control<TButton>("heizitubase");
    doyoufont = Control<TButton>("doyoufont");
    doyoubase = Control<TButton>("doyoubase");
    nichiyoufont = Control<TButton>("nichiyoufont");
    nichiyoubase = Control<TButton>("nichiyoubase");
    memofont = Control<TButton>("memofont");
    memobase = Control<TButton>("memobase");
    Panel1 = Control<TPanel>("Panel1");
    GroupBox1 = Control<TGroupBox>("GroupBox1");
    GroupBox2 = Control<TGroupBox>("GroupBox2");
    GroupBox3 = Control<TGroupBox>("GroupBox3");
    for (int n = 0; n < 4; ++n) {
        type[n] = Control<TRadioButton>("type" + std::to_string(n));
        youbi[n] = Control<TRadioButton>("youbi" + std::to_string(n));
    }
    for (int n = 0; n < 2; ++n) memoran[n] = Control<TRadioButton>("memoran" + std::to_string(n));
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
    BindColourHandlers();
}

void TForm1::BindColourHandlers() {
    for (int d = 1; d <= 31; ++d) {
        dayfont[d]->OnClick = [this, d](TObject*) {
            ChooseColour([this, d](TColor c) {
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
    // A class sample recolours every day of its class; the memo sample none.
    const struct {
        TLabel* sample;
        TButton *font, *base;
        bool isClass;
    } samples[] = {{heizitu, heizitufont, heizitubase, true},
                   {doyou, doyoufont, doyoubase, true},
                   {nichiyou, nichiyoufont, nichiyoubase, true},
                   {memo, memofont, memobase, false}};
    for (const auto& [sample, font, base, isClass] : samples) {
        font->OnClick = [this, sample, isClass](TObject*) {
            ChooseColour([this, sample, isClass](TColor c) {
                sample->SetFontColor(c);
                if (isClass) RecolourDays();
            });
        };
        base->OnClick = [this, sample, isClass](TObject*) {
            ChooseColour([this, sample, isClass](TColor c) {
                sample->SetColor(c);
                if (isClass) RecolourDays();
            });
        };
    }
}

void TForm1::ChooseColour(const std::function<void(TColor)>& apply) {
    if (iro->Execute()) apply(iro->Color());
}

model::ClassColours TForm1::SampleColours() const {
    const auto pair = [](const TLabel* sample) {
        return model::ColourPair{sample->FontColor(), sample->Color()};
    };
    return {.weekday = pair(heizitu),
            .saturday = pair(doyou),
            .sunday = pair(nichiyou),
            .memo = pair(memo)};
}

void TForm1::RecolourDays() {
    model::ClassColours plain = SampleColours();
    for (model::ColourPair* p : {&plain.sunday, &plain.saturday, &plain.weekday})
        *p = {Plain(p->font), Plain(p->base)};
    const model::DayColours days = model::ColoursByClass(youbi_zero, plain);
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
    for (int d = 1; d <= 31; ++d) page.days[d] = {dayTbl[d].font, dayTbl[d].base};
    return page;
}

void TForm1::tugi0Click(TObject*) {
    nen_val = StrToInt(nen->Text());
    tuki_val = StrToInt(tuki->Text());
    if (!model::IsValidMonth(nen_val, tuki_val)) return;

    Panel2->SetCaption(kPromptOptions);
    for (TWinControl* c : std::initializer_list<TWinControl*>{
             GroupBox1, type[0], type[1], type[2], type[3], GroupBox2, youbi[0], youbi[1],
             youbi[2], youbi[3], GroupBox3, memoran[0], memoran[1]})
        c->SetEnabled(true);
    tuki->Hide();
    nen->Hide();
    tuki_dsp->SetCaption(IntToStr(tuki_val));
    tuki_dsp->Show();
    nen_dsp->SetCaption(IntToStr(nen_val));
    nen_dsp->Show();

    model::SetUpMonth(nen_val, tuki_val, youbi_zero, tuki_days, dayTbl);
    for (int d = tuki_days + 1; d <= 31; ++d) {
        day[d]->Hide();
        dayfont[d]->Hide();
        daybase[d]->Hide();
    }
    typeFlag = youbiFlag = memoFlag = 0;
    tugi0->Hide();
    tugi1->Show();
    tugi1->SetFocus();
}

void TForm1::tugi1Click(TObject*) {
    if (typeFlag + youbiFlag + memoFlag != 7) return;
    html::WriteHead(Memo1->Lines, Description());
    RecolourDays();
    Panel1->Hide();
    Panel2->SetCaption(kPromptColours);
    if (memoranNo == 0) {
        memo->Hide();
        memofont->Hide();
        memobase->Hide();
    }
    tugi1->Hide();
    tugi2->Show();
    tugi2->SetFocus();
}

void TForm1::tugi2Click(TObject*) {
    // The head written at step 2, then the body and the tail from the colours
    // as they are now. The document keeps only the head until a save ends the
    // step, so that a retry after a failed save writes one page afresh.
    html::Lines page = Memo1->Lines;
    html::WriteBodyAndTail(page, Description());
    // A failed save raises here: the step stays open for another try.
    const bool saved = html::SaveDocument(*SaveDialog1, page);
    Memo1->Lines = std::move(page);
    Panel2->SetCaption(saved ? kPromptSaved : kPromptCancelled);
    Panel3->Show();
    tugi2->Hide();
}
