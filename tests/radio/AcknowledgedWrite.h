#pragma once

#include "RadioHarness.h"

#include <gtest/gtest.h>

#include <functional>

// A writer the radio acknowledges: the one frame it sends and the lines it logs.
struct AcknowledgedWrite {
    const char *name;
    std::function<bool(TavoRadio &)> write;
    QString title;
    QByteArray frame;
    QString confirmation; // empty: none
};

inline void ExpectAcknowledgedWrite(const AcknowledgedWrite &c)
{
    SCOPED_TRACE(c.name);
    RadioHarness run;
    run.Open(115200);
    run.port->QueueReply(Ack('a'));
    EXPECT_TRUE(c.write(*run.radio));
    EXPECT_EQ(run.Written(), QList<QByteArray>{c.frame});
    QStringList expected{QStringLiteral("\r\n\\\\ %1 //").arg(c.title), QStringLiteral(" %1 OK").arg(c.title)};
    if (!c.confirmation.isEmpty())
        expected << c.confirmation;
    EXPECT_EQ(run.OperationLines(), expected);
}
