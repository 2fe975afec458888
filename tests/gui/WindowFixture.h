#pragma once

#include "ScriptedPrompts.h"
#include "TempConfigHome.h"
#include "app/gui/ChannelGridView.h"
#include "app/gui/MainWindow.h"
#include "files/SettingsFile.h"
#include "radio/ComPorts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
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

    // Makes port n present: its link points at a plain file.
    void LinkPort(int n)
    {
        QDir().mkpath(QFileInfo(ComPortLinkPath(n)).absolutePath());
        const QString device = devices.filePath(QStringLiteral("tty%1").arg(n));
        QFile file(device);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(QFile::link(device, ComPortLinkPath(n)));
    }

    // Selects "COM {n}" in the port list as a click would.
    static void SelectPort(MainWindow &w, int n)
    {
        const int item = w.cbCOM->findText(ComPortItemText(n));
        ASSERT_GE(item, 0) << "COM " << n << " is not listed";
        w.cbCOM->setCurrentIndex(item);
    }

    void Close()
    {
        window->close();
        window.reset();
    }

    TempConfigHome home;
    QTemporaryDir devices;
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;
};
