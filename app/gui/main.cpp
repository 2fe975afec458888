#include "app/gui/MainWindow.h"
#include "radio/SerialAccess.h"
#include "util/LogSink.h"
#include "util/NumberFormat.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zarn Radio Programmer"));
    LoadNumberFormatFromLocale();

    MainWindow window;
    window.show();
    if (const QString hint = SerialGroupHint(); !hint.isEmpty())
        StatusLine(hint);
    return QApplication::exec();
}
