#include "app/startup.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(OrbelPlugin)

int main(int argc, char **argv)
{
    return orbel::runApplication(argc, argv);
}
