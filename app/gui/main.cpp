/*
 * Starts the programmer's window after checking the command line, answering help and version
 * requests on the terminal without creating a GUI application. A rejected option or any positional
 * argument ends the program with usage exit code 2 before a window is shown. Otherwise the window
 * opens and the event loop runs.
 */
#include "app/gui/MainWindow.h"
#include "radio/PresentPortsAccess.h"
#include "util/LogSink.h"
#include "util/NumberFormat.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>

namespace {
// A usage error, as vexr-cli and vexr-radiosim give it.
constexpr int kExitUsage = 2;

void DescribeOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "Zarn Radio Programmer: reads the configuration of a UHF data radio over a serial port, lets you edit "
        "it, checks it against FCC plausibility rules and writes it back.\n"
        "The window takes no options of its own; Qt's (such as -platform) are accepted. vexr-cli runs the "
        "same downloads, uploads and checks from a shell."));
    parser.addHelpOption();
    parser.addVersionOption();
}

// --help and --version answer on the terminal, with no display needed.
bool AsksForText(int argc, char *argv[])
{
    // Matches the short and long spellings of the help and version options exactly, so an argument
    // such as --help=x does not count.
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "-h" || argument == "--help" || argument == "-?" || argument == "--help-all"
            || argument == "-v" || argument == "--version")
            return true;
    }
    return false;
}

void SetNames()
{
    QCoreApplication::setApplicationName(QStringLiteral("vexr-programmer"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VEXR_VERSION));
}

int AnswerWithText(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Names are set before parsing so that --version reports this program's version.
    SetNames();
    QCommandLineParser parser;
    DescribeOptions(parser);
    // Qt's own options are not known here; only the question counts.
    parser.parse(QCoreApplication::arguments());
    // Version prints the name and version; every other case here, help-all included, prints the
    // help text.
    if (parser.isSet(QStringLiteral("version")))
        std::fputs(qPrintable(QStringLiteral("vexr-programmer %1\n").arg(QCoreApplication::applicationVersion())),
                   stdout);
    else
        std::fputs(qPrintable(parser.helpText()), stdout);
    return 0;
}
} // namespace

int main(int argc, char *argv[])
{
    if (AsksForText(argc, argv))
        return AnswerWithText(argc, argv);

    QApplication app(argc, argv);
    SetNames();
    QCommandLineParser parser;
    DescribeOptions(parser);
    // An unknown option fills errorText; with none, the failure is an unexpected positional
    // argument, and the first one is named.
    if (!parser.parse(QCoreApplication::arguments()) || !parser.positionalArguments().isEmpty()) {
        const QString problem = parser.errorText().isEmpty()
                                    ? QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst())
                                    : parser.errorText();
        std::fputs(qPrintable(QStringLiteral("vexr-programmer: %1\nTry 'vexr-programmer --help'.\n").arg(problem)),
                   stderr);
        return kExitUsage;
    }
    // The title the desktop shows for the program; the window's own caption
    // carries the version.
    QApplication::setApplicationName(QStringLiteral("Zarn Radio Programmer"));
    LoadNumberFormatFromLocale();

    MainWindow window;
    window.show();
    // The serial-port hint goes to the status line only when it has text.
    if (const QString hint = SerialGroupHint(); !hint.isEmpty())
        StatusLine(hint);
    return QApplication::exec();
}
