/*
 * Dispatches a parsed command line to that command's run function, each given one CliSession built
 * on the console, and returns the function's exit status.
 */
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/Commands.h"

int RunCommand(Console &console, const CliRequest &request)
{
    CliSession session(console);
    switch (request.command) {
    case CliCommand::Ports:
        return RunPorts(session, request);
    case CliCommand::Download:
        return RunDownload(session, request);
    case CliCommand::Upload:
        return RunUpload(session, request);
    case CliCommand::Verify:
        return RunVerify(session, request);
    case CliCommand::ExportCsv:
        return RunExportCsv(session, request);
    case CliCommand::ImportCsv:
        return RunImportCsv(session, request);
    case CliCommand::Diff:
        return RunDiff(session, request);
    case CliCommand::LinkCheck:
        return RunLinkCheck(session, request);
    case CliCommand::CasterTest:
        return RunCasterTest(session, request);
    }
    // Reached only for a command value outside the listed cases, which is then served as ports.
    return RunPorts(session, request);
}
