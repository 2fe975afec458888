#include "app/gui/MainWindow.h"
#include "util/NumberFormat.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zarn Radio Programmer"));
    LoadNumberFormatFromLocale();

    Tf_VexRadioFreq window;
    window.show();
    return QApplication::exec();
}
