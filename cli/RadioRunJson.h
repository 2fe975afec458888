#pragma once

#include "cli/RadioRun.h"

#include <QJsonArray>
#include <QJsonObject>

// A radio of a download or upload document; docs/cli-json.md describes it.
// A download radio has its file and listing; an upload radio its backup,
// read-back and per-radio row.
QJsonObject RadioRunJson(const RadioRun &run, bool upload);
// The messages as [{"code", "message"}].
QJsonArray MessagesJson(const QList<RunMessage> &messages);
