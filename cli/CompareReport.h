#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

class CliSession;
struct CliRequest;
struct DiffSide;

// What a command that compares configurations (diff, link-check) ends with:
// its lines on stdout, or with --json one document {"command", "status",
// the command's own fields, "errors"}.
struct CompareReport {
    QString command;
    int status = 0;
    QStringList lines;
    QJsonObject fields;
    QJsonArray errors;
};

// Prints the report and returns its status.
int PrintCompareReport(CliSession &session, const CliRequest &request, const CompareReport &report);

// Ends the run at the side that could not be read: nothing is compared, the
// report (with its fields as for nothing compared) carries the side's status
// and failure.
int PrintCompareFailure(CliSession &session, const CliRequest &request, CompareReport report, const DiffSide &failure);
