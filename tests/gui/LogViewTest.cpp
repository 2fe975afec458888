/*
 * Checks that LogView, built over a LogModel, ends with the model's lines as its text. The view
 * gathers new lines while hidden or between flushes, then writes them on Flush, when shown, or on
 * its flush timer while visible.
 */
#include "app/core/LogModel.h"
#include "app/gui/LogView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextBlock>
#include <gtest/gtest.h>

#include <random>

namespace {
QString Expected(const LogModel &model)
{
    // QTextDocument's plain text joins blocks with '\n', so this is the text a view that has
    // caught up must show.
    return model.Lines().join(QLatin1Char('\n'));
}
} // namespace

// Appends, trims across the boundary of shown and gathered lines, clears and
// flushes in a long random order; after any flush the text is the model's.
TEST(LogViewTest, AnyMixOfAppendsTrimsClearsAndFlushesEndsAsTheModel)
{
    LogModel model;
    model.Log(QStringLiteral("before the view"));
    LogView view(model);
    // A fixed seed makes the 3000 steps the same on every run. About 70% are logs of one to four
    // lines, 2% clears, 3% bursts of 200–699 lines, and the rest flushes followed by a check.
    std::mt19937 random(20261213);
    int next = 0;
    for (int step = 0; step < 3000; ++step) {
        const unsigned pick = random() % 100;
        if (pick < 70) {
            QString text = QStringLiteral("line %1").arg(next++);
            for (unsigned extra = random() % 4; extra > 0; --extra)
                text += QStringLiteral("\r\n  dump %1").arg(next++);
            model.Log(text);
        } else if (pick < 72) {
            model.Clear();
        } else if (pick < 75) {
            // A burst that trims past everything the text holds.
            for (unsigned n = 200 + random() % 500; n > 0; --n)
                model.Log(QStringLiteral("burst %1").arg(next++));
        } else {
            view.Flush();
            ASSERT_EQ(view.toPlainText(), Expected(model)) << "after step " << step;
            // An empty document still has one block, hence the floor of 1 after a clear.
            ASSERT_EQ(view.document()->blockCount(), std::max<qsizetype>(1, model.Lines().size()));
        }
    }
    view.Flush();
    EXPECT_EQ(view.toPlainText(), Expected(model));
}

TEST(LogViewTest, AHiddenViewLeavesItsTextAloneUntilShown)
{
    LogModel model;
    LogView view(model);
    for (int i = 0; i < 600; ++i)
        model.Log(QStringLiteral("line %1\r\nsecond %1").arg(i));
    // Processing events while the view is hidden must not fill its text.
    QCoreApplication::processEvents();
    EXPECT_TRUE(view.toPlainText().isEmpty());

    // Showing the view catches it up at once; the checks run with no event processing in between.
    view.show();
    EXPECT_EQ(view.document()->blockCount(), model.Lines().size());
    EXPECT_EQ(view.document()->firstBlock().text(), model.Lines().first());
    EXPECT_EQ(view.document()->lastBlock().text(), QStringLiteral("second 599"));
}

TEST(LogViewTest, AVisibleViewCatchesUpWithinTheFlushInterval)
{
    LogModel model;
    LogView view(model);
    view.show();
    model.Log(QStringLiteral("first"));
    model.Log(QStringLiteral("second"));
    EXPECT_TRUE(view.toPlainText().isEmpty()) << "gathered, not yet shown";

    QElapsedTimer waited;
    waited.start();
    // Events are processed in 10 ms slices for up to two seconds. The catch-up must arrive within
    // the flush interval plus 500 ms of slack.
    while (view.toPlainText() != Expected(model) && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    EXPECT_EQ(view.toPlainText(), QStringLiteral("first\nsecond"));
    EXPECT_LT(waited.elapsed(), LogView::kFlushMs + 500);
}
