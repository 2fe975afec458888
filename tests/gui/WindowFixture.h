#pragma once

#include "ScriptedPrompts.h"
#include "TempConfigHome.h"
#include "app/gui/ChannelGridView.h"
#include "app/gui/MainWindow.h"
#include "files/SettingsFile.h"

#include <QApplication>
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

    MainWindow &Start()
    {
        window = std::make_unique<MainWindow>();
        window->SetPrompts(&prompts);
        window->show();
        return *window;
    }

    // The window shown and active, with the channel grid holding the focus
    // as after a click into it.
    MainWindow &StartFocused()
    {
        MainWindow &w = Start();
        QApplication::setActiveWindow(&w);
        w.Grid->setFocus();
        return w;
    }

    void Close()
    {
        window->close();
        window.reset();
    }

    TempConfigHome home;
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;
};
