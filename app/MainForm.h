// The main window: three steps, each closed by a "次へ" button, from the
// year and month to the saved calendar page.
#pragma once

#include <array>
#include <cstdint>

#include "html/page.h"
#include "model/day_colours.h"
#include "model/month.h"
#include "model/undo_history.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* Owner);

    // Year and month row.
    TEdit *nen, *tuki;
    TLabel *Label1, *Label2, *nen_dsp, *tuki_dsp;
    // Day grid, indexed by day number 1 to 31.
    std::array<TLabel*, 32> day{};
    std::array<TButton*, 32> dayfont{}, daybase{};
    TLabel *Label3, *Label4;
    // Class samples; their colours are the class colours.
    TLabel *heizitu, *doyou, *nichiyou, *memo, *syukuzitu;
    TButton *heizitufont, *heizitubase, *doyoufont, *doyoubase;
    TButton *nichiyoufont, *nichiyoubase, *memofont, *memobase;
    TButton *syukuzitufont, *syukuzitubase;
    // Options.
    TPanel* Panel1;
    TGroupBox *GroupBox1, *GroupBox2, *GroupBox3;
    std::array<TRadioButton*, 4> type{}, youbi{};
    std::array<TRadioButton*, 2> memoran{};
    TCheckBox* CheckBox1;  // holidays coloured in a class of their own
    // Bottom row, cover and document.
    TPanel *Panel2, *Panel3;
    TButton *tugi0, *tugi1, *tugi2;
    TBitBtn* owari;
    TMemo* Memo1;  // its lines are the page being built
    TColorDialog* iro;
    TSaveDialog* SaveDialog1;

    void tugi0Click(TObject* Sender);
    void tugi1Click(TObject* Sender);
    void tugi2Click(TObject* Sender);

    // The state of the run.
    std::int32_t typeFlag = 0, youbiFlag = 0, memoFlag = 0;
    std::int32_t typeNo = 0, youbiNo = 0, memoranNo = 0;
    std::int32_t nen_val = 0, tuki_val = 0, youbi_zero = 0, tuki_days = 0;
    model::DayTable dayTbl{};
    // The days of the month coloured as holidays: none unless CheckBox1 was
    // ticked when step 2 ended.
    model::DaySet holidays{};

    // Goes back to the colours before the last change, or forward again to
    // those an undo left; at step 3 only.
    void Undo();
    void Redo();

private:
    // A class sample: its label holds the colours of a class of days (or of
    // the memo column), its buttons change them.
    struct Sample {
        TLabel* label;
        TButton *font, *base;
        model::ColourPair model::ClassColours::*colours;
        bool recolours;  // a class of days: a change recolours the days
    };
    std::array<Sample, 5> Samples() const;

    // The colours the grid and the samples show, as undo restores them.
    struct Colours {
        model::ClassColours samples;
        model::DayColours labels;  // the day table holds them as plain RGB
    };

    void BindControls();
    void BindHandlers();
    void BindColourHandlers();

    void BindKeys();

    // Runs the colour dialog; the target changes only when a colour is
    // confirmed, and the change can be undone.
    void ChooseColour(const std::function<void(TColor)>& apply);
    // The colours the sample labels hold now.
    model::ClassColours SampleColours() const;
    void ShowSampleColours(const model::ClassColours& samples);
    // Gives every day 1 to 31 the colours of its class.
    void RecolourDays();
    // The page the window's state describes now.
    html::PageDescription Description() const;
    // Shows the day labels of the holidays with their names.
    void NameHolidays();
    // Step 1's refusal of a year or month, said on the prompt line until the
    // entry changes.
    void ExplainRefusal();
    void EntryChanged();

    Colours CurrentColours() const;
    void ShowColours(const Colours& colours);
    // True while the day colours can be changed: at step 3.
    bool Colouring() const;

    model::UndoHistory<Colours> history_;
};

extern TForm1* Form1;
