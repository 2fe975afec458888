/*
 * Checks how CliPrompts answers an interactive run's prompts when no one can answer them. File
 * dialogs and text input come back empty, yes/no questions are answered No, and every message goes
 * to the error stream of a Console built on two in-memory buffers.
 */
#include "cli/CliPrompts.h"
#include "cli/Console.h"

#include <QBuffer>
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
    // Declared after the two buffers, so both exist when the console is built from them.
    Console console{out, err, false};
};

} // namespace

TEST_F(PromptsFixture, DialogsAreCancelledAndQuestionsAnsweredNo)
{
    CliPrompts prompts(console);
    FileDialogRequest request;
    request.fileName = QStringLiteral("SN_A1.VexRadioConfig");
    EXPECT_EQ(prompts.SaveFileName(request), std::nullopt);
    EXPECT_EQ(prompts.OpenFileName(request), std::nullopt);
    EXPECT_EQ(prompts.InputText(QStringLiteral("c"), QStringLiteral("p"), QStringLiteral("i")), std::nullopt);
    EXPECT_FALSE(prompts.AskYesNo(MessageKind::Warning, QStringLiteral("Really\r\nagree?")));
    // Only the question writes anything: its CRLF becomes LF, and the answer follows on its own
    // line.
    EXPECT_EQ(Err(), QStringLiteral("Really\nagree?\n-> No\n"));
}

TEST_F(PromptsFixture, MessagesGoToStderr)
{
    CliPrompts prompts(console);
    prompts.ShowMessage(MessageKind::Information, QStringLiteral("Warning! There were 2 errors while downloading."));
    prompts.ShowMessage(MessageKind::Error, QStringLiteral("Unable to open the selected COM port!"));
    prompts.ShowDelayMessage(QStringLiteral("Upload Succesful\r\n\r\nPlease cycle the power on radio"));
    // An information message carries no prefix and an error gets "Error: ". The delay message is
    // printed at once, with each CRLF turned into LF.
    EXPECT_EQ(Err(), QStringLiteral("Warning! There were 2 errors while downloading.\n"
                                    "Error: Unable to open the selected COM port!\n"
                                    "Upload Succesful\n\nPlease cycle the power on radio\n"));
    EXPECT_TRUE(out.data().isEmpty());
}
