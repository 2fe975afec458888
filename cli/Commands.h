#pragma once

class CliSession;
class Console;
struct CliRequest;

// Runs one command of the tool and returns its exit status.
int RunCommand(Console &console, const CliRequest &request);

// The commands, one file each.
int RunPorts(CliSession &session, const CliRequest &request);
int RunDownload(CliSession &session, const CliRequest &request);
int RunUpload(CliSession &session, const CliRequest &request);
int RunVerify(CliSession &session, const CliRequest &request);
int RunExportCsv(CliSession &session, const CliRequest &request);
int RunImportCsv(CliSession &session, const CliRequest &request);
int RunDiff(CliSession &session, const CliRequest &request);
int RunLinkCheck(CliSession &session, const CliRequest &request);
int RunCasterTest(CliSession &session, const CliRequest &request);
