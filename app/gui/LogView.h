#pragma once

#include <QPlainTextEdit>

class LogModel;

// The log page's view: a read-only, fixed-pitch text that follows the log
// model line by line (appends, trims from the front, clears).
class LogView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit LogView(LogModel &model, QWidget *parent = nullptr);

private:
    void Append(const QStringList &lines);
    void RemoveFromFront(int count);
};
