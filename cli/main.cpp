// vexr-cli: the programmer's command-line companion.
#include "cli/CliOptions.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "cli/FleetRun.h"
#include "radio/SerialAccess.h"
#include "util/Error.h"
#include "util/NumberFormat.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <exception>

#ifdef Q_OS_WIN
#include <io.h>
#define VEXR_ISATTY(f) _isatty(_fileno(f))
#else
#include <unistd.h>
#define VEXR_ISATTY(f) isatty(fileno(f))
#endif

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vexr-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VEXR_VERSION));
    LoadNumberFormatFromLocale();

    QFile out;
    QFile err;
    out.open(stdout, QIODevice::WriteOnly, QFileDevice::DontCloseHandle);
    err.open(stderr, QIODevice::WriteOnly, QFileDevice::DontCloseHandle);
    Console console(out, err, VEXR_ISATTY(stderr) != 0);

    QList<QByteArray> rawArguments;
    for (int i = 1; i < argc; ++i)
        rawArguments.append(QByteArray(argv[i]));
    if (const std::optional<QString> bad = NonUtf8Argument(rawArguments)) {
        console.Err(QStringLiteral("vexr-cli: %1").arg(*bad));
        return kExitUsage;
    }

    const CliParse parse = ParseCommandLine(QCoreApplication::arguments());
    switch (parse.outcome) {
    case CliParse::Outcome::Help:
    case CliParse::Outcome::Version:
        console.Out(parse.text.trimmed());
        return kExitOk;
    case CliParse::Outcome::Usage:
        console.Err(QStringLiteral("vexr-cli: %1\nTry 'vexr-cli --help'.").arg(parse.text));
        return kExitUsage;
    case CliParse::Outcome::Run:
        break;
    }
    if (const std::optional<QString> problem = RequestFileProblem(parse.request)) {
        console.Err(QStringLiteral("Error: %1").arg(*problem));
        return kExitUsage;
    }
    if (const std::optional<QString> problem = SharedDeviceProblem(parse.request.ports)) {
        console.Err(QStringLiteral("Error: %1").arg(*problem));
        return kExitUsage;
    }

    // Said once, before a port command meets the failure it explains.
    const CliCommand command = parse.request.command;
    if (command != CliCommand::Verify && command != CliCommand::ExportCsv && command != CliCommand::ImportCsv) {
        if (const QString hint = SerialGroupHint(); !hint.isEmpty())
            console.Err(hint);
    }

    // The commands map every error they expect to a status; this is the
    // last line for anything else.
    try {
        return RunCommand(console, parse.request);
    } catch (const VexrError &e) {
        console.Err(QStringLiteral("Error: ") + e.Message());
    } catch (const std::exception &e) {
        console.Err(QStringLiteral("Error: ") + QString::fromLocal8Bit(e.what()));
    }
    return kExitCountedErrors;
}
