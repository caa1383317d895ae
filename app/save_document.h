// Saving the finished page through the save dialog, in the encoding of the
// file type chosen there.
#pragma once

#include <string>

#include "html/page.h"
#include "vcl/Dialogs.h"

namespace html {

// The save dialog's filter: one file type for each encoding, the designed
// one first.
std::string SaveFilter();

// Runs the dialog; false when it is cancelled, true once the page is written
// in the encoding of the file type chosen. A failure to write raises
// EFCreateError or EWriteError.
bool SaveDocument(TSaveDialog& dialog, const Lines& doc);

}  // namespace html
