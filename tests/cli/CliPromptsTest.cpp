#include "cli/CliPrompts.h"
#include "cli/Console.h"

#include <QBuffer>
#include <QDir>
#include <gtest/gtest.h>

namespace {

class PromptsFixture : public ::testing::Test {
protected:
    PromptsFixture()
    {
        out.open(QIODevice::WriteOnly);
        err.open(QIODevice::WriteOnly);
    }
    QString Err() const { return QString::fromLocal8Bit(err.data()); }

    QBuffer out;
    QBuffer err;
    Console console{out, err, false};
};

} // namespace

TEST_F(PromptsFixture, FileDialogsChooseThePreparedNameOnceAsAFullPath)
{
    CliPrompts prompts(console);
    FileDialogRequest request;
    request.fileName = QStringLiteral("SN_A1.VexRadioConfig");
    EXPECT_EQ(prompts.SaveFileName(request), std::nullopt); // nothing prepared: cancel

    prompts.AnswerNextFileDialog(QStringLiteral("sub/../radio.cfg"));
    EXPECT_EQ(prompts.OpenFileName(request), QDir::current().absoluteFilePath(QStringLiteral("radio.cfg")));
    EXPECT_EQ(prompts.OpenFileName(request), std::nullopt); // used up

    prompts.AnswerNextFileDialog(QString());
    EXPECT_EQ(prompts.SaveFileName(request), QDir::current().absoluteFilePath(QStringLiteral("SN_A1.VexRadioConfig")));
    prompts.AnswerNextFileDialog(QStringLiteral("/tmp/x.txt"));
    EXPECT_EQ(prompts.SaveFileName(request), QStringLiteral("/tmp/x.txt"));
    EXPECT_EQ(prompts.InputText(QStringLiteral("c"), QStringLiteral("p"), QStringLiteral("i")), std::nullopt);
}

TEST_F(PromptsFixture, QuestionsAreAnsweredAsPreparedAndNoOtherwise)
{
    CliPrompts prompts(console);
    EXPECT_FALSE(prompts.AskYesNo(MessageKind::Warning, QStringLiteral("Agree?")));
    prompts.AnswerNextQuestion({true, QStringLiteral("--accept-fcc"), false});
    EXPECT_TRUE(prompts.AskYesNo(MessageKind::Warning, QStringLiteral("Really\r\nagree?")));
    EXPECT_FALSE(prompts.AskYesNo(MessageKind::Warning, QStringLiteral("Again?"))); // used up
    prompts.AnswerNextQuestion({false, QString(), true});
    EXPECT_FALSE(prompts.AskYesNo(MessageKind::Information, QStringLiteral("Open the folder?")));
    EXPECT_EQ(Err(), QStringLiteral("Agree?\n-> No\nReally\nagree?\n-> Yes (--accept-fcc)\nAgain?\n-> No\n"));
}

TEST_F(PromptsFixture, MessagesGoToStderrAndErrorsAreCounted)
{
    CliPrompts prompts(console);
    prompts.ShowMessage(MessageKind::Information, QStringLiteral("Warning! There were 2 errors while downloading."));
    prompts.ShowMessage(MessageKind::Error, QStringLiteral("Unable to open the selected COM port!"));
    prompts.ShowDelayMessage(QStringLiteral("Upload Succesful\r\n\r\nPlease cycle the power on radio"));
    EXPECT_EQ(prompts.ErrorsShown(), 1);
    EXPECT_EQ(Err(), QStringLiteral("Warning! There were 2 errors while downloading.\n"
                                    "Error: Unable to open the selected COM port!\n"
                                    "Upload Succesful\n\nPlease cycle the power on radio\n"));
    EXPECT_TRUE(out.data().isEmpty());
}
