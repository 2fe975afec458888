#pragma once

#include "ScriptedPrompts.h"
#include "TempConfigHome.h"
#include "app/gui/MainWindow.h"
#include "files/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <memory>

// A real main window in a private config folder, answering prompts from a
// script.
class WindowFixture : public ::testing::Test {
protected:
    void WriteSettingsFile(const QByteArray &text)
    {
        QDir().mkpath(QFileInfo(SettingsFilePath()).absolutePath());
        QFile f(SettingsFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    Tf_VexRadioFreq &Start()
    {
        window = std::make_unique<Tf_VexRadioFreq>();
        window->SetPrompts(&prompts);
        window->show();
        return *window;
    }

    void Close()
    {
        window->close();
        window.reset();
    }

    TempConfigHome home;
    ScriptedPrompts prompts;
    std::unique_ptr<Tf_VexRadioFreq> window;
};
