// The parsing of a command-line program's options and the report of a bad
// one, alike in quadrel-compare, quadrel-rate, quadrel-generate and quadrel-bench.
#ifndef QUADREL_OPTIONPARSING_H
#define QUADREL_OPTIONPARSING_H

#include <optional>
#include <ostream>
#include <string>

#include <CLI/CLI.hpp>

// The last line of a usage error of `program`: where its options are told.
// It names the program too, so that the messages of programs in a pipe can
// be told apart.
inline std::string seeHelp(const std::string& program) {
    return program + ": run '" + program + " --help' for the options\n";
}

// 0 when what was written to `out` reached it; otherwise (a full disk, a
// closed standard output) `failure`, told on `err`: a text that was not
// written is no success.
inline int writtenOrFailed(const std::string& program, std::ostream& out, std::ostream& err,
                           int failure) {
    out.flush();
    if (out) {
        return 0;
    }
    err << program << ": cannot write to standard output\n";
    return failure;
}

// Parses `argv` into `app`. Nothing when the program is to go on; otherwise
// the status it exits with: 0 after --help or --version, written to `out`,
// or `writeFailure` when that text could not be written; 2 after a bad
// option, which `err` names with its value
// ("PROGRAM: --side: 7 not in {4,9,16}"), followed by seeHelp.
inline std::optional<int> parseOptions(CLI::App& app, int argc, const char* const* argv,
                                       const std::string& program, std::ostream& out,
                                       std::ostream& err, int writeFailure) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return writtenOrFailed(program, out, err, writeFailure);
    } catch (const CLI::CallForVersion& e) {
        out << e.what() << '\n';
        return writtenOrFailed(program, out, err, writeFailure);
    } catch (const CLI::ParseError& e) {
        err << program << ": " << e.what() << '\n' << seeHelp(program);
        return 2;
    }
    return std::nullopt;
}

#endif
