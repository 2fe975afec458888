/*
 * Tests SameFile, which decides whether two paths name one file even before it exists. Also tests
 * OutputFileProblem, which checks a run's output paths against each other and against its inputs
 * and returns the first problem as text, or nothing.
 */
#include "filewrite/OutputPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {
class OutputPathsTest : public ::testing::Test {
protected:
    // Path joins a name to the temporary folder; Touch creates an empty file there.
    QString Path(const char *name) const { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }
    void Touch(const char *name)
    {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QTemporaryDir dir;
};
} // namespace

TEST_F(OutputPathsTest, TwoSpellingsOfOneFileAreTheSameFileWhetherOrNotItExists)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    Touch("there.txt");
    // link.txt is a symbolic link to there.txt and hard.txt a hard link to it.
    ASSERT_TRUE(QFile::link(Path("there.txt"), Path("link.txt")));
    ASSERT_EQ(::link(QFile::encodeName(Path("there.txt")).constData(), QFile::encodeName(Path("hard.txt")).constData()),
              0);
    // A path that does not exist yet is matched once .. is resolved; later, a relative path counts
    // the same as its absolute form.
    EXPECT_TRUE(SameFile(Path("sub/../new.txt"), Path("new.txt"))) << "a file not yet written";
    EXPECT_TRUE(SameFile(Path("there.txt"), Path("link.txt")));
    EXPECT_TRUE(SameFile(Path("there.txt"), Path("hard.txt")));
    EXPECT_FALSE(SameFile(Path("new.txt"), Path("sub/new.txt")));
    const QString relative = QDir::current().relativeFilePath(Path("new.txt"));
    EXPECT_TRUE(SameFile(relative, Path("new.txt")));
}

TEST_F(OutputPathsTest, NamesTheFirstProblemOfARun)
{
    Touch("in.cfg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("fifo")).constData(), 0644), 0);
    // Each case gives options with their paths as outputs, described inputs, and the start of the
    // problem text expected.
    struct Case {
        const char *name;
        QList<NamedFile> outputs;
        QList<NamedFile> inputs;
        QString expected; // empty: no problem
    } cases[] = {
        {"distinct files", {{"--output", Path("a.cfg")}, {"--listing", Path("a.txt")}, {"--log", QString()}},
         {{"the configuration file", Path("in.cfg")}}, QString()},
        {"a FIFO", {{"--output", Path("fifo")}}, {}, Path("fifo") + QStringLiteral(" is not a regular file")},
        {"a folder", {{"--log", dir.path()}}, {}, dir.path() + QStringLiteral(" is not a regular file")},
        {"same output twice", {{"--output", Path("x")}, {"--listing", Path("./x")}}, {},
         QStringLiteral("--output and --listing name the same file ") + Path("x")},
        {"output equals input", {{"--log", Path("in.cfg")}}, {{"the configuration file", Path("in.cfg")}},
         QStringLiteral("--log ") + Path("in.cfg") + QStringLiteral(" is the configuration file")},
    };
    // Only a prefix is checked; a --log with an empty path is not a problem, as the first case
    // shows.
    for (const Case &c : cases) {
        const std::optional<QString> problem = OutputFileProblem(c.outputs, c.inputs);
        if (c.expected.isEmpty())
            EXPECT_FALSE(problem) << c.name << ": " << qPrintable(problem.value_or(QString()));
        else
            EXPECT_TRUE(problem && problem->startsWith(c.expected)) << c.name << ": "
                                                                     << qPrintable(problem.value_or(QString()));
    }
}
