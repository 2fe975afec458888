#pragma once

#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <optional>
#include <ostream>

// The examples of a Markdown page: a "```sh" block with one "vexr-cli ..."
// line, then the "```json" block of what it prints.
struct DocExample {
    QString section;       // the "## " heading above it
    int line = 0;          // of the command line, from 1
    QString commandLine;   // as the page gives it
    QStringList arguments; // after "vexr-cli", the command first
    QString json;

    QString Command() const { return arguments.isEmpty() ? QString() : arguments.first(); }
    QString Name() const { return QStringLiteral("'## %1' line %2").arg(section).arg(line); }
    // A gtest name: the section's letters and the example's place.
    QString TestName(size_t index) const
    {
        QString name = section;
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        return QStringLiteral("%1_line%2_%3").arg(name).arg(line).arg(index);
    }
};

// gtest names a failing parameter by this.
inline void PrintTo(const DocExample &example, std::ostream *os)
{
    *os << example.Name().toStdString() << ": " << example.commandLine.toStdString();
}

struct DocBlock {
    int line = 0; // of the opening fence
    QString text;
    QString caption; // the last line of prose above it
};

struct DocPage {
    bool readable = false;
    QList<DocExample> examples;
    QList<DocBlock> jsonBlocks; // all of them, with or without a command
    QList<DocBlock> textBlocks; // "```text": the files the examples read
    QStringList problems;       // blocks that do not make an example
};

// The words of a command line; only plain words are taken, so the example
// means the same in every shell. Empty, with `problem` set, otherwise.
inline QStringList CommandWords(const QString &commandLine, QString *problem)
{
    static const QRegularExpression shell(QStringLiteral("[\"'`$\\\\|&;<>()*?~#]"));
    if (commandLine.contains(shell)) {
        *problem = QStringLiteral("only plain words are supported: %1").arg(commandLine);
        return {};
    }
    QStringList words = commandLine.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (words.isEmpty() || words.first() != QLatin1String("vexr-cli") || words.size() < 2) {
        *problem = QStringLiteral("not a vexr-cli command: %1").arg(commandLine);
        return {};
    }
    words.removeFirst();
    return words;
}

inline DocPage ReadDocPage(const QString &path)
{
    DocPage page;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return page;
    page.readable = true;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QString section;
    QString prose;
    std::optional<DocExample> pending; // a command waiting for its document
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.startsWith(QLatin1String("## ")))
            section = line.mid(3).trimmed();
        if (!line.startsWith(QLatin1String("```"))) {
            if (!line.trimmed().isEmpty())
                prose = line.trimmed();
            continue;
        }
        const QString language = line.mid(3).trimmed();
        const int start = i + 1;
        QStringList body;
        for (++i; i < lines.size() && !lines.at(i).startsWith(QLatin1String("```")); ++i)
            body << lines.at(i);
        const QString where = QStringLiteral("'## %1' line %2").arg(section).arg(start);
        if (i == lines.size()) {
            page.problems << where + QStringLiteral(": the block is not closed");
            break;
        }
        if (language == QLatin1String("sh")) {
            if (pending)
                page.problems << pending->Name() + QStringLiteral(": no ```json block follows the command");
            pending.reset();
            body.removeAll(QString());
            if (body.size() != 1) {
                page.problems << where + QStringLiteral(": a ```sh block holds one command line");
                continue;
            }
            QString problem;
            DocExample example;
            example.section = section;
            example.line = start + 1;
            example.commandLine = body.first().trimmed();
            example.arguments = CommandWords(example.commandLine, &problem);
            if (!problem.isEmpty())
                page.problems << where + QStringLiteral(": ") + problem;
            else
                pending = example;
        } else if (language == QLatin1String("json")) {
            page.jsonBlocks.append(DocBlock{start, body.join(QLatin1Char('\n')), prose});
            if (pending) {
                pending->json = page.jsonBlocks.last().text;
                page.examples.append(*pending);
                pending.reset();
            }
        } else if (language == QLatin1String("text")) {
            page.textBlocks.append(DocBlock{start, body.join(QLatin1Char('\n')), prose});
        }
    }
    if (pending)
        page.problems << pending->Name() + QStringLiteral(": no ```json block follows the command");
    return page;
}
