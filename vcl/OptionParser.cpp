/*
 * Turns argv into ParsedOptions with QCommandLineParser, under a QCoreApplication that lives only
 * for the call and carries Qt's Japanese catalogue when asked. A parse error returns first, then
 * help, then version, each with its text; otherwise every declared option that was set is stored
 * under its first name and the positional arguments are copied in order.
 */
#include "vcl/OptionParser.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

}  // namespace

ParsedOptions ParseOptions(int argc, char** argv, const OptionParserSetup& setup) {
    // A core application only: it decodes the arguments and carries the
    // translation, and opens no display.
    // Its first argument is the program's name, which the usage line shows.
    std::string name = setup.programName;
    // The pointer goes into `name`, which is declared before `core` and so outlives it.
    char* coreArgv[] = {name.data(), nullptr};
    int coreArgc = 1;
    QCoreApplication core(coreArgc, coreArgv);
    QCoreApplication::setApplicationName(Q(setup.programName));
    QCoreApplication::setApplicationVersion(Q(setup.version));
    // Declared after `core`, so it is destroyed first; a failed load leaves Qt's English texts.
    QTranslator translator;
    if (setup.japanese &&
        translator.load(QLocale(QLocale::Japanese), "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(Q(setup.description));
    // Qt's own help option would also offer --help-all with Qt's options.
    const QCommandLineOption help({"h", "help"}, Q(setup.helpDescription));
    const QCommandLineOption version({"v", "version"}, Q(setup.versionDescription));
    parser.addOption(help);
    parser.addOption(version);
    // Kept in the order of setup.options, so index i below finds the option's description again.
    std::vector<QCommandLineOption> options;
    for (const OptionDesc& d : setup.options) {
        QStringList names;
        for (const std::string& n : d.names) names << Q(n);
        const QCommandLineOption option(names, Q(d.description), Q(d.valueName));
        parser.addOption(option);
        options.push_back(option);
    }

    QStringList arguments;
    // The parser skips the first argument, so it is the program's name rather than argv[0].
    arguments << Q(setup.programName);
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

    ParsedOptions parsed;
    if (!parser.parse(arguments)) {
        parsed.outcome = ParsedOptions::Outcome::Error;
        parsed.text = S(parser.errorText());
        return parsed;
    }
    if (parser.isSet(help)) {
        parsed.outcome = ParsedOptions::Outcome::Help;
        parsed.text = S(parser.helpText());
        return parsed;
    }
    if (parser.isSet(version)) {
        parsed.outcome = ParsedOptions::Outcome::Version;
        parsed.text = setup.programName + " " + setup.version + "\n";
        return parsed;
    }
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (!parser.isSet(options[i])) continue;
        const QStringList values = parser.values(options[i]);
        // Repeated values keep the last: with names {"o", "output"}, "-o a -o b" stores "b" under
        // "o"; a flag has no values and stores "".
        parsed.values[setup.options[i].names.front()] = values.isEmpty() ? "" : S(values.last());
    }
    for (const QString& p : parser.positionalArguments()) parsed.positional.push_back(S(p));
    return parsed;
}
