#pragma once

#include "channels/ChannelGridModel.h"
#include "util/LogSink.h"

#include <QStringList>

#include <ostream>
#include <vector>

inline void FillRow(ChannelGridModel &grid, int row, const QString &tx, const QString &rx,
                    const QString &bandwidth = QString())
{
    grid.SetRowTexts(row, {tx, rx, bandwidth});
}

// The texts of rows 1..200, index 0 = row 1.
inline std::vector<ChannelRowTexts> ChannelRows(const ChannelGridModel &grid)
{
    std::vector<ChannelRowTexts> rows;
    for (int row = ChannelGridModel::kFirstChannelRow; row <= ChannelGridModel::kLastChannelRow; ++row)
        rows.push_back(grid.RowTexts(row));
    return rows;
}

// Collects what reaches the log sink while it lives: `form` gets the main
// window's log, `handler` what goes through LogLine, `status` the status texts.
struct LogCapture {
    QStringList form;
    QStringList handler;
    QStringList status;

    LogCapture()
    {
        SetMainFormLog([this](const QString &text) { form << text; });
        SetLogHandler([this](const QString &text) { handler << text; });
        SetStatusHandler([this](const QString &text) { status << text; });
    }
    ~LogCapture()
    {
        SetMainFormLog({});
        SetLogHandler({});
        SetStatusHandler({});
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;
};

// Readable failures: gtest shows texts instead of their bytes.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline std::ostream &operator<<(std::ostream &os, const ChannelRowTexts &row)
{
    return os << '[' << row.tx.toStdString() << '|' << row.rx.toStdString() << '|'
              << row.bandwidth.toStdString() << ']';
}
