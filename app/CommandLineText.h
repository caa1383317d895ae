// The command line's way with its texts: written in English, translated
// through Qt (app/translations), and quoting what the user typed only as
// SafeEntry shows it.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <string>
#include <string_view>

#include "model/day_colours.h"
#include "rtl/SafeText.h"

namespace cli {

// CommandLine::tr("...") is a text of the command line, in the user's language.
class CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

inline QString Q(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string Utf8(const QString& text) { return text.toStdString(); }

// An entry the user typed, and a path, as a message quotes them.
inline QString Typed(std::string_view entry) { return Q(SafeEntry(entry, kTypedEntry)); }
inline QString PathShown(std::string_view path) { return Q(SafeEntry(path, kPathEntry)); }

// "--option: message".
inline QString About(std::string_view option, const QString& message) {
    return Q(option) + QStringLiteral(": ") + message;
}

// A pair of colours as the options give them: RRGGBB/RRGGBB.
QString PairText(const model::ColourPair& pair);

// A line of the program's complaints: its name, then `message`.
std::string Complaint(const QString& message);

// A failed write: the window's message with a full stop, and on a second line
// the system's reason for `errnum` (none for 0), as the C library words it.
std::string Failure(const QString& message, int errnum);

// The window's message for a text that is not an integer, with a full stop.
QString NotAnInteger(std::string_view text);

// The years the national holidays are known for, and that `yearText` is not
// one of them.
QString HolidayRangeMessage(std::string_view yearText);

}  // namespace cli
