#include "util/NumberFormat.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zarn Radio Programmer"));
    LoadNumberFormatFromLocale();

    QMainWindow window;
    window.setWindowTitle(QApplication::applicationName());
    window.resize(735, 620);
    window.show();
    return QApplication::exec();
}
