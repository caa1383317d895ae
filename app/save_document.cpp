/*
 * Builds the save dialog's filter from the encoding list, then writes the page in the encoding
 * matching the file type chosen.
 */
#include "app/save_document.h"

#include "html/file.h"

namespace html {

std::string SaveFilter() {
    std::string filter;
    for (const EncodingChoice& e : kEncodings) {
        // Pairs of description and pattern are joined by "|", with none before the first.
        if (!filter.empty()) filter += "|";
        filter += std::string(e.fileType) + "|*.html;*.htm";
    }
    return filter;
}

bool SaveDocument(TSaveDialog& dialog, const Lines& doc) {
    if (!dialog.Execute()) return false;
    // The file types are the encodings in order.
    const Encoding encoding =
        EncodingOfCode(dialog.FilterIndex() - 1).value_or(kEncodings.front().encoding);
    SaveBytes(dialog.FileName(), EncodeDocument(doc, encoding));
    return true;
}

}  // namespace html
