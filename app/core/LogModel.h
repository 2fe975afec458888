#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// The program's log and status text, free of widgets: the window's log view
// and status bar follow its signals, the command-line tool reads it directly.
class LogModel : public QObject {
    Q_OBJECT
public:
    static constexpr int kTrimAbove = 515;
    static constexpr int kTrimTo = 500;

    explicit LogModel(QObject *parent = nullptr);

    // Appends the text; line breaks in it start new lines. More than
    // kTrimAbove lines are first cut down to kTrimTo, oldest first.
    void Log(const QString &text);
    // Sets the status text; empty clears it.
    void Stat(const QString &text);
    void LogStat(const QString &text);
    void Clear();

    const QStringList &Lines() const { return m_lines; }
    const QString &StatusText() const { return m_status; }

Q_SIGNALS:
    void LinesAppended(const QStringList &lines);
    void LinesRemovedFromFront(int count);
    void Cleared();
    void StatusChanged(const QString &text);

private:
    QStringList m_lines;
    QString m_status;
};

// Splits a logged text at CR LF, CR or LF into its lines.
QStringList SplitLogText(const QString &text);
