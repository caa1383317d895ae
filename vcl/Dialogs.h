// Qt's own colour and save-file dialogs, not the desktop's, run modally over
// the window of the form that owns them.
#pragma once

#include <string>

#include "rtl/Classes.h"
#include "vcl/Graphics.h"

class TColorDialog : public TComponent {
public:
    using TComponent::TComponent;

    // The colour last confirmed, which the dialog opens on (black at first).
    TColor Color() const { return color_; }

    // True when the user confirmed a colour.
    bool Execute();

private:
    TColor color_ = clBlack;
};

class TSaveDialog : public TComponent {
public:
    using TComponent::TComponent;

    // "text|pattern;pattern|text|pattern..."
    void SetFilter(std::string filter) { filter_ = std::move(filter); }
    // The filter entry chosen, counted from 1: the one the dialog opens with,
    // and after a confirmed Execute the one the user left chosen.
    int FilterIndex() const { return filterIndex_; }
    // Appended, after a ".", to a file name typed without an extension.
    void SetDefaultExt(std::string ext) { defaultExt_ = std::move(ext); }

    // The full path chosen by the last confirmed Execute.
    const std::string& FileName() const { return fileName_; }

    // True when the user chose a file; an existing file is not questioned.
    bool Execute();

private:
    std::string filter_;
    int filterIndex_ = 1;
    std::string defaultExt_;
    std::string fileName_;
};
