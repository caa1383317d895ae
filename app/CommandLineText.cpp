/*
 * Builds the pieces of the command line's messages: colour pairs in the form the options take,
 * lines that start with the program's name, and the integer and holiday-range complaints. Messages
 * stay QStrings until Complaint turns them into UTF-8.
 */
#include "app/CommandLineText.h"

#include <cstring>

#include "html/page.h"
#include "model/holidays.h"

namespace cli {

QString PairText(const model::ColourPair& pair) {
    // Each colour goes through RedBlueExchange before ColourText, giving the red-first RRGGBB that
    // the colour options accept.
    return Q(html::ColourText(RedBlueExchange(pair.font)) + "/" +
             html::ColourText(RedBlueExchange(pair.base)));
}

std::string Complaint(const QString& message) { return "hibimaker: " + Utf8(message) + "\n"; }

std::string Failure(const QString& message, int errnum) {
    std::string lines = Complaint(message + QChar('.'));
    // errnum 0 gives the single message line, with no reason line.
    if (errnum != 0) lines += Complaint(QString::fromLocal8Bit(std::strerror(errnum)));
    return lines;
}

QString NotAnInteger(std::string_view text) {
    return CommandLine::tr("'%1' is not an integer").arg(Typed(text)) + QChar('.');
}

QString HolidayRangeMessage(std::string_view yearText) {
    return CommandLine::tr("holidays are known for the years %1 to %2, not for '%3'")
        .arg(QString::number(model::kFirstHolidayYear), QString::number(model::kLastHolidayYear),
             Typed(yearText));
}

}  // namespace cli
