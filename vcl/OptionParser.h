// Reading a program's command line the way Qt programs do (QCommandLineParser):
// -h/--help, -v/--version, long options with values, Qt's own headings
// ("Usage:", "Options:") and errors in Japanese when asked. Plain C++
// interface; needs no display.
#pragma once

#include <map>
#include <string>
#include <vector>

struct OptionDesc {
    std::vector<std::string> names;  // "o", "output": one letter for -o, words for --output
    std::string valueName;           // empty for a flag
    std::string description;
};

struct OptionParserSetup {
    std::string programName;
    std::string version;
    std::string description;  // first lines of --help
    std::string helpDescription, versionDescription;  // the lines of -h and -v
    std::vector<OptionDesc> options;
    bool japanese = false;  // Qt's own texts (Usage, Options, --help's line) in Japanese
};

struct ParsedOptions {
    enum class Outcome { Run, Help, Version, Error };
    Outcome outcome = Outcome::Run;
    // The help or version text to print, or the error without the program's name.
    std::string text;
    // By an option's first name: the last value given, or "" for a flag.
    std::map<std::string, std::string> values;
    std::vector<std::string> positional;

    bool Has(const std::string& name) const { return values.count(name) != 0; }
};

// Reads argv[1..argc-1]. Long options also work with a single dash
// ("-year 2025"), as Qt's own options are written.
ParsedOptions ParseOptions(int argc, char** argv, const OptionParserSetup& setup);
