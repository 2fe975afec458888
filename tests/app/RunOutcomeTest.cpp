// Every ending of a run in every form it is said: the closing sentence, the
// box, the result word and the code. No run that did not save says
// "updated"; no download that did not read the whole radio says
// "downloaded".
#include "app/core/RunOutcome.h"

#include <gtest/gtest.h>

namespace {

// Builds the common outcome every case starts from: COM7, 9600 baud, stopped at step 23 of 42,
// with 12 writes planned. These are the numbers the expected sentences quote as "COM7", "23 of 42"
// and "of 12 writes".
RunOutcome Outcome(RunKind kind, RunEnding ending)
{
    RunOutcome o;
    o.kind = kind;
    o.ending = ending;
    o.port = PortAddress::Com(7);
    o.baud = 9600;
    o.step = 23;
    o.steps = 42;
    o.writesPlanned = 12;
    return o;
}

using Form = ClosingMessage::Form;

// One ending as it must be said four ways: the closing sentence, the form of the box, the result
// word and the ending code. The code is empty for a plain success.
struct Case {
    RunKind kind;
    RunEnding ending;
    const char *sentence;
    Form form;
    const char *word;
    const char *code;
};

// The "2 errors" and "refused 2 writes" in these sentences come from the loop setting errors to 2
// for every ending but Done. The "3 of 12 writes" comes from the three register names it puts in
// written.
const Case kCases[] = {
    {RunKind::Download, RunEnding::Done, "Radio configuration downloaded with 0 errors.", Form::None, "ok", ""},
    {RunKind::Download, RunEnding::DoneWithErrors, "Radio configuration downloaded with 2 errors.", Form::Information,
     "errors", "counted-errors"},
    {RunKind::Upload, RunEnding::Done, "Radio updated with 0 errors.", Form::Notice, "ok", ""},
    {RunKind::Upload, RunEnding::DoneWithErrors, "Radio updated with 2 errors.", Form::Information, "errors",
     "counted-errors"},
    {RunKind::Upload, RunEnding::Refused, "Nothing was written: values the radio cannot hold.", Form::Error,
     "file error", "value-cannot-be-sent"},
    {RunKind::Upload, RunEnding::Declined, "Nothing was written: the FCC liability question was declined.",
     Form::None, "declined", "fcc-declined"},
    {RunKind::Download, RunEnding::PortNotOpened, "Nothing was read: COM7 could not be opened.", Form::Error,
     "no radio", "no-radio"},
    {RunKind::Upload, RunEnding::NoAnswer, "Nothing was written: no radio answered on COM7.", Form::Error, "no radio",
     "no-radio"},
    {RunKind::Download, RunEnding::WentSilent, "The radio on COM7 went silent after 23 of 42 steps; nothing was saved.",
     Form::Error, "went silent", "radio-went-silent"},
    {RunKind::Upload, RunEnding::WentSilent,
     "The radio on COM7 went silent after 23 of 42 steps: 3 of 12 writes had reached the radio; settings not saved. "
     "The radio's earlier values are in /b/SN_1.VexRadioConfig.",
     Form::Error, "went silent", "radio-went-silent"},
    {RunKind::Download, RunEnding::Stopped, "Download stopped after 23 of 42 steps; nothing was saved.",
     Form::Information, "stopped", "stopped"},
    {RunKind::Upload, RunEnding::Stopped,
     "Upload stopped after 23 of 42 steps: 3 of 12 writes reached the radio; settings not saved. The radio's earlier "
     "values are in /b/SN_1.VexRadioConfig.",
     Form::Information, "stopped", "stopped"},
    {RunKind::Download, RunEnding::Disconnected, "COM7 was disconnected after 23 of 42 steps; nothing was saved.",
     Form::Error, "disconnected", "disconnected"},
    {RunKind::Upload, RunEnding::Disconnected,
     "COM7 was disconnected after 23 of 42 steps; 3 writes had reached the radio; settings not saved. The radio's "
     "earlier values are in /b/SN_1.VexRadioConfig.",
     Form::Error, "disconnected", "disconnected"},
    {RunKind::Upload, RunEnding::NotWritten, "Nothing was written: channels outside the radio's frequency range.",
     Form::Error, "not written", "radio-refused"},
    {RunKind::Upload, RunEnding::WritesRefused,
     "The radio refused 2 writes: 3 of 12 writes were sent; settings not saved. The radio's earlier values are in "
     "/b/SN_1.VexRadioConfig.",
     Form::Error, "errors", "counted-errors"},
    {RunKind::Upload, RunEnding::ReadBackDiffers,
     "Upload not saved: the radio does not hold what was sent. The radio's earlier values are in "
     "/b/SN_1.VexRadioConfig.",
     Form::Error, "errors", "read-back-differs"},
    {RunKind::Download, RunEnding::Failed, "Download failed after 23 of 42 steps; nothing was saved.", Form::Error,
     "failed", "transfer-failed"},
};

} // namespace

TEST(RunOutcomeTest, EachEndingIsSaidOneWayEverywhere)
{
    for (const Case &c : kCases) {
        RunOutcome o = Outcome(c.kind, c.ending);
        SCOPED_TRACE(c.sentence);
        // Only Done and DoneWithErrors count as saved. That one flag decides saveSent and whether
        // "updated" or "downloaded" may appear.
        const bool saved = c.ending == RunEnding::Done || c.ending == RunEnding::DoneWithErrors;
        // Uploads that reached the writing stage get three written names, so their sentences say
        // "3 writes". Refused, Declined, NoAnswer and NotWritten are left with none, since their
        // sentences say nothing was written.
        if (c.kind == RunKind::Upload && !saved && c.ending != RunEnding::Refused && c.ending != RunEnding::Declined
            && c.ending != RunEnding::NoAnswer && c.ending != RunEnding::NotWritten) {
            o.written = {QStringLiteral("Radio mode"), QStringLiteral("Protocol"), QStringLiteral("FEC")};
        }
        // Every upload gets a backup path, and each upload sentence that was not saved is expected
        // to name it.
        if (c.kind == RunKind::Upload)
            o.backupPath = QStringLiteral("/b/SN_1.VexRadioConfig");
        o.saveSent = c.kind == RunKind::Upload && saved;
        // Done is the only ending with 0 errors. For example, DoneWithErrors gives "downloaded
        // with 2 errors." and WritesRefused gives "refused 2 writes".
        o.errors = c.ending == RunEnding::Done ? 0 : 2;
        // The cause is quoted after "Nothing was written: " in the NotWritten sentence.
        if (c.ending == RunEnding::NotWritten)
            o.cause = QStringLiteral("channels outside the radio's frequency range");

        // All four forms are checked on the same outcome, so no form can drift from the others for
        // any ending.
        EXPECT_EQ(ClosingSentence(o), QString::fromUtf8(c.sentence));
        EXPECT_EQ(ClosingMessageOf(o).form, c.form);
        EXPECT_EQ(ResultWord(o), QString::fromUtf8(c.word));
        EXPECT_EQ(EndingCode(o), QString::fromUtf8(c.code));
        // Only a saved upload says "updated", only a whole download "downloaded".
        EXPECT_EQ(ClosingSentence(o).contains(QStringLiteral("updated")), c.kind == RunKind::Upload && saved);
        EXPECT_EQ(ClosingSentence(o).contains(QStringLiteral("downloaded")), c.kind == RunKind::Download && saved);
        // ReadWhole must agree with the sentence: true for a saved download only.
        EXPECT_EQ(o.ReadWhole(), c.kind == RunKind::Download && saved);
    }
}

// A download that read the radio but could not leave its file says both,
// and is no "ok": its own word and code. An upload is never such an ending.
TEST(RunOutcomeTest, ADownloadWhoseFileWasNotWrittenSaysBothFacts)
{
    // Here each outcome also carries a file that could not be written. The expectations show which
    // endings mention it.
    const struct {
        RunKind kind;
        RunEnding ending;
        const char *sentence;
        const char *word;
        const char *code;
    } cases[] = {
        {RunKind::Download, RunEnding::Done,
         "Radio configuration downloaded with 0 errors, but /x/a.VexRadioConfig could not be written: the disk is "
         "full.",
         "not-written", "file-not-written"},
        {RunKind::Download, RunEnding::DoneWithErrors,
         "Radio configuration downloaded with 2 errors, but /x/a.VexRadioConfig could not be written: the disk is "
         "full.",
         "not-written", "file-not-written"},
        {RunKind::Download, RunEnding::Stopped, "Download stopped after 23 of 42 steps; nothing was saved.", "stopped",
         "stopped"},
        {RunKind::Upload, RunEnding::Done, "Radio updated with 0 errors.", "ok", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sentence);
        RunOutcome o = Outcome(c.kind, c.ending);
        // Only DoneWithErrors gets 2 errors here, so both completed downloads can be told apart by
        // their counts.
        o.errors = c.ending == RunEnding::DoneWithErrors ? 2 : 0;
        // saveSent is set for the upload case, which must still end "ok" with an empty code. The
        // unwritten file does not change an upload's ending.
        o.saveSent = c.kind == RunKind::Upload;
        // The file and its reason are set on every case. Only the two completed downloads quote
        // them; the stopped download keeps its plain "stopped" sentence.
        o.unwrittenFile = QStringLiteral("/x/a.VexRadioConfig");
        o.unwrittenReason = QStringLiteral("the disk is full");
        EXPECT_EQ(ClosingSentence(o), QString::fromUtf8(c.sentence));
        EXPECT_EQ(ResultWord(o), QString::fromUtf8(c.word));
        EXPECT_EQ(EndingCode(o), QString::fromUtf8(c.code));
    }
}

TEST(RunOutcomeTest, AStopBeforeAnyWriteSaysTheRadioWasNotChanged)
{
    // Unlike the Upload/Stopped case in kCases, written is left empty. That is what turns the
    // sentence into "before any write; the radio was not changed."
    RunOutcome o = Outcome(RunKind::Upload, RunEnding::Stopped);
    o.backupPath = QStringLiteral("/b/SN_1.VexRadioConfig");
    EXPECT_EQ(ClosingSentence(o),
              QStringLiteral("Upload stopped after 23 of 42 steps before any write; the radio was not changed."));
    // The box names the backup the sentence does not.
    EXPECT_TRUE(ClosingMessageOf(o).text.endsWith(QStringLiteral("Backup: /b/SN_1.VexRadioConfig")));
}

TEST(RunOutcomeTest, TheReadBackBoxNamesEveryDifferenceAndAValueThatCouldNotBeRead)
{
    RunOutcome o = Outcome(RunKind::Upload, RunEnding::ReadBackDiffers);
    o.readBackRan = true;
    // With 3 differences and 13 values checked, the line reads "3 of 13 values differ".
    o.readBackChecked = 13;
    // The third entry has an empty sent value and an empty held value. It is expected to be said
    // as "could not be read back" rather than as a comparison.
    o.differences = {{QStringLiteral("Call sign"), QStringLiteral("'KD2XYZ'"), QStringLiteral("'WQZX123'")},
                     {QStringLiteral("Channel table"), QStringLiteral("2 channels"), QStringLiteral("5 channels")},
                     {QStringLiteral("Output power"), QString(), QString()}};
    EXPECT_EQ(ReadBackLine(o), QStringLiteral("Read back: 3 of 13 values differ; settings not saved."));
    EXPECT_EQ(DifferenceLines(o),
              (QStringList{QStringLiteral("Verify: Call sign: sent 'KD2XYZ', radio holds 'WQZX123'"),
                           QStringLiteral("Verify: Channel table: sent 2 channels, radio holds 5 channels"),
                           QStringLiteral("Verify: Output power: could not be read back")}));
    // Every difference line must also appear in the box, not only in the log lines.
    const QString box = ClosingMessageOf(o).text;
    for (const QString &line : DifferenceLines(o))
        EXPECT_TRUE(box.contains(line)) << line.toStdString();
}

TEST(RunOutcomeTest, MoreThanTwoHundredChannelsAreAWarningInTheBox)
{
    RunOutcome o = Outcome(RunKind::Download, RunEnding::Done);
    // 250 is above the 200 kept, so a Done download that would otherwise show no box shows a
    // Warning holding just the note.
    o.announcedChannels = 250;
    const QString note = QStringLiteral("The radio reported 250 channel records; the program keeps the first 200.");
    EXPECT_EQ(TooManyChannelsNote(o), note);
    EXPECT_EQ(ClosingMessageOf(o).form, Form::Warning);
    EXPECT_EQ(ClosingMessageOf(o).text, note);
    // Exactly 200 gives no note and no box: the warning starts only above 200.
    o.announcedChannels = 200;
    EXPECT_TRUE(TooManyChannelsNote(o).isEmpty());
    EXPECT_EQ(ClosingMessageOf(o).form, Form::None);
}
