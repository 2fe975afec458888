#pragma once

#include <QPlainTextEdit>
#include <QStringList>
#include <QTimer>

class LogModel;

// The log page's view: a read-only, fixed-pitch text that follows the log
// model (appends, trims from the front, clears).
//
// A transfer logs a hex dump for every frame; putting each into the text at
// once would cost more than the transfer itself. The view gathers what the
// model logs and shows it at most every kFlushMs while it is visible, and
// when it becomes visible.
class LogView : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int kFlushMs = 100;

    explicit LogView(LogModel &model, QWidget *parent = nullptr);

    // Brings the text up to date with the model now.
    void Flush();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Append(const QStringList &lines);
    void RemoveFromFront(int count);
    void Clear();

    QStringList m_pending;
    int m_shownLines = 0;     // lines the text holds
    int m_dropFromText = 0;   // of those, how many the model has trimmed since
    QTimer m_flushTimer;
};
